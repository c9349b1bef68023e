/*
 * Follows a part profile through the steps that turn it into cutter dimensions: a diameter gives
 * the distance C along the rake face, C gives the profile depth P, the strictest node becomes the
 * reference, and steps are measured from that reference. CalculationState carries the data
 * throughout; the tests fill it, run the functions on it and read the results back from its
 * fields. Order matters, because a step is a difference from RefC, RefP and RefHalfTol, so the
 * nodes must be built and the reference selected before BuildSteps. Several tests enter midway by
 * writing nodes or the reference by hand, which ties a failure to one stage. Nodes, segments and
 * steps in the state are numbered from 1.
 */
#include "core/CutterProfile.h"
#include "core/ProfileNodes.h"
#include "core/ProfileSteps.h"

#include "ProfileBuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace core;
using namespace profile;

namespace {

TEST(RakeFaceDistance, IsZeroAtTheBaseDiameterAndHalfTheStepWithoutRake)
{
    struct Case
    {
        double gamma;
        double Dmin;
        double d;
        double C;
        // Zero asks for exact equality; any other value is the absolute error allowed.
        double within;
    };
    // Without rake C is (d - Dmin) / 2, so 12.5 and 47.3 give 17.4. That row needs an allowance
    // because 47.3 has no exact binary form, while 30 and 40 do.
    const Case cases[] = {
        // without rake the rake face is radial: sqrt((d/2)^2) - r0 exactly
        {0, 30, 30, 0, 0},
        {0, 30, 40, 5, 0},
        {0, 12.5, 47.3, 17.4, 1e-13},
        // with rake too the base is exact: the cutter's base carries no rounding
        {10, 30, 30, 0, 0},
        {25, 18, 18, 0, 0},
        {17.3, 21.7, 21.7, 0, 0},
        // r0 = 15: sqrt(20^2 - (15 sin 10)^2) - 15 cos 10
        {10, 30, 40, 5.057543808772635, 1e-12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "gamma " << c.gamma << ", d " << c.d);
        // One expected C serves both kinds: the distance along the rake face follows from gamma,
        // Dmin and d alone.
        for (CutterKind kind : {CutterKind::Prismatic, CutterKind::Circular}) {
            const CalculationState s = Cutter(kind, 8, c.gamma, 40, c.Dmin);
            if (c.within == 0)
                EXPECT_EQ(RakeFaceDistance(s, c.d), c.C);
            else
                EXPECT_NEAR(RakeFaceDistance(s, c.d), c.C, c.within);
        }
    }
}

TEST(ProfileDepth, IsExactlyZeroAtTheBaseAndACircularCutterKeepsItsWholeRadiusThere)
{
    // Rmax - sqrt((Rmax cos e)^2 + (Rmax sin e)^2) rounds to a few 1e-15 either side of 0
    for (double gamma : {0.0, 10.0, 17.3, 25.0})
        for (double alfa : {8.0, 12.0, 13.7})
            for (CutterKind kind : {CutterKind::Prismatic, CutterKind::Circular}) {
                SCOPED_TRACE(testing::Message() << gamma << " / " << alfa);
                const CalculationState s = Cutter(kind, alfa, gamma, 40, 21.7);
                // C comes from RakeFaceDistance instead of being typed as 0, so the exact zero has
                // to survive both functions in turn.
                const double depth = ProfileDepth(s, RakeFaceDistance(s, 21.7));
                // Compared with 0 directly, because the subtraction below could hide an error of
                // 1e-15: neighbouring doubles near 40 lie about 7e-15 apart.
                EXPECT_EQ(depth, 0);
                EXPECT_EQ(s.Rmax - depth, 40);
            }
}

TEST(ProfileDepth, FollowsTheCutterKind)
{
    struct Case
    {
        CutterKind kind;
        double alfa;
        double gamma;
        double c;
        double P;
        double within;
    };
    // A prismatic depth is C cos(alfa + gamma). A circular one is what remains of Rmax after
    // moving C along the rake face: for C = 5 the point lies at 32.588 and 13.681 from the centre,
    // a radius of 35.343, so P = 4.657.
    const Case cases[] = {
        {CutterKind::Prismatic, 0, 0, 7.25, 7.25, 0},  // alfa + gamma = 0: P = C
        {CutterKind::Prismatic, 10, -10, 3.5, 3.5, 0}, // the sum counts, not the angles
        {CutterKind::Prismatic, 12, 8, 0, 0, 0},       // P(0) = 0
        {CutterKind::Prismatic, 12, 8, 5, 4.698463103929543, 1e-12}, // 5 cos 20
        {CutterKind::Circular, 12, 8, 0, 0, 1e-13},
        {CutterKind::Circular, 0, 0, 6, 6, 1e-13},
        // 40 - sqrt((40 cos 20 - 5)^2 + (40 sin 20)^2)
        {CutterKind::Circular, 12, 8, 5, 4.657066453311536, 1e-12},
    };
    for (const Case& c : cases) {
        // The kind is cast because a scoped enumeration has no implicit conversion to a number
        // that could be streamed.
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.kind) << ": alfa " << c.alfa
                                        << ", gamma " << c.gamma << ", c " << c.c);
        const CalculationState s = Cutter(c.kind, c.alfa, c.gamma, 40, 30);
        if (c.within == 0)
            EXPECT_EQ(ProfileDepth(s, c.c), c.P);
        else
            EXPECT_NEAR(ProfileDepth(s, c.c), c.P, c.within);
    }
}

TEST(SelectReferenceNodes, TakesTheFirstStrictestNodeAndTheNextStrictestElsewhere)
{
    struct Case
    {
        const char* name;
        std::vector<ToleratedDiameter> nodes;
        double refD;
        double refHalfTol;
        double secondD;
        double secondHalfTol;
    };
    // The reference is the node with the smallest half tolerance, the earlier one on a tie. The
    // second is the strictest among nodes of other diameters: with 30 at 0.05, 40 at 0.3 and 30 at
    // 0.1, the last is stricter than 40 but shares the reference diameter, so 40 is taken.
    const Case cases[] = {
        {"equal tolerances: nodes 1 and 2", {Sym(40), Sym(30), Sym(50)}, 40, 0.1, 30, 0.1},
        {"one node: the second is the reference", {Sym(40, 0.07)}, 40, 0.07, 40, 0.07},
        {"the first of two strictest; the second at another diameter",
         {Sym(40, 0.1), Sym(30, 0.05), Sym(40, 0.05)},
         30,
         0.05,
         40,
         0.05},
        {"a later node as strict as the reference",
         {Sym(40, 0.1), Sym(30, 0.05), Sym(50, 0.05)},
         30,
         0.05,
         50,
         0.05},
        {"the next strictest, not the next in order",
         {Sym(30, 0.02), Sym(40, 0.2), Sym(50, 0.08), Sym(60, 0.12)},
         30,
         0.02,
         50,
         0.08},
        // node 1 stays the candidate untested against RefD when nothing later qualifies
        {"node 1 at the reference diameter, wider",
         {Sym(40, 0.1), Sym(30, 0.2), Sym(40, 0.05)},
         40,
         0.05,
         40,
         0.1},
        {"the reference diameter elsewhere never becomes the second",
         {Sym(30, 0.05), Sym(40, 0.3), Sym(30, 0.1)},
         30,
         0.05,
         40,
         0.3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CalculationState s = Cutter(CutterKind::Prismatic, 10, 0, 0, 30);
        // The nodes are written straight into the state, so their order and tolerances are exactly
        // those of the case; the vector counts from 0, the nodes from 1.
        s.NodeCount = static_cast<int>(c.nodes.size());
        for (int k = 1; k <= s.NodeCount; ++k)
            s.Nodes[k] = c.nodes[k - 1];
        SelectReferenceNodes(s);
        EXPECT_EQ(s.RefD, c.refD);
        EXPECT_DOUBLE_EQ(s.RefHalfTol, c.refHalfTol);
        EXPECT_EQ(s.SecondD, c.secondD);
        EXPECT_DOUBLE_EQ(s.SecondHalfTol, c.secondHalfTol);
        // without rake C = (RefD - Dmin)/2, and the prismatic depth is C cos(alfa)
        EXPECT_EQ(s.RefC, (c.refD - 30) / 2);
        // Exact equality holds only if RefP is computed from the stored RefC by the same function,
        // which keeps the pair consistent for the steps measured from it.
        EXPECT_EQ(s.RefP, ProfileDepth(s, s.RefC));
    }
}

struct ExpectedStep
{
    // The kind is compared as well as the diameter, since the same diameter can open a cylinder,
    // end a cone or be the extreme of an arc.
    StepKind kind;
    ToleratedDiameter diameter;
};

TEST(StepsOfSegment, YieldsStartExtremeAndEndByKind)
{
    using K = StepKind;
    struct Case
    {
        const char* name;
        std::function<void(CalculationState&)> profile;
        std::vector<ExpectedStep> steps;
    };
    // A cone or arc adds its start only where it does not continue the diameter before it, and an
    // arc adds its extreme only where that differs from its ends. So a cone 30 to 40 after a
    // cylinder of 40 lists both ends: 30 breaks from 40, and the closing 40 is recorded although
    // that diameter has already appeared.
    const Case cases[] = {
        {"one cylinder",
         [](auto& s) { AddCylinder(s, 50, Sym(40)); },
         {{K::CylinderStart, Sym(40)}}},
        {"cylinder then a cone down: the cone adds no start",
         [](auto& s) {
             AddCylinder(s, 20, Sym(40));
             AddCone(s, 20, Sym(40), Sym(30, 0.05));
         },
         {{K::CylinderStart, Sym(40)}, {K::SegmentEnd, Sym(30, 0.05)}}},
        {"shoulder",
         [](auto& s) {
             AddCylinder(s, 20, Sym(30));
             AddCylinder(s, 20, Sym(40));
         },
         {{K::CylinderStart, Sym(30)}, {K::CylinderStart, Sym(40)}}},
        {"a cone first",
         [](auto& s) { AddCone(s, 20, Sym(30), Sym(40)); },
         {{K::SegmentStart, Sym(30)}, {K::SegmentEnd, Sym(40)}}},
        {"a cone after a cylinder of its end diameter",
         [](auto& s) {
             AddCylinder(s, 20, Sym(40));
             AddCone(s, 20, Sym(30), Sym(40));
         },
         {{K::CylinderStart, Sym(40)}, {K::SegmentStart, Sym(30)}, {K::SegmentEnd, Sym(40)}}},
        {"arc with equal ends: start and end both",
         [](auto& s) { AddArc(s, 10, 20, Sym(40), Sym(40, 0.05), Sym(30)); },
         {{K::SegmentStart, Sym(40)}, {K::ArcExtreme, Sym(30)}, {K::SegmentEnd, Sym(40, 0.05)}}},
        {"arc continuing the cylinder before it",
         [](auto& s) {
             AddCylinder(s, 10, Sym(36));
             AddArc(s, 10, 8, Sym(36), Sym(36), Sym(40));
         },
         {{K::CylinderStart, Sym(36)}, {K::ArcExtreme, Sym(40)}, {K::SegmentEnd, Sym(36)}}},
        {"quarter arc: no extreme",
         [](auto& s) { AddArc(s, 5, 5, Sym(30), Sym(40), Sym(40)); },
         {{K::SegmentStart, Sym(30)}, {K::SegmentEnd, Sym(40)}}},
        {"equal diameters in separate places",
         [](auto& s) {
             AddCylinder(s, 10, Sym(40));
             AddCylinder(s, 10, Sym(30));
             AddCylinder(s, 10, Sym(40));
         },
         {{K::CylinderStart, Sym(40)}, {K::CylinderStart, Sym(30)}, {K::CylinderStart, Sym(40)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Neither cutter angles nor a reference are set: the list of steps must follow from the
        // segments alone.
        CalculationState s;
        c.profile(s);
        std::vector<ExpectedStep> got;
        // Each call lists one segment but may look at the one before it, so the steps are gathered
        // over the whole profile and compared as a single sequence.
        for (int i = 1; i <= s.SegmentCount; ++i) {
            const SegmentSteps steps = StepsOfSegment(s, i);
            for (int j = 0; j < steps.count; ++j)
                got.push_back({steps.steps[j].kind, steps.steps[j].diameter});
        }
        // A wrong count ends the test here, before the loop below could index past the shorter
        // list.
        ASSERT_EQ(got.size(), c.steps.size());
        for (std::size_t k = 0; k < got.size(); ++k) {
            EXPECT_EQ(got[k].kind, c.steps[k].kind) << "step " << k + 1;
            EXPECT_EQ(got[k].diameter, c.steps[k].diameter) << "step " << k + 1;
        }
    }
}

// The reference 30 (+-0.05) on the base diameter, no rake, clearance 10: every figure of a step
// follows from its diameter by hand.
class RecordStepTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Rmax is 0 because the prismatic depth does not use it. With Dmin equal to RefD, RefC and
        // RefP are truly 0, so a step's C and P are also its differences from the reference.
        s = Cutter(CutterKind::Prismatic, 10, 0, 0, 30);
        s.RefD = 30;
        s.RefHalfTol = 0.05;
        s.RefC = 0;
        s.RefP = 0;
    }
    // GoogleTest builds a new fixture for each test, so steps recorded in one do not carry over to
    // the next.
    CalculationState s;
};

TEST_F(RecordStepTest, ComputesTheStepOfAWiderDiameter)
{
    RecordStep(s, Sym(40, 0.1));
    ASSERT_EQ(s.StepCount, 1);
    EXPECT_EQ(s.StepC[1], 5);
    EXPECT_EQ(s.StepDeltaC[1], 5);
    EXPECT_NEAR(s.StepP[1], 4.92403876506104, 1e-12); // 5 cos 10
    // Half the difference of the two half tolerances: (0.1 - 0.05) / 2.
    EXPECT_DOUBLE_EQ(s.PartStepTol[1], 0.025);
    // The smaller of the step's radius 20 and the reference radius 15.
    EXPECT_EQ(s.StepMinRadius[1], 15);
    EXPECT_EQ(s.PartStepDepth[1], 5);
    EXPECT_EQ(s.CutterStepDepth[1], s.StepP[1]);
}

TEST_F(RecordStepTest, TheReferenceDiameterHasNoStep)
{
    RecordStep(s, Sym(40, 0.1));
    // The reference diameter still takes an entry of its own, with zero differences. Recording it
    // second also shows that a call appends and leaves the count running.
    RecordStep(s, Sym(30, 0.05));
    ASSERT_EQ(s.StepCount, 2);
    EXPECT_EQ(s.StepC[2], 0);
    EXPECT_EQ(s.StepDeltaC[2], 0);
    EXPECT_EQ(s.PartStepTol[2], 0);
    EXPECT_EQ(s.PartStepDepth[2], 0);
    EXPECT_EQ(s.CutterStepDepth[2], 0);
    EXPECT_EQ(s.StepMinRadius[2], 15);
}

// A diameter below the reference: the smaller radius is the step's own, the heights are
// distances, never negative.
TEST_F(RecordStepTest, ADiameterBelowTheReference)
{
    s.RefD = 40;
    s.RefC = 5;
    // RefD, RefC and RefP must be moved together, as the step subtracts each of them; RefHalfTol
    // stays at 0.05 from SetUp.
    s.RefP = ProfileDepth(s, 5);
    RecordStep(s, Sym(34, 0.2));
    EXPECT_EQ(s.StepC[1], 2);
    // C is 2 against the reference's 5, and the difference is stored as 3, not -3.
    EXPECT_EQ(s.StepDeltaC[1], 3);
    EXPECT_EQ(s.StepMinRadius[1], 17);
    EXPECT_EQ(s.PartStepDepth[1], 3);
    EXPECT_DOUBLE_EQ(s.PartStepTol[1], 0.075);
    EXPECT_NEAR(s.CutterStepDepth[1], 3 * 0.984807753012208, 1e-12);
}

// BuildSteps records what StepsOfSegment lists, in order, with the whole tolerated diameter.
TEST(BuildSteps, RecordsEveryStepOfTheProfileInOrder)
{
    // Dmin is passed as 0, yet the distances expected below count from 30, the smallest diameter
    // of the profile, so the calls before BuildSteps have to establish it.
    CalculationState s = Cutter(CutterKind::Circular, 10, 0, 40, 0);
    AddCylinder(s, 10, Sym(40, 0.1));
    AddArc(s, 10, 20, Sym(40, 0.1), Sym(40, 0.3), Sym(30, 0.05));
    AddCone(s, 10, Sym(36, 0.15), Sym(44, 0.25));
    BuildProfileNodes(s);
    SelectReferenceNodes(s);
    // The arc's extreme has the tightest tolerance, 0.05, and becomes the reference. The test
    // stops if it does not, since the expected tolerances below all subtract that 0.05.
    ASSERT_EQ(s.RefD, 30);
    BuildSteps(s);
    // 40 start, 30 extreme, 40 end, 36 start, 44 end
    const double diameters[] = {40, 30, 40, 36, 44};
    // The two steps at 40 differ only in tolerance, 0.1 and 0.3, giving 0.025 and 0.125; a lookup
    // by diameter alone would mix them up.
    const double halfTols[] = {0.1, 0.05, 0.3, 0.15, 0.25};
    ASSERT_EQ(s.StepCount, 5);
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(s.StepC[k], (diameters[k - 1] - 30) / 2);
        EXPECT_DOUBLE_EQ(s.PartStepTol[k], (halfTols[k - 1] - 0.05) / 2);
    }
}

TEST(BuildSteps, CountsAnewEachTime)
{
    CalculationState s = Cutter(CutterKind::Prismatic, 10, 0, 0, 0);
    AddCylinder(s, 10, Sym(40));
    BuildProfileNodes(s);
    SelectReferenceNodes(s);
    s.StepCount = 7; // left from an earlier calculation: the reset keeps it
    BuildSteps(s);
    // One cylinder makes one step; counting on from the old value would give 8.
    EXPECT_EQ(s.StepCount, 1);
}

} // namespace
