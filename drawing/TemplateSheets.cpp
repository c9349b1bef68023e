/*
 * Lays out the sheets of the two gauges and puts them after the cutter's own sheet. GaugeSheetOf
 * goes through formats and scales, and GaugeOn builds a complete trial sheet for one pair,
 * returning nothing when the view cannot be drawn, does not fit or the sheet check finds a fault.
 * The best trial becomes the result, with a sheet without a view as the last resort.
 */
#include "drawing/TemplateSheets.h"

#include "core/DrawingTexts.h"
#include "drawing/ProfileView.h"
#include "drawing/SheetParts.h"

#include <optional>

namespace drawing {

namespace {

std::vector<std::string> GaugeRequirements(const core::CalculationState& s, Gauge gauge,
                                           bool marked)
{
    const std::string section = s.CutterKind == core::CutterKind::Circular
                                    ? "в осевом сечении резца"
                                    : "в сечении, нормальном задней грани резца";
    std::vector<std::string> lines;
    if (gauge == Gauge::Template) {
        lines.push_back("Профиль шаблона — профиль резца " + section + ".");
        lines.push_back("Допуски — половина допусков резца, от середины их полей.");
        lines.push_back("Шаблон контролировать по контршаблону на просвет.");
    } else {
        lines.push_back("Профиль контршаблона — профиль резца " + section + ".");
        lines.push_back("Допуски — половина допусков шаблона, от середины их полей.");
    }
    // The footnote appears on the sheet only when the view has marked something for it to explain.
    if (marked)
        lines.push_back("* Глубина без допуска: у резца Tt ≤ 0, см. проверки.");
    return lines;
}

std::optional<CutterSheet> GaugeOn(const core::CalculationState& s, const ProfileView& view,
                                   const SheetFormat& format, const DrawingScale& scale,
                                   const SheetDocument& document, Gauge gauge,
                                   const std::string& designation)
{
    const std::optional<CutterSheet> main = view.At(scale.factor);
    if (!main)
        return std::nullopt;
    CutterSheet sheet = BlankSheet(format);
    sheet.scale = scale.factor;
    sheet.scaleText = scale.text;
    // The requirements are placed before the view because the height they take sets the lower
    // limit of the room left for it.
    const double requirementsTop =
        AddRequirements(sheet, GaugeRequirements(s, gauge, view.AnyMarked()));
    const bool plain = gauge == Gauge::Template;
    AddTitleBlock(sheet, {plain ? "Шаблон" : "Контршаблон", designation + (plain ? ".01" : ".02"),
                          "", "", scale.text, 1, 1, document.people});
    const double left = FrameLeft + ViewGap, right = format.width - FrameMargin - ViewGap;
    const double top = format.height - FrameMargin - ViewGap;
    const Extents e = ExtentsOf(*main);
    if (e.Width() > right - left || e.Height() > top - requirementsTop - ViewGap)
        return std::nullopt;
    // The shift brings the view's left and top extents onto the left and top limits, so spare room
    // stays at the right and below.
    Place(sheet, *main, left - e.left, top - e.top);
    // The check needs the finished sheet, with title block, requirements and view together, so it
    // comes last.
    if (!SheetFaults(sheet).empty())
        return std::nullopt;
    return sheet;
}

} // namespace

CutterSheet GaugeSheetOf(const core::CalculationState& s,
                         const std::vector<core::ProfilePoint>& points,
                         const SheetDocument& document, Gauge gauge)
{
    const core::DrawingTexts texts =
        core::DrawingTextsOrDefaults(document.texts, document.title.fileName);
    const ProfileView view(
        s, points, gauge == Gauge::Template ? ProfileItem::Template : ProfileItem::CounterTemplate);
    std::optional<CutterSheet> best;
    for (const SheetFormat& format : {A4Landscape, A3Landscape}) {
        for (const DrawingScale& scale : StandardScales()) {
            // Scales run from the largest down, so the first that succeeds is the format's best.
            // A3 replaces an A4 sheet only with a strictly larger scale: if A4 fits at 0.5, A3 is
            // tried above 0.5 and the A4 sheet stays when none of those fits.
            if (best && scale.factor <= best->scale)
                break;
            if (std::optional<CutterSheet> sheet =
                    GaugeOn(s, view, format, scale, document, gauge, texts.designation)) {
                best = std::move(sheet);
                break;
            }
        }
        // Full size or larger on A4 is good enough, and A3 is then not tried even if it would
        // allow a larger scale.
        if (best && best->scale >= 1)
            break;
    }
    if (best)
        return *best;
    // No pair of format and scale worked: the caller still gets a sheet, with the frame and title
    // block but no profile, no requirements and an empty scale field.
    CutterSheet sheet = BlankSheet(A3Landscape);
    AddTitleBlock(sheet, {gauge == Gauge::Template ? "Шаблон" : "Контршаблон", texts.designation,
                          "", "", "", 1, 1, document.people});
    return sheet;
}

std::vector<CutterSheet> DrawingSheetsOf(const core::CalculationState& s,
                                         const std::vector<core::ProfilePoint>& points,
                                         const SheetDocument& document)
{
    // GaugeSheetOf returns a sheet even when nothing fits, so the list has three entries in a
    // fixed order.
    return {CutterSheetOf(s, points, document), GaugeSheetOf(s, points, document, Gauge::Template),
            GaugeSheetOf(s, points, document, Gauge::CounterTemplate)};
}

} // namespace drawing
