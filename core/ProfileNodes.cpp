#include "core/ProfileNodes.h"

#include "core/Arithmetic.h"

namespace core {

namespace {

ToleratedDiameter Symmetric(const ToleratedDiameter& t)
{
    const double halfTol = Div(t.es - t.ei, 2.0);
    return {Div((t.value + t.es) + (t.value + t.ei), 2.0), halfTol, -halfTol};
}

void AddNode(CalculationState& s, const ToleratedDiameter& t)
{
    ++s.NodeCount;
    s.Nodes[s.NodeCount] = t;
}

} // namespace

void MakeSymmetricDiameters(CalculationState& s)
{
    // every row, whatever SegmentCount is: the results window shows the copies as typed
    for (int i = 1; i <= MaxSegments; ++i) {
        s.EnteredD1[i] = s.D1[i];
        s.EnteredD2[i] = s.D2[i];
        s.EnteredDm[i] = s.Dm[i];
    }
    for (int i = 1; i <= s.SegmentCount; ++i) {
        s.D1[i] = Symmetric(s.D1[i]);
        s.D2[i] = Symmetric(s.D2[i]);
        s.Dm[i] = Symmetric(s.Dm[i]);
    }
}

void BuildProfileNodes(CalculationState& s)
{
    s.NodeCount = 1;
    s.Nodes[1] = s.D1[1];
    for (int i = 1; i <= s.SegmentCount; ++i) {
        // a segment that starts where the previous one ended adds no node for its start
        if (i > 1 && s.D1[i].value != s.Nodes[s.NodeCount].value)
            AddNode(s, s.D1[i]);
        if (s.Dm[i].value != s.D1[i].value && s.Dm[i].value != s.D2[i].value)
            AddNode(s, s.Dm[i]);
        // The end is compared with the last node added, not with the segment's start: an arc
        // from 40 down to 30 and back to 40 must list its right end as a node of its own, or
        // the tolerance of that place drops out of the choice of the reference node.
        if (s.D2[i].value != s.Nodes[s.NodeCount].value)
            AddNode(s, s.D2[i]);
    }
    s.Dmin = s.Nodes[1].value;
    for (int k = 2; k <= s.NodeCount; ++k)
        if (s.Nodes[k].value < s.Dmin)
            s.Dmin = s.Nodes[k].value;
}

} // namespace core
