#include "drawing/AboutWindow.h"
#include "support/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <numbers>

using namespace testing_support;

namespace {

constexpr int Rgb(drawing::Color c)
{
    return (c.r << 16) | (c.g << 8) | c.b;
}

// The window as the program shapes it: 457 x 371 squared to 371, a 24-pixel title bar.
drawing::AboutLayout Window()
{
    return drawing::ShapeAboutWindow(457, 371, 24);
}

struct Placed
{
    int index; // character number along the line, from 0
    int x, y, escapement;
};

void ExpectPlaced(const std::vector<CanvasCall>& texts, std::initializer_list<Placed> expected)
{
    for (const Placed& p : expected) {
        SCOPED_TRACE(p.index);
        ASSERT_LT(p.index, static_cast<int>(texts.size()));
        EXPECT_EQ(texts[p.index].args, (std::vector<int>{p.x, p.y, p.escapement}));
    }
}

TEST(ShapeAboutWindow, SquaresToTheSmallerSideAndTakesTheCaptionArc)
{
    const struct
    {
        int width, height, titleBar;
        int side, centre, captionHeight;
    } cases[] = {
        {457, 371, 24, 371, 185, 32},
        {371, 457, 18, 371, 185, 26},
        {300, 300, 0, 300, 150, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        const drawing::AboutLayout l = drawing::ShapeAboutWindow(c.width, c.height, c.titleBar);
        EXPECT_EQ(l.Width, c.side);
        EXPECT_EQ(l.Height, c.side);
        EXPECT_EQ(l.CentreX, c.centre);
        EXPECT_EQ(l.CentreY, c.centre);
        EXPECT_EQ(l.CaptionHeight, c.captionHeight);
        EXPECT_DOUBLE_EQ(l.CaptionStartAngle, std::numbers::pi / 4);
        EXPECT_DOUBLE_EQ(l.CaptionEndAngle, 22.0 / c.centre - std::numbers::pi / 4);
    }
}

TEST(CloseButtonPosition, SitsOnTheMiddleOfTheBandAtTheCaptionsEnd)
{
    // end angle 22/185 - pi/4 = -0.66648 rad (38.19 degrees right of straight up); the corner
    // lies 185 - 1 - CaptionHeight div 2 from the centre
    const struct
    {
        int titleBar;
        drawing::Point corner;
    } cases[] = {
        {24, {289, 53}}, // radius 168: 185 + round(104.2), 185 - round(132.0)
        {18, {291, 51}}, // radius 171: 185 + round(105.7), 185 - round(134.4)
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.titleBar);
        EXPECT_EQ(drawing::CloseButtonPosition(drawing::ShapeAboutWindow(457, 371, c.titleBar)),
                  c.corner);
    }
    EXPECT_EQ(drawing::CentredButtonPosition(Window(), 75, 75), (drawing::Point{148, 148}));
}

TEST(PaintAboutFrame, RaisedRimAndTheGreyDiscRoundTheOkButton)
{
    RecordingCanvas canvas(371, 371);
    drawing::PaintAboutFrame(canvas, Window(), 75, 75);
    // the disc's radius is round(sqrt(37^2 + 37^2)) = round(52.33) = 52
    EXPECT_EQ(canvas.CallsOf({"PenColor", "BrushColor", "Arc", "Ellipse"}),
              (std::vector<CanvasCall>{
                  Call("PenColor", {Rgb(drawing::White)}),
                  Call("Arc", {1, 1, 370, 370, 371, 0, 0, 371}),
                  Call("PenColor", {Rgb(drawing::Black)}),
                  Call("Arc", {1, 1, 370, 370, 0, 371, 371, 0}),
                  Call("BrushColor", {Rgb(drawing::Grey)}),
                  Call("Ellipse", {133, 133, 237, 237}),
              }));
    EXPECT_EQ(canvas.PenWidth(), 1);
    EXPECT_EQ(canvas.BrushStyle(), drawing::BrushStyle::Solid);
}

constexpr drawing::Color Band{0, 0, 128}, CaptionText{255, 255, 255}, WindowText{1, 2, 3};

TEST(PaintCaptionText, PlacesEachLetterAlongTheBandTurnedToItsAngle)
{
    RecordingCanvas canvas(371, 371);
    const std::string caption = "Расчет фасонных резцов";
    drawing::PaintCaptionText(canvas, Window(), caption, Band, CaptionText, WindowText);

    const std::vector<CanvasCall> texts = canvas.CallsOf({"TextOut"});
    // 22 letters of 10 pixels: the angle steps by 12/185 from pi/4, the last letter stands at
    // -0.5768, before the end angle -0.6665, so the whole caption is drawn
    ASSERT_EQ(texts.size(), 22u);
    std::string spelled;
    for (const CanvasCall& t : texts)
        spelled += t.text;
    EXPECT_EQ(spelled, caption);
    // x = 185 - round(sin a * 179), y = 185 - round(cos a * 179), turned by round(a * 1800/pi)
    ExpectPlaced(texts, {{0, 58, 58, 450},
                         {1, 67, 50, 413},
                         {2, 76, 43, 376},
                         {11, 172, 6, 41},
                         {21, 283, 35, -330}});
}

TEST(PaintCaptionText, ArialTwelvePointBoldOnTheBandThenTheRestingFont)
{
    RecordingCanvas canvas(371, 371);
    drawing::PaintCaptionText(canvas, Window(), "Ab", Band, CaptionText, WindowText);
    const std::vector<CanvasCall> setup = canvas.CallsOf({"BrushStyle", "BrushColor", "Font"});
    ASSERT_GE(setup.size(), 4u);
    EXPECT_EQ(setup[0], Call("BrushStyle", {static_cast<int>(drawing::BrushStyle::Solid)}));
    EXPECT_EQ(setup[1], Call("BrushColor", {Rgb(Band)}));
    // 12 points at 96 dpi are a character height of 16 pixels (a negative font height: the
    // cell is taller by its internal leading); 8 points are 11 pixels
    EXPECT_EQ(setup[2], Call("Font", {-16, true, false, Rgb(CaptionText), 0}, "Arial"));
    EXPECT_EQ(setup.back(), Call("Font", {-11, false, false, Rgb(WindowText), 0}, "MS Sans Serif"));
}

TEST(PaintCaptionText, ALongCaptionStopsOnceTheEndAngleIsPassed)
{
    RecordingCanvas canvas(371, 371);
    drawing::PaintCaptionText(canvas, Window(), std::string(30, 'x'), Band, CaptionText,
                              WindowText);
    const std::vector<CanvasCall> texts = canvas.CallsOf({"TextOut"});
    // the 23rd letter stands at -0.6416 and carries the angle to -0.7065, past -0.6665
    EXPECT_EQ(texts.size(), 23u);
    ExpectPlaced(texts, {{22, 292, 42, -368}});
}

TEST(PaintCaptionText, AnUnshapedWindowPaintsNothing)
{
    RecordingCanvas canvas(371, 371);
    drawing::PaintCaptionText(canvas, drawing::AboutLayout{}, "Ab", Band, CaptionText, WindowText);
    drawing::PaintNames(canvas, drawing::AboutLayout{}, {}, drawing::Grey, WindowText);
    EXPECT_TRUE(canvas.Calls().empty());
}

// The credit lines as laid out with their own fonts, one vector of placed letters per line.
std::vector<std::vector<CanvasCall>> PaintedLines(const drawing::Credits& credits)
{
    RecordingCanvas canvas(371, 371);
    std::vector<std::vector<CanvasCall>> lines;
    for (const drawing::CreditLine& line : drawing::CreditLines(credits)) {
        canvas.SetFont(line.font);
        lines.emplace_back();
        for (const drawing::ArcCharacter& c :
             drawing::LayOutAlongArc(canvas, Window(), line.arc, line.text))
            lines.back().push_back(Call("TextOut", {c.x, c.y, c.escapement}, c.text));
    }
    return lines;
}

std::string Spelled(const std::vector<CanvasCall>& texts)
{
    std::string s;
    for (const CanvasCall& t : texts)
        s += t.text;
    return s;
}

TEST(PaintNames, ShortCreditsAreDrawnWholeAlongTheirArcs)
{
    const auto lines = PaintedLines({" A", " B", " C", "D 1"});
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(Spelled(lines[0]), "Выполнил: A");
    EXPECT_EQ(Spelled(lines[1]), "Группа: B");
    EXPECT_EQ(Spelled(lines[2]), "Руководитель: C");
    EXPECT_EQ(Spelled(lines[3]), "D 1");
    // line 1 from +55 degrees over the top, 40 from the edge, steps of 18/185:
    //   x = 185 - round(sin a * 145), y = 185 - round(cos a * 145)
    // line 2 from +45 degrees, 70 from the edge, steps of 20/185
    // line 3 from -80 degrees under the bottom, 70 from the edge, steps of 18/185:
    //   x = 185 + round(sin a * 115), y = 185 + round(cos a * 115)
    // line 4 from -27 degrees, 40 from the edge
    const struct
    {
        int line;
        Placed first, second;
    } cases[] = {
        {0, {0, 66, 102, 550}, {1, 75, 91, 494}},
        {1, {0, 104, 104, 450}, {1, 113, 95, 388}},
        {2, {0, 72, 205, -800}, {1, 74, 216, -744}},
        {3, {0, 119, 314, -270}, {1, 132, 320, -214}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        ExpectPlaced(lines[c.line], {c.first, c.second});
    }
}

TEST(PaintNames, ACreditTooLongForItsArcIsCutAfterTheLetterThatPassesTheEndAngle)
{
    const std::string longText(40, 'x');
    const auto lines = PaintedLines({longText, longText, longText, longText});
    ASSERT_EQ(lines.size(), 4u);
    // the letter that carries the angle past the end is still drawn:
    //   line 1: 20 letters, the last at -50.9 degrees (the next step reaches -56.5)
    //   line 2: 15 letters, the last at -41.7 degrees (then -47.9, past -45)
    //   line 3: 29 letters, the last at +76.1 degrees (then +81.7, past +80)
    //   line 4: 10 letters, the last at +23.2 degrees (then +28.8, past +27)
    const struct
    {
        int line;
        std::size_t count;
        Placed last;
    } cases[] = {
        {0, 20, {19, 298, 94, -509}},
        {1, 15, {14, 262, 99, -417}},
        {2, 29, {28, 297, 213, 761}},
        {3, 10, {9, 242, 318, 232}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(lines[c.line].size(), c.count);
        ExpectPlaced(lines[c.line], {c.last});
    }
}

TEST(PaintNames, FontsAndColoursOfTheLinesOnTheWindowsColour)
{
    RecordingCanvas canvas(371, 371);
    drawing::PaintNames(canvas, Window(), {" A", " B", " C", "D"}, drawing::Grey, WindowText);
    // the font each letter is drawn with: "Выполнил: A" and "Группа: B" and "Руководитель: C"
    // in 14 points (characters of 19 pixels) black, "D" in 18 points (24 pixels) purple, all
    // Arial bold
    std::vector<std::vector<int>> letterFonts;
    CanvasCall font;
    for (const CanvasCall& c : canvas.Calls()) {
        if (c.op == "Font")
            font = c;
        else if (c.op == "TextOut") {
            EXPECT_EQ(font.text, "Arial");
            letterFonts.push_back({font.args[0], font.args[1], font.args[3]});
        }
    }
    std::vector<std::vector<int>> expected(11 + 9 + 15, {-19, true, Rgb(drawing::Black)});
    expected.push_back({-24, true, Rgb(drawing::Purple)});
    EXPECT_EQ(letterFonts, expected);
    EXPECT_EQ(canvas.CallsOf({"BrushColor"}),
              (std::vector<CanvasCall>{Call("BrushColor", {Rgb(drawing::Grey)})}));
    EXPECT_EQ(canvas.BrushStyle(), drawing::BrushStyle::Solid);
    EXPECT_EQ(canvas.Calls().back(),
              Call("Font", {-11, false, false, Rgb(WindowText), 0}, "MS Sans Serif"));
}

TEST(PaintNames, DrawsTheLinesAsLaidOutOneTurnedLetterAtATime)
{
    const drawing::Credits credits{" Author", " Group", std::string(40, 'x'), "Institution 2026"};
    RecordingCanvas canvas(371, 371);
    drawing::PaintNames(canvas, Window(), credits, drawing::Grey, WindowText);
    std::vector<CanvasCall> laidOut;
    for (const auto& line : PaintedLines(credits))
        laidOut.insert(laidOut.end(), line.begin(), line.end());
    EXPECT_EQ(canvas.CallsOf({"TextOut"}), laidOut);
    // every letter leaves the font as the line set it
    EXPECT_EQ(canvas.Font(), drawing::RestingFont(WindowText));
}

} // namespace
