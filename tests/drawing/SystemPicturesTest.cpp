/*
 * Draws the picture of each dimensioning system on a recording canvas and checks the recorded
 * calls instead of pixels. One table of systems drives the tests of labels and bounds, while the
 * hatching is examined on the open system alone. Coordinates grow to the right and downward, so a
 * lower position means a larger y.
 */
#include "drawing/SystemPictures.h"
#include "support/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace testing_support;
using core::DimensioningSystem;

namespace {

struct SystemCase
{
    DimensioningSystem system;
    const char* name;
    std::set<std::string> toleranceMarks; // the part's tolerance signs at the upper block
};

// The minus in these marks is the typographic sign, not the ASCII hyphen, and the texts are
// compared exactly.
const SystemCase Systems[] = {
    {DimensioningSystem::Open, "Открытая", {"−Tl", "+Tl"}},
    {DimensioningSystem::Enveloping, "Охватывающая", {"+Tl"}},
    {DimensioningSystem::Enveloped, "Охватываемая", {"−Tl"}},
};

TEST(SystemPictures, EachShowsItsSystemsTolerancesAndItsNameCentredUnderTheDrawing)
{
    for (const SystemCase& c : Systems) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(drawing::SystemName(c.system), c.name);
        RecordingCanvas canvas(drawing::SystemPictureWidth, drawing::SystemPictureHeight);
        drawing::DrawSystemPicture(canvas, c.system);

        // A set, so a mark drawn twice counts once; the test fixes which signs appear, not how
        // often.
        std::set<std::string> marks;
        const CanvasCall* name = nullptr;
        // Tracks the largest y among line ends; rectangles and polygons are not counted.
        int lowestDrawing = 0;
        for (const CanvasCall& call : canvas.Calls()) {
            if (call.op == "TextOut" && (call.text == "−Tl" || call.text == "+Tl"))
                marks.insert(call.text);
            if (call.op == "TextOut" && call.text == c.name)
                name = &call;
            if (call.op == "LineTo" || call.op == "MoveTo")
                lowestDrawing = std::max(lowestDrawing, call.args[1]);
        }
        EXPECT_EQ(marks, c.toleranceMarks);
        ASSERT_NE(name, nullptr);
        // Measured with the font the drawing left set. A width of 61 would give x = (200 - 61) / 2
        // = 69, the half pixel dropped.
        const int width = canvas.TextWidth(c.name);
        EXPECT_EQ(name->args[0], (drawing::SystemPictureWidth - width) / 2);
        EXPECT_GT(name->args[1], lowestDrawing) << "the name stands under the drawing";
        EXPECT_TRUE(canvas.Font().bold);
    }
}

TEST(SystemPictures, EverythingStaysInsideThePictureOnAWhiteGround)
{
    for (const SystemCase& c : Systems) {
        SCOPED_TRACE(c.name);
        RecordingCanvas canvas(drawing::SystemPictureWidth, drawing::SystemPictureHeight);
        drawing::DrawSystemPicture(canvas, c.system);
        const std::vector<CanvasCall> rectangles = canvas.CallsOf({"Rectangle"});
        ASSERT_FALSE(rectangles.empty());
        EXPECT_EQ(rectangles.front(), Call("Rectangle", {0, 0, 200, 180}));

        // Follows the latest Font call, so each text is checked with the height in force when it
        // was drawn.
        int fontHeight = 0;
        for (const CanvasCall& call : canvas.Calls()) {
            if (call.op == "Font")
                fontHeight = call.args[0];
            if (call.op == "MoveTo" || call.op == "LineTo" || call.op == "Polygon") {
                // Arguments come as x, y pairs, which lets one loop serve single points and whole
                // polygons.
                for (std::size_t i = 0; i < call.args.size(); i += 2) {
                    EXPECT_GE(call.args[i], 0) << call;
                    EXPECT_LT(call.args[i], 200) << call;
                    EXPECT_GE(call.args[i + 1], 0) << call;
                    EXPECT_LT(call.args[i + 1], 180) << call;
                }
            }
            if (call.op == "TextOut") {
                EXPECT_GE(call.args[0], 0) << call;
                // A text's right edge is one past its last column, so 200 is allowed here though a
                // point must stay below it.
                EXPECT_LE(call.args[0] + canvas.TextWidth(call.text), 200) << call;
                EXPECT_GE(call.args[1], 0) << call;
                EXPECT_LE(call.args[1] + fontHeight, 180) << call;
            }
        }
    }
}

TEST(SystemPictures, BothBlocksAreHatchedWithinTheirOutlines)
{
    RecordingCanvas canvas(drawing::SystemPictureWidth, drawing::SystemPictureHeight);
    drawing::DrawSystemPicture(canvas, DimensioningSystem::Open);
    const std::vector<CanvasCall> rectangles = canvas.CallsOf({"Rectangle"});
    // Stops the test on another count, because the indexing below relies on these three in this
    // order.
    ASSERT_EQ(rectangles.size(), 3u); // the ground, then the part's and the cutter's blocks
    const CanvasCall& part = rectangles[1];
    const CanvasCall& cutter = rectangles[2];
    EXPECT_GT(part.args[2] - part.args[0], cutter.args[2] - cutter.args[0]) << "wider above";
    EXPECT_LT(part.args[3], cutter.args[1]) << "the part's block above the cutter's";
    EXPECT_EQ(part.args[0], cutter.args[0]) << "both measured from one datum";

    int hatches[2] = {0, 0};
    const std::vector<CanvasCall> pen = canvas.CallsOf({"MoveTo", "LineTo"});
    // Only a LineTo directly after a MoveTo is taken as a stroke; later points of a polyline are
    // passed over.
    for (std::size_t i = 0; i + 1 < pen.size(); ++i) {
        if (pen[i].op != "MoveTo" || pen[i + 1].op != "LineTo")
            continue;
        const int x1 = pen[i].args[0], y1 = pen[i].args[1];
        const int x2 = pen[i + 1].args[0], y2 = pen[i + 1].args[1];
        if (x1 == x2 || y1 == y2)
            continue; // the datum, extension and dimension lines
        SCOPED_TRACE(testing::Message() << pen[i] << " " << pen[i + 1]);
        // Rising means y falls as x grows: from (10, 50) to (20, 40) both differences are 10.
        EXPECT_EQ(x2 - x1, y1 - y2) << "hatching rises at 45 degrees";
        for (int b = 0; b < 2; ++b) {
            const CanvasCall& block = b == 0 ? part : cutter;
            // Strictly within the outline. The right and bottom arguments are exclusive, so a
            // block from 10 to 50 has its border at columns 10 and 49 and its interior from 11 to
            // 48.
            const auto inside = [&](int x, int y) {
                return x > block.args[0] && x < block.args[2] - 1 && y > block.args[1] &&
                       y < block.args[3] - 1;
            };
            // One end inside is enough to assign a stroke to a block, so a stroke that overshoots
            // is still caught by the checks below.
            if (inside(x1, y1) || inside(x2, y2)) {
                EXPECT_TRUE(inside(x1, y1) || x1 == block.args[0] + 1 || y1 == block.args[3] - 2);
                EXPECT_TRUE(x2 <= block.args[2] - 2 && y2 >= block.args[1] + 1);
                ++hatches[b];
            }
        }
    }
    EXPECT_GT(hatches[0], 5);
    EXPECT_GT(hatches[1], 5);
}

} // namespace
