#include "drawing/SketchDimensions.h"
#include "core/CalculationState.h"
#include "core/ProfileBuilder.h"
#include "support/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <string>

using namespace testing_support;

namespace {

using Calls = std::vector<CanvasCall>;

struct Segment
{
    double L, D1, D2, Dm, R = 0;
};

Segment Cylinder(double L, double D)
{
    return {L, D, D, D};
}
Segment Cone(double L, double D1, double D2)
{
    return {L, D1, D2, D1};
}

// A completed profile at 4 pixels per mm (Lmax 100, Dmax 50), the left end at x = 63.
core::CalculationState Profile(std::initializer_list<Segment> segments)
{
    core::CalculationState s;
    s.SketchScale = 4;
    for (const Segment& g : segments) {
        const int i = ++s.SegmentCount;
        s.SegmentLength[i] = g.L;
        s.D1[i].value = g.D1;
        s.D2[i].value = g.D2;
        s.Dm[i].value = g.Dm;
        s.R[i] = g.R;
        s.Kind[i] = profile::KindOfValues(g.D1, g.D2, g.Dm, g.R);
    }
    return s;
}

// The lines and texts only, pen and font set-up left out.
Calls Drawn(const RecordingCanvas& canvas)
{
    return canvas.CallsOf({"MoveTo", "LineTo", "TextOut"});
}

// The diameter dimensions: what follows the left end (4 calls) and the length chain (7 calls a
// segment).
Calls DiameterPart(const RecordingCanvas& canvas, int segments)
{
    const Calls all = Drawn(canvas);
    return Calls(all.begin() + 4 + 7 * segments, all.end());
}

Calls Line(int x1, int y1, int x2, int y2)
{
    return {Call("MoveTo", {x1, y1}), Call("LineTo", {x2, y2})};
}

Calls operator+(Calls a, const Calls& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Arrowheads inside the part at column x from row yt to row yb.
Calls InsideArrows(int x, int yt, int yb)
{
    return {Call("MoveTo", {x, yt}),          Call("LineTo", {x - 3, yt + 20}),
            Call("LineTo", {x + 3, yt + 20}), Call("LineTo", {x, yt}),
            Call("LineTo", {x, yb}),          Call("LineTo", {x - 3, yb - 20}),
            Call("LineTo", {x + 3, yb - 20}), Call("LineTo", {x, yb})};
}

CanvasCall Upward(int x, int y, const std::string& text)
{
    return Call("TextOut", {x, y, 900}, text);
}

// The whole drawing for the edge case of one cylinder, 40 mm by 100 mm at scale 4.
TEST(SketchDimensions, OneCylinderGetsItsChainOneMarkAndTheSketchPenBack)
{
    const core::CalculationState s = Profile({Cylinder(100, 40)});
    RecordingCanvas canvas;
    drawing::DrawPartDimensions(s, canvas);
    const Calls expected =
        Calls{Call("PenWidth", {1})} + Line(63, 172, 63, 335) + Line(58, 330, 68, 320) +
        Calls{Call("Font", {22, 0, 0, 0, 0}, "Veranda")} + Line(463, 172, 463, 335) +
        Line(458, 330, 468, 320) + Line(463, 325, 63, 325) +
        Calls{Call("TextOut", {253, 300, 0}, "100")} + InsideArrows(363, 92, 252) +
        Calls{Call("Font", {22, 0, 0, 0, 900}, "Veranda"), Upward(338, 192, "Ø40"),
              Call("Font", {22, 0, 0, 0, 0}, "Veranda"), Call("PenWidth", {2})};
    EXPECT_EQ(canvas.Calls(), expected);
    EXPECT_EQ(canvas.Font().face, "Veranda");
    EXPECT_EQ(canvas.Font().height, 22);
    EXPECT_EQ(canvas.Font().escapement, 0);
}

struct DiameterCase
{
    const char* name;
    core::CalculationState profile;
    Calls expected; // the diameter part
};

TEST(SketchDimensions, DiametersAreMarkedWhereTheyChange)
{
    const DiameterCase cases[] = {
        {"equal cylinders: one mark, on the first", Profile({Cylinder(50, 20), Cylinder(50, 20)}),
         InsideArrows(213, 132, 212) + Calls{Upward(188, 192, "Ø20")}},
        // 8 mm: arrows outside, the line 50 pixels on below and up to the top, label at y = 50
        // although the segment is wide
        {"small diameter", Profile({Cylinder(100, 8)}),
         Calls{Call("MoveTo", {363, 156}), Call("LineTo", {360, 136}), Call("LineTo", {366, 136}),
               Call("LineTo", {363, 156}), Call("LineTo", {363, 188}), Call("LineTo", {360, 208}),
               Call("LineTo", {366, 208}), Call("LineTo", {363, 188}), Call("LineTo", {363, 238})} +
             Line(363, 156, 363, 0) + Calls{Upward(338, 50, "Ø8")}},
        // 10 mm is still small; L s = 30 pixels is narrow, 3/4 of it 22.5 rounds to even 22
        {"10 mm in a 30-pixel cylinder", Profile({Cylinder(7.5, 10)}),
         Calls{Call("MoveTo", {85, 152}), Call("LineTo", {82, 132}), Call("LineTo", {88, 132}),
               Call("LineTo", {85, 152}), Call("LineTo", {85, 192}), Call("LineTo", {82, 212}),
               Call("LineTo", {88, 212}), Call("LineTo", {85, 192}), Call("LineTo", {85, 242})} +
             Line(85, 152, 85, 0) + Calls{Upward(60, 50, "Ø10")}},
        {"narrow cylinder", Profile({Cylinder(7.5, 40)}),
         InsideArrows(85, 92, 252) + Line(85, 92, 85, 0) + Calls{Upward(60, 50, "Ø40")}},
        // a cylinder is wide by its unrounded L s = 30.4, although it draws 30 pixels
        {"cylinder of 30.4 pixels", Profile({Cylinder(7.6, 40)}),
         InsideArrows(86, 92, 252) + Calls{Upward(61, 192, "Ø40")}},
        // the label 20 pixels below the axis as yb - round(D s / 2): 213 - 40 + 20
        {"wide label of an odd pixel diameter", Profile({Cylinder(50, 20.2)}),
         InsideArrows(213, 132, 213) + Calls{Upward(188, 193, "Ø20.2")}},
        // a cone is wide by its rounded third: L s / 3 = 30.4 makes t = 30, narrow
        {"cone whose third rounds to 30", Profile({Cone(22.8, 20, 40)}),
         Line(63, 132, 93, 132) + Line(63, 212, 93, 212) + InsideArrows(90, 132, 212) +
             Line(90, 132, 90, 0) + Calls{Upward(65, 50, "Ø20")} + Line(154, 92, 124, 92) +
             Line(154, 252, 124, 252) + InsideArrows(127, 92, 252) + Line(127, 92, 127, 0) +
             Calls{Upward(102, 50, "Ø40")}},
        // the cone continues at 20 mm: only its right end, a third of 180 pixels from it
        {"cone continuing the previous end", Profile({Cylinder(40, 20), Cone(45, 20, 30)}),
         InsideArrows(183, 132, 212) + Calls{Upward(158, 192, "Ø20")} + Line(403, 112, 343, 112) +
             Line(403, 232, 343, 232) + InsideArrows(346, 112, 232) +
             Calls{Upward(321, 192, "Ø30")}},
        // t = 90 / 3 = 30 pixels: both labels near the top edge
        {"narrow cone", Profile({Cone(22.5, 20, 40)}),
         Line(63, 132, 93, 132) + Line(63, 212, 93, 212) + InsideArrows(90, 132, 212) +
             Line(90, 132, 90, 0) + Calls{Upward(65, 50, "Ø20")} + Line(153, 92, 123, 92) +
             Line(153, 252, 123, 252) + InsideArrows(126, 92, 252) + Line(126, 92, 126, 0) +
             Calls{Upward(101, 50, "Ø40")}},
        // a quarter arc's extreme is one of its ends: no third mark
        {"convex quarter arc", Profile({{10, 20, 40, 40, 10}}),
         Line(63, 132, 76, 132) + Line(63, 212, 76, 212) + InsideArrows(73, 132, 212) +
             Line(73, 132, 73, 0) + Calls{Upward(48, 50, "Ø20")} + Line(103, 92, 90, 92) +
             Line(103, 252, 90, 252) + InsideArrows(93, 92, 252) + Line(93, 92, 93, 0) +
             Calls{Upward(68, 50, "Ø40")}},
        // the highest point: cy = 172 - round(60 - 40) = 152, y1 = 132,
        // xm = 63 + round(sqrt(1600 - 400)) = 98, where the sketch put the top of its circle
        {"convex arc with its extreme inside", Profile({{10, 20, 20, 30, 10}}),
         Line(63, 132, 76, 132) + Line(63, 212, 76, 212) + InsideArrows(73, 132, 212) +
             Line(73, 132, 73, 0) + Calls{Upward(48, 50, "Ø20")} + Line(103, 132, 90, 132) +
             Line(103, 212, 90, 212) + InsideArrows(93, 132, 212) + Line(93, 132, 93, 0) +
             Calls{Upward(68, 50, "Ø20")} + InsideArrows(98, 112, 232) + Line(98, 112, 98, 0) +
             Calls{Upward(73, 50, "Ø30")}},
        // concave: cy = 172 - round(40 + 40) = 92, y1 = 112, xm = 63 + 35
        {"concave arc with its extreme inside", Profile({{10, 30, 30, 20, 10}}),
         Line(63, 112, 76, 112) + Line(63, 232, 76, 232) + InsideArrows(73, 112, 232) +
             Line(73, 112, 73, 0) + Calls{Upward(48, 50, "Ø30")} + Line(103, 112, 90, 112) +
             Line(103, 232, 90, 232) + InsideArrows(93, 112, 232) + Line(93, 112, 93, 0) +
             Calls{Upward(68, 50, "Ø30")} + InsideArrows(98, 132, 212) + Line(98, 132, 98, 0) +
             Calls{Upward(73, 50, "Ø20")}},
        // cy = 172 - round(81 - 20.4) = 111 is 21 rows from y1 = 132, beyond R s = 20.4; in
        // millimetres the highest point is sqrt(5.1^2 - 5.05^2) = 0.712 mm, 3 pixels, in. The
        // lower outline of 20.2 mm is 132 + round(80.8) = 213, each term rounded on its own.
        {"extreme column where rounding leaves the circle", Profile({{10, 20.2, 20.2, 40.5, 5.1}}),
         Line(63, 132, 76, 132) + Line(63, 213, 76, 213) + InsideArrows(73, 132, 213) +
             Line(73, 132, 73, 0) + Calls{Upward(48, 50, "Ø20.2")} + Line(103, 132, 90, 132) +
             Line(103, 213, 90, 213) + InsideArrows(93, 132, 213) + Line(93, 132, 93, 0) +
             Calls{Upward(68, 50, "Ø20.2")} + InsideArrows(66, 91, 253) + Line(66, 91, 66, 0) +
             Calls{Upward(41, 50, "Ø40.5")}},
    };
    for (const DiameterCase& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingCanvas canvas;
        drawing::DrawPartDimensions(c.profile, canvas);
        EXPECT_EQ(DiameterPart(canvas, c.profile.SegmentCount), c.expected);
    }
}

// At 2.5 pixels per mm a typed 1.2 mm is 1.5 pixels from the axis and half of 3 pixels from
// the right end, both ties in decimals and in the double products: they go to even.
TEST(SketchDimensions, PixelTermsAreDoubleProductsWhoseTiesGoToEven)
{
    core::CalculationState s = Profile({Cylinder(1.2, 1.2)});
    s.SketchScale = 2.5;
    RecordingCanvas canvas;
    drawing::DrawPartDimensions(s, canvas);
    const Calls expected =
        Line(63, 172, 63, 335) + Line(58, 330, 68, 320) + Line(66, 172, 66, 335) +
        Line(61, 330, 71, 320) + Line(66, 325, 63, 325) +
        Calls{Call("TextOut", {54, 300, 0}, "1.2")} +
        Calls{Call("MoveTo", {65, 170}), Call("LineTo", {62, 150}), Call("LineTo", {68, 150}),
              Call("LineTo", {65, 170}), Call("LineTo", {65, 173}), Call("LineTo", {62, 193}),
              Call("LineTo", {68, 193}), Call("LineTo", {65, 173}), Call("LineTo", {65, 223})} +
        Line(65, 170, 65, 0) + Calls{Upward(40, 50, "Ø1.2")};
    EXPECT_EQ(Drawn(canvas), expected);
}

TEST(SketchDimensions, TheLengthChainRunsUnderEverySegment)
{
    const core::CalculationState s =
        Profile({Cylinder(12.5, 20), Cone(30, 20, 40), Cylinder(0, 40)});
    RecordingCanvas canvas;
    drawing::DrawPartDimensions(s, canvas, ',');
    const Calls all = Drawn(canvas);
    const Calls chain(all.begin(), all.begin() + 4 + 7 * 3);
    // widths 50, 120 and 0: right ends at 113, 233 and 233 again
    const Calls expected = Line(63, 172, 63, 335) + Line(58, 330, 68, 320) +
                           Line(113, 172, 113, 335) + Line(108, 330, 118, 320) +
                           Line(113, 325, 63, 325) + Calls{Call("TextOut", {78, 300, 0}, "12,5")} +
                           Line(233, 172, 233, 335) + Line(228, 330, 238, 320) +
                           Line(233, 325, 113, 325) + Calls{Call("TextOut", {163, 300, 0}, "30")} +
                           Line(233, 172, 233, 335) + Line(228, 330, 238, 320) +
                           Line(233, 325, 233, 325) + Calls{Call("TextOut", {223, 300, 0}, "0")};
    EXPECT_EQ(chain, expected);
}

} // namespace
