#pragma once

#include "core/CalculationState.h"
#include "core/ProfileCoordinates.h"
#include "drawing/CutterSheet.h"
#include "drawing/Dxf.h"

#include <string>
#include <vector>

// The profile for a CAD program: DXF R12 ASCII drawings in millimetres. The profiles are
// polylines on a layer of their own, the axis a dash-dot line on layer "AXIS".
namespace drawing {

// The part's upper half-profile (x, part radius) at the part's nominal lengths on layer "PART",
// its axis on y = 0. An arc that lies on its circle is one bulged edge of the polyline.
std::string PartDxf(const std::vector<core::ProfilePoint>& points);

// The cutter's profile at the cutter's own lengths on layer "CUTTER": for a circular cutter
// (x, cutter radius) with the cutter's axis on y = 0 on layer "AXIS"; for a prismatic one
// (x, profile depth) with the base line of the depths, y = 0, on layer "BASE".
std::string CutterDxf(const std::vector<core::ProfilePoint>& points, core::CutterKind kind);

// The cutter's working drawing in sheet millimetres: the outline on layer "CONTOUR", the base
// of the depths on "AXIS", dimension lines, arrowheads and frames on "DIM", texts on "TEXT".
std::string DrawingDxf(const CutterSheet& sheet);

} // namespace drawing
