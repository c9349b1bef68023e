/*
 * Checks the axial tolerances of segment lengths in two layers: the table lookup of It14Tolerance,
 * then the part and cutter values that ApplyDimensioningSystem derives from it. Each call of the
 * latter fills the row AxialRow points at and moves on to the next, so the tests apply systems in
 * segment order and use StepBackAxialRow to return to a row. Rows count from 1, and AxialRow
 * stands one past SegmentCount when all are done.
 */
#include "core/AxialTolerances.h"
#include "core/ArithmeticFault.h"
#include "core/NumericEntry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

using namespace core;

namespace {

struct It14Case
{
    double length;
    double tolerance;
};

// A length is rounded before its range is looked up, so 6.5 becomes 6 and still takes 0.30, while
// 7.5 becomes 8 and takes 0.36. Whatever falls outside the table, negative lengths included, gets
// the last range's 5.40.
TEST(It14Tolerance, RoundsToAWholeMillimetreThenTakesTheRangeThatHoldsIt)
{
    const It14Case cases[] = {
        // the edges of the rounding: halves go to the even neighbour
        {3.5, 0.30},
        {2.5, 0.25},
        {315.5, 1.40},
        {314.5, 1.30},
        {-0.5, 0.25}, // rounds to 0, the first range's lower end
        {3.4999, 0.25},
        {6.5, 0.30},
        {7.5, 0.36},
        // each range ends at its upper bound and the next one takes the following millimetre
        {0, 0.25},
        {3, 0.25},
        {4, 0.30},
        {6, 0.30},
        {7, 0.36},
        {10, 0.36},
        {11, 0.43},
        {18, 0.43},
        {19, 0.52},
        {30, 0.52},
        {31, 0.62},
        {50, 0.62},
        {51, 0.74},
        {80, 0.74},
        {81, 0.87},
        {120, 0.87},
        {121, 1.00},
        {180, 1.00},
        {181, 1.15},
        {250, 1.15},
        {251, 1.30},
        {315, 1.30},
        {316, 1.40},
        {400, 1.40},
        {401, 1.55},
        {500, 1.55},
        {501, 1.75},
        {630, 1.75},
        {631, 2.00},
        {800, 2.00},
        {801, 2.30},
        {1000, 2.30},
        {1001, 2.60},
        {1250, 2.60},
        {1251, 3.10},
        {1600, 3.10},
        {1601, 3.70},
        {2000, 3.70},
        {2001, 4.40},
        {2500, 4.40},
        {2501, 5.40},
        {3150, 5.40},
        {3150.5, 5.40},
        // outside the table
        {3151, 5.40},
        {1e12, 5.40}, // would not fit the integer rounding
        {-0.6, 5.40},
        {-1, 5.40},
        {-1e12, 5.40},
    };
    for (const It14Case& c : cases) {
        SCOPED_TRACE("length " + std::to_string(c.length));
        // Exact comparison works because the tolerance is expected to come straight from the
        // table, with no arithmetic on it.
        EXPECT_EQ(It14Tolerance(c.length), c.tolerance);
    }
}

// A huge finite length gets 5.40, but NaN and infinity must throw, or a broken calculation would
// pass for a plausible tolerance.
TEST(It14Tolerance, ANonNumberIsAFaultNotAToleranceOfTheLastRange)
{
    EXPECT_THROW(It14Tolerance(std::numeric_limits<double>::quiet_NaN()), ArithmeticFault);
    EXPECT_THROW(It14Tolerance(std::numeric_limits<double>::infinity()), ArithmeticFault);
}

// A state with the given segment lengths, as the profile input leaves it, and AxialRow 1 as
// "Ввод исходных данных" sets it.
CalculationState WithLengths(std::initializer_list<double> lengths)
{
    CalculationState s;
    ResetState(s);
    // The count goes up before the store, so the first length lands at index 1, the row AxialRow
    // starts from.
    for (double length : lengths)
        s.SegmentLength[++s.SegmentCount] = length;
    return s;
}

// Three decimals as text, so thirds such as 0.62 / 3 = 0.20667 can be compared as "0.207" without
// a margin.
std::string R3(double x)
{
    return RealToText(Round3(x));
}

// Expected results for one segment, written as R3 gives them.
struct SystemCase
{
    DimensioningSystem system;
    const char* partTol;
    const char* cutterTol;
    const char* cutterLength;
};

TEST(ApplyDimensioningSystem, FiftyMillimetresInEachSystem)
{
    // I = 0.62: open I/2 and I/6; enveloping I, -I/3 and L + 2I/3; enveloped the mirror
    const SystemCase cases[] = {
        {DimensioningSystem::Open, "0.31", "0.103", "50"},
        {DimensioningSystem::Enveloping, "0.62", "-0.207", "50.413"},
        {DimensioningSystem::Enveloped, "-0.62", "0.207", "49.587"},
    };
    for (const SystemCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.system));
        CalculationState s = WithLengths({50});
        ApplyDimensioningSystem(s, c.system);
        EXPECT_EQ(R3(s.PartLengthTol[1]), c.partTol);
        EXPECT_EQ(R3(s.CutterLengthTol[1]), c.cutterTol);
        EXPECT_EQ(R3(s.CutterLength[1]), c.cutterLength);
        EXPECT_EQ(s.AxialRow, 2);
    }
}

TEST(ApplyDimensioningSystem, TheCuttersZoneIsTheMiddleThirdOfThePartsZone)
{
    const DimensioningSystem systems[] = {DimensioningSystem::Open, DimensioningSystem::Enveloping,
                                          DimensioningSystem::Enveloped};
    for (double L : {2.0, 12.5, 47.0, 333.0}) {
        const double I = It14Tolerance(L);
        for (DimensioningSystem system : systems) {
            SCOPED_TRACE("L " + std::to_string(L) + " system " +
                         std::to_string(static_cast<int>(system)));
            CalculationState s = WithLengths({L});
            ApplyDimensioningSystem(s, system);
            // Open stores half the zone's width, applied to both sides of the length. The other
            // two store the whole width with a sign, and since that can be negative, min and max
            // below put the limits in order.
            const double T = s.PartLengthTol[1], CT = s.CutterLengthTol[1];
            const double CL = s.CutterLength[1];
            // the part's zone from its length and signed tolerance, the cutter's from its own
            const double partLow = system == DimensioningSystem::Open ? L - T : std::min(L, L + T);
            const double partHigh = system == DimensioningSystem::Open ? L + T : std::max(L, L + T);
            const double cutterLow =
                system == DimensioningSystem::Open ? CL - CT : std::min(CL, CL + CT);
            const double cutterHigh =
                system == DimensioningSystem::Open ? CL + CT : std::max(CL, CL + CT);
            EXPECT_NEAR(partHigh - partLow, I, 1e-12);
            EXPECT_NEAR(cutterLow, partLow + I / 3, 1e-12);
            // The margin of 1e-12 absorbs the floating-point error of the divisions by 3 and 6.
            EXPECT_NEAR(cutterHigh, partHigh - I / 3, 1e-12);
        }
    }
}

// Equal lengths make the system the only difference between rows, so a result written to the wrong
// row or carried over from the previous one shows up.
TEST(ApplyDimensioningSystem, EachRowKeepsItsOwnSystem)
{
    CalculationState s = WithLengths({50, 50, 50});
    ApplyDimensioningSystem(s, DimensioningSystem::Enveloped);
    ApplyDimensioningSystem(s, DimensioningSystem::Open);
    ApplyDimensioningSystem(s, DimensioningSystem::Enveloping);
    EXPECT_EQ(s.AxialRow, 4);
    EXPECT_EQ(R3(s.PartLengthTol[1]), "-0.62");
    EXPECT_EQ(R3(s.PartLengthTol[2]), "0.31");
    EXPECT_EQ(R3(s.PartLengthTol[3]), "0.62");
    EXPECT_EQ(R3(s.CutterLength[1]), "49.587");
    EXPECT_EQ(R3(s.CutterLength[2]), "50");
    EXPECT_EQ(R3(s.CutterLength[3]), "50.413");
}

// The bound is SegmentCount, not the array size. The throw must come before anything is written:
// AxialRow stays at 2 and the unused row keeps its zero.
TEST(ApplyDimensioningSystem, ThereIsNoRowToComputeOnceEverySegmentHasItsSystem)
{
    CalculationState s = WithLengths({10});
    ApplyDimensioningSystem(s, DimensioningSystem::Open);
    // row 2 is inside the arrays' capacity but holds no segment
    EXPECT_THROW(ApplyDimensioningSystem(s, DimensioningSystem::Open), std::out_of_range);
    EXPECT_EQ(s.AxialRow, 2);
    EXPECT_EQ(s.PartLengthTol[2], 0);
}

// Stepping back moves only AxialRow. Row 2 holds +0.52 for its length of 20 until the next call
// overwrites it with -0.52, the enveloped sign.
TEST(StepBackAxialRow, GoesOneRowBackAndKeepsTheStoredResultsUntilRecomputed)
{
    CalculationState s = WithLengths({50, 20});
    ApplyDimensioningSystem(s, DimensioningSystem::Open);
    ApplyDimensioningSystem(s, DimensioningSystem::Enveloping);
    StepBackAxialRow(s);
    EXPECT_EQ(s.AxialRow, 2);
    EXPECT_EQ(s.PartLengthTol[2], 0.52);
    ApplyDimensioningSystem(s, DimensioningSystem::Enveloped);
    EXPECT_EQ(s.PartLengthTol[2], -0.52);
    // That call moved AxialRow to 3 again, so it takes two steps to reach row 1.
    StepBackAxialRow(s);
    StepBackAxialRow(s);
    EXPECT_EQ(s.AxialRow, 1);
    // the first row has nothing before it
    StepBackAxialRow(s);
    EXPECT_EQ(s.AxialRow, 1);
    // Row 1 still holds its open result, half of 0.62, after all the stepping.
    EXPECT_EQ(R3(s.PartLengthTol[1]), "0.31");
}

} // namespace
