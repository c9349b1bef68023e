#pragma once

#include "core/CalculationState.h"
#include "drawing/Canvas.h"

// The cutter picture: the profile as the cutter sees it (larger diameters lower), its end
// lines, the base line at the reference diameter, the chain of axial dimensions "Lин"i and a
// height mark "T"k for every step, numbered as the step table numbers them. Drawn on the
// 525 x 345 cutter surface with the part's left end at x = 63 and the first diameter on row
// 172, at the part sketch's scale. Reads the symmetric diameters, RefD and Lmax.
namespace drawing {

// The whole picture, after BuildSteps. Leaves CutterX and CutterY at the end of the profile;
// the caller sets them back to 0.
void DrawCutterPicture(core::CalculationState& state, Canvas& canvas);

// Segment i of the profile from the cursor (63 + CutterX, 172 + CutterY), with the vertical
// step to the next segment's start; moves the cursors to that start.
void DrawProfileSegment(core::CalculationState& state, Canvas& canvas, int segment);

// The height dimension of one step at column xm: from the base line to the level of
// diameter d, arrowheads outside the interval, the line running up to the top edge.
void DrawDepthMark(const core::CalculationState& state, Canvas& canvas, int xm, double d);

} // namespace drawing
