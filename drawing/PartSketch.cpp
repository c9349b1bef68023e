#include "drawing/PartSketch.h"

#include "drawing/Pixels.h"

#include "core/Arithmetic.h"
#include "drawing/SketchSurface.h"

#include <cmath>

namespace drawing {

namespace {

// the upper outline's row of a diameter
int UpperRow(double D, double s)
{
    return AxisY - RoundPixel(D * s / 2);
}

// Mirror of a row about the axis: rows 172 and 173 straddle it.
int Mirror(int y)
{
    return 2 * AxisY - y;
}

struct ArcEnds
{
    int xL, xR, y1, y2, width;
};

ArcEnds EndsOf(const core::CalculationState& state, double L, double D1, double D2)
{
    const double s = state.SketchScale;
    const int x0 = PartLeftX + state.SketchX;
    const int w = RoundPixel(L * s);
    return {x0, x0 + w, UpperRow(D1, s), UpperRow(D2, s), w};
}

} // namespace

int ArcCentreOffset(double R, double scale, int cy, int y1, double D1, double Dm, bool concave)
{
    return CircleCentreOffset(R * R * scale * scale, cy - y1, R, scale, D1, Dm, concave);
}

int CircleCentreOffset(double rrss, int dy, double R, double scale, double D1, double Dm,
                       bool concave)
{
    const double rise = static_cast<double>(dy) * dy;
    const double argument = rrss - rise;
    // A radius is typed without bound: its square can pass the largest double, and the centre
    // then lies as far off the picture as a pixel term can (RoundPixel keeps it in reach).
    if (std::isinf(argument))
        return RoundPixel(argument);
    if (argument >= 0)
        return RoundPixel(core::Sqrt(argument));
    // The rounded rows put the left end beyond the circle although the millimetres need not:
    // take the centre from the millimetres, the circle's centre R from the extreme point.
    const double centre = concave ? Dm / 2 + R : Dm / 2 - R;
    const double height = centre - D1 / 2;
    const double exact = R * R - height * height;
    if (!(exact > 0))
        return 0;
    return RoundPixel(core::Sqrt(exact) * scale);
}

std::vector<std::pair<int, int>> SegmentSpans(const core::CalculationState& state)
{
    std::vector<std::pair<int, int>> spans;
    int x = PartLeftX;
    for (int i = 1; i <= state.SegmentCount; ++i) {
        const int w = RoundPixel(state.SegmentLength[i] * state.SketchScale);
        spans.emplace_back(x, x + w);
        x += w;
    }
    return spans;
}

int DrawCylinder(const core::CalculationState& state, Canvas& canvas, double D, double L)
{
    const double s = state.SketchScale;
    const int x0 = PartLeftX + state.SketchX;
    const int w = RoundPixel(L * s);
    const int r = RoundPixel(D * s / 2);
    canvas.Rectangle(x0, AxisY - r, x0 + w, AxisY + r);
    return w;
}

int DrawCone(const core::CalculationState& state, Canvas& canvas, double D1, double D2, double L)
{
    const double s = state.SketchScale;
    const int x0 = PartLeftX + state.SketchX;
    const int w = RoundPixel(L * s);
    const int r1 = RoundPixel(D1 * s / 2);
    const int r2 = RoundPixel(D2 * s / 2);
    const Point outline[] = {
        {x0, AxisY - r1}, {x0 + w, AxisY - r2}, {x0 + w, AxisY + r2}, {x0, AxisY + r1}};
    canvas.Polygon(outline);
    return w;
}

int DrawConvexArc(const core::CalculationState& state, Canvas& canvas, double L, double D1,
                  double D2, double Dm, double R)
{
    const double s = state.SketchScale;
    const ArcEnds e = EndsOf(state, L, D1, D2);
    const int radius = RoundPixel(R * s);
    // the extreme point is the top of the circle
    const int yM = UpperRow(Dm, s);
    const int yB = yM + RoundPixel(2 * R * s);
    const int cy = yM + radius;
    const int cx = e.xL + ArcCentreOffset(R, s, cy, e.y1, D1, Dm, false);
    const int bx1 = cx - radius, bx2 = cx + radius;

    canvas.MoveTo(e.xR, e.y2);
    canvas.LineTo(e.xR, Mirror(e.y2));
    canvas.MoveTo(e.xL, e.y1);
    canvas.LineTo(e.xL, Mirror(e.y1));
    canvas.Arc(bx1, yM, bx2, yB, e.xR, e.y2, e.xL, e.y1);
    canvas.Arc(bx1, Mirror(yB), bx2, Mirror(yM), e.xL, Mirror(e.y1), e.xR, Mirror(e.y2));
    return e.width;
}

int DrawConcaveArc(const core::CalculationState& state, Canvas& canvas, double L, double D1,
                   double D2, double Dm, double R)
{
    const double s = state.SketchScale;
    const ArcEnds e = EndsOf(state, L, D1, D2);
    const int radius = RoundPixel(R * s);
    // the extreme point is the bottom of a circle outside the part; the sums are rounded whole
    const double halfDm = Dm * s / 2;
    const int yT = AxisY - RoundPixel(halfDm + 2 * R * s);
    const int yN = AxisY - RoundPixel(halfDm);
    const int cy = AxisY - RoundPixel(halfDm + R * s);
    const int cx = e.xL + ArcCentreOffset(R, s, cy, e.y1, D1, Dm, true);
    const int bx1 = cx - radius, bx2 = cx + radius;

    canvas.MoveTo(e.xL, e.y1);
    canvas.LineTo(e.xL, Mirror(e.y1));
    canvas.MoveTo(e.xR, e.y2);
    canvas.LineTo(e.xR, Mirror(e.y2));
    canvas.Arc(bx1, yT, bx2, yN, e.xL, e.y1, e.xR, e.y2);
    canvas.Arc(bx1, Mirror(yN), bx2, Mirror(yT), e.xR, Mirror(e.y2), e.xL, Mirror(e.y1));
    return e.width;
}

void EraseSketchFrom(Canvas& canvas, int x)
{
    canvas.SetBrushStyle(BrushStyle::Solid);
    canvas.SetBrushColor(White);
    canvas.SetPenColor(White);
    canvas.Rectangle(x, 0, canvas.Width(), AxisY);
    canvas.Rectangle(x, AxisY + 2, canvas.Width(), canvas.Height());
    canvas.SetPenColor(Black);
    canvas.SetBrushStyle(BrushStyle::Clear);
}

} // namespace drawing
