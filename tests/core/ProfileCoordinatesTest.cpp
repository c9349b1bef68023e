#include "core/ProfileCoordinates.h"
#include "core/AxialTolerances.h"
#include "core/DesignChecks.h"
#include "core/ProfileSteps.h"
#include "core/SketchCircle.h"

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
    // the three systems in turn, so that every kind of Lин band occurs
    const DimensioningSystem systems[] = {DimensioningSystem::Open, DimensioningSystem::Enveloping,
                                          DimensioningSystem::Enveloped};
    s.AxialRow = 1;
    for (int i = 1; i <= s.SegmentCount; ++i)
        ApplyDimensioningSystem(s, systems[(i - 1) % 3]);
    return s;
}

// The points of a segment from its left end: the point a segment shares with the one before
// is listed once, with the one before.
std::vector<ProfilePoint> OfSegment(const std::vector<ProfilePoint>& points, int segment)
{
    std::vector<ProfilePoint> of;
    for (std::size_t j = 0; j < points.size(); ++j) {
        if (points[j].segment != segment)
            continue;
        const bool shared = j > 0 && !(points[j].node && points[j].x == points[j - 1].x);
        if (of.empty() && shared)
            of.push_back(points[j - 1]);
        of.push_back(points[j]);
    }
    return of;
}

// The exact curve of a segment at its own axial place u, where the segment lies on the sketch
// circle or is a cone; false for an arc bent off its circle, whose curve is the correction's.
bool ExactAt(const CalculationState& s, int i, double u, double* r)
{
    const double L = s.SegmentLength[i], D1 = s.D1[i].value, D2 = s.D2[i].value;
    const double Dm = s.Dm[i].value, R = s.R[i];
    if (R == 0) {
        *r = (D1 + (D2 - D1) * u / L) / 2;
        return true;
    }
    const bool concave = Dm < D1 || (Dm == D1 && D2 > D1);
    const SketchCircle c = SketchCircleOf(D1, Dm, R, concave);
    if (c.extremeAt > L || c.Miss(L, D2 / 2) > OnCircle || c.Miss(0, D1 / 2) > OnCircle)
        return false;
    const double rise = std::sqrt(std::max(0.0, R * R - (u - c.extremeAt) * (u - c.extremeAt)));
    *r = concave ? c.centreY - rise : c.centreY + rise;
    return true;
}

double OffChord(double ax, double ay, double bx, double by, double qx, double qy)
{
    return std::abs((bx - ax) * (qy - ay) - (by - ay) * (qx - ax)) / std::hypot(bx - ax, by - ay);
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

TEST(ProfileCoordinates, EveryPointIsListedOnceLeftToRightAndTheBaseIsExact)
{
    for (CutterKind kind : {CutterKind::Prismatic, CutterKind::Circular}) {
        const CalculationState s = Calculated(kind, &AddTwentySegmentProfile);
        const std::vector<ProfilePoint> points = ProfileCoordinates(s);
        for (std::size_t j = 1; j < points.size(); ++j) {
            SCOPED_TRACE(testing::Message() << "point " << j << " at " << points[j].x);
            EXPECT_GE(points[j].segment, points[j - 1].segment);
            EXPECT_GE(points[j].x, points[j - 1].x);
            EXPECT_GE(points[j].cutterX, points[j - 1].cutterX);
            // a face repeats x, never the whole point
            EXPECT_FALSE(points[j].x == points[j - 1].x &&
                         points[j].partRadius == points[j - 1].partRadius);
        }
        for (const ProfilePoint& p : points)
            if (2 * p.partRadius == s.Dmin) {
                EXPECT_EQ(p.depth, 0);
                EXPECT_EQ(p.cutterRadius, kind == CutterKind::Circular ? s.Rmax : 0);
            }
    }
}

TEST(ProfileCoordinates, TheCutterTakesTheCentreOfItsOwnLengthBandSegmentBySegment)
{
    CalculationState s = Calculated(CutterKind::Circular, &AddSteppedShaft);
    // the guide's systems: segment 3 is enveloping, 14 on the part and 14.144..14.287 on the
    // cutter; segment 5 enveloped, 10 against 9.76..9.88
    s.AxialRow = 1;
    for (DimensioningSystem system :
         {DimensioningSystem::Open, DimensioningSystem::Open, DimensioningSystem::Enveloping,
          DimensioningSystem::Open, DimensioningSystem::Enveloped})
        ApplyDimensioningSystem(s, system);
    const std::vector<ProfilePoint> points = ProfileCoordinates(s);
    struct Band
    {
        int segment;
        double low, high;
    };
    for (const Band& band : {Band{3, 14.144, 14.287}, Band{5, 9.76, 9.88}, Band{1, 11.93, 12.07}}) {
        SCOPED_TRACE(band.segment);
        const std::vector<ProfilePoint> of = OfSegment(points, band.segment);
        const double width = of.back().cutterX - of.front().cutterX;
        EXPECT_GT(width, band.low);
        EXPECT_LT(width, band.high);
        EXPECT_NEAR(width, (band.low + band.high) / 2, 0.001);
        EXPECT_DOUBLE_EQ(of.back().x - of.front().x, s.SegmentLength[band.segment]);
    }
    double x = 0;
    for (int i = 1; i <= s.SegmentCount; ++i) {
        const std::vector<ProfilePoint> of = OfSegment(points, i);
        EXPECT_NEAR(of.front().cutterX, x, 1e-12) << i;
        x += MidToleranceCutterLength(s, i);
        EXPECT_NEAR(of.back().cutterX, x, 1e-12) << i;
        // between, the segment is stretched evenly
        for (const ProfilePoint& p : of)
            EXPECT_NEAR(p.cutterX - of.front().cutterX,
                        (p.x - of.front().x) * MidToleranceCutterLength(s, i) / s.SegmentLength[i],
                        1e-9);
    }
}

TEST(ProfileCoordinates, TheChordsKeepWithinHalfAMicrometreOfTheTrueCurveOnPartAndCutter)
{
    for (auto* profile : {&AddSteppedShaft, &AddTwentySegmentProfile})
        for (CutterKind kind : {CutterKind::Prismatic, CutterKind::Circular}) {
            const CalculationState s = Calculated(kind, profile);
            const std::vector<ProfilePoint> points = ProfileCoordinates(s);
            double worstPart = 0, worstCutter = 0, x0 = 0;
            int exactSegments = 0;
            for (int i = 1; i <= s.SegmentCount; ++i) {
                const std::vector<ProfilePoint> of = OfSegment(points, i);
                const double L = s.SegmentLength[i], stretch = MidToleranceCutterLength(s, i) / L;
                double r;
                if (!ExactAt(s, i, 0, &r) || (s.R[i] == 0 && s.D1[i].value == s.D2[i].value)) {
                    x0 += L;
                    continue;
                }
                ++exactSegments;
                for (std::size_t j = 1; j < of.size(); ++j) {
                    const ProfilePoint &a = of[j - 1], &b = of[j];
                    // a point of the curve every 1/2000 of the interval, and by the angle too
                    // where it turns across the axis
                    for (int k = 1; k < 2000; ++k) {
                        const double u = (a.x - x0) + (b.x - a.x) * k / 2000;
                        ASSERT_TRUE(ExactAt(s, i, u, &r));
                        worstPart = std::max(
                            worstPart, OffChord(a.x, a.partRadius, b.x, b.partRadius, x0 + u, r));
                        const double depth = DepthOfDiameter(s, 2 * r);
                        worstCutter = std::max(worstCutter,
                                               OffChord(a.cutterX, a.depth, b.cutterX, b.depth,
                                                        of.front().cutterX + u * stretch, depth));
                    }
                }
                x0 += L;
            }
            EXPECT_GT(exactSegments, 1);
            EXPECT_LE(worstPart, ChordTolerance);
            EXPECT_LE(worstCutter, ChordTolerance);
            // and the points are not wasted: the worst chord uses a good part of the tolerance
            EXPECT_GT(std::max(worstPart, worstCutter), ChordTolerance / 10);
        }
}

TEST(ProfileCoordinates, AnArcOnItsCircleIsOneBulgedEdgeOfThePartFromNodeToNode)
{
    const CalculationState s = Calculated(CutterKind::Prismatic, &AddSteppedShaft);
    const std::vector<ProfilePoint> points = ProfileCoordinates(s);
    // the arc R10 from x = 36, its centre 6 mm on and 11.9 mm off the axis, its top on 43.8:
    // convex, so clockwise from the left end over 36.87° to the top
    const std::vector<ProfilePoint> arc = OfSegment(points, 4);
    ASSERT_GT(arc.size(), 10u);
    std::vector<ProfilePoint> vertices;
    for (const ProfilePoint& p : arc) {
        EXPECT_NEAR(std::hypot(p.x - 42, p.partRadius - 11.9), 10, 1e-9) << p.x;
        if (p.partVertex)
            vertices.push_back(p);
    }
    ASSERT_EQ(vertices.size(), 3u);
    EXPECT_EQ(vertices[1].x, 42);
    EXPECT_EQ(vertices[1].partRadius, 43.8 / 2);
    EXPECT_TRUE(vertices[1].node);
    EXPECT_NEAR(vertices[0].partBulge, -std::tan(std::asin(0.6) / 4), 1e-12);
    // the right end, 8 mm on, is at 35.6 on the circle: 53.13° on
    EXPECT_NEAR(vertices[1].partBulge, -std::tan(std::asin(0.8) / 4), 1e-12);
    EXPECT_EQ(vertices[2].partBulge, 0);
    // the cone's points are there for the cutter; on the part they lie on its straight line,
    // which a drawing of the part draws from end to end
    std::size_t coneVertices = 0;
    for (const ProfilePoint& p : OfSegment(points, 2))
        coneVertices += p.partVertex;
    EXPECT_GT(OfSegment(points, 2).size(), 2u);
    EXPECT_EQ(coneVertices, 2u);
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
    ASSERT_GT(points.size(), 3u);
    for (const ProfilePoint& p : points) {
        EXPECT_GE(p.partRadius, 11) << p.x;
        EXPECT_LE(p.partRadius, 13) << p.x;
        EXPECT_TRUE(std::isfinite(p.depth)) << p.x;
    }
}

} // namespace

namespace {

TEST(ProfileCoordinates, AConeOfNoLengthIsAFaceWithItsTwoEndsOnly)
{
    CalculationState s;
    ResetState(s);
    s.CutterKind = CutterKind::Circular;
    s.gamma = 10;
    s.alfa = 10;
    s.Rmax = 40;
    s.Lmax = 10;
    s.Dmax = 50;
    AddCylinder(s, 5, Sym(30, 0.05));
    AddCone(s, 0, Sym(30, 0.05), Sym(40, 0.05));
    AddCylinder(s, 5, Sym(40, 0.05));
    CalculateCutter(s);
    const std::vector<ProfilePoint> points = ProfileCoordinates(s);
    std::vector<ProfilePoint> face;
    for (const ProfilePoint& p : points)
        if (p.x == 5)
            face.push_back(p);
    ASSERT_EQ(face.size(), 2u);
    EXPECT_EQ(face[0].partRadius, 15);
    EXPECT_EQ(face[1].partRadius, 20);
    for (const ProfilePoint& p : points)
        EXPECT_TRUE(std::isfinite(p.depth) && std::isfinite(p.cutterX)) << p.x;
}

} // namespace
