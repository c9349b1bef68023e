#pragma once

#include "core/CalculationState.h"
#include "core/ProfileCoordinates.h"

#include <vector>

// The cutter's whole edge for manufacturing: the profile's points with the extra edges of the
// body beyond its ends, the shape the cutter files give the shop.
namespace core {

// The profile's points with one point before the first, at the left extra edge's outer end, and
// one after the last, at the right one's, each marked extraEdge: the cutter's x and depth (and
// radius of a circular cutter) as the edge runs, the part's columns 0, since the part has no
// surface there. An edge of no width adds no point, so without extra edges the points are the
// profile's.
std::vector<ProfilePoint> WithExtraEdges(const CalculationState& state,
                                         std::vector<ProfilePoint> profile);

} // namespace core
