#pragma once

#include "core/CalculationState.h"
#include "core/ProfileCoordinates.h"

#include <string>
#include <vector>

// The profile for a CAD program: DXF R12 ASCII drawings in millimetres, x along the axis from
// the part's left end. The profiles are polylines on a layer of their own, the axis a
// dash-dot line on layer "AXIS".
namespace drawing {

// The part's upper half-profile (x, part radius) on layer "PART", its axis on y = 0.
std::string PartDxf(const std::vector<core::ProfilePoint>& points);

// The cutter's profile on layer "CUTTER": for a circular cutter (x, cutter radius) with the
// cutter's axis on y = 0 on layer "AXIS"; for a prismatic one (x, profile depth) with the base
// line of the depths, y = 0, on layer "BASE".
std::string CutterDxf(const std::vector<core::ProfilePoint>& points, core::CutterKind kind);

// A number as the DXF files and the coordinate table write it: the shortest fixed-point text
// that reads back as the same double, with the point whatever the locale.
std::string DxfNumber(double x);

} // namespace drawing
