/*
 * Tests the cutting of segments and polylines to a rectangle, and the widening of a page to the
 * area around it. CutToBox answers with a pair of fractions along the segment, or nothing when no
 * part lies inside, and the test turns the fractions back into points. PolylineInBox answers with
 * the stretches inside as separate polylines. Points on the edge of the box count as inside
 * throughout.
 */
#include "files/PageClip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using files::CutToBox;
using files::PolylineInBox;

const QRectF Box(0, 0, 100, 50);

struct CutCase
{
    std::string what;
    QPointF a, b;
    bool inside;
    QPointF from, to; // the cut's ends, when inside
};

TEST(PageClip, ASegmentKeepsExactlyItsPartInsideTheBox)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const CutCase cases[] = {
        {"inside", {10, 10}, {90, 40}, true, {10, 10}, {90, 40}},
        {"across, both ends out", {-50, 25}, {150, 25}, true, {0, 25}, {100, 25}},
        {"in from the left", {-100, 0}, {50, 50}, true, {0, 100.0 / 3}, {50, 50}},
        {"a point of the box", {20, 20}, {20, 20}, true, {20, 20}, {20, 20}},
        {"along the edge", {0, 0}, {100, 0}, true, {0, 0}, {100, 0}},
        {"wholly out", {-10, -10}, {-1, 60}, false, {}, {}},
        {"its line crosses the box, the segment does not", {150, 0}, {200, 50}, false, {}, {}},
        {"far off: ends of a design of absurd sizes",
         {-4e12, 25},
         {4e12, 25},
         true,
         {0, 25},
         {100, 25}},
        {"not a number", {nan, 10}, {50, 10}, false, {}, {}},
        {"infinite", {-inf, 10}, {50, 10}, false, {}, {}},
    };
    for (const CutCase& c : cases) {
        SCOPED_TRACE(c.what);
        const auto cut = CutToBox(c.a, c.b, Box);
        ASSERT_EQ(cut.has_value(), c.inside);
        if (!cut)
            continue;
        // The cut holds fractions, not points: from (-100, 0) to (50, 50) the left edge is met at
        // 100 / 150 = 2/3 of the way, which gives (0, 33.3).
        const QPointF from = c.a + (c.b - c.a) * cut->from, to = c.a + (c.b - c.a) * cut->to;
        EXPECT_NEAR(from.x(), c.from.x(), 1e-9);
        EXPECT_NEAR(from.y(), c.from.y(), 1e-9);
        EXPECT_NEAR(to.x(), c.to.x(), 1e-9);
        EXPECT_NEAR(to.y(), c.to.y(), 1e-9);
    }
}

TEST(PageClip, APolylineLeavingAndReenteringTheBoxSplitsIntoItsStretchesInside)
{
    // in, out over the right edge, back in, out for good
    const QPolygonF line({{10, 10}, {50, 10}, {150, 10}, {150, 40}, {50, 40}, {50, 1e13}});
    const auto stretches = PolylineInBox(line, Box);
    ASSERT_EQ(stretches.size(), 2u);
    EXPECT_EQ(stretches[0], QPolygonF({{10, 10}, {50, 10}, {100, 10}}));
    ASSERT_EQ(stretches[1].size(), 3);
    EXPECT_EQ(stretches[1][0], QPointF(100, 40));
    EXPECT_EQ(stretches[1][1], QPointF(50, 40));
    // The last segment is 1e13 long and is cut after about 10 units, so the fraction is near 1e-12
    // and the end is compared with a tolerance.
    EXPECT_NEAR(stretches[1][2].x(), 50, 1e-9);
    EXPECT_NEAR(stretches[1][2].y(), 50, 1e-9);

    EXPECT_TRUE(PolylineInBox(QPolygonF({{-5, -5}, {-5, 200}}), Box).empty());
    EXPECT_EQ(PolylineInBox(QPolygonF({{5, 5}}), Box).size(), 1u);
}

TEST(PageClip, ThePageIsSurroundedByItsOwnSizeOnEverySide)
{
    EXPECT_EQ(files::AroundPage(QRectF(0, 0, 100, 50)), QRectF(-100, -50, 300, 150));
    // The area runs from -100 to 200 across and from -50 to 100 down, so x = -100 is still in and
    // -101 is out.
    EXPECT_TRUE(files::InBox({-100, 99}, files::AroundPage(Box)));
    EXPECT_FALSE(files::InBox({-101, 0}, files::AroundPage(Box)));
    EXPECT_FALSE(files::InBox({std::nan(""), 0}, files::AroundPage(Box)));
}

} // namespace
