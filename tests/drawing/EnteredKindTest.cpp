// The kind a segment was entered as decides how every reader takes it, not its diameters: the
// symmetric diameters can move an arc's extreme to either side of an end.
#include "core/DesignChecks.h"
#include "core/DesignRun.h"
#include "core/ProfileCoordinates.h"
#include "drawing/DrawingRunView.h"
#include "support/DesignTexts.h"
#include "support/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <cmath>

using design_texts::Segment;
using testing_support::RecordingCanvas;

namespace {

constexpr double Pi = 3.14159265358979323846;

// Runs a whole calculation without a window: the drawing goes to two recording canvases, and the
// results stay in `state` for the test to read. The view is built from the other three members, so
// it must stay declared after them, since members are initialised in the order of their
// declaration.
struct HeadlessRun
{
    core::CalculationState state;
    RecordingCanvas sketch, cutter;
    drawing::DrawingRunView view{state, sketch, cutter};

    // Gives std::nullopt when the design is accepted and run to its end, which the tests assert
    // before they read anything from `state`.
    std::optional<core::DesignRefusal> operator()(const core::Design& design)
    {
        return core::RunDesign(design, state, view);
    }
};

// The shortest design that reaches the arc code: one segment in an open dimensioning system. The
// angle alfa is not a parameter, so each caller sets it on the result. A prismatic cutter is given
// no Rmax.
core::Design OneArc(core::CutterKind kind, std::optional<std::string> Rmax, const char* Dmax,
                    core::DesignSegment arc)
{
    core::Design d;
    d.cutter = {kind, kind == core::CutterKind::Circular ? "10" : "0", "", Rmax, "10", Dmax};
    d.segments = {std::move(arc)};
    d.axial = {core::DimensioningSystem::Open};
    return d;
}

// An arc and what the checks must find for it. A test that reads only the name and the design may
// leave the other fields at 0 and false, as the falling twin further down does.
struct ConvexCase
{
    const char* name;
    core::Design design;
    double kappaDegrees; // on the convex circle
    double clearance;    // degrees
    bool small;
};

// A symmetric diameter is the nominal one plus the mean of its two deviations: 44 + (0 - 0.4) / 2
// = 43.8 against 44 + (0 - 0.05) / 2 = 43.975. The extreme is entered equal to D2 but with the
// wider tolerance, so it alone sinks below the end. Narrowing eim to ei2 would take the point out
// of both cases.
std::vector<ConvexCase> ConvexArcs()
{
    // Dm 44 (0/-0.4) becomes 43.8, below D2 44 (0/-0.05) become 43.975
    core::Design circular = OneArc(core::CutterKind::Circular, "40", "50",
                                   Segment(core::SegmentKind::ConvexArc, {{"L", "10"},
                                                                          {"D1", "40"},
                                                                          {"es1", "0"},
                                                                          {"ei1", "-0.05"},
                                                                          {"D2", "44"},
                                                                          {"es2", "0"},
                                                                          {"ei2", "-0.05"},
                                                                          {"R", "10"},
                                                                          {"Dm", "44"},
                                                                          {"esm", "0"},
                                                                          {"eim", "-0.4"}}));
    circular.cutter.alfa = "2.5";
    // Dm 40 (0/-0.2) becomes 39.9, below D2 40 (0/-0.1) become 39.95
    core::Design prismatic = OneArc(core::CutterKind::Prismatic, std::nullopt, "50",
                                    Segment(core::SegmentKind::ConvexArc, {{"L", "10"},
                                                                           {"D1", "20"},
                                                                           {"es1", "0"},
                                                                           {"ei1", "-0.1"},
                                                                           {"D2", "40"},
                                                                           {"es2", "0"},
                                                                           {"ei2", "-0.1"},
                                                                           {"R", "10.5"},
                                                                           {"Dm", "40"},
                                                                           {"esm", "0"},
                                                                           {"eim", "-0.2"}}));
    prismatic.cutter.alfa = "10";
    // The angles follow from the circle through the symmetric extreme. Circular: its centre is at
    // radius 21.9 - 10 = 11.9, the left end 19.9875 - 11.9 = 8.0875 above it, and acos(0.80875) =
    // 36.0°. Prismatic: the centre is at 19.95 - 10.5 = 9.45, the left end 0.525 above it, and
    // acos(0.05) = 87.1°. The clearances agree with tan(clearance) = tan(alfa) · cos(kappa): 2.5°
    // falls to 2.02° and 10° to 0.51°.
    return {{"circular", circular, 36.0, 2.02, false}, {"prismatic", prismatic, 87.1, 0.51, true}};
}

TEST(EnteredKind, AConvexArcWhoseExtremeFellBelowAnEndIsCheckedAsConvex)
{
    for (const ConvexCase& c : ConvexArcs()) {
        SCOPED_TRACE(c.name);
        HeadlessRun run;
        ASSERT_EQ(run(c.design), std::nullopt);
        const core::CalculationState& s = run.state;
        // Guards the test itself: if the extreme stayed at or above the end, the diameters alone
        // would tell the right kind and the checks below would prove nothing. Segments are counted
        // from 1, so index 1 is the only one.
        ASSERT_LT(s.Dm[1].value, s.D2[1].value) << "the case must move the extreme below an end";
        EXPECT_EQ(s.Kind[1], core::SegmentKind::ConvexArc);

        const core::DesignCheckResults checks = core::CheckDesign(s);
        ASSERT_EQ(checks.clearances.size(), 1u);
        const core::SideClearance& clearance = checks.clearances[0];
        EXPECT_EQ(clearance.kind, core::SegmentKind::ConvexArc);
        // The inclination comes in radians and is turned to degrees here, while the clearance is
        // already in degrees.
        EXPECT_NEAR(clearance.inclination * 180 / Pi, c.kappaDegrees, 0.05);
        EXPECT_NEAR(clearance.clearance, c.clearance, 0.005);
        EXPECT_EQ(clearance.IsSmall(), c.small);
    }
}

// A convex arc bulges out: no point of its profile lies inside the chord between its ends, as
// a concave one would. The falling twin of the prismatic arc keeps its extreme at the left end,
// and the symmetric diameters move it below that end.
TEST(EnteredKind, TheProfileCoordinatesOfAConvexArcFollowAConvexCurve)
{
    // The falling twin is the prismatic arc with D1 and D2 exchanged. Both ends have the
    // deviations 0 and -0.1, so those need no exchange. The left end becomes 39.95 and the extreme
    // 39.9, below it.
    std::vector<ConvexCase> cases = ConvexArcs();
    core::Design falling = cases[1].design;
    falling.segments[0].D1 = "40";
    falling.segments[0].D2 = "20";
    cases.push_back({"falling", falling, 0, 0, false});
    for (const ConvexCase& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessRun run;
        ASSERT_EQ(run(c.design), std::nullopt);
        const std::vector<core::ProfilePoint> points = core::ProfileCoordinates(run.state);
        // The ends and the extreme are skipped below, so without enough points between them the
        // loop could pass with nothing compared.
        ASSERT_GT(points.size(), 10u);
        const core::ProfilePoint& left = points.front();
        const core::ProfilePoint& right = points.back();
        for (const core::ProfilePoint& p : points) {
            if (p.node)
                continue; // the ends and the extreme, where the symmetric diameters put them
            // The chord's radius at p.x, by linear interpolation between the first and the last
            // point.
            const double chord = left.partRadius + (right.partRadius - left.partRadius) *
                                                       (p.x - left.x) / (right.x - left.x);
            // The small allowance is for rounding alone; a concave curve would sag far more than
            // 1e-9 below its chord.
            EXPECT_GE(p.partRadius, chord - 1e-9) << "x " << p.x;
        }
    }
}

// Prismatic γ 10, α 10: a concave arc on 40 to 40 through Dm 20 of R 5. The symmetric diameters
// (39.95 and 19.9) move it just off its circle.
core::Design ConcaveArcOffItsCircle()
{
    // As entered, the ends lie (40 - 20) / 2 = 10 from the extreme, exactly 2R. The symmetric
    // diameters make that (39.95 - 19.9) / 2 = 10.025, more than the circle's diameter, so no
    // point of the circle reaches the ends' height.
    core::Design d = OneArc(core::CutterKind::Prismatic, std::nullopt, "40",
                            Segment(core::SegmentKind::ConcaveArc, {{"L", "10"},
                                                                    {"D1", "40"},
                                                                    {"es1", "0"},
                                                                    {"ei1", "-0.1"},
                                                                    {"D2", "40"},
                                                                    {"es2", "0"},
                                                                    {"ei2", "-0.1"},
                                                                    {"R", "5"},
                                                                    {"Dm", "20"},
                                                                    {"esm", "0"},
                                                                    {"eim", "-0.2"}}));
    d.cutter.gamma = "10";
    d.cutter.alfa = "10";
    return d;
}

TEST(EnteredKind, WhereTheCircleCannotBeMetTheCutterPictureTakesTheLeftEndsColumn)
{
    HeadlessRun run;
    ASSERT_EQ(run(ConcaveArcOffItsCircle()), std::nullopt) << "the run completes";
    const core::CalculationState& s = run.state;
    EXPECT_EQ(s.CutterBitmap, core::Picture::CutterProfile);

    // the coordinates put the extreme at the left end
    const std::vector<core::ProfilePoint> points = core::ProfileCoordinates(s);
    // The left end is a node as well, so the search starts one point later and finds the extreme
    // as the next node.
    const auto extreme = std::find_if(points.begin() + 1, points.end(),
                                      [](const core::ProfilePoint& p) { return p.node; });
    ASSERT_NE(extreme, points.end());
    EXPECT_EQ(extreme->x, 0);
    EXPECT_EQ(extreme->partRadius, s.Dm[1].value / 2);

    // the cutter picture's mark of the extreme, step T2, stands in the left end's column: its
    // label 25 pixels left of it
    const std::vector<testing_support::CanvasCall> texts = run.cutter.CallsOf({"TextOut"});
    const auto t2 =
        std::find_if(texts.begin(), texts.end(),
                     [](const testing_support::CanvasCall& c) { return c.text == "T2"; });
    ASSERT_NE(t2, texts.end());
    EXPECT_EQ(t2->args.at(0), 63 - 25);
}

// Set when the segment is finished, gone when it is taken back or the calculation starts anew.
TEST(EnteredKind, IsKeptFromTheSegmentsFinishUntilItIsTakenBack)
{
    // Goes through the input step by step instead of running a finished design, because the kind
    // has to be looked at between two values.
    core::CalculationState s;
    RecordingCanvas sketch, cutter;
    drawing::DrawingRunView view(s, sketch, cutter);
    core::StartCalculation(s);
    ASSERT_EQ(core::AcceptCutterParameters(s, ConcaveArcOffItsCircle().cutter), std::nullopt);
    core::ProfileInputView& input = view.Input();
    core::OpenProfileInput(s, input);
    core::StartSegment(s, input, core::SegmentKind::ConvexArc);
    // The arc takes eleven values. These eight leave it unfinished, and the three for the extreme
    // diameter and its deviations complete it.
    for (const char* text : {"4", "30", "0", "-0.1", "30", "0", "-0.1", "5"})
        core::AcceptInputValue(s, input, text);
    EXPECT_EQ(s.Kind[1], core::SegmentKind::None) << "not yet finished";
    for (const char* text : {"32", "0", "-0.1"})
        core::AcceptInputValue(s, input, text);
    EXPECT_EQ(s.Kind[1], core::SegmentKind::ConvexArc);

    core::StartSegment(s, input, core::SegmentKind::Conical);
    // Five values finish the cone, which becomes segment 2 beside the arc.
    for (const char* text : {"3", "30", "20", "0", "-0.1"})
        core::AcceptInputValue(s, input, text);
    EXPECT_EQ(s.Kind[2], core::SegmentKind::Conical);
    // Only the last segment is taken back: its kind is cleared and the arc before it keeps its
    // own.
    core::TakeBackSegment(s, input);
    EXPECT_EQ(s.Kind[2], core::SegmentKind::None);
    EXPECT_EQ(s.Kind[1], core::SegmentKind::ConvexArc);

    core::StartCalculation(s);
    EXPECT_EQ(s.Kind[1], core::SegmentKind::None);
}

} // namespace
