#pragma once

#include "core/AngleFunctions.h"
#include "core/CalculationState.h"

// The cutter's profile: reference nodes, the steps of part and cutter, C-distances and
// profile depths, for a prismatic or a circular cutter.
namespace core {

// The C-distance along the rake face of the point that machines diameter d (mm).
double RakeFaceDistance(const CalculationState& state, double d);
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
