/*
 * Checks that drawing calls kept in a recording can be played onto another canvas unchanged.
 * DrawOneOfEach supplies a fixed set of calls, and StateOfOneOfEach lists the pen, brush and font
 * calls among them; Joined puts these before the drawing calls a test expects. The tests replay a
 * recording, restart it halfway, feed it through a tee that also draws, and rewrite decimal commas
 * in its texts. RecordingCanvas serves as the target whose calls are compared one by one.
 */
#include "drawing/CanvasRecording.h"

#include "core/ProfileBuilder.h"
#include "drawing/CutterPicture.h"
#include "drawing/SketchSurface.h"
#include "support/RecordingCanvas.h"

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

// One call of every kind, with a turned text between two fonts.
void DrawOneOfEach(drawing::Canvas& c)
{
    c.SetPenColor(drawing::Red);
    c.SetPenWidth(3);
    c.SetPenStyle(drawing::PenStyle::DashDot);
    c.SetBrushColor(drawing::Grey);
    c.SetBrushStyle(drawing::BrushStyle::Clear);
    c.SetFont({"Arial Cyr", 22, true, false, drawing::Purple, 0});
    c.MoveTo(1, 2);
    c.LineTo(30, 40);
    c.Rectangle(5, 6, 70, 80);
    const drawing::Point triangle[] = {{1, 1}, {9, 1}, {5, 7}};
    c.Polygon(triangle);
    c.Ellipse(10, 11, 50, 41);
    c.Arc(0, 0, 100, 60, 100, 30, 0, 30);
    // Turned text sets the font at an angle of 900, writes, and sets the upright font again, so it
    // adds two Font calls around its TextOut.
    drawing::TextOutRotated(c, 60, 70, 900, "T1");
    c.TextOut(3, 4, "Lин1");
}

// The pen, brush and font DrawOneOfEach sets and leaves.
std::vector<CanvasCall> StateOfOneOfEach()
{
    // The order matters, as whole lists of calls are compared. The font is the upright one, which
    // is in force again after the turned text.
    return {
        Call("PenColor", {0xFF0000}), Call("PenWidth", {3}),
        Call("PenStyle", {1}),        Call("BrushColor", {0x808080}),
        Call("BrushStyle", {1}),      Call("Font", {22, 1, 0, 0x800080, 0}, "Arial Cyr"),
    };
}

std::vector<CanvasCall> Joined(std::vector<CanvasCall> first, const std::vector<CanvasCall>& then)
{
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

TEST(CanvasRecording, AReplayMakesEveryCallAgainInOrder)
{
    drawing::CanvasRecording recording(525, 345);
    DrawOneOfEach(recording);
    RecordingCanvas target;
    drawing::Replay(recording, target);
    const std::vector<CanvasCall> expected =
        Joined(StateOfOneOfEach(), {
                                       Call("MoveTo", {1, 2}),
                                       Call("LineTo", {30, 40}),
                                       Call("Rectangle", {5, 6, 70, 80}),
                                       Call("Polygon", {1, 1, 9, 1, 5, 7}),
                                       Call("Ellipse", {10, 11, 50, 41}),
                                       Call("Arc", {0, 0, 100, 60, 100, 30, 0, 30}),
                                       Call("Font", {22, 1, 0, 0x800080, 900}, "Arial Cyr"),
                                       Call("TextOut", {60, 70, 900}, "T1"),
                                       Call("Font", {22, 1, 0, 0x800080, 0}, "Arial Cyr"),
                                       Call("TextOut", {3, 4, 0}, "Lин1"),
                                   });
    EXPECT_EQ(target.Calls(), expected);
    // The recording's own list must agree as well, so an error cannot hide in the replay alone.
    EXPECT_EQ(CallsOf(recording), expected);
    // A recording is a canvas too and answers for the pen and brush last set on it.
    EXPECT_EQ(recording.PenWidth(), 3);
    EXPECT_EQ(recording.BrushStyle(), drawing::BrushStyle::Clear);
}

TEST(CanvasRecording, AWholeCutterPictureReplaysToTheSameCalls)
{
    core::CalculationState s;
    s.CutterKind = core::CutterKind::Circular;
    s.alfa = 10;
    s.gamma = 12;
    s.Rmax = 60;
    profile::AddTwentySegmentProfile(s);
    s.SketchScale = 4;
    profile::CalculateCutter(s);

    RecordingCanvas direct;
    drawing::DrawCutterPicture(s, direct);
    s.CutterX = s.CutterY = 0;
    drawing::CanvasRecording recording(525, 345);
    drawing::DrawCutterPicture(s, recording);
    RecordingCanvas replayed;
    drawing::Replay(recording, replayed);
    // Two empty pictures would also be equal, so the direct one must first prove to be a full
    // drawing.
    ASSERT_GT(direct.Calls().size(), 200u);
    EXPECT_EQ(replayed.Calls(), direct.Calls());
}

// A surface cleared for a new calculation keeps the pen it had; its recording starts there.
TEST(CanvasRecording, ARestartBeginsWithThePenBrushFontAndPlaceTheDrawingGoesOnFrom)
{
    drawing::CanvasRecording recording(525, 345);
    DrawOneOfEach(recording);
    recording.MoveTo(100, 200);
    // Drops the shapes and texts recorded so far but keeps the settings and the current place,
    // here (100, 200).
    recording.Restart();
    recording.LineTo(110, 200);

    RecordingCanvas target;
    drawing::Replay(recording, target);
    // The six settings and a MoveTo come before the new line. Without that MoveTo the LineTo would
    // start wherever the target canvas happened to be.
    EXPECT_EQ(target.Calls(),
              Joined(StateOfOneOfEach(), {Call("MoveTo", {100, 200}), Call("LineTo", {110, 200})}));
}

TEST(RecordingTee, DrawsAndRecordsTheSameCallsAndMeasuresOnTheDrawnCanvas)
{
    RecordingCanvas drawn(200, 100);
    drawing::CanvasRecording recording(200, 100);
    drawing::RecordingTee tee(drawn, recording);
    DrawOneOfEach(tee);

    EXPECT_EQ(drawn.Calls(), CallsOf(recording));
    EXPECT_EQ(tee.Width(), 200);
    EXPECT_EQ(tee.Height(), 100);
    EXPECT_EQ(tee.CurrentFont(), drawn.CurrentFont());
    // the drawn canvas knows its font's widths; the recording alone only estimates them
    EXPECT_EQ(tee.TextWidth("Lин1"), 40);
    // The estimate is half the font height for each character: 4 * 22 / 2 = 44, against 40 on the
    // drawn canvas. Characters are counted, not bytes, of which the text has six in UTF-8.
    EXPECT_EQ(recording.TextWidth("Lин1"), 4 * 22 / 2);
}

} // namespace

namespace {

TEST(CanvasRecording, WithDecimalPointRewritesTheNumbersOnlyAndKeepsEverythingElse)
{
    struct Case
    {
        const char* drawn;
        const char* exported;
    };
    // A comma is replaced only where the whole text is a number: an optional minus, digits, one
    // comma, digits. A second comma, a missing side or a leading sign such as Ø leaves the text
    // alone.
    const Case cases[] = {
        {"12,5", "12.5"},   {"-0,06", "-0.06"}, {"30", "30"},       {"T2", "T2"},
        {"1,2,3", "1,2,3"}, {",5", ",5"},       {"5,", "5,"},       {"a,b", "a,b"},
        {"-", "-"},         {"", ""},           {"Ø12,5", "Ø12,5"},
    };
    drawing::CanvasRecording drawn(525, 345);
    // Puts a command that is not text at index 0, to show that it survives; the texts therefore
    // sit at k + 1.
    drawn.MoveTo(1, 2);
    for (const Case& c : cases)
        drawn.TextOut(3, 4, c.drawn);
    // Returns a new recording and leaves drawn with its commas, which the last check below depends
    // on.
    const drawing::CanvasRecording exported = drawing::WithDecimalPoint(drawn, ',');
    ASSERT_EQ(exported.Commands().size(), drawn.Commands().size());
    EXPECT_TRUE(std::holds_alternative<drawing::recorded::MoveTo>(exported.Commands()[0]));
    for (std::size_t k = 0; k < std::size(cases); ++k)
        EXPECT_EQ(std::get<drawing::recorded::TextOut>(exported.Commands()[k + 1]).text,
                  cases[k].exported)
            << cases[k].drawn;
    // a drawing made with the point is left as it is
    const drawing::CanvasRecording same = drawing::WithDecimalPoint(drawn, '.');
    EXPECT_EQ(std::get<drawing::recorded::TextOut>(same.Commands()[1]).text, "12,5");
}

} // namespace
