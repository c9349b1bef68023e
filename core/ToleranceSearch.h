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

// A pair of points formed by the reference node and another point, as the search and the step
// tolerances see it: the arguments of the sensitivities, their common first factor
// (r cos(gamma) + dC)/(r + dR), and the three sensitivities Sa, Sg, Sd of the cutter's kind.
struct PairSensitivities
{
    double dC = 0;
    double dR = 0;
    double r = 0;
    double c = 0;
    double p = 0;
    double Rc = 0;
    double lever = 0;
    double alfa = 0;
    double gamma = 0;
    double depth = 0;
};
// The pair of the reference node and the second node, which sets the search's budget.
PairSensitivities SecondNodePair(const CalculationState& state);
// The pair of the reference node and step k.
PairSensitivities StepPair(const CalculationState& state, int step);

// The search as it ran: its budget B = (SecondHalfTol - RefHalfTol)/2, the passes made, the
// candidates left by the last pass and the error E of the last pass and of the one before it
// (the start values, with no error, before the first pass).
struct AngleSearch
{
    double budget = 0;
    int passes = 0;
    double TD = 0;
    double TG = 0;
    double TA = 0;
    double E = 0;
    double previousE = 0;
};
AngleSearch AngleSearchOf(const CalculationState& state, const PairSensitivities& pair);

// The angular part of a pair's error for the angle tolerances: sqrt((Sg tg)^2 + (Sa ta)^2).
double AngularError(const PairSensitivities& pair, double tg, double ta);

// Talfa, Tgamma and CutterStepTol[1..StepCount]; needs the reference nodes and the steps.
void SearchAngleTolerances(CalculationState& state);

// Th and TH of a circular cutter.
void ComputeSettingTolerances(CalculationState& state);

} // namespace core
