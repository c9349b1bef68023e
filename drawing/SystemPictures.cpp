/*
 * Paints the button picture of a dimensioning system and supplies the systems' names.
 * DrawSystemPicture clears the area, hatches the two blocks, adds the datum, extension and
 * dimension lines, and finishes with the tolerance signs and the name. The blocks and lines are
 * the same for the three systems; the signs and the name vary. The helpers change the canvas's
 * brush and do not restore it, so the order of the steps matters.
 */
#include "drawing/SystemPictures.h"

#include <algorithm>

namespace drawing {

namespace {

constexpr int DatumX = 30;

// the part's block, wider, above the cutter's
constexpr int PartRight = 170, PartTop = 44, PartBottom = 74;
constexpr int CutterRight = 120, CutterTop = 94, CutterBottom = 118;

constexpr int PartDimensionY = 34;
constexpr int CutterDimensionY = 130;
constexpr int HatchSpacing = 8;

const Font LabelFont{"Arial", 13, false, true, Black, 0};
const Font NameFont{"Times New Roman", 21, true, false, Black, 0};

// Diagonal hatching rising to the right, inside the outline of the block.
void HatchedBlock(Canvas& c, int left, int top, int right, int bottom)
{
    c.SetBrushStyle(BrushStyle::Clear);
    c.Rectangle(left, top, right, bottom);
    // The rectangle's last column and row are right - 1 and bottom - 1, so the space inside the
    // outline ends one pixel earlier, at right - 2 and bottom - 2.
    const int l = left + 1, t = top + 1, r = right - 2, b = bottom - 2;
    // Along one hatch line x + y equals k, which rises to the right because y grows downwards. The
    // max and min cut it at the block's inner edges. For the part's block l is 31, t 45, r 168 and
    // b 72, so the first k is 84 and its line runs from (31, 53) to (39, 45).
    for (int k = l + t + HatchSpacing; k < r + b; k += HatchSpacing) {
        const int xs = std::max(l, k - b);
        const int xe = std::min(r, k - t);
        c.MoveTo(xs, k - xs);
        c.LineTo(xe, k - xe);
    }
}

// A filled arrowhead with its tip at (x, y), pointing left (direction -1) or right (+1).
void Arrowhead(Canvas& c, int x, int y, int direction)
{
    // The base lies 8 pixels behind the tip, on the side opposite to the direction. The brush
    // stays solid black afterwards.
    const Point tip[] = {{x, y}, {x - 8 * direction, y - 3}, {x - 8 * direction, y + 3}};
    c.SetBrushStyle(BrushStyle::Solid);
    c.SetBrushColor(Black);
    c.Polygon(tip);
}

// A dimension line from the datum to x at height y, with arrows at both ends.
void Dimension(Canvas& c, int x, int y)
{
    c.MoveTo(DatumX, y);
    c.LineTo(x, y);
    Arrowhead(c, DatumX, y, -1);
    Arrowhead(c, x, y, +1);
}

// The width is measured in the canvas's current font, so the font must be set before this call;
// the same holds for TextEndingAt.
void TextCentred(Canvas& c, int centre, int y, std::string_view text)
{
    c.TextOut(centre - c.TextWidth(text) / 2, y, text);
}

void TextEndingAt(Canvas& c, int right, int y, std::string_view text)
{
    c.TextOut(right - c.TextWidth(text), y, text);
}

} // namespace

// The views refer to string literals and stay valid for the whole run. A value outside the three
// systems gives an empty view.
std::string_view SystemName(core::DimensioningSystem system)
{
    switch (system) {
    case core::DimensioningSystem::Open:
        return "Открытая";
    case core::DimensioningSystem::Enveloping:
        return "Охватывающая";
    case core::DimensioningSystem::Enveloped:
        return "Охватываемая";
    }
    return {};
}

std::array<std::string, 3> SystemNames()
{
    return {std::string(SystemName(core::DimensioningSystem::Open)),
            std::string(SystemName(core::DimensioningSystem::Enveloping)),
            std::string(SystemName(core::DimensioningSystem::Enveloped))};
}

void DrawSystemPicture(Canvas& c, core::DimensioningSystem system)
{
    c.SetPenStyle(PenStyle::Solid);
    c.SetPenWidth(1);
    c.SetPenColor(White);
    c.SetBrushStyle(BrushStyle::Solid);
    c.SetBrushColor(White);
    c.Rectangle(0, 0, SystemPictureWidth, SystemPictureHeight);
    c.SetPenColor(Black);

    HatchedBlock(c, DatumX, PartTop, PartRight, PartBottom);
    HatchedBlock(c, DatumX, CutterTop, CutterRight, CutterBottom);

    // the datum both lengths are measured from
    c.SetPenStyle(PenStyle::DashDot);
    // The line runs from row 22 to row 138, past both dimension lines, so one datum serves the two
    // lengths. The pen returns to solid right after it, or the extension and dimension lines would
    // be dashed too.
    c.MoveTo(DatumX, PartDimensionY - 12);
    c.LineTo(DatumX, CutterDimensionY + 8);
    c.SetPenStyle(PenStyle::Solid);

    // extension lines from the right ends of the blocks to their dimension lines
    c.MoveTo(PartRight - 1, PartTop);
    c.LineTo(PartRight - 1, PartDimensionY - 5);
    c.MoveTo(CutterRight - 1, CutterBottom);
    c.LineTo(CutterRight - 1, CutterDimensionY + 5);
    Dimension(c, PartRight - 1, PartDimensionY);
    Dimension(c, CutterRight - 1, CutterDimensionY);

    // The arrowheads left a solid black brush. It is cleared here so that the labels are not
    // written on a black ground.
    c.SetBrushStyle(BrushStyle::Clear);
    c.SetFont(LabelFont);
    c.TextOut(DatumX - 4, PartDimensionY - 28, "0");
    const int toleranceY = PartDimensionY - 17;
    TextCentred(c, (DatumX + PartRight) / 2, toleranceY, "l");
    // The open system shows a deviation to both sides, minus by the datum and plus at the right
    // end. The other two show a single sign at the right end: plus for enveloping, minus for
    // enveloped.
    switch (system) {
    case core::DimensioningSystem::Open:
        c.TextOut(DatumX + 6, toleranceY, "−Tl");
        TextEndingAt(c, PartRight, toleranceY, "+Tl");
        break;
    case core::DimensioningSystem::Enveloping:
        TextEndingAt(c, PartRight, toleranceY, "+Tl");
        break;
    case core::DimensioningSystem::Enveloped:
        TextEndingAt(c, PartRight, toleranceY, "−Tl");
        break;
    }
    TextCentred(c, (DatumX + CutterRight) / 2, CutterDimensionY + 2, "lин");
    c.TextOut(CutterRight + 6, CutterTop + 4, "Tlин");

    c.SetFont(NameFont);
    TextCentred(c, SystemPictureWidth / 2, CutterDimensionY + 22, SystemName(system));
}

} // namespace drawing
