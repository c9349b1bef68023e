#include "drawing/CutterSheet.h"

#include "core/AxialTolerances.h"
#include "core/NumericEntry.h"
#include "core/ResultsTexts.h"

#include <algorithm>
#include <cmath>

namespace drawing {

namespace {

// The frame: 20 mm at the left for filing, 5 mm elsewhere; the title block in its lower right
// corner, the cutter's data left of it, the drawing above both.
constexpr double FrameLeft = 20, FrameMargin = 5;
constexpr double TitleLeft = 107, TitleTop = 45, TitleRow = 8;
constexpr double AreaLeft = 27, AreaRight = 287, AreaBottom = 52, AreaTop = 190;
constexpr double HeadingY = 196;

constexpr double DimText = 3.5;    // the dimensions' texts
constexpr double NoteText = 2.5;   // the cutter's data
constexpr double LevelSpacing = 7; // between rows of width dimensions, columns of depths
constexpr double FirstLevel = 8;   // the first row of widths above the base
constexpr double TextGap = 1.5;    // between two texts of one row
constexpr double ArrowLength = 2.5, ArrowHalfWidth = 0.6;
constexpr double Overshoot = 1.5; // of an extension line past its dimension line

struct Scale
{
    double factor;
    const char* text;
};
// the enlargements a drawing of a small tool takes, then 1:1 and the reductions
constexpr Scale Scales[] = {{10, "10:1"}, {5, "5:1"},   {2, "2:1"},   {1, "1:1"},
                            {0.5, "1:2"}, {0.2, "1:5"}, {0.1, "1:10"}};

std::string R3(double x, char sep)
{
    return core::RealToText(core::Round3(x), sep);
}

double TextLength(const std::string& text, double height)
{
    return LetterCount(text) * CharWidth * height;
}

// A text made to fit a room of the width given, its end cut with an ellipsis.
std::string Fitted(const std::string& text, double height, double width)
{
    if (TextLength(text, height) <= width)
        return text;
    std::string cut;
    const int letters = std::max(0, static_cast<int>(width / (CharWidth * height)) - 1);
    int n = 0;
    for (std::size_t k = 0; k < text.size() && n < letters; ++n) {
        std::size_t length = 1;
        const auto lead = static_cast<unsigned char>(text[k]);
        if (lead >= 0xF0)
            length = 4;
        else if (lead >= 0xE0)
            length = 3;
        else if (lead >= 0xC0)
            length = 2;
        cut += text.substr(k, length);
        k += length;
    }
    return cut + "…";
}

// The width dimension of a segment: its text's place along x and the row it goes to.
struct WidthDimension
{
    double c1, c2; // along the cutter (mm)
    double x1, x2; // on the sheet
    std::string text;
    double textLeft = 0;
    int level = 0;
};

struct DepthDimension
{
    double depth;
    std::string text;
    double nodeX; // on the sheet, the rightmost node of that depth
};

class Layout
{
public:
    Layout(const core::CalculationState& s, const std::vector<core::ProfilePoint>& points, char sep)
        : m_s(s), m_points(points), m_sep(sep)
    {
        for (const core::ProfilePoint& p : points) {
            m_width = std::max(m_width, p.cutterX);
            m_depth = std::max(m_depth, p.depth);
        }
        // every depth of the step table once, the base left out: it is where they start
        for (int k = 1; k <= s.StepCount; ++k) {
            if (s.StepP[k] <= 0)
                continue;
            auto same =
                std::find_if(m_depths.begin(), m_depths.end(),
                             [&](const DepthDimension& d) { return d.depth == s.StepP[k]; });
            const std::string text = R3(s.StepP[k], sep) + "±" + R3(s.CutterStepTol[k], sep);
            if (same == m_depths.end())
                m_depths.push_back({s.StepP[k], text, 0});
        }
        std::sort(
            m_depths.begin(), m_depths.end(),
            [](const DepthDimension& a, const DepthDimension& b) { return a.depth < b.depth; });
    }

    // The rows the width dimensions need at the scale, their texts kept apart within a row and
    // left of the depths' columns; false when the drawing does not fit the area.
    bool Fits(double scale)
    {
        m_scale = scale;
        m_x0 = AreaLeft + 3;
        m_columns = m_x0 + m_width * scale + FirstLevel;
        const double right = m_depths.empty()
                                 ? m_x0 + m_width * scale + 3
                                 : m_columns + LevelSpacing * (m_depths.size() - 1) + Overshoot;
        if (right > AreaRight)
            return false;
        PlaceWidths();
        int levels = 0;
        for (const WidthDimension& w : m_widths)
            levels = std::max(levels, w.level + 1);
        m_base = AreaTop - FirstLevel - LevelSpacing * (levels - 1) - 1.2 * DimText;
        double bottom = m_base - m_depth * scale - 4;
        for (const DepthDimension& d : m_depths)
            bottom = std::min(bottom, DepthTextStart(d));
        return bottom >= AreaBottom && m_base - m_depth * scale > AreaBottom;
    }

    CutterSheet Sheet(const TitleData& title, const char* scaleText)
    {
        CutterSheet sheet;
        sheet.scale = m_scale;
        sheet.scaleText = scaleText;
        for (const core::ProfilePoint& p : m_points) {
            const SheetPoint q = At(p.cutterX, p.depth);
            if (sheet.profile.empty() || !(sheet.profile.back() == q))
                sheet.profile.push_back(q);
        }
        Body(sheet);
        Widths(sheet);
        Depths(sheet);
        Frame(sheet);
        Notes(sheet);
        TitleBlock(sheet, title);
        return sheet;
    }

private:
    // Where a depth's text starts along its column: below the deepest node, so that no line
    // from a node to its column crosses it, and so below the base, where the rows of widths
    // cannot reach it.
    double DepthTextStart(const DepthDimension& d) const
    {
        const double length = TextLength(d.text, DimText);
        return m_base - m_depth * m_scale - 1.5 - length;
    }

    SheetPoint At(double x, double depth) const
    {
        return {m_x0 + x * m_scale, m_base - depth * m_scale};
    }

    void PlaceWidths()
    {
        m_widths.clear();
        double x = 0;
        std::vector<std::vector<std::pair<double, double>>> rows;
        for (int i = 1; i <= m_s.SegmentCount; ++i) {
            const double width = core::MidToleranceCutterLength(m_s, i);
            WidthDimension w{x, x + width, m_x0 + x * m_scale, m_x0 + (x + width) * m_scale,
                             WidthText(i)};
            x += width;
            const double length = TextLength(w.text, DimText);
            w.textLeft =
                std::clamp((w.x1 + w.x2) / 2 - length / 2, AreaLeft, m_columns - 3 - length);
            const double l = w.textLeft - TextGap / 2, r = w.textLeft + length + TextGap / 2;
            std::size_t row = 0;
            for (; row < rows.size(); ++row)
                if (std::none_of(rows[row].begin(), rows[row].end(), [&](const auto& taken) {
                        return l < taken.second && taken.first < r;
                    }))
                    break;
            if (row == rows.size())
                rows.emplace_back();
            rows[row].push_back({l, r});
            w.level = static_cast<int>(row);
            m_widths.push_back(std::move(w));
        }
    }

    // As page "5" gives it: Lин and its tolerance, "±" for the open system.
    std::string WidthText(int i) const
    {
        const double tol = m_s.CutterLengthTol[i];
        if (core::SystemOfRow(m_s, i) == core::DimensioningSystem::Open)
            return R3(m_s.CutterLength[i], m_sep) + "±" + R3(tol, m_sep);
        return R3(m_s.CutterLength[i], m_sep) + (tol > 0 ? "+" : "") + R3(tol, m_sep);
    }

    // The shallowest depth of the profile at a place along the cutter: at a face, its top.
    double ShallowestAt(double cutterX) const
    {
        double depth = m_depth;
        for (const core::ProfilePoint& p : m_points)
            if (std::abs(p.cutterX - cutterX) <= 1e-9)
                depth = std::min(depth, p.depth);
        return depth;
    }

    static void Arrow(CutterSheet& sheet, SheetPoint tip, double dx, double dy)
    {
        // (dx, dy): the unit direction the arrow points in
        const SheetPoint back{tip.x - dx * ArrowLength, tip.y - dy * ArrowLength};
        sheet.arrows.push_back({tip,
                                {back.x - dy * ArrowHalfWidth, back.y + dx * ArrowHalfWidth},
                                {back.x + dy * ArrowHalfWidth, back.y - dx * ArrowHalfWidth}});
    }

    void Body(CutterSheet& sheet) const
    {
        if (sheet.profile.empty())
            return;
        // the blade below its profile, its end faces and its foot
        const double foot = m_base - m_depth * m_scale - 4;
        const SheetPoint first = sheet.profile.front(), last = sheet.profile.back();
        sheet.lines.push_back({SheetLayer::Contour, first, {first.x, foot}});
        sheet.lines.push_back({SheetLayer::Contour, last, {last.x, foot}});
        sheet.lines.push_back({SheetLayer::Contour, {first.x, foot}, {last.x, foot}});
        // the base of the depths: the line through the base node
        sheet.lines.push_back({SheetLayer::Axis, {first.x - 4, m_base}, {last.x + 4, m_base}});
    }

    void Widths(CutterSheet& sheet) const
    {
        for (const WidthDimension& w : m_widths) {
            const double y = m_base + FirstLevel + LevelSpacing * w.level;
            for (const auto& [c, x] : {std::pair{w.c1, w.x1}, std::pair{w.c2, w.x2}}) {
                const double top = m_base - ShallowestAt(c) * m_scale;
                sheet.lines.push_back({SheetLayer::Dim, {x, top + 1}, {x, y + Overshoot}});
            }
            sheet.lines.push_back({SheetLayer::Dim, {w.x1, y}, {w.x2, y}});
            Arrow(sheet, {w.x1, y}, -1, 0);
            Arrow(sheet, {w.x2, y}, 1, 0);
            sheet.texts.push_back({{w.textLeft, y + 1}, DimText, false, w.text});
        }
    }

    void Depths(CutterSheet& sheet)
    {
        if (m_depths.empty())
            return;
        const double lastColumn = m_columns + LevelSpacing * (m_depths.size() - 1);
        sheet.lines.push_back({SheetLayer::Dim,
                               {m_x0 + m_width * m_scale + 4, m_base},
                               {lastColumn + Overshoot, m_base}});
        for (std::size_t j = 0; j < m_depths.size(); ++j) {
            const DepthDimension& d = m_depths[j];
            const double x = m_columns + LevelSpacing * j;
            const double y = m_base - d.depth * m_scale;
            double nodeX = m_x0;
            for (const core::ProfilePoint& p : m_points)
                if (p.node && p.depth == d.depth)
                    nodeX = std::max(nodeX, m_x0 + p.cutterX * m_scale);
            sheet.lines.push_back({SheetLayer::Dim, {nodeX + 1, y}, {x + Overshoot, y}});
            sheet.lines.push_back({SheetLayer::Dim, {x, m_base}, {x, y}});
            Arrow(sheet, {x, m_base}, 0, 1);
            Arrow(sheet, {x, y}, 0, -1);
            sheet.texts.push_back({{x - 1.2, DepthTextStart(d)}, DimText, true, d.text});
        }
    }

    static void Frame(CutterSheet& sheet)
    {
        const double l = FrameLeft, r = SheetWidth - FrameMargin, b = FrameMargin,
                     t = SheetHeight - FrameMargin;
        for (const auto& [a, c] : {std::pair<SheetPoint, SheetPoint>{{l, b}, {r, b}},
                                   {{r, b}, {r, t}},
                                   {{r, t}, {l, t}},
                                   {{l, t}, {l, b}}})
            sheet.lines.push_back({SheetLayer::Dim, a, c});
        sheet.texts.push_back({{AreaLeft, HeadingY}, 5, false, "Чертеж резца"});
    }

    void Notes(CutterSheet& sheet) const
    {
        std::vector<std::string> notes;
        if (m_s.CutterKind == core::CutterKind::Circular) {
            notes.push_back("Rmax = " + R3(m_s.Rmax, m_sep) + " — наружный радиус");
            notes.push_back("h = " + R3(m_s.h, m_sep) + "±" + R3(m_s.Th, m_sep) +
                            " — высота установки");
            notes.push_back("H = " + R3(m_s.H, m_sep) + "±" + R3(m_s.TH, m_sep) +
                            " — высота заточки");
        } else {
            notes.push_back("γ = " + core::RealToText(m_s.gamma, m_sep) +
                            "° — передний угол у базы");
            notes.push_back("α = " + core::RealToText(m_s.alfa, m_sep) + "° — задний угол у базы");
        }
        notes.push_back("Глубины P±Tt от базы; длины Lин, мм");
        double y = TitleTop - 4;
        for (const std::string& note : notes) {
            sheet.texts.push_back(
                {{AreaLeft, y}, NoteText, false, Fitted(note, NoteText, TitleLeft - AreaLeft - 2)});
            y -= 2.4 * NoteText;
        }
    }

    void TitleBlock(CutterSheet& sheet, const TitleData& title) const
    {
        const double l = TitleLeft, r = SheetWidth - FrameMargin, b = FrameMargin;
        for (int row = 0; row <= 5; ++row)
            sheet.lines.push_back(
                {SheetLayer::Dim, {l, b + TitleRow * row}, {r, b + TitleRow * row}});
        sheet.lines.push_back({SheetLayer::Dim, {l, b}, {l, TitleTop}});
        const double third = (r - l) / 3, half = (r - l) / 2;
        const bool circular = m_s.CutterKind == core::CutterKind::Circular;
        struct Cell
        {
            int row; // 0 at the bottom
            double left, right;
            std::string text;
            double height;
        };
        const std::vector<Cell> cells = {
            {4, l, l + 2 * third, "Чертеж резца", 5},
            {4, l + 2 * third, r, "Масштаб " + std::string(sheet.scaleText), DimText},
            {3, l, r, "Файл: " + (title.fileName.empty() ? "без имени" : title.fileName), DimText},
            {2, l, l + half, std::string("Резец: ") + (circular ? "круглый" : "призматический"),
             DimText},
            {2, l + half, r, "Дата: " + title.date, DimText},
            {1, l, l + third, "γ = " + core::RealToText(m_s.gamma, m_sep) + "°", DimText},
            {1, l + third, l + 2 * third, "α = " + core::RealToText(m_s.alfa, m_sep) + "°",
             DimText},
            {1, l + 2 * third, r,
             circular ? "Rmax = " + core::RealToText(m_s.Rmax, m_sep) + " мм"
                      : std::string("Rmax —"),
             DimText},
            {0, l, l + third, "Lmax = " + core::RealToText(m_s.Lmax, m_sep) + " мм", DimText},
            {0, l + third, l + 2 * third, "Dmax = " + core::RealToText(m_s.Dmax, m_sep) + " мм",
             DimText},
            {0, l + 2 * third, r, "formcutter " + title.version, DimText},
        };
        for (const Cell& cell : cells) {
            if (cell.left > l)
                sheet.lines.push_back({SheetLayer::Dim,
                                       {cell.left, b + TitleRow * cell.row},
                                       {cell.left, b + TitleRow * (cell.row + 1)}});
            const double baseLine = b + TitleRow * cell.row + (TitleRow - cell.height) / 2;
            sheet.texts.push_back({{cell.left + 1.5, baseLine},
                                   cell.height,
                                   false,
                                   Fitted(cell.text, cell.height, cell.right - cell.left - 3)});
        }
    }

    const core::CalculationState& m_s;
    const std::vector<core::ProfilePoint>& m_points;
    char m_sep;
    double m_width = 0, m_depth = 0;
    std::vector<DepthDimension> m_depths;
    std::vector<WidthDimension> m_widths;
    double m_scale = 1, m_x0 = 0, m_columns = 0, m_base = 0;
};

} // namespace

bool SheetBox::Overlaps(const SheetBox& o) const
{
    return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
}

int LetterCount(const std::string& text)
{
    return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

SheetBox SheetText::Box() const
{
    const double length = LetterCount(text) * CharWidth * height;
    if (upright)
        return {at.x - 1.15 * height, at.y, at.x + 0.35 * height, at.y + length};
    return {at.x, at.y - 0.35 * height, at.x + length, at.y + 1.15 * height};
}

CutterSheet CutterSheetOf(const core::CalculationState& s,
                          const std::vector<core::ProfilePoint>& points, const TitleData& title,
                          char sep)
{
    Layout layout(s, points, sep);
    for (const Scale& scale : Scales)
        if (layout.Fits(scale.factor))
            return layout.Sheet(title, scale.text);
    // a profile too long for every scale is drawn at the smallest, running over its area
    layout.Fits(std::end(Scales)[-1].factor);
    return layout.Sheet(title, std::end(Scales)[-1].text);
}

} // namespace drawing
