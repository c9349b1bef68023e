#include "core/ToleranceSearch.h"

#include "core/Arithmetic.h"
#include "core/CutterProfile.h"

#include <cmath>

namespace core {

namespace {

constexpr long double Pi = 3.14159265358979323846L;

// An angular error in degrees becomes radians by the method's own rounded factor, not by
// pi/180 (0.017453...), so the tolerances agree with those worked out by hand by the method.
constexpr double K = 0.0174;

// The angle goes to radians in extended precision (pi in full), the function value comes
// back as a double: the rest of each formula is double arithmetic.
double SinDeg(double degrees)
{
    return static_cast<double>(std::sin(degrees * Pi / 180));
}

double CosDeg(double degrees)
{
    return static_cast<double>(std::cos(degrees * Pi / 180));
}

double TanDeg(double degrees)
{
    return static_cast<double>(std::tan(degrees * Pi / 180));
}

// 90 degrees minus the angle sum, as the sensitivities use it
double Complement(const CalculationState& s)
{
    return 90 - (s.alfa + s.gamma);
}

// (r cos(gamma) + dC) / (r + dR), the common first factor
double Lever(const CalculationState& s, double dC, double dR, double r)
{
    return Div(r * CosDeg(s.gamma) + dC, r + dR);
}

double Square(double x)
{
    return x * x;
}

struct Sensitivities
{
    double alfa = 0;
    double gamma = 0;
    double depth = 0;
};

// The larger cutter radius of a pair: Rmax less the smaller of the two profile depths.
double LargerCutterRadius(const CalculationState& s, double p)
{
    return p < s.RefP ? s.Rmax - p : s.Rmax - s.RefP;
}

double GammaSensitivity(const CalculationState& s, double dC, double dR, double r, double Rc)
{
    return s.CutterKind == CutterKind::Prismatic ? GammaSensitivityPrismatic(s, dC, dR, r)
                                                 : GammaSensitivityCircular(s, dC, dR, r, Rc);
}

double DepthSensitivity(const CalculationState& s, double dC, double dR, double c, double p,
                        double r, double Rc)
{
    return s.CutterKind == CutterKind::Prismatic ? DepthSensitivityPrismatic(s, dC, dR, r)
                                                 : DepthSensitivityCircular(s, dC, dR, c, p, r, Rc);
}

// The angular part of the error of a pair for the angle tolerances tg and ta.
double AngularError(const Sensitivities& sens, double tg, double ta)
{
    return Sqrt(Square(sens.gamma * tg) + Square(sens.alfa * ta));
}

} // namespace

double AlfaSensitivity(const CalculationState& s, double dC, double dR, double r)
{
    return Finite(Div(K * dC * r * SinDeg(s.gamma), r + dR));
}

double GammaSensitivityPrismatic(const CalculationState& s, double dC, double dR, double r)
{
    const double rake = Div(Lever(s, dC, dR, r) * K, TanDeg(Complement(s)));
    const double clearance = Div(K * r * SinDeg(s.gamma), r + dR);
    return Finite(dC * (rake - clearance));
}

double GammaSensitivityCircular(const CalculationState& s, double dC, double dR, double r,
                                double Rc)
{
    const double complement = Complement(s);
    const double rake =
        Div(Lever(s, dC, dR, r) * K * Rc * CosDeg(complement), Rc * SinDeg(complement) - dC);
    const double clearance = Div(K * r * SinDeg(s.gamma), r + dR);
    return Finite(dC * (rake - clearance));
}

double DepthSensitivityPrismatic(const CalculationState& s, double dC, double dR, double r)
{
    return Finite(Div(Lever(s, dC, dR, r), SinDeg(Complement(s))));
}

double DepthSensitivityCircular(const CalculationState& s, double dC, double dR, double c, double p,
                                double r, double Rc)
{
    return Finite(Div(Lever(s, dC, dR, r) * (Rc - p), Rc * SinDeg(Complement(s)) - c));
}

void SearchAngleTolerances(CalculationState& s)
{
    // the pair of the reference node and the second node sets the budget
    const double budget = Div(s.SecondHalfTol - s.RefHalfTol, 2.0);
    const double c2 = RakeFaceDistance(s, s.SecondD);
    const double p2 = ProfileDepth(s, c2);
    const double dC = std::abs(c2 - s.RefC);
    const double dR = Div(std::abs(s.SecondD - s.RefD), 2.0);
    const double r = s.SecondD < s.RefD ? Div(s.SecondD, 2.0) : Div(s.RefD, 2.0);
    const double Rc = LargerCutterRadius(s, p2);
    Sensitivities pair;
    pair.alfa = AlfaSensitivity(s, dC, dR, r);
    pair.depth = DepthSensitivity(s, dC, dR, c2, p2, r, Rc);
    pair.gamma = GammaSensitivity(s, dC, dR, r, Rc);

    // Doubles on purpose: one pass must leave TA at exactly 2.375 (2.5 times the double 0.95),
    // which extended precision would carry as 2.37499999999999989.
    double TD = 0.12;
    double TG = 3.7;
    double TA = 2.5;
    // All three shrink together before the first test. The sensitivities are finite and the
    // budget is not negative, so E falls below the bound after finitely many passes.
    double E = 0;
    do {
        TD *= 0.95;
        TG *= 0.95;
        TA *= 0.95;
        E = Finite(AngularError(pair, TG, TA) + pair.depth * TD - budget);
    } while (!(E <= 0.00001));
    s.Talfa = TA;
    s.Tgamma = TG;

    for (int k = 1; k <= s.StepCount; ++k) {
        const double stepDC = s.StepDeltaC[k];
        const double stepDR = s.PartStepDepth[k];
        const double stepR = s.StepMinRadius[k];
        const double stepRc = LargerCutterRadius(s, s.StepP[k]);
        Sensitivities step;
        step.alfa = AlfaSensitivity(s, stepDC, stepDR, stepR);
        step.gamma = GammaSensitivity(s, stepDC, stepDR, stepR, stepRc);
        step.depth = DepthSensitivity(s, stepDC, stepDR, s.StepC[k], s.StepP[k], stepR, stepRc);
        // may come out negative: a step whose own tolerance is used up by the angular errors
        s.CutterStepTol[k] =
            Div(s.PartStepTol[k] - AngularError(step, s.Tgamma, s.Talfa), step.depth);
    }
}

void ComputeSettingTolerances(CalculationState& s)
{
    s.Th = Div(CosDeg(s.alfa) * (s.Talfa * s.Rmax), 114.6);
    s.TH = Div(SinDeg(90 - s.alfa - s.gamma) * (s.Tgamma * s.Rmax), 114.6);
}

} // namespace core
