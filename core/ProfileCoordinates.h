#pragma once

#include "core/CalculationState.h"

#include <vector>

// The profile as coordinates for manufacturing: points along the part from its left end, with
// the part's radius and the cutter's profile depth at each, from the symmetric diameters of a
// finished calculation.
namespace core {

// Between two nodes of a cone or an arc, the points are at most this far apart along the axis.
constexpr double MaxPointSpacing = 0.1; // mm
// A stretch longer than a metre, which no form cutter makes, gets this many intervals, so a
// typed length cannot make the list endless.
constexpr int MaxIntervals = 10000;

struct ProfilePoint
{
    int segment = 0;         // 1..SegmentCount
    double x = 0;            // mm from the part's left end
    double partRadius = 0;   // mm
    double depth = 0;        // the cutter's profile depth, ProfileDepth(RakeFaceDistance(2 r))
    double cutterRadius = 0; // Rmax - depth for a circular cutter; 0 for a prismatic one
    bool node = false;       // a node of the profile: a segment's end or an arc's extreme

    friend bool operator==(const ProfilePoint&, const ProfilePoint&) = default;
};

// For every segment, left to right: its points from its left end to its right end. The nodes
// are exact (their diameters as the step table takes them, so the depth there is the step's
// depth), a cylinder has its two ends only. An arc follows the circle of radius R through its
// left end with its extreme point on Dm, as the sketch draws it; the symmetric diameters need
// not lie on one circle, so the part right of the extreme is bent by a straight correction
// that reaches the right end exactly.
std::vector<ProfilePoint> ProfileCoordinates(const CalculationState& state);

} // namespace core
