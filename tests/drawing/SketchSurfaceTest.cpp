/*
 * Checks what the two surface preparation calls draw and which pen and brush they leave set, using
 * canvases that record each call.
 */
#include "drawing/SketchSurface.h"
#include "core/CalculationState.h"
#include "support/RecordingCanvas.h"

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

TEST(ClearDrawingSurfaces, WhitensBothAndDrawsTheAxisOnTheSketchOnly)
{
    RecordingCanvas sketch, cutter;
    drawing::ClearDrawingSurfaces(sketch, cutter);
    // The axis row is 345 / 2 cut to 172, and the line stops 10 pixels short of either side: 525 -
    // 10 = 515.
    EXPECT_EQ(sketch.CallsOf({"Rectangle", "MoveTo", "LineTo"}),
              (std::vector<CanvasCall>{Call("Rectangle", {0, 0, 525, 345}),
                                       Call("MoveTo", {10, 172}), Call("LineTo", {515, 172})}));
    // The dash-dot pen is still set on return, so solid outlines need the pen set again.
    EXPECT_EQ(sketch.PenStyle(), drawing::PenStyle::DashDot);
    EXPECT_EQ(sketch.PenWidth(), 1);
    EXPECT_EQ(sketch.PenColor(), drawing::Black);
    EXPECT_EQ(cutter.CallsOf({"Rectangle", "MoveTo", "LineTo"}),
              (std::vector<CanvasCall>{Call("Rectangle", {0, 0, 525, 345})}));
}

TEST(SetupSketchCanvas, SetsTheTwoPixelSolidPen)
{
    RecordingCanvas sketch;
    drawing::SetupSketchCanvas(sketch);
    EXPECT_EQ(sketch.PenWidth(), 2);
    EXPECT_EQ(sketch.PenStyle(), drawing::PenStyle::Solid);
    EXPECT_EQ(sketch.BrushStyle(), drawing::BrushStyle::Clear);
}

} // namespace
