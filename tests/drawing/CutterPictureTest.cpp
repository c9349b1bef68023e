#include "drawing/CutterPicture.h"
#include "core/ArithmeticFault.h"
#include "core/CalculationState.h"
#include "core/CutterProfile.h"
#include "core/ProfileBuilder.h"
#include "core/ProfileNodes.h"
#include "support/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

using namespace testing_support;

namespace {

using Calls = std::vector<CanvasCall>;

struct Seg
{
    double L, d1, d2, dm, r;
};

// A part already in symmetric form (every diameter +-0.1), at the given scale.
core::CalculationState PartOf(std::initializer_list<Seg> segments, double scale, double refD)
{
    core::CalculationState s;
    s.SketchScale = scale;
    s.RefD = refD;
    int i = 0;
    for (const Seg& g : segments) {
        ++i;
        s.SegmentLength[i] = g.L;
        s.D1[i] = {g.d1, 0.1, -0.1};
        s.D2[i] = {g.d2, 0.1, -0.1};
        s.Dm[i] = {g.dm, 0.1, -0.1};
        s.R[i] = g.r;
        s.Kind[i] = profile::KindOfValues(g.d1, g.d2, g.dm, g.r);
        s.Lmax += g.L;
    }
    s.SegmentCount = i;
    return s;
}

// Scale 4 px/mm: a cylinder of 30, a concave arc 40-30-40 (R 12.5: its circle passes the ends
// 40 px from its centre column), a cone 40 to 36, a cylinder continuing at 36, a cylinder of 44;
// each 20 mm long. The reference diameter 36 puts the base line on row 184.
core::CalculationState SteppedPart()
{
    return PartOf({{20, 30, 30, 30, 0},
                   {20, 40, 40, 30, 12.5},
                   {20, 40, 36, 40, 0},
                   {20, 36, 36, 36, 0},
                   {20, 44, 44, 44, 0}},
                  4, 36);
}

Calls GeometryOf(const RecordingCanvas& canvas)
{
    return canvas.CallsOf({"MoveTo", "LineTo", "Arc"});
}

// Whether the calls hold this run of calls, in this order and one after the other.
bool Contains(const Calls& calls, const Calls& run)
{
    return std::search(calls.begin(), calls.end(), run.begin(), run.end()) != calls.end();
}

TEST(CutterPicture, OneCylinderPart)
{
    // 100 mm of 40 at 4 px/mm: 400 px long, on the base line, the mark at three quarters
    auto s = PartOf({{100, 40, 40, 40, 0}}, 4, 40);
    RecordingCanvas canvas;
    const drawing::ProfileCursor end = drawing::DrawCutterPicture(s, canvas);

    const Calls expected = {
        Call("BrushColor", {0xFFFFFF}),
        Call("BrushStyle", {0}),
        Call("PenColor", {0xFFFFFF}),
        Call("Rectangle", {0, 0, 525, 345}),
        Call("PenColor", {0}),
        Call("BrushStyle", {1}),
        Call("PenWidth", {2}),
        // profile
        Call("MoveTo", {63, 172}),
        Call("LineTo", {463, 172}),
        Call("MoveTo", {463, 172}),
        Call("LineTo", {463, 172}),
        // end lines
        Call("MoveTo", {63, 172}),
        Call("LineTo", {63, 480}),
        Call("MoveTo", {463, 172}),
        Call("LineTo", {463, 480}),
        // base line and axial chain
        Call("PenWidth", {1}),
        Call("PenColor", {0xFF0000}),
        Call("MoveTo", {33, 172}),
        Call("LineTo", {493, 172}),
        Call("PenColor", {0}),
        Call("MoveTo", {63, 172}),
        Call("LineTo", {63, 335}),
        Call("MoveTo", {58, 330}),
        Call("LineTo", {68, 320}),
        Call("Font", {22, 0, 0, 0, 0}, "Arial Cyr"),
        Call("MoveTo", {463, 172}),
        Call("LineTo", {463, 335}),
        Call("MoveTo", {458, 330}),
        Call("LineTo", {468, 320}),
        Call("MoveTo", {463, 325}),
        Call("LineTo", {63, 325}),
        Call("TextOut", {253, 300, 0}, "Lин1"),
        // the one step, at the reference diameter: both arrowheads on row 172
        Call("MoveTo", {363, 172}),
        Call("LineTo", {360, 192}),
        Call("LineTo", {366, 192}),
        Call("LineTo", {363, 172}),
        Call("LineTo", {363, 222}),
        Call("MoveTo", {363, 172}),
        Call("LineTo", {363, 172}),
        Call("LineTo", {360, 152}),
        Call("LineTo", {366, 152}),
        Call("LineTo", {363, 172}),
        Call("LineTo", {363, 0}),
        Call("Font", {22, 0, 0, 0, 900}, "Arial Cyr"),
        Call("TextOut", {338, 70, 900}, "T1"),
        Call("Font", {22, 0, 0, 0, 0}, "Arial Cyr"),
        Call("PenWidth", {2}),
    };
    EXPECT_EQ(canvas.Calls(), expected);
    // the picture reports where its profile ended; the state's cursors are not its to move
    EXPECT_EQ(end, (drawing::ProfileCursor{400, 0}));
    EXPECT_EQ(s.CutterX, 0);
    EXPECT_EQ(s.CutterY, 0);
}

TEST(CutterPicture, SteppedPartWithAnArc)
{
    auto s = SteppedPart();
    RecordingCanvas canvas;
    const drawing::ProfileCursor end = drawing::DrawCutterPicture(s, canvas);
    const Calls geometry = GeometryOf(canvas);

    const Calls profile = {
        // cylinder 30, then the step down to 40
        Call("MoveTo", {63, 172}),
        Call("LineTo", {143, 172}),
        Call("MoveTo", {143, 172}),
        Call("LineTo", {143, 192}),
        // concave arc: circle top on row 172 (the level of 30), centre (183, 222), radius 50
        Call("MoveTo", {143, 192}),
        Call("Arc", {133, 172, 233, 272, 223, 192, 143, 192}),
        Call("MoveTo", {223, 192}),
        Call("LineTo", {223, 192}),
        // cone 40 to 36 rises 8 px
        Call("MoveTo", {223, 192}),
        Call("LineTo", {303, 184}),
        Call("MoveTo", {303, 184}),
        Call("LineTo", {303, 184}),
        // cylinder 36, then the step down to 44
        Call("MoveTo", {303, 184}),
        Call("LineTo", {383, 184}),
        Call("MoveTo", {383, 184}),
        Call("LineTo", {383, 200}),
        Call("MoveTo", {383, 200}),
        Call("LineTo", {463, 200}),
        Call("MoveTo", {463, 200}),
        Call("LineTo", {463, 200}),
        // end lines
        Call("MoveTo", {63, 172}),
        Call("LineTo", {63, 480}),
        Call("MoveTo", {463, 200}),
        Call("LineTo", {463, 480}),
        // base line at 36
        Call("MoveTo", {33, 184}),
        Call("LineTo", {493, 184}),
    };
    EXPECT_EQ(Calls(geometry.begin(), geometry.begin() + static_cast<long>(profile.size())),
              profile);

    // the extension line of every segment starts at its end level
    const int extensionStart[][2] = {{143, 172}, {223, 192}, {303, 184}, {383, 184}, {463, 200}};
    for (const auto& p : extensionStart) {
        SCOPED_TRACE(p[0]);
        EXPECT_TRUE(
            Contains(geometry, {Call("MoveTo", {p[0], p[1]}), Call("LineTo", {p[0], 335}),
                                Call("MoveTo", {p[0] - 5, 330}), Call("LineTo", {p[0] + 5, 320})}));
    }

    // the leader lines of a start and an end step run a third of the segment
    EXPECT_TRUE(Contains(geometry, {Call("MoveTo", {143, 192}), Call("LineTo", {170, 192}),
                                    Call("MoveTo", {167, 184})}));
    EXPECT_TRUE(Contains(geometry, {Call("MoveTo", {223, 192}), Call("LineTo", {196, 192}),
                                    Call("MoveTo", {199, 184})}));
    EXPECT_TRUE(Contains(geometry, {Call("MoveTo", {303, 184}), Call("LineTo", {276, 184}),
                                    Call("MoveTo", {279, 184})}));

    const Calls texts = {
        Call("TextOut", {93, 300, 0}, "Lин1"),
        Call("TextOut", {173, 300, 0}, "Lин2"),
        Call("TextOut", {253, 300, 0}, "Lин3"),
        Call("TextOut", {333, 300, 0}, "Lин4"),
        Call("TextOut", {413, 300, 0}, "Lин5"),
        // cylinder start at 3/4; arc start +27-3; arc extreme at the centre column 183;
        // arc end -27+3; cone end; the last cylinder's start
        Call("TextOut", {98, 70, 900}, "T1"),
        Call("TextOut", {142, 70, 900}, "T2"),
        Call("TextOut", {158, 70, 900}, "T3"),
        Call("TextOut", {174, 70, 900}, "T4"),
        Call("TextOut", {254, 70, 900}, "T5"),
        Call("TextOut", {418, 70, 900}, "T6"),
    };
    EXPECT_EQ(canvas.CallsOf({"TextOut"}), texts);
    EXPECT_EQ(end, (drawing::ProfileCursor{400, 28}));
    EXPECT_EQ(canvas.PenWidth(), 2);
}

// At 1 px/mm with half-pixel terms the chain shows where its figures come from: the base line
// ends at rnd(Lmax) = 124, not at the drawn 40 + 40 + 43; the text of a 43 px dimension sits
// 43 div 2 = 21 px from its end, not rnd(21.5) = 22; the chain's levels add up the start
// diameters (172, 172 + rnd(0.5), 172 + rnd(1.5)) rather than follow the profile's cursor,
// which ends on row 173.
TEST(CutterPicture, BaseLineAndChainAtHalfPixels)
{
    auto s = PartOf({{40.5, 30, 30, 30, 0}, {40.5, 31, 33, 31, 0}, {43, 34, 34, 34, 0}}, 1, 30);
    ASSERT_EQ(s.Lmax, 124);
    RecordingCanvas canvas;
    EXPECT_EQ(drawing::DrawCutterPicture(s, canvas), (drawing::ProfileCursor{123, 1}));

    const Calls chain = {
        Call("PenWidth", {1}),
        Call("PenColor", {0xFF0000}),
        Call("MoveTo", {33, 172}),
        Call("LineTo", {217, 172}),
        Call("PenColor", {0}),
        Call("MoveTo", {63, 172}),
        Call("LineTo", {63, 335}),
        Call("MoveTo", {58, 330}),
        Call("LineTo", {68, 320}),
        Call("Font", {22, 0, 0, 0, 0}, "Arial Cyr"),
        Call("MoveTo", {103, 172}),
        Call("LineTo", {103, 335}),
        Call("MoveTo", {98, 330}),
        Call("LineTo", {108, 320}),
        Call("MoveTo", {103, 325}),
        Call("LineTo", {63, 325}),
        Call("TextOut", {73, 300, 0}, "Lин1"),
        // the cone 31 to 33 ends one row below its start
        Call("MoveTo", {143, 173}),
        Call("LineTo", {143, 335}),
        Call("MoveTo", {138, 330}),
        Call("LineTo", {148, 320}),
        Call("MoveTo", {143, 325}),
        Call("LineTo", {103, 325}),
        Call("TextOut", {113, 300, 0}, "Lин2"),
        Call("MoveTo", {186, 174}),
        Call("LineTo", {186, 335}),
        Call("MoveTo", {181, 330}),
        Call("LineTo", {191, 320}),
        Call("MoveTo", {186, 325}),
        Call("LineTo", {143, 325}),
        Call("TextOut", {155, 300, 0}, "Lин3"),
    };
    EXPECT_TRUE(Contains(canvas.Calls(), chain));
}

// The picture numbers its marks as BuildSteps numbers the rows of the step table: label k sits
// on the mark whose far arrowhead is at the level of row k's diameter.
TEST(CutterPicture, StepLabelsAreTheRowsOfTheStepTable)
{
    auto s = SteppedPart();
    // 36 the strictest: the reference chosen by the calculation is the base line above
    s.D2[3] = s.D1[4] = s.D2[4] = {36, 0.02, -0.02};
    s.CutterKind = core::CutterKind::Prismatic;
    s.alfa = 10;
    s.gamma = 15;
    core::BuildProfileNodes(s);
    core::SelectReferenceNodes(s);
    core::BuildSteps(s);
    ASSERT_EQ(s.RefD, 36);
    ASSERT_EQ(s.StepCount, 6);

    RecordingCanvas canvas;
    drawing::DrawCutterPicture(s, canvas);

    const Calls& calls = canvas.Calls();
    std::size_t markStart = 0;
    while (markStart < calls.size() && calls[markStart].text != "Lин5")
        ++markStart;
    int k = 0;
    for (std::size_t i = markStart + 1; i < calls.size(); ++i) {
        if (calls[i].op != "TextOut")
            continue;
        ++k;
        SCOPED_TRACE(k);
        ASSERT_LE(k, s.StepCount);
        EXPECT_EQ(calls[i].text, "T" + std::to_string(k));
        // row k's diameter from its step height: above or below the base line
        const int xm = calls[i].args[0] + 25;
        const int rows = static_cast<int>(s.PartStepDepth[k] * s.SketchScale);
        bool found = false;
        for (std::size_t j = markStart; j < i; ++j)
            found = found || calls[j] == Call("LineTo", {xm, 184 - rows}) ||
                    calls[j] == Call("LineTo", {xm, 184 + rows});
        EXPECT_TRUE(found) << "no arrowhead of row " << k << " at column " << xm;
        markStart = i;
    }
    EXPECT_EQ(k, s.StepCount);
    // the rows the marks were checked against are not all alike
    EXPECT_EQ(s.PartStepDepth[1], 3);
    EXPECT_EQ(s.PartStepDepth[2], 2);
    EXPECT_EQ(s.PartStepDepth[5], 0);
    EXPECT_EQ(s.PartStepDepth[6], 4);
}

struct MarkCase
{
    const char* name;
    double d;
    Calls expected;
};

TEST(DrawDepthMark, ArrowheadsTouchBothLevelsFromOutside)
{
    // base line of 36 on row 184 (first diameter 30 at 172), 4 px/mm
    const MarkCase cases[] = {
        {"larger diameter: below the base line, the line going on 50 px below it",
         44,
         {Call("MoveTo", {443, 184}), Call("LineTo", {440, 164}), Call("LineTo", {446, 164}),
          Call("LineTo", {443, 184}), Call("LineTo", {443, 200}), Call("LineTo", {440, 220}),
          Call("LineTo", {446, 220}), Call("LineTo", {443, 200}), Call("LineTo", {443, 250}),
          Call("MoveTo", {443, 184}), Call("LineTo", {443, 0})}},
        {"smaller diameter: above, the line going on 50 px below the base line",
         30,
         {Call("MoveTo", {443, 184}), Call("LineTo", {440, 204}), Call("LineTo", {446, 204}),
          Call("LineTo", {443, 184}), Call("LineTo", {443, 234}), Call("MoveTo", {443, 184}),
          Call("LineTo", {443, 172}), Call("LineTo", {440, 152}), Call("LineTo", {446, 152}),
          Call("LineTo", {443, 172}), Call("LineTo", {443, 0})}},
    };
    const auto s = SteppedPart();
    for (const MarkCase& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingCanvas canvas;
        drawing::DrawDepthMark(s, canvas, 443, c.d);
        EXPECT_EQ(canvas.Calls(), c.expected);
    }
}

struct ProfileCase
{
    const char* name;
    core::CalculationState part;
    Calls expected; // the profile's calls
    int cutterX, cutterY;
};

TEST(DrawProfileSegment, SegmentsAndTheStepsBetweenThem)
{
    const ProfileCase cases[] = {
        {"two cylinders of different diameters: a vertical step between them",
         PartOf({{20, 30, 30, 30, 0}, {20, 40, 40, 40, 0}}, 4, 30),
         {Call("MoveTo", {63, 172}), Call("LineTo", {143, 172}), Call("MoveTo", {143, 172}),
          Call("LineTo", {143, 192}), Call("MoveTo", {143, 192}), Call("LineTo", {223, 192}),
          Call("MoveTo", {223, 192}), Call("LineTo", {223, 192})},
         160,
         20},
        {"an arc with three equal diameters draws nothing of its own but advances",
         PartOf({{20, 40, 40, 40, 10}, {20, 40, 40, 40, 0}}, 4, 40),
         {Call("MoveTo", {63, 172}), Call("MoveTo", {143, 172}), Call("LineTo", {143, 172}),
          Call("MoveTo", {143, 172}), Call("LineTo", {223, 172}), Call("MoveTo", {223, 172}),
          Call("LineTo", {223, 172})},
         160,
         0},
        // Convex, falling from 33 to 20 with R = L = 6.5 at 6.25 px/mm: the centre row is
        // rnd(40.625) = 41 px from the left end, a pixel more than the radius of 40.625 px,
        // whereas exactly it lies in the left end's column: the circle's bottom is the left end.
        {"a convex quarter arc whose centre row rounds beyond the radius",
         PartOf({{6.5, 33, 20, 33, 6.5}}, 6.25, 20),
         {Call("MoveTo", {63, 172}), Call("Arc", {22, 91, 104, 172, 63, 172, 104, 131}),
          Call("MoveTo", {104, 131}), Call("LineTo", {104, 131})},
         41,
         -41},
        // 40 - 35 - 30: the extreme is below one end and above the other; drawn once, as
        // concave (below the left end), and the cursor ends at the level of 30
        {"an extreme between the end diameters",
         PartOf({{20, 40, 30, 35, 10}}, 4, 30),
         {Call("MoveTo", {63, 172}), Call("Arc", {49, 162, 129, 242, 143, 152, 63, 172}),
          Call("MoveTo", {143, 152}), Call("LineTo", {143, 152})},
         80,
         -20},
    };
    for (const ProfileCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = c.part;
        RecordingCanvas canvas;
        drawing::ProfileCursor cursor;
        for (int i = 1; i <= s.SegmentCount; ++i)
            cursor = drawing::DrawProfileSegment(s, canvas, i, cursor);
        EXPECT_EQ(canvas.Calls(), c.expected);
        EXPECT_EQ(cursor, (drawing::ProfileCursor{c.cutterX, c.cutterY}));
    }
}

TEST(CutterPicture, TheQuarterArcPartIsDrawnWhole)
{
    // the same quarter arc, then a cylinder of 20: the picture is complete, with the marks
    // of the arc's start and end
    auto s = PartOf({{6.5, 33, 20, 33, 6.5}, {20, 20, 20, 20, 0}}, 6.25, 20);
    RecordingCanvas canvas;
    ASSERT_NO_THROW(drawing::DrawCutterPicture(s, canvas));
    Calls labels;
    for (const CanvasCall& c : canvas.CallsOf({"TextOut"}))
        if (c.text[0] == 'T')
            labels.push_back(c);
    // start: 63 + rnd(40.625 / 3) - 3 = 74; end: 104 - 14 + 3 = 93; each label 25 px left
    EXPECT_EQ(labels,
              (Calls{Call("TextOut", {49, 70, 900}, "T1"), Call("TextOut", {68, 70, 900}, "T2")}));
    EXPECT_EQ(canvas.PenWidth(), 2);
}

// An arc no circle fits is drawn as the part sketch draws it, its circle's centre in the left
// end's column, instead of stopping the calculation.
TEST(CutterPicture, AnArcNoCircleFitsTakesTheLeftEndsColumnAsTheSketchDoes)
{
    // a convex bulge of 10 mm on a radius of 1 mm
    auto s = PartOf({{2, 40, 40, 50, 1}}, 4, 40);
    RecordingCanvas canvas;
    drawing::DrawProfileSegment(s, canvas, 1, {});
    const std::vector<testing_support::CanvasCall> arcs = canvas.CallsOf({"Arc"});
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_EQ(arcs[0].args.at(0), 63 - 4);
    EXPECT_EQ(arcs[0].args.at(2), 63 + 4);
}

} // namespace
