#pragma once

#include "core/CalculationState.h"

// Tolerances of the clearance and rake angles, of every cutter step height, and of the
// setting and sharpening heights of a circular cutter.
namespace core {

// Sensitivities of a pair of points, per degree of angular error or per mm of depth error.
double AlfaSensitivity(const CalculationState& state, double dC, double dR, double r);
double GammaSensitivityPrismatic(const CalculationState& state, double dC, double dR, double r);
double GammaSensitivityCircular(const CalculationState& state, double dC, double dR, double r,
                                double Rc);
double DepthSensitivityPrismatic(const CalculationState& state, double dC, double dR, double r);
double DepthSensitivityCircular(const CalculationState& state, double dC, double dR, double c,
                                double p, double r, double Rc);

// Talfa, Tgamma and CutterStepTol[1..StepCount].
void SearchAngleTolerances(CalculationState& state);

// Th and TH of a circular cutter.
void ComputeSettingTolerances(CalculationState& state);

} // namespace core
