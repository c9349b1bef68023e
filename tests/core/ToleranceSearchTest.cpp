#include "core/ToleranceSearch.h"

#include "core/ArithmeticFault.h"
#include "core/CutterProfile.h"
#include "core/NumericEntry.h"
#include "core/ProfileNodes.h"

#include "ProfileBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace core;
using namespace profile;

namespace {

CalculationState Cutter(CutterKind kind, double alfa, double gamma, double Rmax = 0)
{
    CalculationState s;
    s.CutterKind = kind;
    s.alfa = alfa;
    s.gamma = gamma;
    s.Rmax = Rmax;
    return s;
}

// From the entered profile to the step tolerances, as the second "Далее" runs it.
void Calculate(CalculationState& s)
{
    MakeSymmetricDiameters(s);
    BuildProfileNodes(s);
    SelectReferenceNodes(s);
    BuildSteps(s);
    SearchAngleTolerances(s);
}

// Expected values worked out in double arithmetic from the formulas, with the factor 0.0174
// (pi/180 would move each by 0.3 %): alfa = gamma = 10, dC = 5, dR = 5, r = 15, Rc = 38, c = 5,
// p = 4.
TEST(Sensitivities, MatchTheHandCalculation)
{
    struct Case
    {
        const char* name;
        CutterKind kind;
        std::function<double(const CalculationState&)> sensitivity;
        double expected;
    };
    const Case cases[] = {
        {"alfa", CutterKind::Prismatic, [](const auto& s) { return AlfaSensitivity(s, 5, 5, 15); },
         0.011330543592767204},
        {"gamma, prismatic", CutterKind::Prismatic,
         [](const auto& s) { return GammaSensitivityPrismatic(s, 5, 5, 15); },
         0.019974065236782128},
        {"gamma, circular", CutterKind::Circular,
         [](const auto& s) { return GammaSensitivityCircular(s, 5, 5, 15, 38); },
         0.02507115443730642},
        {"depth, prismatic", CutterKind::Prismatic,
         [](const auto& s) { return DepthSensitivityPrismatic(s, 5, 5, 15); }, 1.052052333807133},
        {"depth, circular", CutterKind::Circular,
         [](const auto& s) { return DepthSensitivityCircular(s, 5, 5, 5, 4, 15, 38); },
         1.094576263069288},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CalculationState s = Cutter(c.kind, 10, 10, 40);
        EXPECT_NEAR(c.sensitivity(s), c.expected, 1e-14);
    }
}

// A pair on one point: no angular effect, and a depth error passes through 1:1 when the cutter
// has neither rake nor clearance.
TEST(Sensitivities, VanishAtTheReferenceItself)
{
    const CalculationState s = Cutter(CutterKind::Circular, 0, 0, 40);
    EXPECT_EQ(AlfaSensitivity(s, 0, 0, 15), 0);
    EXPECT_EQ(GammaSensitivityPrismatic(s, 0, 0, 15), 0);
    EXPECT_EQ(GammaSensitivityCircular(s, 0, 0, 15, 40), 0);
    EXPECT_EQ(DepthSensitivityPrismatic(s, 0, 0, 15), 1);
    EXPECT_EQ(DepthSensitivityCircular(s, 0, 0, 0, 0, 15, 40), 1);
}

// A wide second node leaves a budget the first reduction already meets. TA is a double, so
// one pass gives exactly 2.5 * 0.95 = 2.375, a tie that Round2 takes to the even 2.38.
TEST(SearchAngleTolerances, StopsAfterOnePassWhenTheBudgetAllows)
{
    for (CutterKind kind : {CutterKind::Prismatic, CutterKind::Circular}) {
        SCOPED_TRACE(static_cast<int>(kind));
        CalculationState s = Cutter(kind, 10, 10, 40);
        AddCylinder(s, 20, Tol(30, 0.01, -0.01));
        AddCylinder(s, 20, Tol(40, 1, -1));
        Calculate(s);
        EXPECT_EQ(s.Talfa, 2.375);
        EXPECT_EQ(s.Tgamma, 3.7 * 0.95);
        EXPECT_EQ(Round2(s.Talfa), 2.38);
        EXPECT_EQ(Round3(s.Tgamma), 3.515);
    }
}

// One node: the second node is the reference, so the budget and both angular sensitivities
// are 0 and only Sd * TD = 0.12 * 0.95^n is left to fall to 1e-5; with Sd = 1 that is pass 184.
TEST(SearchAngleTolerances, RunsItsLongestOnASingleNode)
{
    double ta = 2.5;
    double tg = 3.7;
    for (int pass = 0; pass < 184; ++pass) {
        ta *= 0.95;
        tg *= 0.95;
    }
    for (CutterKind kind : {CutterKind::Prismatic, CutterKind::Circular}) {
        SCOPED_TRACE(static_cast<int>(kind));
        CalculationState s = Cutter(kind, 0, 0, 40);
        AddCylinder(s, 50, Tol(40, 0, -0.1));
        Calculate(s);
        EXPECT_EQ(s.Talfa, ta);
        EXPECT_EQ(s.Tgamma, tg);
        EXPECT_NEAR(s.Talfa, 0.0002, 0.000001);
        EXPECT_EQ(Round2(s.Talfa), 0);
        EXPECT_EQ(s.CutterStepTol[1], 0); // the reference step
    }
}

// The far collar 60 has the tolerance of the second node 36 but three times its distance from
// the reference, so the angular errors that the pair 30-36 can bear exceed its own part
// tolerance: its cutter tolerance is negative, kept and shown as it comes.
TEST(SearchAngleTolerances, AStepBeyondItsBudgetGetsANegativeTolerance)
{
    for (CutterKind kind : {CutterKind::Prismatic, CutterKind::Circular}) {
        SCOPED_TRACE(static_cast<int>(kind));
        CalculationState s = Cutter(kind, 10, 12, 40);
        AddCylinder(s, 20, Tol(30, 0.02, -0.02));
        AddCylinder(s, 20, Tol(36, 0.06, -0.06));
        AddCylinder(s, 20, Tol(60, 0.06, -0.06));
        Calculate(s);
        ASSERT_EQ(s.StepCount, 3);
        ASSERT_DOUBLE_EQ(s.RefD, 30);
        ASSERT_DOUBLE_EQ(s.SecondD, 36);
        EXPECT_EQ(s.CutterStepTol[1], 0);
        EXPECT_GT(s.CutterStepTol[2], 0);
        EXPECT_LT(s.CutterStepTol[3], -0.001);
        EXPECT_EQ(RealToText(Round3(s.CutterStepTol[3])).front(), '-');

        // the step's own pair: dC = |C(60) - C(30)|, dR = 15, r = 15, c = C(60), p = P(c)
        const double c = s.StepC[3];
        const double p = s.StepP[3];
        const double dC = std::abs(c - s.RefC);
        const double Rc = s.Rmax - s.RefP;
        const bool prismatic = kind == CutterKind::Prismatic;
        const double Sa = AlfaSensitivity(s, dC, 15, 15);
        const double Sg = prismatic ? GammaSensitivityPrismatic(s, dC, 15, 15)
                                    : GammaSensitivityCircular(s, dC, 15, 15, Rc);
        const double Sd = prismatic ? DepthSensitivityPrismatic(s, dC, 15, 15)
                                    : DepthSensitivityCircular(s, dC, 15, c, p, 15, Rc);
        const double angular =
            std::sqrt((Sg * s.Tgamma) * (Sg * s.Tgamma) + (Sa * s.Talfa) * (Sa * s.Talfa));
        EXPECT_DOUBLE_EQ(s.CutterStepTol[3], (s.PartStepTol[3] - angular) / Sd);
        EXPECT_DOUBLE_EQ(s.PartStepTol[3], 0.02);
    }
}

// The search leaves the pair of reference and second node within its budget, the pass before
// it outside.
TEST(SearchAngleTolerances, EndsAtTheFirstPassWithinTheBudget)
{
    CalculationState s = Cutter(CutterKind::Circular, 8, 15, 45);
    AddCylinder(s, 20, Tol(30, 0, -0.05));
    AddCone(s, 20, Tol(30, 0, -0.05), Tol(44, 0, -0.12));
    Calculate(s);
    ASSERT_DOUBLE_EQ(s.SecondD, 43.94);
    const double budget = (s.SecondHalfTol - s.RefHalfTol) / 2;
    const double c2 = RakeFaceDistance(s, s.SecondD);
    const double p2 = ProfileDepth(s, c2);
    const double dC = std::abs(c2 - s.RefC);
    const double dR = std::abs(s.SecondD - s.RefD) / 2;
    const double r = s.RefD / 2;
    const double Rc = s.Rmax - s.RefP; // p2 is the deeper point
    const double Sa = AlfaSensitivity(s, dC, dR, r);
    const double Sg = GammaSensitivityCircular(s, dC, dR, r, Rc);
    const double Sd = DepthSensitivityCircular(s, dC, dR, c2, p2, r, Rc);
    const auto error = [&](double ta, double tg, double td) {
        return std::sqrt((Sg * tg) * (Sg * tg) + (Sa * ta) * (Sa * ta)) + Sd * td - budget;
    };
    const double td = 0.12 * (s.Talfa / 2.5);
    EXPECT_LE(error(s.Talfa, s.Tgamma, td), 0.00001);
    EXPECT_GT(error(s.Talfa / 0.95, s.Tgamma / 0.95, td / 0.95), 0.00001);
    EXPECT_LT(s.Talfa, 2.375);
}

// Points below the reference 50: the smaller radius of a pair is the point's own, and the
// larger cutter radius is Rmax less the point's own, shallower depth. The pair 50-32 then takes
// 84 passes (worked out by hand; r = RefD/2 would stop at 83, Rc = Rmax - RefP at 85), and each
// step below the reference gets its tolerance from its own pair.
TEST(SearchAngleTolerances, APointBelowTheReferenceTakesItsOwnRadii)
{
    CalculationState s = Cutter(CutterKind::Circular, 8, 15, 45);
    AddCylinder(s, 20, Sym(32, 0.03));
    AddCylinder(s, 20, Sym(50, 0.02));
    AddCylinder(s, 20, Sym(30, 0.1));
    BuildProfileNodes(s);
    SelectReferenceNodes(s);
    BuildSteps(s);
    SearchAngleTolerances(s);
    ASSERT_EQ(s.Dmin, 30);
    ASSERT_EQ(s.RefD, 50);
    ASSERT_EQ(s.SecondD, 32);
    ASSERT_EQ(s.StepCount, 3);

    double ta = 2.5;
    double tg = 3.7;
    for (int pass = 0; pass < 84; ++pass) {
        ta *= 0.95;
        tg *= 0.95;
    }
    EXPECT_EQ(s.Talfa, ta);
    EXPECT_EQ(s.Tgamma, tg);

    for (int k : {1, 3}) {
        SCOPED_TRACE(k);
        const double d = k == 1 ? 32 : 30;
        const double c = s.StepC[k];
        const double p = s.StepP[k];
        ASSERT_LT(p, s.RefP);
        const double dC = s.RefC - c;
        const double dR = (50 - d) / 2;
        const double r = d / 2;
        const double Rc = 45 - p;
        const double Sa = AlfaSensitivity(s, dC, dR, r);
        const double Sg = GammaSensitivityCircular(s, dC, dR, r, Rc);
        const double Sd = DepthSensitivityCircular(s, dC, dR, c, p, r, Rc);
        const double angular =
            std::sqrt((Sg * s.Tgamma) * (Sg * s.Tgamma) + (Sa * s.Talfa) * (Sa * s.Talfa));
        EXPECT_DOUBLE_EQ(s.CutterStepTol[k], (s.PartStepTol[k] - angular) / Sd);
    }
    EXPECT_EQ(s.CutterStepTol[2], 0);
}

TEST(SearchAngleTolerances, ARightAngleSumFaults)
{
    struct Case
    {
        const char* name;
        CutterKind kind;
        double alfa;
        double gamma;
        bool faults;
    };
    const Case cases[] = {
        // tan(90 - alfa - gamma) = 0 under the rake sensitivity
        {"prismatic 20 + 70", CutterKind::Prismatic, 20, 70, true},
        {"prismatic 12.5 + 77.5", CutterKind::Prismatic, 12.5, 77.5, true},
        {"prismatic 20 + 69", CutterKind::Prismatic, 20, 69, false},
        // circular: Rc sin(0) - c is 0 only for the step at the base diameter
        {"circular 20 + 70", CutterKind::Circular, 20, 70, true},
        {"circular 20 + 69", CutterKind::Circular, 20, 69, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CalculationState s = Cutter(c.kind, c.alfa, c.gamma, 40);
        AddCylinder(s, 20, Tol(30, 0, -0.05));
        AddCylinder(s, 20, Tol(40, 0, -0.2));
        MakeSymmetricDiameters(s);
        BuildProfileNodes(s);
        SelectReferenceNodes(s);
        BuildSteps(s);
        if (!c.faults) {
            EXPECT_NO_THROW(SearchAngleTolerances(s));
            continue;
        }
        try {
            SearchAngleTolerances(s);
            ADD_FAILURE() << "no fault";
        } catch (const ArithmeticFault& fault) {
            EXPECT_EQ(fault.Kind(), FaultKind::DivisionByZero);
            EXPECT_STREQ(fault.what(), "Floating point division by zero");
        }
    }
}

TEST(ComputeSettingTolerances, UsesTheDivisor114point6)
{
    CalculationState s = Cutter(CutterKind::Circular, 10, 5, 40);
    s.Talfa = 2.375;
    s.Tgamma = 3.515;
    ComputeSettingTolerances(s);
    // cos 10 * (2.375 * 40) / 114.6 and sin 75 * (3.515 * 40) / 114.6
    EXPECT_NEAR(s.Th, 0.8163764095650939, 1e-14);
    EXPECT_NEAR(s.TH, 1.1850713017124173, 1e-14);
    EXPECT_EQ(Round3(s.Th), 0.816);
    EXPECT_EQ(Round3(s.TH), 1.185);
}

} // namespace
