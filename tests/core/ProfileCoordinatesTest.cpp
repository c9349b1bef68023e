#include "core/ProfileCoordinates.h"
#include "core/ProfileSteps.h"

#include "ProfileBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace core;
using namespace profile;

namespace {

// The stepped shaft of the user guide: journal, cone, collar, convex arc R10 over 44 to 36,
// end journal; every free diameter 0.4 minus.
void AddSteppedShaft(CalculationState& s)
{
    s.Lmax = 60;
    s.Dmax = 50;
    AddCylinder(s, 12, Tol(30, 0, -0.05));
    AddCone(s, 10, Tol(30, 0, -0.05), Tol(40, 0, -0.4));
    AddCylinder(s, 14, Tol(40, 0, -0.4));
    AddArc(s, 14, 10, Tol(40, 0, -0.4), Tol(36, 0, -0.4), Tol(44, 0, -0.4));
    AddCylinder(s, 10, Tol(32, 0, -0.4));
}

CalculationState Calculated(CutterKind kind, void (*profile)(CalculationState&))
{
    CalculationState s;
    ResetState(s);
    s.CutterKind = kind;
    s.gamma = 15;
    s.alfa = 10;
    s.Rmax = kind == CutterKind::Circular ? 40 : 0;
    profile(s);
    CalculateCutter(s);
    return s;
}

std::vector<ProfilePoint> OfSegment(const std::vector<ProfilePoint>& points, int segment)
{
    std::vector<ProfilePoint> of;
    for (const ProfilePoint& p : points)
        if (p.segment == segment)
            of.push_back(p);
    return of;
}

TEST(ProfileCoordinates, EveryStepIsANodePointWithTheStepTablesDepthExactly)
{
    for (auto* profile : {&AddSteppedShaft, &AddTwentySegmentProfile})
        for (CutterKind kind : {CutterKind::Prismatic, CutterKind::Circular}) {
            const CalculationState s = Calculated(kind, profile);
            const std::vector<ProfilePoint> points = ProfileCoordinates(s);
            int k = 0;
            for (int i = 1; i <= s.SegmentCount; ++i) {
                const SegmentSteps steps = StepsOfSegment(s, i);
                const std::vector<ProfilePoint> of = OfSegment(points, i);
                for (int j = 0; j < steps.count; ++j) {
                    ++k;
                    SCOPED_TRACE(testing::Message() << "segment " << i << ", step " << k);
                    const double d = steps.steps[j].diameter.value;
                    bool found = false;
                    for (const ProfilePoint& p : of)
                        if (p.node && p.partRadius == d / 2) {
                            found = true;
                            EXPECT_EQ(p.depth, s.StepP[k]);
                            if (kind == CutterKind::Circular)
                                EXPECT_EQ(p.cutterRadius, s.Rmax - s.StepP[k]);
                            else
                                EXPECT_EQ(p.cutterRadius, 0);
                        }
                    EXPECT_TRUE(found);
                }
            }
            EXPECT_EQ(k, s.StepCount);
        }
}

TEST(ProfileCoordinates, SegmentsRunLeftToRightEndToEndWithPointsAtMostATenthApart)
{
    const CalculationState s = Calculated(CutterKind::Circular, &AddTwentySegmentProfile);
    const std::vector<ProfilePoint> points = ProfileCoordinates(s);
    double x0 = 0;
    for (int i = 1; i <= s.SegmentCount; ++i) {
        SCOPED_TRACE(testing::Message() << "segment " << i);
        const std::vector<ProfilePoint> of = OfSegment(points, i);
        ASSERT_GE(of.size(), 2u);
        EXPECT_EQ(of.front().x, x0);
        EXPECT_EQ(of.front().partRadius, s.D1[i].value / 2);
        x0 += s.SegmentLength[i];
        EXPECT_EQ(of.back().x, x0);
        EXPECT_EQ(of.back().partRadius, s.D2[i].value / 2);
        if (IsCylinder(s, i)) {
            EXPECT_EQ(of.size(), 2u);
            continue;
        }
        for (std::size_t j = 1; j < of.size(); ++j) {
            EXPECT_GE(of[j].x, of[j - 1].x);
            EXPECT_LE(of[j].x - of[j - 1].x, MaxPointSpacing + 1e-12);
        }
    }
    // segments follow one another in the list
    for (std::size_t j = 1; j < points.size(); ++j)
        EXPECT_GE(points[j].segment, points[j - 1].segment);
}

TEST(ProfileCoordinates, ConesAreStraightAndArcsFollowTheirCircle)
{
    const CalculationState s = Calculated(CutterKind::Prismatic, &AddSteppedShaft);
    const std::vector<ProfilePoint> points = ProfileCoordinates(s);
    // the cone from 29.975 at x = 12 to 39.8 at x = 22
    const std::vector<ProfilePoint> cone = OfSegment(points, 2);
    EXPECT_EQ(cone.size(), 101u);
    for (const ProfilePoint& p : cone)
        EXPECT_NEAR(p.partRadius, (29.975 + (39.8 - 29.975) * (p.x - 12) / 10) / 2, 1e-12);
    // the arc R10 from x = 36, its centre 6 mm on and 11.9 mm off the axis, its top on 43.8
    const std::vector<ProfilePoint> arc = OfSegment(points, 4);
    bool top = false;
    for (const ProfilePoint& p : arc) {
        EXPECT_NEAR(std::hypot(p.x - 42, p.partRadius - 11.9), 10, 1e-9) << p.x;
        if (p.node && p.x == 42) {
            top = true;
            EXPECT_EQ(p.partRadius, 43.8 / 2);
        }
    }
    EXPECT_TRUE(top);
    EXPECT_EQ(arc.size(), 141u); // 0.1 mm steps over 14 mm, the top among them
}

TEST(ProfileCoordinates, ArcEndsOffTheirCircleAreReachedExactlyWithoutAJump)
{
    CalculationState s;
    ResetState(s);
    s.CutterKind = CutterKind::Prismatic;
    s.Lmax = 14;
    s.Dmax = 50;
    // the right end's wider tolerance moves its symmetric value off the circle; and a rising
    // concave quarter arc, whose extreme is its left end
    AddArc(s, 14, 10, Tol(40, 0, -0.1), Tol(36, 0, -0.6), Tol(44, 0, -0.1));
    AddArc(s, 5, 5, Tol(36, 0, -0.2), Tol(46, 0, -0.2), Tol(36, 0, -0.2), SegmentKind::ConcaveArc);
    CalculateCutter(s);
    const std::vector<ProfilePoint> points = ProfileCoordinates(s);
    // 35.7 at the right end, where the circle through 39.95 with its top on 43.95 ends at
    // 35.95: right of the top the points leave the circle evenly, up to that miss
    const std::vector<ProfilePoint> bent = OfSegment(points, 1);
    EXPECT_EQ(bent.back().partRadius, 35.7 / 2);
    for (const ProfilePoint& p : bent) {
        const double circle = 11.975 + std::sqrt(100 - (p.x - 6) * (p.x - 6));
        const double miss = p.x <= 6 ? 0 : -0.125 * (p.x - 6) / 8;
        EXPECT_NEAR(p.partRadius - circle, miss, 1e-9) << p.x;
    }
    // the concave quarter arc rises from its left end, below the chord between its ends
    const std::vector<ProfilePoint> quarter = OfSegment(points, 2);
    EXPECT_EQ(quarter.back().partRadius, 45.9 / 2);
    for (std::size_t j = 1; j < quarter.size(); ++j) {
        const ProfilePoint& p = quarter[j];
        EXPECT_GE(p.partRadius, quarter[j - 1].partRadius);
        EXPECT_LE(p.partRadius, (35.9 + (45.9 - 35.9) * (p.x - 14) / 5) / 2 + 1e-12);
    }
}

TEST(ProfileCoordinates, AnEndBeyondTheCirclesReachKeepsThePointsBetweenTheNodes)
{
    // the circle R5 through 24 with its top on 26 comes down to 16 only; the end is 22. With a
    // steep rake a point below the smallest node would have no depth at all.
    CalculationState s;
    ResetState(s);
    s.CutterKind = CutterKind::Prismatic;
    s.gamma = 75;
    s.alfa = 5;
    s.Lmax = 10;
    s.Dmax = 30;
    AddArc(s, 10, 5, Sym(24, 0), Sym(22, 0), Sym(26, 0));
    CalculateCutter(s);
    const std::vector<ProfilePoint> points = ProfileCoordinates(s);
    ASSERT_GT(points.size(), 100u);
    for (const ProfilePoint& p : points) {
        EXPECT_GE(p.partRadius, 11) << p.x;
        EXPECT_LE(p.partRadius, 13) << p.x;
        EXPECT_TRUE(std::isfinite(p.depth)) << p.x;
    }
}

} // namespace
