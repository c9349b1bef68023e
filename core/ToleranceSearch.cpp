#include "core/ToleranceSearch.h"

#include "core/AngleFunctions.h"
#include "core/Arithmetic.h"
#include "core/CutterProfile.h"

#include <cmath>

namespace core {

namespace {

// An angular error in degrees becomes radians by the method's own rounded factor, not by
// pi/180 (0.017453...), so the tolerances agree with those worked out by hand by the method.
constexpr double K = 0.0174;

// 90 degrees minus the angle sum, as the sensitivities use it
double Complement(const CalculationState& s)
{
    return 90 - (s.alfa + s.gamma);
}

// The functions of the angles that the sensitivities use, evaluated once for the whole search
// and its steps instead of once for every pair. The tangent only serves a prismatic cutter.
struct SearchAngles
{
    ProfileAngles profile;
    double sinComplement = 0;
    double cosComplement = 0;
    double tanComplement = 0;
};

SearchAngles SearchAnglesOf(const CalculationState& s, CutterKind kind)
{
    SearchAngles angles;
    angles.profile = ProfileAnglesOf(s);
    const double complement = Complement(s);
    angles.sinComplement = SinDeg(complement);
    angles.cosComplement = CosDeg(complement);
    if (kind == CutterKind::Prismatic)
        angles.tanComplement = TanDeg(complement);
    return angles;
}

// (r cos(gamma) + dC) / (r + dR), the common first factor
double Lever(const SearchAngles& angles, double dC, double dR, double r)
{
    return Div(r * angles.profile.cosGamma + dC, r + dR);
}

double Square(double x)
{
    return x * x;
}

// The larger cutter radius of a pair: Rmax less the smaller of the two profile depths.
double LargerCutterRadius(const CalculationState& s, double p)
{
    return p < s.RefP ? s.Rmax - p : s.Rmax - s.RefP;
}

double Alfa(const SearchAngles& angles, double dC, double dR, double r)
{
    return Finite(Div(K * dC * r * angles.profile.sinGamma, r + dR));
}

double GammaPrismatic(const SearchAngles& angles, double dC, double dR, double r)
{
    const double rake = Div(Lever(angles, dC, dR, r) * K, angles.tanComplement);
    const double clearance = Div(K * r * angles.profile.sinGamma, r + dR);
    return Finite(dC * (rake - clearance));
}

double GammaCircular(const SearchAngles& angles, double dC, double dR, double r, double Rc)
{
    const double rake = Div(Lever(angles, dC, dR, r) * K * Rc * angles.cosComplement,
                            Rc * angles.sinComplement - dC);
    const double clearance = Div(K * r * angles.profile.sinGamma, r + dR);
    return Finite(dC * (rake - clearance));
}

double DepthPrismatic(const SearchAngles& angles, double dC, double dR, double r)
{
    return Finite(Div(Lever(angles, dC, dR, r), angles.sinComplement));
}

double DepthCircular(const SearchAngles& angles, double dC, double dR, double c, double p, double r,
                     double Rc)
{
    return Finite(Div(Lever(angles, dC, dR, r) * (Rc - p), Rc * angles.sinComplement - c));
}

double GammaSensitivity(const CalculationState& s, const SearchAngles& angles, double dC, double dR,
                        double r, double Rc)
{
    return s.CutterKind == CutterKind::Prismatic ? GammaPrismatic(angles, dC, dR, r)
                                                 : GammaCircular(angles, dC, dR, r, Rc);
}

double DepthSensitivity(const CalculationState& s, const SearchAngles& angles, double dC, double dR,
                        double c, double p, double r, double Rc)
{
    return s.CutterKind == CutterKind::Prismatic ? DepthPrismatic(angles, dC, dR, r)
                                                 : DepthCircular(angles, dC, dR, c, p, r, Rc);
}

// Which sensitivity of a pair is taken before the other, so that of two faults the one met
// first is the one the calculation has always raised: the second node's pair takes Sd before
// Sg, a step's Sg before Sd.
enum class Order
{
    DepthFirst,
    GammaFirst,
};

PairSensitivities PairOf(const CalculationState& s, const SearchAngles& angles, double dC,
                         double dR, double r, double c, double p, Order order)
{
    PairSensitivities pair;
    pair.dC = dC;
    pair.dR = dR;
    pair.r = r;
    pair.c = c;
    pair.p = p;
    pair.Rc = LargerCutterRadius(s, p);
    pair.alfa = Alfa(angles, dC, dR, r);
    pair.lever = Lever(angles, dC, dR, r);
    if (order == Order::GammaFirst)
        pair.gamma = GammaSensitivity(s, angles, dC, dR, r, pair.Rc);
    pair.depth = DepthSensitivity(s, angles, dC, dR, c, p, r, pair.Rc);
    if (order == Order::DepthFirst)
        pair.gamma = GammaSensitivity(s, angles, dC, dR, r, pair.Rc);
    return pair;
}

PairSensitivities SecondNodePairWith(const CalculationState& s, const SearchAngles& angles)
{
    const double c2 = RakeFaceDistance(s, angles.profile, s.SecondD);
    const double p2 = ProfileDepth(s, angles.profile, c2);
    const double dC = std::abs(c2 - s.RefC);
    const double dR = Div(std::abs(s.SecondD - s.RefD), 2.0);
    const double r = s.SecondD < s.RefD ? Div(s.SecondD, 2.0) : Div(s.RefD, 2.0);
    return PairOf(s, angles, dC, dR, r, c2, p2, Order::DepthFirst);
}

PairSensitivities StepPairWith(const CalculationState& s, const SearchAngles& angles, int k)
{
    return PairOf(s, angles, s.StepDeltaC[k], s.PartStepDepth[k], s.StepMinRadius[k], s.StepC[k],
                  s.StepP[k], Order::GammaFirst);
}

} // namespace

double AlfaSensitivity(const CalculationState& s, double dC, double dR, double r)
{
    return Alfa(SearchAnglesOf(s, s.CutterKind), dC, dR, r);
}

double GammaSensitivityPrismatic(const CalculationState& s, double dC, double dR, double r)
{
    return GammaPrismatic(SearchAnglesOf(s, CutterKind::Prismatic), dC, dR, r);
}

double GammaSensitivityCircular(const CalculationState& s, double dC, double dR, double r,
                                double Rc)
{
    return GammaCircular(SearchAnglesOf(s, CutterKind::Circular), dC, dR, r, Rc);
}

double DepthSensitivityPrismatic(const CalculationState& s, double dC, double dR, double r)
{
    return DepthPrismatic(SearchAnglesOf(s, CutterKind::Prismatic), dC, dR, r);
}

double DepthSensitivityCircular(const CalculationState& s, double dC, double dR, double c, double p,
                                double r, double Rc)
{
    return DepthCircular(SearchAnglesOf(s, CutterKind::Circular), dC, dR, c, p, r, Rc);
}

PairSensitivities SecondNodePair(const CalculationState& s)
{
    return SecondNodePairWith(s, SearchAnglesOf(s, s.CutterKind));
}

PairSensitivities StepPair(const CalculationState& s, int k)
{
    return StepPairWith(s, SearchAnglesOf(s, s.CutterKind), k);
}

double AngularError(const PairSensitivities& pair, double tg, double ta)
{
    return Sqrt(Square(pair.gamma * tg) + Square(pair.alfa * ta));
}

AngleSearch AngleSearchOf(const CalculationState& s, const PairSensitivities& pair)
{
    AngleSearch search;
    // the pair of the reference node and the second node sets the budget
    search.budget = Div(s.SecondHalfTol - s.RefHalfTol, 2.0);
    // Doubles on purpose: one pass must leave TA at exactly 2.375 (2.5 times the double 0.95),
    // which extended precision would carry as 2.37499999999999989.
    double TD = 0.12;
    double TG = 3.7;
    double TA = 2.5;
    // All three shrink together before the first test. The sensitivities are finite and the
    // budget is not negative, so E falls below the bound after finitely many passes.
    double E = 0;
    do {
        search.previousE = E;
        TD *= 0.95;
        TG *= 0.95;
        TA *= 0.95;
        E = Finite(AngularError(pair, TG, TA) + pair.depth * TD - search.budget);
        ++search.passes;
    } while (!(E <= 0.00001));
    search.TD = TD;
    search.TG = TG;
    search.TA = TA;
    search.E = E;
    return search;
}

void SearchAngleTolerances(CalculationState& s)
{
    const SearchAngles angles = SearchAnglesOf(s, s.CutterKind);
    const AngleSearch search = AngleSearchOf(s, SecondNodePairWith(s, angles));
    s.Talfa = search.TA;
    s.Tgamma = search.TG;

    for (int k = 1; k <= s.StepCount; ++k) {
        const PairSensitivities step = StepPairWith(s, angles, k);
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
