#pragma once

#include "core/AngleFunctions.h"
#include "core/CalculationState.h"

// The cutter's profile: reference nodes, the steps of part and cutter, C-distances and
// profile depths, for a prismatic or a circular cutter.
namespace core {

// The C-distance along the rake face of the point that machines diameter d (mm).
double RakeFaceDistance(const CalculationState& state, double d);

// The C-distance with the terms it is made of, for a reader who follows the calculation:
// r0 = Dmin/2, a = r0 cos(gamma), b = r0 sin(gamma), the radius d/2 and the root
// sqrt((d/2)^2 - b^2), the distance from the part's axis to the point along the rake face.
struct RakeFaceTerms
{
    double r0 = 0;
    double a = 0;
    double b = 0;
    double radius = 0;
    double root = 0;
    double C = 0;
};
RakeFaceTerms RakeFaceDistanceTerms(const CalculationState& state, const ProfileAngles& angles,
                                    double d);

// The profile depth with its terms: for a circular cutter x = Rmax cos(alfa + gamma) - c and
// y = Rmax sin(alfa + gamma), the cutter's radius sqrt(x^2 + y^2) at the point, P = Rmax less
// it; for a prismatic cutter only P = c cos(alfa + gamma).
struct ProfileDepthTerms
{
    double x = 0;
    double y = 0;
    double radius = 0;
    double P = 0;
};
ProfileDepthTerms ProfileDepthTermsOf(const CalculationState& state, const ProfileAngles& angles,
                                      double c);
// The same with the functions of the angles evaluated once for the whole calculation.
double RakeFaceDistance(const CalculationState& state, const ProfileAngles& angles, double d);

// The cutter profile depth of a C-distance c (mm), by CutterKind.
double ProfileDepth(const CalculationState& state, double c);
double ProfileDepth(const CalculationState& state, const ProfileAngles& angles, double c);

// The cutter's profile depth at node k, from the reference node's: what the profile is cut
// deep at that diameter, as a step's T is at its own.
double NodeProfileDepth(const CalculationState& state, int node);

// RefD, RefHalfTol, RefC, RefP, SecondD, SecondHalfTol from Nodes.
void SelectReferenceNodes(CalculationState& state);

// Walks the segments and records every step (ProfileSteps.h) in order; sets StepCount.
void BuildSteps(CalculationState& state);

// Appends one step for the diameter t.
void RecordStep(CalculationState& state, const ToleratedDiameter& t);
void RecordStep(CalculationState& state, const ProfileAngles& angles, const ToleratedDiameter& t);

} // namespace core
