#pragma once

#include "core/CalculationState.h"
#include "drawing/Canvas.h"

#include <utility>
#include <vector>

// The part sketch: a side view of the turned part, built segment by segment from the left end
// (x = 63) along the axis (row 172). Lengths and diameters in mm, SketchScale in pixels per
// mm; every pixel term is rounded on its own, to nearest with ties to even. Each segment is
// drawn at x0 = 63 + SketchX with the sketch's pen (black, solid, 2 pixels, no brush) and
// returns its width round(L * SketchScale) in pixels; the input sequence advances SketchX and
// SegmentCount itself.
namespace drawing {

int DrawCylinder(const core::CalculationState& state, Canvas& canvas, double D, double L);

// Where each finished segment lies across the sketch, left to right: its first and last x, as
// the drawing rounds them.
std::vector<std::pair<int, int>> SegmentSpans(const core::CalculationState& state);
int DrawCone(const core::CalculationState& state, Canvas& canvas, double D1, double D2, double L);
int DrawConcaveArc(const core::CalculationState& state, Canvas& canvas, double L, double D1,
                   double D2, double Dm, double R);
int DrawConvexArc(const core::CalculationState& state, Canvas& canvas, double L, double D1,
                  double D2, double Dm, double R);

// Whitens everything from column x to the right edge except rows 172 and 173, so the centre
// line survives; the pen keeps its width and is black again afterwards, with no brush.
void EraseSketchFrom(Canvas& canvas, int x);

// How far right of the left end the centre of an arc's circle lies, in pixels:
// round(sqrt((R s)^2 - (cy - y1)^2)) for the circle of radius R s through the left end point
// (row y1) with its centre on row cy. Where the separate rounding of the pixel terms leaves
// the root's argument negative, the offset is taken from the millimetres instead (0 for a
// quarter arc whose extreme point is its left end), so the drawing never fails. D1 and Dm are
// the arc's left and extreme diameters.
int ArcCentreOffset(double R, double scale, int cy, int y1, double D1, double Dm, bool concave);
// The same for any picture of the arc's circle: rrss is the squared radius in pixels as that
// picture takes it, dy the rows between its centre and the left end as it rounds them. The
// part sketch, the cutter picture and the profile coordinates thus meet the same circle, and
// where the millimetres cannot meet it all three put the centre in the left end's column.
int CircleCentreOffset(double rrss, int dy, double R, double scale, double D1, double Dm,
                       bool concave);

} // namespace drawing
