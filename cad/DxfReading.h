#pragma once

#include "core/ProfileImport.h"

#include <string>
#include <string_view>

// A DXF drawing read into the straight and circular edges the profile is found among. The
// DXF library (libdime) does the reading behind this one function; the file is checked first,
// so that no file can crash it, hang it or make it run out of memory.
namespace cad {

// Blocks inserted into blocks deeper than this are refused: a loop of blocks is one.
constexpr int MaxBlockDepth = 8;
// Edges placed by all the insertions together, beyond which the drawing is refused.
constexpr std::size_t MaxPlacedEdges = 1'000'000;

struct DxfReading
{
    core::PartDrawing drawing;
    std::string refusal; // why the file is no drawing that can be read; empty when read
};

// The drawing of an ASCII DXF file of R12 to R2018 (LINE, ARC, CIRCLE, LWPOLYLINE and POLYLINE
// with their bulges, blocks inserted with their scale and rotation, SPLINE and ELLIPSE only as
// where they are), in the units of its $INSUNITS.
DxfReading ReadDxf(std::string_view bytes);

// Whether a layer or a linetype is named as centre lines are: "AXIS", "CENTER", "DASHDOT" ...
bool NamesCentreLine(std::string_view name);

} // namespace cad
