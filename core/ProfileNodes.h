#pragma once

#include "core/CalculationState.h"

// The first step of the cutter calculation: diameters to their mid-tolerance form, then the
// distinct diameters of the profile in axial order.
namespace core {

// Copies D1, D2, Dm (all 20 rows) to EnteredD1, EnteredD2, EnteredDm, then rewrites the
// diameters of segments 1..SegmentCount as ((d + es) + (d + ei))/2, the middle of the zone,
// with deviations +-(es - ei)/2.
void MakeSymmetricDiameters(CalculationState& state);

// Nodes, NodeCount and Dmin from the symmetric D1, D2, Dm: per segment its start, its inner
// extreme and its end, each when its value differs exactly from the last node listed (the
// extreme: from both ends of its segment).
void BuildProfileNodes(CalculationState& state);

} // namespace core
