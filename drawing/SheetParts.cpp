/*
 * Builds the common parts of a drawing sheet: the frame, the title block, the numbered
 * requirements above it, dimension texts and arrowheads. BlankSheet comes first, because
 * AddTitleBlock and AddRequirements find their place from the sheet's width; after that each
 * function only appends to the sheet's lists. Coordinates are millimetres from the lower left
 * corner with y upwards. Numbers in dimensions go through EskdNumber and EskdDeviation, so they
 * share one rounding and the decimal comma.
 */
#include "drawing/SheetParts.h"

#include "core/NumericEntry.h"

#include <algorithm>
#include <cmath>

namespace drawing {

namespace {

// A text in a cell of the title block: a millimetre in from its left rule, its box centred
// between the cell's rules, narrowed to the cell's width when it is wider.
void CellText(CutterSheet& sheet, double left, double bottom, double right, double top,
              const std::string& text, double height)
{
    if (text.empty())
        return;
    SheetText t{{left + 1, 0}, height, false, text};
    // One millimetre is kept free on each side, and room is set only when the text is too long, so
    // shorter ones keep their natural width.
    const double room = right - left - 2;
    if (LetterCount(text) * CharWidth * height > room)
        t.room = room;
    // The box of a plain text is 0.35 + 1.15 = 1.5 heights. In a row from 0 to 5 a text of 2.5 has
    // a box of 3.75, so the base line goes to 0.625 + 0.875 = 1.5 and the box spans 0.625 to
    // 4.375.
    const double boxHeight = 1.5 * height;
    t.at.y = bottom + (top - bottom - boxHeight) / 2 + 0.35 * height;
    sheet.texts.push_back(std::move(t));
}

void Thick(CutterSheet& sheet, SheetPoint a, SheetPoint b)
{
    sheet.lines.push_back({SheetLayer::Contour, a, b});
}

void Thin(CutterSheet& sheet, SheetPoint a, SheetPoint b)
{
    sheet.lines.push_back({SheetLayer::Dim, a, b});
}

// The words of a text over lines of at most the width given.
std::vector<std::string> Wrapped(const std::string& text, double height, double width)
{
    // The width becomes a whole number of letters, at least one. A longer word is not broken but
    // stands on its line as it is.
    const int letters = std::max(1, static_cast<int>(width / (CharWidth * height)));
    std::vector<std::string> lines;
    std::string line;
    std::size_t start = 0;
    // The step past the space, or past the end, finishes the loop. An empty text goes through once
    // and gives no line.
    while (start <= text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string word = text.substr(start, end - start);
        const std::string longer = line.empty() ? word : line + " " + word;
        if (!line.empty() && LetterCount(longer) > letters) {
            lines.push_back(line);
            line = word;
        } else {
            line = longer;
        }
        start = end + 1;
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

} // namespace

const std::vector<DrawingScale>& StandardScales()
{
    // Ordered from the largest enlargement to the smallest reduction; each factor is sheet size
    // over real size, so "1:2,5" is 0.4. The list is built once and the reference stays valid.
    static const std::vector<DrawingScale> scales = {
        {50, "50:1"},         {40, "40:1"},
        {20, "20:1"},         {10, "10:1"},
        {5, "5:1"},           {4, "4:1"},
        {2.5, "2,5:1"},       {2, "2:1"},
        {1, "1:1"},           {1 / 2.0, "1:2"},
        {1 / 2.5, "1:2,5"},   {1 / 4.0, "1:4"},
        {1 / 5.0, "1:5"},     {1 / 10.0, "1:10"},
        {1 / 15.0, "1:15"},   {1 / 20.0, "1:20"},
        {1 / 25.0, "1:25"},   {1 / 40.0, "1:40"},
        {1 / 50.0, "1:50"},   {1 / 75.0, "1:75"},
        {1 / 100.0, "1:100"}, {1 / 200.0, "1:200"},
        {1 / 400.0, "1:400"}, {1 / 500.0, "1:500"},
        {1 / 800.0, "1:800"}, {1 / 1000.0, "1:1000"},
    };
    return scales;
}

CutterSheet BlankSheet(const SheetFormat& format)
{
    CutterSheet sheet;
    sheet.format = format.name;
    sheet.width = format.width;
    sheet.height = format.height;
    // The frame follows the same limits SheetFaults checks against, so the two must change
    // together.
    const double l = FrameLeft, r = format.width - FrameMargin, b = FrameMargin,
                 t = format.height - FrameMargin;
    Thick(sheet, {l, b}, {r, b});
    Thick(sheet, {r, b}, {r, t});
    Thick(sheet, {r, t}, {l, t});
    Thick(sheet, {l, t}, {l, b});
    return sheet;
}

void AddTitleBlock(CutterSheet& sheet, const TitleBlockFields& f)
{
    // form 1: its origin at the lower left corner, columns and rows as the form sets them
    const double x0 = sheet.width - FrameMargin - TitleBlockWidth, y0 = FrameMargin;
    // Turns the form's own coordinates into sheet coordinates; the block's right edge falls on the
    // frame's right line.
    const auto P = [&](double x, double y) { return SheetPoint{x0 + x, y0 + y}; };
    Thick(sheet, P(0, 0), P(0, 55));
    Thick(sheet, P(0, 55), P(185, 55));
    Thick(sheet, P(65, 0), P(65, 55));
    Thick(sheet, P(65, 40), P(185, 40));
    Thick(sheet, P(135, 0), P(135, 40));
    Thick(sheet, P(65, 15), P(185, 15));
    Thick(sheet, P(135, 20), P(185, 20));
    Thick(sheet, P(135, 35), P(185, 35));
    Thin(sheet, P(150, 20), P(150, 40));
    Thin(sheet, P(167, 20), P(167, 40));
    Thin(sheet, P(140, 20), P(140, 35));
    Thin(sheet, P(145, 20), P(145, 35));
    Thin(sheet, P(155, 15), P(155, 20));
    // the left part: the changes over the header row, then the signatures
    for (double x : {7.0, 17.0})
        Thick(sheet, P(x, 30), P(x, 55));
    for (double x : {40.0, 55.0})
        Thick(sheet, P(x, 0), P(x, 55));
    Thick(sheet, P(0, 30), P(65, 30));
    Thick(sheet, P(0, 35), P(65, 35));
    for (double y : {5.0, 10.0, 15.0, 20.0, 25.0, 40.0, 45.0, 50.0})
        Thin(sheet, P(0, y), P(65, y));

    // Takes a cell as left, bottom, right, top in the form's coordinates, the same ones P uses for
    // the rules, so a moved rule needs its cells moved too.
    const auto Cell = [&](double l, double b, double r, double t, const std::string& text,
                          double h) { CellText(sheet, x0 + l, y0 + b, x0 + r, y0 + t, text, h); };
    const double label = 2.5;
    Cell(0, 30, 7, 35, "Изм.", label);
    Cell(7, 30, 17, 35, "Лист", label);
    Cell(17, 30, 40, 35, "№ докум.", label);
    Cell(40, 30, 55, 35, "Подп.", label);
    Cell(55, 30, 65, 35, "Дата", label);
    // One entry per row from the top down. The null entry keeps an unlabelled row in its place,
    // and role is tested before name is dereferenced. The names are pointers into f and are used
    // only during this call.
    const struct
    {
        const char* role;
        const std::string* name;
    } signatures[] = {{"Разраб.", &f.people.developer},     {"Пров.", &f.people.checker},
                      {"Т. контр.", &f.people.techControl}, {nullptr, nullptr},
                      {"Н. контр.", &f.people.normControl}, {"Утв.", &f.people.approver}};
    // Six rows of 5 from y = 25 down to 0; the step is taken for the empty row as well, so the
    // last two signatures land at 5 and 0.
    double y = 25;
    for (const auto& s : signatures) {
        if (s.role) {
            Cell(0, y, 17, y + 5, s.role, label);
            Cell(17, y, 40, y + 5, *s.name, label);
        }
        y -= 5;
    }
    Cell(65, 40, 185, 55, f.designation, 5);
    // the name over its lines, as the user broke it
    std::vector<std::string> nameLines;
    // An empty name still gives one empty line, so the division below never meets zero, and
    // CellText then writes nothing.
    for (std::size_t start = 0; start <= f.name.size();) {
        std::size_t end = f.name.find('\n', start);
        if (end == std::string::npos)
            end = f.name.size();
        nameLines.push_back(f.name.substr(start, end - start));
        start = end + 1;
    }
    // The lines share the 25 millimetres between y = 15 and 40 equally: two lines take 12.5 each,
    // the first from 27.5 to 40.
    const double nameRow = 25.0 / nameLines.size();
    for (std::size_t k = 0; k < nameLines.size(); ++k)
        Cell(65, 40 - nameRow * (k + 1), 135, 40 - nameRow * k, nameLines[k], 5);
    Cell(65, 0, 135, 15, f.material, 5);
    Cell(135, 35, 150, 40, "Лит.", label);
    Cell(150, 35, 167, 40, "Масса", label);
    Cell(167, 35, 185, 40, "Масштаб", label);
    Cell(150, 20, 167, 35, f.mass, 3.5);
    Cell(167, 20, 185, 35, f.scale, 3.5);
    Cell(135, 15, 155, 20, "Лист " + std::to_string(f.sheet), label);
    Cell(155, 15, 185, 20, "Листов " + std::to_string(f.sheets), label);
    Cell(135, 0, 185, 15, f.people.organisation, 3.5);
}

double AddRequirements(CutterSheet& sheet, const std::vector<std::string>& requirements)
{
    constexpr double height = 3.5, spacing = 6;
    const double left = sheet.width - FrameMargin - TitleBlockWidth;
    const double top = FrameMargin + TitleBlockHeight;
    std::vector<std::pair<std::string, std::string>> lines; // number, text
    for (std::size_t k = 0; k < requirements.size(); ++k) {
        // Texts start 8 from the block's left edge, so a width smaller by 10 leaves 2 free at the
        // right.
        const std::vector<std::string> wrapped =
            Wrapped(requirements[k], height, TitleBlockWidth - 10);
        // Only the first line of a requirement carries its number; the others have an empty one
        // and line up under the text.
        for (std::size_t j = 0; j < wrapped.size(); ++j)
            lines.push_back({j == 0 ? std::to_string(k + 1) + "." : "", wrapped[j]});
    }
    // the last line just above the title block, the first at the top
    double y = top + 3 + (lines.size() - 1) * spacing;
    const double textTop = lines.empty() ? top : y + 1.15 * height;
    for (const auto& [number, text] : lines) {
        if (!number.empty())
            sheet.texts.push_back({{left + 1, y}, height, false, number});
        sheet.texts.push_back({{left + 8, y}, height, false, text});
        y -= spacing;
    }
    return textTop;
}

std::string EskdNumber(double x)
{
    return core::RealToText(core::Round3(x), ',');
}

std::string EskdDeviation(double x)
{
    const double r = core::Round3(x);
    // Zero is tested after rounding, so a tiny deviation gives an empty text, which Box and
    // TextPieces leave out. A plus is added by hand; a minus comes with the number.
    if (r == 0)
        return {};
    return (r > 0 ? "+" : "") + core::RealToText(r, ',');
}

SheetText SizeText(SheetPoint at, double height, bool upright, double nominal, double upper,
                   double lower)
{
    SheetText t{at, height, upright, EskdNumber(nominal)};
    // Rounded before they are compared, so limits that print alike count as symmetric: 12 with
    // +0.05 and -0.05 becomes "12±0,05" with no separate deviations. With 0 and -0.1 only the
    // lower one is set.
    const double u = core::Round3(upper), l = core::Round3(lower);
    if (u != 0 && u == -l) {
        t.text += "±" + core::RealToText(u, ',');
        return t;
    }
    t.upper = EskdDeviation(u);
    t.lower = EskdDeviation(l);
    return t;
}

void AddArrow(CutterSheet& sheet, SheetPoint tip, double dx, double dy)
{
    constexpr double length = 2.5, halfWidth = 0.6;
    // (dx, dy) must have length one and point towards the tip, or the arrow changes its size. For
    // a tip at (10, 0) and direction (1, 0) the back corners are (7.5, 0.6) and (7.5, -0.6).
    const SheetPoint back{tip.x - dx * length, tip.y - dy * length};
    sheet.arrows.push_back({tip,
                            {back.x - dy * halfWidth, back.y + dx * halfWidth},
                            {back.x + dy * halfWidth, back.y - dx * halfWidth}});
}

double BelowBaseLine(const SheetText& text)
{
    const SheetBox box = text.Box();
    // For an upright text the side below the base line is the right one. A plain text of 3.5 gives
    // 1.225 either way; a lower deviation that hangs further down increases it.
    return text.upright ? box.right - text.at.x : text.at.y - box.bottom;
}

} // namespace drawing
