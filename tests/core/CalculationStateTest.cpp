/*
 * Checks the reset of the calculation state, the bounds of its arrays, the sketch scale, the
 * heights of a circular cutter and the refusal of impossible part limits. The reset is tested
 * twice: once field by field, so a failure names the field, and once by comparing a whole filled
 * state with a freshly constructed one. Each test builds its own state, so their order does not
 * matter.
 */
#include "core/CalculationState.h"
#include "core/ArithmeticFault.h"
#include "core/CutterParameters.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace core;

namespace {

TEST(ResetState, ClearsEverythingButCutterKindHAndStepCount)
{
    CalculationState s;
    s.CutterKind = CutterKind::Prismatic;
    s.H = 16.9;
    s.StepCount = 7;
    s.alfa = 10;
    s.Th = 0.3;
    s.SketchX = 40;
    s.SegmentCount = 3;
    s.AxialRow = 4;
    s.CurrentSegment = 4;
    s.InputStep = 5;
    s.CurrentKind = SegmentKind::ConvexArc;
    // Indices 20 and 60 are the last of their arrays, so a reset that stopped short of the end
    // would leave these values behind.
    s.D1[20] = {40, 0.1, -0.1};
    s.Nodes[60] = {30, 0.2, -0.2};
    s.CutterStepTol[60] = 0.5;
    s.CutterLength[1] = 50;
    s.PartSketchBitmap = Picture::PartSketch;
    s.CutterY = -12;

    ResetState(s);

    EXPECT_EQ(s.CutterKind, CutterKind::Prismatic);
    EXPECT_EQ(s.H, 16.9);
    EXPECT_EQ(s.StepCount, 7);
    EXPECT_EQ(s.alfa, 0);
    EXPECT_EQ(s.Th, 0);
    EXPECT_EQ(s.SketchX, 0);
    EXPECT_EQ(s.SegmentCount, 0);
    EXPECT_EQ(s.AxialRow, 1);
    EXPECT_EQ(s.CurrentSegment, 1);
    EXPECT_EQ(s.InputStep, 0);
    EXPECT_EQ(s.CurrentKind, SegmentKind::None);
    EXPECT_EQ(s.D1[20], ToleratedDiameter{});
    EXPECT_EQ(s.Nodes[60], ToleratedDiameter{});
    EXPECT_EQ(s.CutterStepTol[60], 0);
    EXPECT_EQ(s.CutterLength[1], 0);
    EXPECT_EQ(s.PartSketchBitmap, Picture::None);
    EXPECT_EQ(s.CutterY, 0);
}

// A state left by a finished calculation: every field holds something other than what the
// reset leaves.
CalculationState Used()
{
    CalculationState s;
    s.CutterKind = CutterKind::Prismatic;
    s.gamma = 15;
    s.alfa = 10;
    s.Rmax = 40;
    s.Lmax = 100;
    s.Dmax = 40;
    s.h = 6.9;
    s.H = 16.9;
    s.SketchScale = 4;
    s.SketchX = 400;
    s.PartSketchBitmap = Picture::PartSketch;
    s.SegmentCount = 20;
    s.CurrentSegment = 21;
    s.CurrentKind = SegmentKind::ConcaveArc;
    s.InputStep = 9;
    s.AxialRow = 21;
    s.NodeCount = 60;
    s.Dmin = 20;
    s.RefD = 30;
    s.RefC = 1;
    s.RefP = 2;
    s.RefHalfTol = 0.01;
    s.SecondD = 31;
    s.SecondHalfTol = 0.02;
    s.StepCount = 60;
    s.Talfa = 0.5;
    s.Tgamma = 0.6;
    s.Th = 0.03;
    s.TH = 0.04;
    s.CutterX = 5;
    s.CutterY = -12;
    s.CutterBitmap = Picture::CutterProfile;
    // Runs to the capacity of the arrays, not to a count in use, so that the comparison after the
    // reset covers each element from the first to the last.
    for (int i = 1; i <= MaxSegments; ++i) {
        const ToleratedDiameter d{40.0 + i, 0.1, -0.1};
        for (SegmentReals* a :
             {&s.SegmentLength, &s.R, &s.PartLengthTol, &s.CutterLengthTol, &s.CutterLength})
            (*a)[i] = i;
        for (SegmentDiameters* a : {&s.D1, &s.D2, &s.Dm, &s.EnteredD1, &s.EnteredD2, &s.EnteredDm})
            (*a)[i] = d;
        s.Kind[i] = SegmentKind::ConvexArc;
    }
    for (int i = 1; i <= MaxSteps; ++i) {
        for (StepReals* a : {&s.PartStepDepth, &s.PartStepTol, &s.CutterStepDepth, &s.CutterStepTol,
                             &s.StepC, &s.StepP, &s.StepDeltaC, &s.StepMinRadius})
            (*a)[i] = i;
        s.Nodes[i] = {10.0 + i, 0.2, -0.2};
    }
    return s;
}

TEST(ResetState, LeavesEveryFieldAsANewCalculationStartsFrom)
{
    CalculationState s = Used();
    ResetState(s);
    // zeros and empty references everywhere, but for the two counters that start from 1 and
    // the three fields that are written again before they are next read
    CalculationState expected;
    expected.AxialRow = 1;
    expected.CurrentSegment = 1;
    // These three must repeat the values set in Used(), since the reset keeps them; a change there
    // needs the same change here.
    expected.CutterKind = CutterKind::Prismatic;
    expected.H = 16.9;
    expected.StepCount = 60;
    EXPECT_TRUE(s == expected);
    // Without this, the comparison above could pass on a state that had nothing to clear.
    EXPECT_FALSE(Used() == expected) << "a used state should not look reset";
}

TEST(OneBasedArray, RefusesIndicesOutsideItsRange)
{
    CalculationState s;
    // Indices run from 1, so 0 is refused just as the one past the end is.
    EXPECT_THROW(s.D1[0], std::out_of_range);
    EXPECT_THROW(s.D1[21], std::out_of_range);
    EXPECT_THROW(s.StepC[61], std::out_of_range);
    EXPECT_NO_THROW(s.StepC[60]);
}

TEST(SketchScale, TheTighterOfLengthAndDiameter)
{
    // The expected values fit the smaller of 250 / first and 400 / second: for (40, 100) 6.25
    // against 4 gives 4, for (80, 100) 3.125 against 4 gives 3.125.
    EXPECT_EQ(SketchScaleFor(40, 100), 4);
    EXPECT_EQ(SketchScaleFor(80, 100), 3.125);
    EXPECT_EQ(SketchScaleFor(50, 100), 4);
    EXPECT_EQ(SketchScaleFor(100, 100), 2.5);
    // A zero in either argument must raise the fault instead of giving an infinite scale.
    EXPECT_THROW(SketchScaleFor(40, 0), ArithmeticFault);
    EXPECT_THROW(SketchScaleFor(0, 100), ArithmeticFault);
}

TEST(CutterHeights, SettingAndSharpeningHeightOfACircularCutter)
{
    CalculationState s;
    s.alfa = 10;
    s.gamma = 15;
    s.Rmax = 40;
    ComputeCutterHeights(s);
    // h is Rmax sin(alfa), 40 sin 10° = 6.946, and H is Rmax sin(alfa + gamma), 40 sin 25° =
    // 16.905.
    EXPECT_NEAR(s.h, 6.946, 0.0005);
    EXPECT_NEAR(s.H, 16.905, 0.0005);
    // the conversion to radians runs in extended precision before the result becomes a double
    EXPECT_EQ(s.h, static_cast<double>(std::sin(10 * 3.14159265358979323846L / 180) * 40));
}

TEST(PartLimits, ZeroOrNegativeLimitsAreRefusedNamingTheField)
{
    CalculationState s;
    s.CutterKind = CutterKind::Prismatic;
    s.Lmax = 100;
    s.Dmax = 40;
    EXPECT_EQ(RefusePartLimits(s), nullptr); // Rmax is not asked of a prismatic cutter
    s.Lmax = 0;
    // A null result means accepted, otherwise it is the message; rfind with position 0 tests only
    // whether the text begins with the prefix.
    EXPECT_EQ(std::string(RefusePartLimits(s)).rfind("Внимание ошибка:", 0), 0u);
    EXPECT_NE(std::string(RefusePartLimits(s)).find("Lmax"), std::string::npos);
    // Each limit is made valid again before the next is spoiled, so the message can name only the
    // field under test.
    s.Lmax = 100;
    s.Dmax = -1;
    EXPECT_NE(std::string(RefusePartLimits(s)).find("Dmax"), std::string::npos);
    s.Dmax = 40;
    s.CutterKind = CutterKind::Circular;
    // Rmax is still 0 from construction, so the change of kind alone brings the refusal.
    EXPECT_NE(std::string(RefusePartLimits(s)).find("Rmax"), std::string::npos);
    s.Rmax = 40;
    EXPECT_EQ(RefusePartLimits(s), nullptr);
}

} // namespace
