#pragma once

#include "core/CalculationState.h"

// Tolerances of the clearance and rake angles, of every cutter step height, and of the
// setting and sharpening heights of a circular cutter.
namespace core {

// Sensitivities of a pair of points, per degree of angular error or per mm of depth error.
// A result that is not finite (alfa + gamma = 90 for a prismatic cutter, among others) raises
// ArithmeticFault, so the search only ever sees finite values and always ends.
double AlfaSensitivity(const CalculationState& state, double dC, double dR, double r);
double GammaSensitivityPrismatic(const CalculationState& state, double dC, double dR, double r);
double GammaSensitivityCircular(const CalculationState& state, double dC, double dR, double r,
                                double Rc);
double DepthSensitivityPrismatic(const CalculationState& state, double dC, double dR, double r);
double DepthSensitivityCircular(const CalculationState& state, double dC, double dR, double c,
                                double p, double r, double Rc);

// Talfa, Tgamma and CutterStepTol[1..StepCount]; needs the reference nodes and the steps.
void SearchAngleTolerances(CalculationState& state);

// Th and TH of a circular cutter.
void ComputeSettingTolerances(CalculationState& state);

} // namespace core
