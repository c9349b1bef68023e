#include "core/ProfileImport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

using core::DrawnEdge;
using core::FindProfile;
using core::FoundSegment;
using core::PartDrawing;
using core::SegmentKind;

namespace {

DrawnEdge Line(double x1, double y1, double x2, double y2, bool centre = false)
{
    return {x1, y1, x2, y2, 0, "LINE", centre};
}
// An arc from (x1, y1) to (x2, y2) turning by `degrees`, counter-clockwise when positive.
DrawnEdge Arc(double x1, double y1, double x2, double y2, double degrees)
{
    return {x1, y1, x2, y2, std::tan(degrees * std::numbers::pi / 180 / 4), "ARC", false};
}

// A profile drawn as a closed half section: the axis, the end faces and the outline.
PartDrawing HalfSection(std::vector<DrawnEdge> outline, double axis = 0)
{
    PartDrawing d;
    const double left = outline.front().x1, right = outline.back().x2;
    d.edges.push_back(Line(left - 5, axis, right + 5, axis, true));
    d.edges.push_back(Line(left, axis, outline.front().x1, outline.front().y1));
    for (DrawnEdge& e : outline)
        d.edges.push_back(e);
    d.edges.push_back(Line(right, outline.back().y2, right, axis));
    return d;
}

struct Expected
{
    SegmentKind kind;
    double L, D1, D2, Dm, R;
};

void ExpectSegments(const core::FoundProfile& found, const std::vector<Expected>& expected)
{
    ASSERT_EQ(found.refusal, "");
    ASSERT_EQ(found.segments.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("segment " + std::to_string(i + 1));
        const FoundSegment& f = found.segments[i];
        const Expected& e = expected[i];
        EXPECT_EQ(f.kind, e.kind);
        EXPECT_NEAR(f.L, e.L, 1e-9);
        EXPECT_NEAR(f.D1, e.D1, 1e-9);
        EXPECT_NEAR(f.D2, e.D2, 1e-9);
        EXPECT_NEAR(f.Dm, e.Dm, 1e-9);
        EXPECT_NEAR(f.R, e.R, 1e-9);
    }
}

TEST(ProfileFinding, EveryKindOfPieceBecomesItsSegment)
{
    // chamfer, cylinder, step up, convex arc over its top, cylinder, concave arc through its
    // bottom, a quarter arc down to a smaller cylinder, two cylinders in line
    const PartDrawing d = HalfSection({
        Line(0, 9, 1, 10),
        Line(1, 10, 11, 10),
        Line(11, 10, 11, 12),
        Arc(11, 12, 19, 12,
            -2 * std::atan2(4, 3) * 180 / std::numbers::pi), // circle R 5 at (15, 9)
        Line(19, 12, 25, 12),
        Arc(25, 12, 33, 12,
            2 * std::atan2(4, 3) * 180 / std::numbers::pi), // circle R 5 at (29, 15)
        Arc(33, 12, 38, 7, -90),                            // centre (33, 7)
        Line(38, 7, 40, 7),
        Line(40, 7, 45, 7),
    });
    const core::FoundProfile found = FindProfile(d);
    EXPECT_EQ(found.axisY, 0);
    ExpectSegments(found, {
                              {SegmentKind::Conical, 1, 18, 20, 18, 0},
                              {SegmentKind::Cylindrical, 10, 20, 20, 20, 0},
                              {SegmentKind::ConvexArc, 8, 24, 24, 28, 5},
                              {SegmentKind::Cylindrical, 6, 24, 24, 24, 0},
                              {SegmentKind::ConcaveArc, 8, 24, 24, 20, 5},
                              {SegmentKind::ConvexArc, 5, 24, 14, 24, 5},
                              {SegmentKind::Cylindrical, 2, 14, 14, 14, 0},
                              {SegmentKind::Cylindrical, 5, 14, 14, 14, 0},
                          });
    EXPECT_NEAR(found.Lmax, 45, 1e-9);
    EXPECT_NEAR(found.Dmax, 28, 1e-9);
}

TEST(ProfileFinding, AnArcInTwoPiecesMeetingAtItsTopIsOneSegment)
{
    PartDrawing d;
    // both halves on the circle of radius 5 about (4, 9)
    const double half = std::atan2(4, 3) * 180 / std::numbers::pi;
    d.edges = {Line(-1, 0, 20, 0, true), Arc(0, 12, 4, 14, -half), Arc(4, 14, 8, 12, -half)};
    ExpectSegments(FindProfile(d), {{SegmentKind::ConvexArc, 8, 24, 24, 28, 5}});
}

TEST(ProfileFinding, TheAxisIsTheCentreLineElseTheLowestPoint)
{
    struct Case
    {
        const char* name;
        PartDrawing drawing;
        double axis;
    };
    PartDrawing centreAbove; // a centre line not at the bottom of the drawing
    centreAbove.edges = {Line(0, 5, 10, 5), Line(-2, 0, 12, 0), Line(-3, -10, 13, -10),
                         Line(-2, 0, 12, 0, true), Line(0, 1, 5, 1, true)};
    PartDrawing none;
    none.edges = {Line(0, 5, 10, 5), Line(10, 5, 10, 2), Line(10, 2, 20, 2)};
    const Case cases[] = {{"the longest centre line", centreAbove, 0},
                          {"no centre line: the lowest point", none, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::DefaultAxis(c.drawing), c.axis);
        EXPECT_EQ(FindProfile(c.drawing).axisY, c.axis);
    }
    // another axis chosen: the diameters are measured from it
    const core::FoundProfile picked = FindProfile(centreAbove, -10);
    ASSERT_EQ(picked.refusal, "");
    EXPECT_NEAR(picked.segments.front().D1, 20, 1e-9);
    const std::vector<double> choices = core::AxisChoices(centreAbove);
    ASSERT_GE(choices.size(), 3u);
    EXPECT_EQ(choices.front(), 0);
}

TEST(ProfileFinding, InchesBecomeMillimetres)
{
    PartDrawing d = HalfSection({Line(0, 0.5, 2, 0.5), Line(2, 0.5, 3, 0.25)});
    d.millimetresPerUnit = 25.4;
    ExpectSegments(FindProfile(d), {{SegmentKind::Cylindrical, 50.8, 25.4, 25.4, 25.4, 0},
                                    {SegmentKind::Conical, 25.4, 25.4, 12.7, 25.4, 0}});
}

TEST(ProfileFinding, TheLowerHalfAndGapsWithinAThousandthAreNoMatter)
{
    PartDrawing d = HalfSection({Line(0, 10, 10, 10), Line(10.0005, 10, 20, 10)});
    // the mirror below the axis
    d.edges.push_back(Line(0, -10, 20, -10));
    d.edges.push_back(Line(0, -10, 0, 0));
    ExpectSegments(FindProfile(d), {{SegmentKind::Cylindrical, 10, 20, 20, 20, 0},
                                    {SegmentKind::Cylindrical, 9.9995, 20, 20, 20, 0}});
}

TEST(ProfileFinding, ALineStandingOnTheContourIsNoPartOfIt)
{
    // a dimension's extension line up from the step: the walk turns into it first, finds it
    // leads nowhere and goes on along the part
    PartDrawing d = HalfSection({Line(0, 10, 10, 10), Line(10, 10, 10, 12), Line(10, 12, 20, 12)});
    d.edges.push_back(Line(10, 12, 10, 30));
    ExpectSegments(FindProfile(d), {{SegmentKind::Cylindrical, 10, 20, 20, 20, 0},
                                    {SegmentKind::Cylindrical, 10, 24, 24, 24, 0}});
}

// Every kind of profile the cutter cannot make is refused, naming the entity and where it is.
TEST(ProfileFinding, WhatCannotBeCutIsRefusedSayingWhere)
{
    struct Case
    {
        const char* name;
        PartDrawing drawing;
        std::vector<std::string> words; // all in the refusal
    };
    std::vector<Case> cases;
    // a groove whose side leans back under the outline
    cases.push_back({"an undercut",
                     HalfSection({Line(0, 10, 10, 10), Line(10, 10, 8, 5), Line(8, 5, 20, 5)}),
                     {"поднутрение", "LINE", "(10; 10)", "(8; 5)"}});
    // a bulge that rounds back over itself: more than half its circle
    cases.push_back(
        {"an arc over more than half a circle",
         HalfSection({Line(0, 10, 10, 10), Arc(10, 10, 14, 10, -240), Line(14, 10, 20, 10)}),
         {"половины окружности", "ARC", "(10; 10)", "(14; 10)"}});
    {
        PartDrawing d = HalfSection({Line(0, 10, 20, 10)});
        d.curves.push_back({"SPLINE", {{5, 10}, {7, 12}}});
        cases.push_back({"a spline on the part", d, {"сплайн", "SPLINE", "(5; 10)"}});
        PartDrawing e = HalfSection({Line(0, 10, 20, 10)});
        e.curves.push_back({"ELLIPSE", {{12, 4}}});
        cases.push_back({"an ellipse on the part", e, {"эллипс", "ELLIPSE", "(12; 4)"}});
    }
    cases.push_back({"a gap wider than a thousandth",
                     HalfSection({Line(0, 10, 10, 10), Line(10.002, 10, 20, 10)}),
                     {"обрывается", "(10; 10)", "LINE", "(10.002; 10)", "0.002 мм"}});
    {
        std::vector<DrawnEdge> teeth;
        for (int i = 0; i < 21; ++i)
            teeth.push_back(Line(i, 10 + i % 2, i + 1, 10 + (i + 1) % 2));
        cases.push_back({"more than twenty segments",
                         HalfSection(teeth),
                         {"21 участков", "не больше 20", "LINE", "(20; 10)", "(21; 11)"}});
    }
    // an arc falling from the start: its top lies left of it, where no segment can begin
    // on the circle of radius 5 about (-3, 8)
    cases.push_back(
        {"an arc whose top lies left of it",
         HalfSection(
             {Arc(0, 12, 1, 11, -(std::atan2(4, 3) - std::atan2(3, 4)) * 180 / std::numbers::pi)}),
         {"левее", "ARC", "(0; 12)", "(1; 11)"}});
    cases.push_back({"nothing above the axis", HalfSection({Line(0, 0, 10, 0)}), {"нет контура"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const core::FoundProfile found = FindProfile(c.drawing);
        EXPECT_TRUE(found.segments.empty());
        EXPECT_TRUE(found.refusal.starts_with("Внимание ошибка: ")) << found.refusal;
        for (const std::string& word : c.words)
            EXPECT_NE(found.refusal.find(word), std::string::npos) << found.refusal << "\n" << word;
    }
}

} // namespace
