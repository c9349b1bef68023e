#pragma once

#include "core/CalculationState.h"

#include <vector>

// The profile as coordinates for manufacturing: points along the part from its left end, with
// the part's radius and the cutter's profile depth at each, from the symmetric diameters of a
// finished calculation.
namespace core {

// Between two points the true curve strays from the straight line joining them by at most this,
// on the part and on the cutter alike (mm): a few times less than the tightest step tolerance a
// cutter is made to.
constexpr double ChordTolerance = 0.5e-3;
// A stretch is halved at most this often, so a radius or a length typed without bound cannot
// make the list endless: 2^14 intervals between two nodes.
constexpr int MaxHalvings = 14;
// An arc's piece whose ends lie this close to its circle (mm) is written as the circle itself.
constexpr double OnCircle = 1e-9;

struct ProfilePoint
{
    int segment = 0;         // 1..SegmentCount
    double x = 0;            // mm from the part's left end, at the part's nominal lengths
    double cutterX = 0;      // mm from the cutter's first node, at the cutter's lengths
    double partRadius = 0;   // mm
    double depth = 0;        // the cutter's profile depth, ProfileDepth(RakeFaceDistance(2 r))
    double cutterRadius = 0; // Rmax - depth for a circular cutter; 0 for a prismatic one
    bool node = false;       // a node of the profile: a segment's end or an arc's extreme
    // For a drawing of the part: false for the points inside a stretch that is one arc of its
    // circle, which such a drawing writes as an arc from the point before to the point after.
    bool partVertex = true;
    // The bulge of the part's edge from this point to the next part vertex: tan of a quarter of
    // the arc's angle, positive counter-clockwise in (x, radius); 0 for a straight edge.
    double partBulge = 0;
    // The outer end of an extra edge of the cutter beyond the part's end (core/CutterOutline.h):
    // segment 0 at the left, SegmentCount + 1 at the right; no part there.
    bool extraEdge = false;

    friend bool operator==(const ProfilePoint&, const ProfilePoint&) = default;
};

// The cutter's axial length for segment i at the middle of its tolerance: the centre of the
// band of Lин (CutterLength) with the tolerance Tlин, in the system the segment was given.
// Results files name it "cutterWidth".
double MidToleranceCutterLength(const CalculationState& state, int segment);

// For every segment, left to right: its points from its left end to its right end, each point
// once (a segment that starts where the one before ended does not repeat that point). The nodes
// are exact (their diameters as the step table takes them, so the depth there is the step's
// depth), a cylinder has its two ends only. Between nodes the points are as far apart as the
// ChordTolerance allows on both the part and the cutter. An arc follows the circle of radius R
// through its left end with its extreme point on Dm, as the sketch draws it; the symmetric
// diameters need not lie on one circle, so the part right of the extreme is bent by a straight
// correction that reaches the right end exactly.
std::vector<ProfilePoint> ProfileCoordinates(const CalculationState& state);

} // namespace core
