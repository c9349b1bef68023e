#pragma once

#include "core/CalculationState.h"
#include "drawing/Canvas.h"

// The two drawing surfaces of the profile window: the part sketch and the cutter picture,
// both 525 x 345 pixels, the part's axis on row 172.
namespace drawing {

constexpr int SurfaceWidth = 525;
constexpr int SurfaceHeight = 345;
constexpr int AxisY = 172;
constexpr int PartLeftX = 63;

// White sketch with the dash-dot centre line, entirely white cutter picture; the sketch pen
// stays black, 1 pixel, dash-dot until SetupSketchCanvas.
void ClearDrawingSurfaces(Canvas& sketch, Canvas& cutter);

// The sketch's 2-pixel solid black pen and no brush, for the segments (SketchScale is fixed
// by the cutter parameters).
void SetupSketchCanvas(Canvas& sketch);

} // namespace drawing
