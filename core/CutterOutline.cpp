/*
 * Extends a finished profile by a point at each end where the computed body has an extra edge
 * wider than zero.
 */
#include "core/CutterOutline.h"

namespace core {

std::vector<ProfilePoint> WithExtraEdges(const CalculationState& s,
                                         std::vector<ProfilePoint> profile)
{
    const CutterBody& b = s.Body;
    // The calls to front() and back() below need at least one point.
    if (!b.computed || profile.empty())
        return profile;
    const bool circular = s.CutterKind == CutterKind::Circular;
    const auto edgePoint = [&](int segment, double x, double depth) {
        ProfilePoint p;
        p.segment = segment;
        p.cutterX = x;
        p.depth = depth;
        p.cutterRadius = circular ? s.Rmax - depth : 0;
        p.partVertex = false;
        p.extraEdge = true;
        return p;
    };
    // Segment numbers 0 and SegmentCount + 1 keep the added points apart from the part's segments,
    // which count from 1.
    if (b.right.width > 0)
        profile.push_back(edgePoint(s.SegmentCount + 1, profile.back().cutterX + b.right.width,
                                    b.right.endDepth));
    if (b.left.width > 0)
        profile.insert(profile.begin(),
                       edgePoint(0, profile.front().cutterX - b.left.width, b.left.endDepth));
    return profile;
}

} // namespace core
