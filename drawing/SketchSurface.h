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

// Fixes SketchScale from the part's limits and gives the sketch its 2-pixel solid black pen.
void SetupSketchCanvas(core::CalculationState& state, Canvas& sketch, double Dmax, double Lmax);

} // namespace drawing
