/*
 * Draws the cutter's profile with its base line, its chain of axial dimensions and a height mark
 * for each step. DrawCutterPicture clears the surface, then hands a ProfileCursor from one
 * DrawProfileSegment call to the next, so each segment starts where the last one ended. BaseLevel
 * and LevelOf turn diameters into rows for the marks. Pen, brush and font are shared canvas state
 * that one stage leaves to the next, so the order of the stages matters.
 */
#include "drawing/CutterPicture.h"

#include "core/Arithmetic.h"
#include "core/ProfileSteps.h"
#include "drawing/PartSketch.h"
#include "drawing/Pixels.h"
#include "drawing/SketchSurface.h"

#include <string>

namespace drawing {

namespace {

// The end lines run to the bottom of the profile window, past the picture's own bottom edge.
constexpr int ProfileWindowHeight = 480;
// the face of the dimension chain and of the height marks
void SetLabelFont(Canvas& canvas)
{
    // Starts from the current font so that the attributes not set here, such as bold and colour,
    // carry over.
    Font font = canvas.CurrentFont();
    font.face = "Arial Cyr";
    font.height = 22;
    canvas.SetFont(font);
}

int BaseLevel(const core::CalculationState& s)
{
    // AxisY is the row of the first segment's starting diameter; halving turns a diameter
    // difference into a radial one. With RefD 40, D1[1] 30 and scale 4 the base line lies 20
    // pixels below AxisY.
    return AxisY + RoundPixel((s.RefD - s.D1[1].value) * s.SketchScale / 2);
}

int LevelOf(const core::CalculationState& s, double d)
{
    // Larger diameters lie lower on the screen. In the same example d = 30 comes back to AxisY, d
    // = 40 is the base line and d = 50 lies 20 pixels under it.
    return BaseLevel(s) - RoundPixel((s.RefD - d) * s.SketchScale / 2);
}

// The base line at the reference diameter, then the chain of the cutter's axial dimensions
// along the bottom edge, one "Lин"i per segment.
void DrawBaseLineAndChain(const core::CalculationState& s, Canvas& canvas)
{
    const double scale = s.SketchScale;
    const int H = canvas.Height();
    canvas.SetPenWidth(1);
    canvas.SetPenColor(Red);
    const int yb = BaseLevel(s);
    canvas.MoveTo(PartLeftX - 30, yb);
    canvas.LineTo(PartLeftX + 30 + RoundPixel(s.Lmax * scale), yb);

    canvas.SetPenColor(Black);
    canvas.MoveTo(PartLeftX, AxisY);
    canvas.LineTo(PartLeftX, H - 10);
    // A slanted tick centred on the dimension line, which runs at H - 20.
    canvas.MoveTo(PartLeftX - 5, H - 15);
    canvas.LineTo(PartLeftX + 5, H - 25);

    SetLabelFont(canvas);

    int x = PartLeftX;
    int y = AxisY;
    for (int i = 1; i <= s.SegmentCount; ++i) {
        // Each width is rounded before it is added, as DrawProfileSegment does, so the extension
        // lines meet the drawn segment ends.
        const int width = RoundPixel(s.SegmentLength[i] * scale);
        x += width;
        if (i > 1)
            y += RoundPixel((s.D1[i].value - s.D1[i - 1].value) * scale / 2);
        // y is the row where the segment starts and end the row where it finishes, so the
        // extension line begins on the profile. D1 30, D2 40 and scale 4 put the end 20 pixels
        // lower.
        const int end = y - RoundPixel((s.D1[i].value - s.D2[i].value) * scale / 2);
        canvas.MoveTo(x, end);
        canvas.LineTo(x, H - 10);
        canvas.MoveTo(x - 5, H - 15);
        canvas.LineTo(x + 5, H - 25);
        canvas.MoveTo(x, H - 20);
        canvas.LineTo(x - width, H - 20);
        canvas.TextOut(x - width / 2 - 10, H - 45, "Lин" + std::to_string(i));
    }
}

// The column of an arc's extreme point, x0 being the arc's left end.
int ArcExtremeColumn(const core::CalculationState& s, int segment, int x0)
{
    const double scale = s.SketchScale;
    const double d1 = s.D1[segment].value;
    const double dm = s.Dm[segment].value;
    const double r = s.R[segment];
    const int ya = AxisY - RoundPixel(d1 * scale / 2);
    const bool concave = core::IsConcaveArc(s, segment);
    // The centre lies one radius beyond the extreme diameter for a concave arc and one radius
    // inside it for a convex one.
    const int yc = concave ? AxisY - RoundPixel(dm * scale / 2 + r * scale)
                           : AxisY - RoundPixel(dm * scale / 2 - r * scale);
    // The extreme point is straight above or below the circle's centre, so the centre's column is
    // the answer.
    return x0 + CircleCentreOffset(r * r * scale * scale, yc - ya, r, scale, d1, dm, concave);
}

// A height mark for every step, segment by segment, numbered as BuildSteps numbers them.
void DrawStepMarks(const core::CalculationState& s, Canvas& canvas)
{
    const double scale = s.SketchScale;
    // Runs on across the segments, so the labels number the steps of the whole profile.
    int k = 0;
    int x0 = PartLeftX;
    for (int i = 1; i <= s.SegmentCount; ++i) {
        const double length = s.SegmentLength[i];
        const core::SegmentSteps steps = core::StepsOfSegment(s, i);
        for (int j = 0; j < steps.count; ++j) {
            const core::SegmentStep& step = steps.steps[j];
            const double d = step.diameter.value;
            const int yd = LevelOf(s, d);
            int xm = x0;
            switch (step.kind) {
            case core::StepKind::CylinderStart:
                // A cylinder has one level all along, so its mark needs no leader and stands at
                // three quarters of the length.
                xm = x0 + RoundPixel(length * scale * 3 / 4);
                break;
            case core::StepKind::SegmentStart: {
                const int third = RoundPixel(length * scale / 3);
                canvas.MoveTo(x0, yd);
                canvas.LineTo(x0 + third, yd);
                // Three pixels back from the leader's end, so the arrowhead, 3 pixels to each
                // side, ends with it. For a 120 pixel segment the start mark is at 37 and the end
                // mark at 83, clear of each other.
                xm = x0 + third - 3;
                break;
            }
            case core::StepKind::ArcExtreme:
                xm = ArcExtremeColumn(s, i, x0);
                break;
            case core::StepKind::SegmentEnd: {
                const int third = RoundPixel(length * scale / 3);
                const int xe = x0 + RoundPixel(length * scale);
                canvas.MoveTo(xe, yd);
                canvas.LineTo(xe - third, yd);
                xm = xe - third + 3;
                break;
            }
            }
            DrawDepthMark(s, canvas, xm, d);
            // Turned by 900 the text reads upwards from row 70, to the left of the mark's line,
            // which runs up to row 0.
            TextOutRotated(canvas, xm - 25, 70, 900, "T" + std::to_string(++k));
        }
        x0 += RoundPixel(length * scale);
    }
}

} // namespace

ProfileCursor DrawProfileSegment(const core::CalculationState& s, Canvas& canvas, int i,
                                 ProfileCursor cursor)
{
    const double scale = s.SketchScale;
    const double L = s.SegmentLength[i];
    const double a = s.D1[i].value;
    const double b = s.D2[i].value;
    const double m = s.Dm[i].value;
    const double r = s.R[i];
    // The last segment has no neighbour; taking its own end diameter makes the closing vertical
    // step zero.
    const double n = i < s.SegmentCount ? s.D1[i + 1].value : b;

    const int x = PartLeftX + cursor.x;
    const int y = AxisY + cursor.y;
    const int width = RoundPixel(L * scale);
    const int rise = RoundPixel((a - b) * scale / 2);
    canvas.MoveTo(x, y);

    // The arc's side is its entered kind: after the symmetric diameters its extreme may lie on
    // either side of an end. An arc whose three diameters are equal has nothing to draw.
    const bool curved = m != a || m != b;
    if (!core::IsCircularArc(s, i)) {
        canvas.LineTo(x + width, y - rise);
    } else if (curved && core::IsConcaveArc(s, i)) {
        // The concave arc's extreme is the top of its circle. With a = b = 40, m = 30 and scale 4
        // it lies 20 pixels above y; r = 10 then puts the centre 40 pixels below the top.
        const int top = y - RoundPixel((a - m) * scale / 2);
        const int bottom = top + RoundPixel(2 * r * scale);
        const int c = top + RoundPixel(r * scale);
        const int xc = x + CircleCentreOffset(r * r * scale * scale, c - y, r, scale, a, m, true);
        const int half = RoundPixel(r * scale);
        // Arc runs counter-clockwise, so starting at the right end takes it over the top to the
        // left end.
        canvas.Arc(xc - half, top, xc + half, bottom, x + width, y - rise, x, y);
    } else if (curved) {
        const int bottom = y + RoundPixel((m - a) * scale / 2);
        const int top = bottom - RoundPixel(2 * r * scale);
        const int c = bottom - RoundPixel(r * scale);
        const int xc = x + CircleCentreOffset(r * r * scale * scale, c - y, r, scale, a, m, false);
        const int half = RoundPixel(r * scale);
        // The ends are swapped against the concave case: from left to right counter-clockwise
        // passes through the bottom.
        canvas.Arc(xc - half, top, xc + half, bottom, x, y, x + width,
                   y + RoundPixel((b - a) * scale / 2));
    }
    // a cylinder and an arc with three equal diameters have no rise: the cursor stays level
    cursor.y -= rise;

    cursor.x += width;
    // Needed after an arc, which is placed by its box and does not carry the current position to
    // the segment's end.
    canvas.MoveTo(PartLeftX + cursor.x, AxisY + cursor.y);
    // The vertical face to the next segment's starting diameter: b = 30, n = 40 and scale 4 lead
    // 20 pixels down.
    cursor.y -= RoundPixel((b - n) * scale / 2);
    canvas.LineTo(PartLeftX + cursor.x, AxisY + cursor.y);
    return cursor;
}

void DrawDepthMark(const core::CalculationState& s, Canvas& canvas, int xm, double d)
{
    const int yb = BaseLevel(s);
    const int yd = LevelOf(s, d);
    canvas.MoveTo(xm, yb);
    // Beyond RefD the arrowheads stand outside the two levels and point at each other; the tail
    // goes 50 pixels further down and a line from the base runs to the top edge.
    if (s.RefD < d) {
        // the step lies below the base line
        for (Point p :
             {Point{xm - 3, yb - 20}, Point{xm + 3, yb - 20}, Point{xm, yb}, Point{xm, yd},
              Point{xm - 3, yd + 20}, Point{xm + 3, yd + 20}, Point{xm, yd}, Point{xm, yd + 50}})
            canvas.LineTo(p.x, p.y);
        canvas.MoveTo(xm, yb);
        canvas.LineTo(xm, 0);
    } else {
        // Here the step is on or above the base line. For d equal to RefD both levels coincide and
        // the two arrowheads touch at the base line.
        for (Point p :
             {Point{xm - 3, yb + 20}, Point{xm + 3, yb + 20}, Point{xm, yb}, Point{xm, yb + 50}})
            canvas.LineTo(p.x, p.y);
        canvas.MoveTo(xm, yb);
        for (Point p : {Point{xm, yd}, Point{xm - 3, yd - 20}, Point{xm + 3, yd - 20},
                        Point{xm, yd}, Point{xm, 0}})
            canvas.LineTo(p.x, p.y);
    }
}

ProfileCursor DrawCutterPicture(const core::CalculationState& s, Canvas& canvas)
{
    // The surface is black and white already (QtCanvas snaps every colour), so there is no
    // conversion to make before drawing.
    canvas.SetBrushColor(White);
    canvas.SetBrushStyle(BrushStyle::Solid);
    // The pen draws the rectangle's outline, so it has to be white too, or the cleared surface
    // would get a frame.
    canvas.SetPenColor(White);
    canvas.Rectangle(0, 0, canvas.Width(), canvas.Height());
    canvas.SetPenColor(Black);
    // From here on texts and closed shapes leave what is already drawn visible.
    canvas.SetBrushStyle(BrushStyle::Clear);
    canvas.SetPenWidth(2);

    ProfileCursor end{s.CutterX, s.CutterY};
    for (int i = 1; i <= s.SegmentCount; ++i)
        end = DrawProfileSegment(s, canvas, i, end);

    canvas.MoveTo(PartLeftX, AxisY);
    canvas.LineTo(PartLeftX, ProfileWindowHeight);
    canvas.MoveTo(PartLeftX + end.x, AxisY + end.y);
    canvas.LineTo(PartLeftX + end.x, ProfileWindowHeight);

    // Must come before DrawStepMarks, which sets neither font nor pen and relies on the label
    // font, the thin pen and the black colour left here.
    DrawBaseLineAndChain(s, canvas);
    DrawStepMarks(s, canvas);
    canvas.SetPenWidth(2);
    return end;
}

// Writes each label the picture can carry, up to MaxSegments and MaxSteps, on top of one another
// in a corner, with the same font and turn as the real ones. The wording repeats that of
// DrawBaseLineAndChain and DrawStepMarks, so a change there belongs here too.
void DrawEveryLabel(Canvas& canvas)
{
    canvas.SetBrushStyle(BrushStyle::Clear);
    SetLabelFont(canvas);
    for (int i = 1; i <= core::MaxSegments; ++i)
        canvas.TextOut(0, 0, "Lин" + std::to_string(i));
    // Starts at the bottom row because the turned text runs upwards.
    for (int k = 1; k <= core::MaxSteps; ++k)
        TextOutRotated(canvas, 0, canvas.Height() - 1, 900, "T" + std::to_string(k));
}

} // namespace drawing
