#include "drawing/PartSketch.h"
#include "core/ArithmeticFault.h"
#include "core/CalculationState.h"
#include "support/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace testing_support;

namespace {

using Calls = std::vector<CanvasCall>;

// A sketch at 4 pixels per mm (Lmax 100, Dmax 50) with nothing drawn yet. The drawings only
// read the state; the input sequence moves SketchX on by the width each returns, as Next does.
class PartSketch : public ::testing::Test
{
protected:
    PartSketch() { state.SketchScale = 4; }

    void Next(int width) { state.SketchX += width; }

    core::CalculationState state;
    RecordingCanvas canvas;
};

TEST_F(PartSketch, TheFirstCylinderIsTheOutlineOfItsRectangle)
{
    const core::CalculationState before = state;
    EXPECT_EQ(drawing::DrawCylinder(state, canvas, 10, 10), 40);
    EXPECT_EQ(canvas.Calls(), (Calls{Call("Rectangle", {63, 152, 103, 192})}));
    EXPECT_EQ(state, before) << "drawing writes nothing of the state";

    // the next segment starts where this one ends
    Next(40);
    canvas.Clear();
    EXPECT_EQ(drawing::DrawCylinder(state, canvas, 20, 5), 20);
    EXPECT_EQ(canvas.Calls(), (Calls{Call("Rectangle", {103, 132, 123, 212})}));
}

TEST_F(PartSketch, AConeEndingAtDiameterZeroIsATriangleWithItsTipOnTheAxis)
{
    EXPECT_EQ(drawing::DrawCone(state, canvas, 10, 0, 10), 40);
    EXPECT_EQ(canvas.Calls(), (Calls{Call("Polygon", {63, 152, 103, 172, 103, 172, 63, 192})}));
}

// Each width is rounded on its own, ties to even: two segments of 0.3 pixels add nothing.
TEST_F(PartSketch, EachSegmentWidthIsRoundedOnItsOwn)
{
    struct Case
    {
        const char* name;
        std::vector<double> lengths;
        int sketchX;
    } cases[] = {
        {"two of 0.3 px", {0.075, 0.075}, 0},
        {"one of 0.6 px", {0.15}, 1},
        {"a tie rounds to even, down", {0.125}, 0},
        {"a tie rounds to even, up", {0.375}, 2},
        {"length 0", {0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        core::CalculationState s;
        s.SketchScale = 4;
        RecordingCanvas r;
        for (double L : c.lengths)
            s.SketchX += drawing::DrawCone(s, r, 10, 20, L);
        EXPECT_EQ(s.SketchX, c.sketchX);
    }
}

// At 2.5 pixels per mm (Lmax 100, Dmax 100) the typed 1.2 and 0.2 make pixel terms of exactly
// 1.5 and 0.5 in decimals; the double products land on those ties too, and ties go to even.
TEST_F(PartSketch, PixelTermsAreDoubleProductsWhoseTiesGoToEven)
{
    state.SketchScale = 2.5;
    EXPECT_EQ(drawing::DrawCylinder(state, canvas, 1.2, 0.2), 0);
    EXPECT_EQ(canvas.Calls(), (Calls{Call("Rectangle", {63, 170, 63, 174})}));
    canvas.Clear();
    EXPECT_EQ(drawing::DrawCone(state, canvas, 1.2, 0.4, 1.2), 3);
    EXPECT_EQ(canvas.Calls(), (Calls{Call("Polygon", {63, 170, 66, 172, 66, 172, 63, 174})}));
}

struct ArcCase
{
    const char* name;
    bool concave;
    double L, D1, D2, Dm, R;
    Calls expected;
};

// Worked by hand at 4 pixels per mm, the left end at x = 63.
TEST_F(PartSketch, ArcsDrawTheirEndFacesAndBothOutlines)
{
    const ArcCase cases[] = {
        // Dm = D2, R = L = (D2 - D1) / 2: cy = y1, so the centre column is xL + round(R s) = xR,
        // and the upper outline runs from the top of the circle at the right end to its
        // leftmost point at the left end
        {"convex quarter rising",
         false,
         10,
         20,
         40,
         40,
         10,
         {Call("MoveTo", {103, 92}), Call("LineTo", {103, 252}), Call("MoveTo", {63, 132}),
          Call("LineTo", {63, 212}), Call("Arc", {63, 92, 143, 172, 103, 92, 63, 132}),
          Call("Arc", {63, 172, 143, 252, 63, 212, 103, 252})}},
        // Dm = D1: the centre column is xL; the upper outline runs from the bottom of the
        // circle at the left end to its rightmost point at the right end
        {"concave quarter rising",
         true,
         10,
         20,
         40,
         20,
         10,
         {Call("MoveTo", {63, 132}), Call("LineTo", {63, 212}), Call("MoveTo", {103, 92}),
          Call("LineTo", {103, 252}), Call("Arc", {23, 52, 103, 132, 63, 132, 103, 92}),
          Call("Arc", {23, 212, 103, 292, 103, 252, 63, 212})}},
        // a full convex arc: yM = 172 - 60 = 112, cy = 112 + 40 = 152, y1 = 132,
        // cx = 63 + round(sqrt(1600 - 400)) = 63 + 35
        {"convex through its top",
         false,
         10,
         20,
         20,
         30,
         10,
         {Call("MoveTo", {103, 132}), Call("LineTo", {103, 212}), Call("MoveTo", {63, 132}),
          Call("LineTo", {63, 212}), Call("Arc", {58, 112, 138, 192, 103, 132, 63, 132}),
          Call("Arc", {58, 152, 138, 232, 63, 212, 103, 212})}},
        // the extreme point at the left end, and round(R s) = 21 exceeds R s = 20.6: the pixel
        // rows put the left end 21 pixels from the centre row, beyond the circle; the exact
        // centre column is xL
        {"convex quarter falling, rounding past the circle",
         false,
         5.15,
         40,
         29.7,
         40,
         5.15,
         {Call("MoveTo", {84, 113}), Call("LineTo", {84, 231}), Call("MoveTo", {63, 92}),
          Call("LineTo", {63, 252}), Call("Arc", {42, 92, 84, 133, 84, 113, 63, 92}),
          Call("Arc", {42, 211, 84, 252, 63, 252, 84, 231})}},
        // the same for a concave quarter whose extreme is its left end: cy = 172 - round(60.6)
        // lies 21 pixels above y1 = 132, R s = 20.2
        {"concave quarter rising, rounding past the circle",
         true,
         5.05,
         20.2,
         30.3,
         20.2,
         5.05,
         {Call("MoveTo", {63, 132}), Call("LineTo", {63, 212}), Call("MoveTo", {83, 111}),
          Call("LineTo", {83, 233}), Call("Arc", {43, 91, 83, 132, 63, 132, 83, 111}),
          Call("Arc", {43, 212, 83, 253, 83, 233, 63, 212})}},
        // not a quarter arc: (Dm - D1) / 2 = 10.15 mm is within 2R = 10.2 mm, but the rows
        // (y1 = 132, cy = 91 + 20) are 21 pixels apart, beyond R s = 20.4. In millimetres the
        // centre lies sqrt(5.1^2 - 5.05^2) = 0.712 mm, 3 pixels, right of the left end.
        {"convex near the bottom of its circle, rounding past it",
         false,
         10,
         20.1,
         20.1,
         40.4,
         5.1,
         {Call("MoveTo", {103, 132}), Call("LineTo", {103, 212}), Call("MoveTo", {63, 132}),
          Call("LineTo", {63, 212}), Call("Arc", {46, 91, 86, 132, 103, 132, 63, 132}),
          Call("Arc", {46, 212, 86, 253, 63, 212, 103, 212})}},
    };
    for (const ArcCase& c : cases) {
        SCOPED_TRACE(c.name);
        core::CalculationState s;
        s.SketchScale = 4;
        RecordingCanvas r;
        const int width = c.concave ? drawing::DrawConcaveArc(s, r, c.L, c.D1, c.D2, c.Dm, c.R)
                                    : drawing::DrawConvexArc(s, r, c.L, c.D1, c.D2, c.Dm, c.R);
        EXPECT_EQ(r.Calls(), c.expected);
        EXPECT_EQ(width, std::lround(c.L * 4)) << "no case is a tie";
    }
}

// Data no circle satisfies (R = 0 with Dm off D1, Dm on the wrong side) is refused by the
// input, but the drawing itself must not fail on it either.
TEST_F(PartSketch, ArcsWithoutAGeometricSolutionDrawWithoutFailing)
{
    EXPECT_NO_THROW(Next(drawing::DrawConvexArc(state, canvas, 10, 20, 20, 30, 0)));
    EXPECT_NO_THROW(Next(drawing::DrawConcaveArc(state, canvas, 10, 20, 20, 30, 5)));
    EXPECT_NO_THROW(Next(drawing::DrawConvexArc(state, canvas, 10, 20, 20, 10, 5)));
    EXPECT_EQ(state.SketchX, 120);
}

// A radius has no bound at input: its square passes the largest double. The circle then lies
// as far off the picture as a pixel term reaches, 2^24, and nothing faults.
TEST_F(PartSketch, AnAbsurdRadiusPutsTheCircleFarOffThePicture)
{
    constexpr int Reach = 1 << 24;
    EXPECT_EQ(drawing::DrawConvexArc(state, canvas, 10, 20, 20, 30, 1e200), 40);
    const Calls arcs = canvas.CallsOf({"Arc"});
    ASSERT_EQ(arcs.size(), 2u);
    EXPECT_EQ(arcs[0], Call("Arc", {63, 112, 63 + 2 * Reach, 112 + Reach, 103, 132, 63, 132}));
}

TEST_F(PartSketch, EraseWhitensRightOfTheColumnExceptTheCentreRows)
{
    drawing::EraseSketchFrom(canvas, 103);
    EXPECT_EQ(canvas.Calls(),
              (Calls{Call("BrushStyle", {static_cast<int>(drawing::BrushStyle::Solid)}),
                     Call("BrushColor", {0xFFFFFF}), Call("PenColor", {0xFFFFFF}),
                     Call("Rectangle", {103, 0, 525, 172}), Call("Rectangle", {103, 174, 525, 345}),
                     Call("PenColor", {0}),
                     Call("BrushStyle", {static_cast<int>(drawing::BrushStyle::Clear)})}));
}

} // namespace
