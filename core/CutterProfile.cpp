/*
 * Maps part diameters to cutter depths in two stages: a diameter gives the distance C along the
 * rake face, and C gives the depth P by the kind of cutter. The nodes supply a reference diameter,
 * whose C, P and half tolerance are kept in the state, and each recorded step is measured against
 * them. SelectReferenceNodes therefore has to run before BuildSteps, RecordStep or
 * NodeProfileDepth.
 */
#include "core/CutterProfile.h"

#include "core/Arithmetic.h"
#include "core/ProfileSteps.h"

#include <cmath>

namespace core {

namespace {

// Half the width of the tolerance zone, wherever the zone lies: es = 0 and ei = -0.1 give 0.05.
double HalfTolerance(const ToleratedDiameter& t)
{
    return Div(t.es - t.ei, 2.0);
}

} // namespace

double RakeFaceDistance(const CalculationState& s, double d)
{
    return RakeFaceDistance(s, ProfileAnglesOf(s), d);
}

double RakeFaceDistance(const CalculationState& s, const ProfileAngles& angles, double d)
{
    return RakeFaceDistanceTerms(s, angles, d).C;
}

RakeFaceTerms RakeFaceDistanceTerms(const CalculationState& s, const ProfileAngles& angles,
                                    double d)
{
    RakeFaceTerms t;
    t.r0 = Div(s.Dmin, 2.0);
    t.a = angles.cosGamma * t.r0;
    t.b = angles.sinGamma * t.r0;
    t.radius = Div(d, 2.0);
    // the base of the profile: sqrt(r0^2 - (r0 sin g)^2) - r0 cos g is 0, which the rounding of
    // the two terms leaves a few 1e-15 off
    if (d == s.Dmin) {
        // C keeps its initial exact 0, which the test c == 0 in ProfileDepthTermsOf relies on.
        t.root = t.a;
        return t;
    }
    // For d of at least Dmin the radius is no less than b, so the root is real. With gamma = 0,
    // Dmin = 20 and d = 30 the root is 15, a is 10 and C is 5.
    t.root = Sqrt(t.radius * t.radius - t.b * t.b);
    t.C = Finite(t.root - t.a);
    return t;
}

double ProfileDepth(const CalculationState& s, double c)
{
    return ProfileDepth(s, ProfileAnglesOf(s), c);
}

double ProfileDepth(const CalculationState& s, const ProfileAngles& angles, double c)
{
    return ProfileDepthTermsOf(s, angles, c).P;
}

ProfileDepthTerms ProfileDepthTermsOf(const CalculationState& s, const ProfileAngles& angles,
                                      double c)
{
    ProfileDepthTerms t;
    if (s.CutterKind == CutterKind::Prismatic) {
        t.P = Finite(c * angles.cosSum);
        return t;
    }
    // With Rmax = 50, a cosine of 0.8, a sine of 0.6 and c = 24: x = 16, y = 30, the radius is 34
    // and P = 16.
    t.x = s.Rmax * angles.cosSum - c;
    t.y = s.Rmax * angles.sinSum;
    // at the base the cutter keeps its whole radius Rmax, not the rounding of Rmax cos^2 +
    // Rmax sin^2 under a root
    if (c == 0) {
        t.radius = s.Rmax;
        return t;
    }
    t.radius = Sqrt(t.x * t.x + t.y * t.y);
    t.P = Finite(s.Rmax - t.radius);
    return t;
}

double NodeProfileDepth(const CalculationState& s, int node)
{
    const ProfileAngles angles = ProfileAnglesOf(s);
    return std::abs(ProfileDepth(s, angles, RakeFaceDistance(s, angles, s.Nodes[node].value)) -
                    s.RefP);
}

void SelectReferenceNodes(CalculationState& s)
{
    // the first node with the strictest tolerance
    int ref = 1;
    double refHalfTol = HalfTolerance(s.Nodes[1]);
    for (int k = 2; k <= s.NodeCount; ++k) {
        const double halfTol = HalfTolerance(s.Nodes[k]);
        // Strictly less, so among equal tolerances the earliest node stays the reference.
        if (halfTol < refHalfTol) {
            ref = k;
            refHalfTol = halfTol;
        }
    }
    s.RefHalfTol = refHalfTol;
    s.RefD = s.Nodes[ref].value;
    const ProfileAngles angles = ProfileAnglesOf(s);
    s.RefC = RakeFaceDistance(s, angles, s.RefD);
    s.RefP = ProfileDepth(s, angles, s.RefC);

    // The first candidate for the second node is not tested against RefD: node 1 at the
    // reference diameter with a wider tolerance may stay the candidate.
    if (HalfTolerance(s.Nodes[1]) != s.RefHalfTol || s.Nodes[1].value != s.RefD) {
        s.SecondD = s.Nodes[1].value;
        s.SecondHalfTol = HalfTolerance(s.Nodes[1]);
    } else if (s.NodeCount >= 2) {
        s.SecondD = s.Nodes[2].value;
        s.SecondHalfTol = HalfTolerance(s.Nodes[2]);
    } else {
        s.SecondD = 0;
        s.SecondHalfTol = 0;
    }
    for (int k = 2; k <= s.NodeCount; ++k) {
        const double halfTol = HalfTolerance(s.Nodes[k]);
        // With 30 ±0.05, 20 ±0.01 and 40 ±0.02 the reference is 20. The second starts as 30,
        // passes over 20 as the reference diameter and ends as 40.
        if (halfTol < s.SecondHalfTol && !(halfTol < s.RefHalfTol) && s.Nodes[k].value != s.RefD) {
            s.SecondD = s.Nodes[k].value;
            s.SecondHalfTol = halfTol;
        }
    }
    // SecondD = 0 stands for no second node, as when the only node is the reference; the reference
    // then serves as both.
    if (s.SecondD == 0) {
        s.SecondD = s.RefD;
        s.SecondHalfTol = s.RefHalfTol;
    }
}

void BuildSteps(CalculationState& s)
{
    s.StepCount = 0;
    const ProfileAngles angles = ProfileAnglesOf(s);
    for (int i = 1; i <= s.SegmentCount; ++i) {
        const SegmentSteps steps = StepsOfSegment(s, i);
        for (int j = 0; j < steps.count; ++j)
            RecordStep(s, angles, steps.steps[j].diameter);
    }
}

void RecordStep(CalculationState& s, const ToleratedDiameter& t)
{
    RecordStep(s, ProfileAnglesOf(s), t);
}

void RecordStep(CalculationState& s, const ProfileAngles& angles, const ToleratedDiameter& t)
{
    // Steps are stored from index 1, so StepCount is also the index of the last one.
    const int k = ++s.StepCount;
    const double d = t.value;
    s.StepC[k] = RakeFaceDistance(s, angles, d);
    s.StepDeltaC[k] = std::abs(s.StepC[k] - s.RefC);
    s.StepP[k] = ProfileDepth(s, angles, s.StepC[k]);
    s.PartStepTol[k] = Div(HalfTolerance(t) - s.RefHalfTol, 2.0);
    s.StepMinRadius[k] = d < s.RefD ? Div(d, 2.0) : Div(s.RefD, 2.0);
    // Exactly 0 on the reference diameter, by which CheckDepthTolerances recognises such a step.
    s.PartStepDepth[k] = Div(std::abs(d - s.RefD), 2.0);
    s.CutterStepDepth[k] = std::abs(s.StepP[k] - s.RefP);
}

} // namespace core
