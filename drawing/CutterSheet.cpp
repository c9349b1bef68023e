#include "drawing/CutterSheet.h"

#include "core/NumericEntry.h"
#include "drawing/ProfileView.h"
#include "drawing/SheetParts.h"
#include "drawing/ViewDimensions.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace drawing {

namespace {

// The least size of the cutter in the view of its angles (mm on the sheet).
constexpr double ReadableView = 30;

// The view of the cutting angles at the scale: for a prismatic cutter its section normal to
// the edge at the base, for a circular cutter its end view with the offsets of its rake face.
CutterSheet AnglesView(const core::CalculationState& s, double profileDepth, double scale)
{
    CutterSheet view;
    view.scale = scale;
    const double rad = std::numbers::pi / 180;
    const double g = s.gamma * rad, a = s.alfa * rad;
    std::vector<PendingText> texts;
    if (s.CutterKind == core::CutterKind::Circular) {
        const double R = s.Rmax * scale;
        const SheetPoint O{0, 0};
        const SheetPoint E{-R * std::cos(a), -R * std::sin(a)};
        view.circles.push_back({SheetLayer::Contour, O, R});
        // the outer diameter 2 Rmax over the circle
        view.lines.push_back({SheetLayer::Dim, {-R, 1}, {-R, R + 9.5}});
        view.lines.push_back({SheetLayer::Dim, {R, 1}, {R, R + 9.5}});
        texts.push_back(LinearDimension(view, {-R, R + 8}, {R, R + 8},
                                        SizeText({}, DimText, false, 2 * s.Rmax, 0, 0), 0, 1));
        texts.back().text.text = "⌀" + texts.back().text.text;
        // the bore d with its fit H7, dimensioned across a diameter at 45°
        if (s.Body.computed && s.Body.circle.bore > 0) {
            const double r = s.Body.circle.bore / 2 * scale, d = r / std::sqrt(2.0);
            view.circles.push_back({SheetLayer::Contour, O, r});
            texts.push_back(
                LinearDimension(view, {-d, -d}, {d, d},
                                SizeText({}, DimText, false, s.Body.circle.bore,
                                         s.Body.circle.boreUpper, s.Body.circle.boreLower),
                                0.7, -0.7));
            texts.back().text.text = "⌀" + texts.back().text.text + "H7";
        }
        view.lines.push_back({SheetLayer::Axis, {-R - 14, 0}, {R + 3, 0}});
        view.lines.push_back({SheetLayer::Axis, {0, -R - 3}, {0, R + 3}});
        // the rake face from the edge into the body, as deep as the profile and a little more
        const double dirX = std::cos(g), dirY = -std::sin(g);
        const double cut = (profileDepth * 1.3 + 3) * scale;
        const SheetPoint F{E.x + dirX * cut, E.y + dirY * cut};
        view.lines.push_back({SheetLayer::Contour, E, F});
        // the chip gap's back: from the rake face's end out to the circle, square to it
        const double bx = -dirY, by = dirX;
        const double along = F.x * bx + F.y * by;
        const double outX = -along + std::sqrt(along * along - (F.x * F.x + F.y * F.y - R * R));
        view.lines.push_back({SheetLayer::Contour, F, {F.x + bx * outX, F.y + by * outX}});
        // h: the part's centre height through the edge below the cutter's axis, at the left
        view.lines.push_back({SheetLayer::Dim, {E.x - 14, E.y}, {E.x + 0.35 * R + 3, E.y}});
        // its text along its line, reading upwards, as a vertical size reads
        texts.push_back(LinearDimension(view, {E.x - 10, E.y}, {E.x - 10, 0},
                                        SizeText({}, DimText, true, s.h, s.Th, -s.Th), -1, 0));
        // H: from the axis square to the rake face
        const double k = -(E.x * dirX + E.y * dirY);
        const SheetPoint K{E.x + dirX * k, E.y + dirY * k};
        if (k > cut)
            view.lines.push_back({SheetLayer::Dim, F, {K.x + dirX * 3, K.y + dirY * 3}});
        texts.push_back(LinearDimension(view, O, K, SizeText({}, DimText, false, s.H, s.TH, -s.TH),
                                        dirX, dirY));
        // gamma from the centre height to the rake face, alfa from the vertical to the tangent
        texts.push_back(
            AngleDimension(view, E, 0.35 * R, -s.gamma, 0, AngleText(s.gamma, s.Tgamma)));
        view.lines.push_back({SheetLayer::Dim, E, {E.x, E.y - 0.45 * R - 3}});
        view.lines.push_back(
            {SheetLayer::Dim,
             E,
             {E.x + std::sin(a) * (0.45 * R + 3), E.y - std::cos(a) * (0.45 * R + 3)}});
        texts.push_back(
            AngleDimension(view, E, 0.45 * R, -90, -90 + s.alfa, AngleText(s.alfa, s.Talfa)));
        SetTexts(view, std::move(texts));
        return view;
    }
    // a prismatic cutter: its rake face on top, its front flank down from the edge
    const double depth = std::max(profileDepth * 1.5, 10.0) * scale;
    const SheetPoint E{0, 0};
    const SheetPoint A{depth * 2 * std::cos(g), -depth * 2 * std::sin(g)};
    const SheetPoint C{depth * 2 * std::sin(a), -depth * 2 * std::cos(a)};
    const SheetPoint B{A.x + C.x, A.y + C.y};
    view.lines.push_back({SheetLayer::Contour, E, A});
    view.lines.push_back({SheetLayer::Contour, A, B});
    view.lines.push_back({SheetLayer::Contour, B, C});
    view.lines.push_back({SheetLayer::Contour, C, E});
    view.lines.push_back({SheetLayer::Dim, {-4, 0}, {1.6 * depth + 3, 0}});
    view.lines.push_back({SheetLayer::Dim, {0, 4}, {0, -1.2 * depth - 3}});
    if (s.gamma > 0)
        texts.push_back(
            AngleDimension(view, E, 1.6 * depth, -s.gamma, 0, AngleText(s.gamma, s.Tgamma)));
    if (s.alfa > 0)
        texts.push_back(
            AngleDimension(view, E, 1.2 * depth, -90, -90 + s.alfa, AngleText(s.alfa, s.Talfa)));
    SetTexts(view, std::move(texts));
    return view;
}

std::string ItemName(core::CutterKind kind)
{
    return kind == core::CutterKind::Circular ? "Резец фасонный\nкруглый"
                                              : "Резец фасонный\nпризматический";
}

// The sheet of the format with the views at the scale, or none when they do not fit it.
std::optional<CutterSheet> Composed(const core::CalculationState& s, const ProfileView& profile,
                                    double profileDepth, const SheetFormat& format,
                                    const DrawingScale& scale, const SheetDocument& document,
                                    const core::DrawingTexts& texts)
{
    const std::optional<CutterSheet> main = profile.At(scale.factor);
    if (!main)
        return std::nullopt;
    CutterSheet sheet = BlankSheet(format);
    sheet.scale = scale.factor;
    sheet.scaleText = scale.text;
    std::vector<std::string> requirements = texts.requirements;
    if (profile.AnyToleranced())
        requirements.push_back("Допуски глубин профиля — от глубины базового узла D " +
                               EskdNumber(s.RefD) + ".");
    if (profile.AnyMarked())
        requirements.push_back("* Глубина без допуска: Tt ≤ 0 при допусках углов, см. проверки.");
    const double requirementsTop = AddRequirements(sheet, requirements);
    AddTitleBlock(sheet, {ItemName(s.CutterKind), texts.designation, texts.material, "", scale.text,
                          1, 1, document.people});
    const double left = FrameLeft + ViewGap, right = format.width - FrameMargin - ViewGap;
    const double top = format.height - FrameMargin - ViewGap;
    const double blockLeft = format.width - FrameMargin - TitleBlockWidth;
    // The section at the top left: above the requirements across the sheet, or, narrower than
    // the room left of them, down the sheet's left side.
    const Extents e = ExtentsOf(*main);
    const double bottom = FrameMargin + ViewGap;
    const bool wide = e.Width() <= right - left && e.Height() <= top - requirementsTop - ViewGap;
    const bool tall = e.Width() <= blockLeft - ViewGap - left && e.Height() <= top - bottom;
    if (!wide && !tall) {
        return std::nullopt;
    }
    Place(sheet, *main, left - e.left, top - e.top);
    // the angles where there is room: below the section and left of the requirements, right
    // of the section, or between it and the requirements; at the largest scale that fits
    struct Room
    {
        double left, bottom, right, top;
    };
    const double below = top - e.Height() - ViewGap;
    const Room rooms[] = {{left, bottom, blockLeft - ViewGap, below},
                          {left + e.Width() + ViewGap, requirementsTop + ViewGap, right, top},
                          {left, requirementsTop + ViewGap, right, below}};
    bool angled = false;
    for (const DrawingScale& viewScale : StandardScales()) {
        // a view to read: its cutter at least ReadableView across
        const double across = s.CutterKind == core::CutterKind::Circular
                                  ? 2 * s.Rmax
                                  : 3 * std::max(profileDepth * 1.5, 10.0);
        if (angled || across * viewScale.factor < ReadableView)
            break;
        CutterSheet angles = AnglesView(s, profileDepth, viewScale.factor);
        // the circular cutter's end, the prismatic one's section normal to its edge
        const std::string label =
            std::string(s.CutterKind == core::CutterKind::Circular ? "Торец резца ("
                                                                   : "Сечение резца (") +
            viewScale.text + ")";
        const Extents a = ExtentsOf(angles);
        const double labelHeight = 1.5 * DimText + 2;
        for (const Room& room : rooms) {
            if (a.Width() > room.right - room.left ||
                a.Height() + labelHeight > room.top - room.bottom)
                continue;
            const double dx = room.left - a.left, dy = room.top - labelHeight - a.top;
            CutterSheet labelled = angles;
            labelled.texts.push_back({{a.left, a.top + 2 + 0.35 * DimText}, DimText, false, label});
            // a view whose texts meet each other or the sheet's at this scale gives way to the
            // next room or a smaller scale of its own, not the profile's scale
            CutterSheet placed = sheet;
            Place(placed, labelled, dx, dy);
            if (!SheetFaults(placed).empty())
                continue;
            sheet = std::move(placed);
            angled = true;
            break;
        }
    }
    if (!angled)
        return std::nullopt;
    return sheet;
}

} // namespace

CutterSheet CutterSheetOf(const core::CalculationState& s,
                          const std::vector<core::ProfilePoint>& points,
                          const SheetDocument& document)
{
    const core::DrawingTexts texts =
        core::DrawingTextsOrDefaults(document.texts, document.title.fileName);
    const ProfileView profile(s, points);
    double depth = 0;
    for (const core::ProfilePoint& p : points)
        depth = std::max(depth, p.depth);
    // A4 at the largest scale that fits it, unless that is a reduction and A3 takes a larger
    std::optional<CutterSheet> best;
    for (const SheetFormat& format : {A4Landscape, A3Landscape}) {
        for (const DrawingScale& scale : StandardScales()) {
            if (best && scale.factor <= best->scale)
                break;
            if (std::optional<CutterSheet> sheet =
                    Composed(s, profile, depth, format, scale, document, texts)) {
                best = std::move(sheet);
                break;
            }
        }
        if (best && best->scale >= 1)
            break;
    }
    if (best)
        return *best;
    // nothing fits: the smallest scale on A3, its faults shown rather than no drawing at all
    CutterSheet sheet = BlankSheet(A3Landscape);
    const DrawingScale smallest = StandardScales().back();
    sheet.scale = smallest.factor;
    sheet.scaleText = smallest.text;
    AddRequirements(sheet, texts.requirements);
    AddTitleBlock(sheet, {ItemName(s.CutterKind), texts.designation, texts.material, "",
                          smallest.text, 1, 1, document.people});
    if (const std::optional<CutterSheet> main = profile.At(smallest.factor)) {
        const Extents e = ExtentsOf(*main);
        Place(sheet, *main, FrameLeft + ViewGap - e.left,
              sheet.height - FrameMargin - ViewGap - e.top);
    }
    return sheet;
}

} // namespace drawing
