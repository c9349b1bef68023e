/*
 * Tests the two steps that open the cutter calculation: converting entered diameters to the middle
 * of their tolerance zones, and listing the profile's diameters as nodes. A state is filled with
 * the profile builder, run through one step or through both with the conversion first, and its
 * rows, counted from 1, are read back. Tests of the node list alone mostly enter diameters that
 * are already symmetric, so the listing is checked without the conversion. Exact comparisons are
 * deliberate wherever a last-place difference would change the number of nodes.
 */
#include "core/ProfileNodes.h"

#include "ProfileBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

using namespace core;
using namespace profile;

namespace {

// A cylinder stores the same diameter as D1, D2 and Dm, so one entered value checks the conversion
// of all three.
TEST(MakeSymmetricDiameters, MovesEachDiameterToTheMiddleOfItsZone)
{
    struct Case
    {
        ToleratedDiameter entered;
        ToleratedDiameter symmetric;
    };
    // For 40 (0, -0.2) the limits are 40 and 39.8, so the middle is 39.9 and the half width 0.1.
    // In the second and last rows both deviations have the same sign, so the entered value lies
    // outside its own zone and the middle must still fall inside it.
    const Case cases[] = {
        {Tol(40, 0, -0.2), Tol(39.9, 0.1, -0.1)},
        {Tol(20, 0.3, 0.1), Tol(20.2, 0.1, -0.1)},
        {Tol(30, 0.05, -0.05), Tol(30, 0.05, -0.05)},
        {Tol(50, -0.1, -0.3), Tol(49.8, 0.1, -0.1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.entered.value << " " << c.entered.es << " " << c.entered.ei);
        CalculationState s;
        AddCylinder(s, 10, c.entered);
        MakeSymmetricDiameters(s);
        for (const ToleratedDiameter* d : {&s.D1[1], &s.D2[1], &s.Dm[1]}) {
            EXPECT_DOUBLE_EQ(d->value, c.symmetric.value);
            EXPECT_DOUBLE_EQ(d->es, c.symmetric.es);
            // The value and es may differ by rounding, but ei has to be the exact negative of es.
            EXPECT_EQ(d->ei, -d->es);
        }
        EXPECT_EQ(s.EnteredD1[1], c.entered);
    }
}

// An arc is used because its three diameters can differ; a mix-up between them would not show on a
// cylinder. Dm, for example, has the limits 30.1 and 30, giving 30.05 with 0.05 either way.
TEST(MakeSymmetricDiameters, ConvertsTheThreeDiametersEachOnItsOwn)
{
    CalculationState s;
    AddArc(s, 6, 8, Tol(40, 0, -0.2), Tol(36, 0.3, 0.1), Tol(30, 0.1, 0));
    MakeSymmetricDiameters(s);
    EXPECT_DOUBLE_EQ(s.D1[1].value, 39.9);
    EXPECT_DOUBLE_EQ(s.D2[1].value, 36.2);
    EXPECT_DOUBLE_EQ(s.Dm[1].value, 30.05);
    EXPECT_DOUBLE_EQ(s.Dm[1].es, 0.05);
    EXPECT_EQ(s.EnteredD2[1], Tol(36, 0.3, 0.1));
    EXPECT_EQ(s.EnteredDm[1], Tol(30, 0.1, 0));
}

// The middle is taken between the two limits, ((d + es) + (d + ei))/2: in doubles 20.3 + 20.1
// is 40.400000000000006, so 20 (+0.3, +0.1) becomes one unit in the last place above 20.2,
// where d + (es + ei)/2 would give 20.2 itself. Diameters are compared exactly, so this
// decides whether the profile has one node there or two.
TEST(MakeSymmetricDiameters, TakesTheMiddleBetweenTheTwoLimits)
{
    CalculationState s;
    AddCylinder(s, 10, Tol(20, 0.3, 0.1));
    AddCylinder(s, 10, Tol(20.2, 0.1, -0.1));
    MakeSymmetricDiameters(s);
    // EXPECT_DOUBLE_EQ would accept both neighbours here, as it allows four units in the last
    // place.
    EXPECT_EQ(s.D1[1].value, std::nextafter(20.2, 21.0));
    EXPECT_EQ(s.D1[2].value, 20.2);
    BuildProfileNodes(s);
    EXPECT_EQ(s.NodeCount, 2);
}

// The copies cover all twenty rows, the conversion only the segments of the profile.
TEST(MakeSymmetricDiameters, CopiesEveryRowButConvertsOnlyTheProfile)
{
    CalculationState s;
    AddCylinder(s, 10, Tol(40, 0, -0.2));
    // Written directly into the rows, so SegmentCount stays 1 and these lie beyond the profile.
    s.D1[20] = Tol(12, 0, -0.4);
    s.Dm[7] = Tol(8, 0.2, 0);
    MakeSymmetricDiameters(s);
    EXPECT_EQ(s.EnteredD1[20], Tol(12, 0, -0.4));
    EXPECT_EQ(s.EnteredDm[7], Tol(8, 0.2, 0));
    EXPECT_EQ(s.D1[20], Tol(12, 0, -0.4));
    EXPECT_EQ(s.Dm[7], Tol(8, 0.2, 0));
}

// One profile and the nodes expected from it, left to right; the first entry of the list stands
// for node 1.
struct NodeCase
{
    const char* name;
    std::function<void(CalculationState&)> profile;
    std::vector<ToleratedDiameter> nodes;
    double dmin;
};

TEST(BuildProfileNodes, ListsTheDistinctDiametersInAxialOrder)
{
    // The closest double above 40: a comparison with any tolerance would merge the two cylinders
    // that use it.
    const double justAbove40 = std::nextafter(40.0, 41.0);
    const NodeCase cases[] = {
        {"one cylinder", [](auto& s) { AddCylinder(s, 50, Sym(40)); }, {Sym(40)}, 40},
        {"shoulder",
         [](auto& s) {
             AddCylinder(s, 20, Sym(30, 0.05));
             AddCylinder(s, 30, Sym(40));
         },
         {Sym(30, 0.05), Sym(40)},
         30},
        {"cone then the cylinder it ends at",
         [](auto& s) {
             // The cone's end and the cylinder's start share one node, which keeps the deviations
             // of the one met first, 0.2 and not 0.05.
             AddCone(s, 20, Sym(30), Sym(40, 0.2));
             AddCylinder(s, 30, Sym(40, 0.05));
         },
         {Sym(30), Sym(40, 0.2)},
         30},
        {"collar, groove, collar",
         [](auto& s) {
             // A diameter merges only with the node just before it: 40 returns after 30, so it is
             // listed again with its own deviations.
             AddCylinder(s, 10, Sym(40));
             AddCylinder(s, 10, Sym(30));
             AddCylinder(s, 10, Sym(40, 0.05));
         },
         {Sym(40), Sym(30), Sym(40, 0.05)},
         30},
        // the end of an arc that returns to its start diameter is a node of its own
        {"concave arc 40 to 40 through 30",
         [](auto& s) { AddArc(s, 10, 20, Sym(40), Sym(40, 0.05), Sym(30, 0.2)); },
         {Sym(40), Sym(30, 0.2), Sym(40, 0.05)},
         30},
        {"cylinder, then that arc, then the cylinder again",
         [](auto& s) {
             // The arc's start merges with the cylinder before it, and the cylinder after it
             // merges with the arc's end, leaving three nodes.
             AddCylinder(s, 10, Sym(40));
             AddArc(s, 10, 20, Sym(40), Sym(40), Sym(30));
             AddCylinder(s, 10, Sym(40));
         },
         {Sym(40), Sym(30), Sym(40)},
         30},
        {"convex arc 30 to 30 through 40",
         [](auto& s) { AddArc(s, 10, 8, Sym(30), Sym(30), Sym(40)); },
         {Sym(30), Sym(40), Sym(30)},
         30},
        {"arc with an inner extreme between different ends",
         [](auto& s) { AddArc(s, 10, 12, Sym(40), Sym(36), Sym(30)); },
         {Sym(40), Sym(30), Sym(36)},
         30},
        {"quarter arc: the extreme is its end",
         [](auto& s) { AddArc(s, 5, 5, Sym(30), Sym(40), Sym(40)); },
         {Sym(30), Sym(40)},
         30},
        {"quarter arc: the extreme is its start",
         [](auto& s) { AddArc(s, 5, 5, Sym(40), Sym(30), Sym(40)); },
         {Sym(40), Sym(30)},
         30},
        {"diameters one unit in the last place apart",
         [=](auto& s) {
             AddCylinder(s, 10, Sym(40));
             AddCylinder(s, 10, Sym(justAbove40));
         },
         {Sym(40), Sym(justAbove40)},
         40},
        {"same diameter, other tolerance: no new node",
         [](auto& s) {
             AddCylinder(s, 10, Sym(40, 0.1));
             AddCylinder(s, 10, Sym(40, 0.02));
         },
         {Sym(40, 0.1)},
         40},
        {"the smallest diameter in two places",
         [](auto& s) {
             AddCylinder(s, 10, Sym(30));
             AddCone(s, 10, Sym(40), Sym(30, 0.05));
         },
         {Sym(30), Sym(40), Sym(30, 0.05)},
         30},
    };
    for (const NodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        CalculationState s;
        c.profile(s);
        BuildProfileNodes(s);
        // Stops the test on a wrong count, since the loop below would otherwise read past the end
        // of the expected list.
        ASSERT_EQ(s.NodeCount, static_cast<int>(c.nodes.size()));
        for (int k = 1; k <= s.NodeCount; ++k)
            EXPECT_EQ(s.Nodes[k], c.nodes[k - 1]) << "node " << k;
        EXPECT_EQ(s.Dmin, c.dmin);
    }
}

// Equal nominal values with different deviations meet only after the conversion.
TEST(BuildProfileNodes, EqualNominalsWithDifferentZonesAreSeparateNodes)
{
    // The zones 39.8 to 40 and 39.9 to 40.1 have their middles at 39.9 and 40. Left unconverted,
    // both values would be 40 and give one node.
    CalculationState s;
    AddCylinder(s, 10, Tol(40, 0, -0.2));
    AddCylinder(s, 10, Tol(40, 0.1, -0.1));
    MakeSymmetricDiameters(s);
    BuildProfileNodes(s);
    ASSERT_EQ(s.NodeCount, 2);
    EXPECT_DOUBLE_EQ(s.Nodes[1].value, 39.9);
    EXPECT_DOUBLE_EQ(s.Nodes[2].value, 40);
    EXPECT_EQ(s.Dmin, s.Nodes[1].value);
}

// Twenty arcs each with a new start and an inner extreme give the full 60 nodes.
TEST(BuildProfileNodes, TwentyArcsFillAllSixtyNodes)
{
    CalculationState s;
    // An end 60 - i never equals the next start 31 + i, as 29 is odd, so no two neighbours merge
    // and each arc adds three nodes. The last arc, i = 19, gives 49, 109 and 41.
    for (int i = 0; i < MaxSegments; ++i)
        AddArc(s, 5, 10, Sym(30 + i), Sym(60 - i), Sym(90 + i));
    BuildProfileNodes(s);
    ASSERT_EQ(s.NodeCount, MaxNodes);
    EXPECT_EQ(s.Nodes[58].value, 49);
    EXPECT_EQ(s.Nodes[59].value, 109);
    EXPECT_EQ(s.Nodes[60].value, 41);
    EXPECT_EQ(s.Dmin, 30);
}

// A second calculation builds its list afresh instead of appending to the last one.
TEST(BuildProfileNodes, StartsAnewEachTime)
{
    CalculationState s;
    AddCylinder(s, 10, Sym(40));
    AddCylinder(s, 10, Sym(30));
    BuildProfileNodes(s);
    // Appending would give four nodes, because the 40 of the second pass differs from the 30 that
    // ended the first.
    BuildProfileNodes(s);
    EXPECT_EQ(s.NodeCount, 2);
}

} // namespace
