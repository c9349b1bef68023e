#pragma once

#include "core/CalculationState.h"
#include "drawing/Canvas.h"

// The pictures on the four segment kind buttons of the profile window, drawn in black lines
// on whatever background the canvas already holds, for a square of `size` pixels: a cylinder
// on a dash-dot axis, a cone, a waisted (concave) and a barrel (convex) profile. Drawn at the
// size they are shown at, so they stay crisp.
namespace drawing {

void DrawKindButtonPicture(Canvas& canvas, core::SegmentKind kind, int size);

} // namespace drawing
