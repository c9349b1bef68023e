/*
 * Turns a square window size into a circular layout and places texts on it one character at a
 * time. ShapeAboutWindow fills the AboutLayout that the button positions and the painters read, so
 * it comes first. The text painters set a font, let LayOutAlongArc measure and place the
 * characters with it, draw each through TextOutRotated, and leave the canvas with RestingFont.
 */
#include "drawing/AboutWindow.h"

#include "core/Arithmetic.h"

#include <cmath>
#include <numbers>

namespace drawing {

namespace {

// The text split into its UTF-8 characters, so each is measured and turned on its own.
std::vector<std::string_view> Characters(std::string_view text)
{
    std::vector<std::string_view> out;
    std::size_t begin = 0;
    // A cut falls before each byte that is not a UTF-8 continuation (10xxxxxx), and at the end of
    // the text. The bytes D0 93 31 give a two-byte and a one-byte piece; an empty text gives none.
    // The views point into the caller's text.
    for (std::size_t i = 1; i <= text.size(); ++i)
        if (i == text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            out.push_back(text.substr(begin, i - begin));
            begin = i;
        }
    return out;
}

int Escapement(double angle)
{
    // There are 1800 tenths of a degree in pi radians: 0.7854 becomes 450.
    return core::RoundToInt(static_cast<long double>(angle) * 1800 / std::numbers::pi);
}

// The radian values of 55, 45, 80 and 27 degrees, as the credit lines take them.
constexpr double Angle55 = 0.9599310885968813;
constexpr double Angle45 = 0.7853981633974483;
constexpr double Angle80 = 1.3962634015954636;
constexpr double Angle27 = 0.47123889803846897;

} // namespace

AboutLayout ShapeAboutWindow(int width, int height, int systemCaptionHeight)
{
    AboutLayout l;
    if (height < width)
        width = height;
    else
        height = width;
    l.Width = width;
    l.Height = height;
    l.CentreX = width / 2;
    l.CentreY = height / 2;
    l.CaptionHeight = systemCaptionHeight + 8;
    // The sides are equal by now, so the quotient is 1 and the caption starts at pi/4, 45 degrees
    // left of the top.
    l.CaptionStartAngle = std::atan(core::Div<double>(width, height));
    // Mirrors the start angle and stops 22 pixels of rim short of it. With CentreX 200 that is
    // 0.11 - 0.785 = -0.675, about 38.7 degrees right of the top.
    l.CaptionEndAngle = core::Div<double>(22, l.CentreX) - l.CaptionStartAngle;
    return l;
}

Point CloseButtonPosition(const AboutLayout& l)
{
    const int half = l.CaptionHeight / 2;
    // The end angle is normally negative, so subtracting its sine moves right. For CentreX 200 and
    // a 27 pixel band the radius is 186 and the corner (316, 55).
    return {l.CentreX - core::RoundToInt(std::sin(l.CaptionEndAngle) * (l.CentreX - 1 - half)),
            l.CentreY - core::RoundToInt(std::cos(l.CaptionEndAngle) * (l.CentreY - 1 - half))};
}

Point CentredButtonPosition(const AboutLayout& l, int width, int height)
{
    return {l.CentreX - width / 2, l.CentreY - height / 2};
}

int PointsToPixels(int points)
{
    // 8 points give 10.67, so 11 pixels; 12 points give 16.
    return core::RoundToInt(points * 96.0L / 72);
}

int PointsToFontHeight(int points)
{
    return -PointsToPixels(points);
}

std::vector<ArcCharacter> LayOutAlongArc(Canvas& canvas, const AboutLayout& l, const ArcLine& line,
                                         std::string_view text)
{
    std::vector<ArcCharacter> placed;
    // One sign serves both halves: it mirrors the position through the centre and reverses the
    // direction in which the angle moves, so both read left to right.
    const int sign = line.side == ArcSide::Top ? -1 : 1;
    const int rx = l.CentreX - line.inset;
    const int ry = l.CentreY - line.inset;
    double a = line.startAngle;
    for (std::string_view c : Characters(text)) {
        placed.push_back({std::string(c), l.CentreX + sign * core::RoundToInt(std::sin(a) * rx),
                          l.CentreY + sign * core::RoundToInt(std::cos(a) * ry), Escapement(a)});
        // The divisor is the full radius, not the inset one: a 10 pixel character with gap 8 at
        // CentreX 200 advances 0.09 rad, which at inset 40 covers 14.4 pixels.
        a += sign * core::Div<double>(canvas.TextWidth(c) + line.gap, l.CentreX);
        // Tested after placing, so a nonempty text yields at least one character.
        if (line.side == ArcSide::Top ? a < line.endAngle : a > line.endAngle)
            break;
    }
    return placed;
}

Font RestingFont(Color windowText)
{
    Font f;
    f.face = "MS Sans Serif";
    f.height = PointsToFontHeight(8);
    f.color = windowText;
    return f;
}

void PaintAboutFrame(Canvas& canvas, const AboutLayout& l, int buttonWidth, int buttonHeight)
{
    const long double w = buttonWidth / 2, h = buttonHeight / 2;
    // Half the button's diagonal, so the disc reaches its corners: 75 by 75 halves to 37 and gives
    // 52.
    const int r = core::RoundToInt(core::Sqrt(w * w + h * h));
    canvas.SetPenWidth(1);
    canvas.SetPenStyle(PenStyle::Solid);
    canvas.SetPenColor(White);
    canvas.Arc(1, 1, l.Width - 1, l.Height - 1, l.Width, 0, 0, l.Height);
    canvas.SetPenColor(Black);
    canvas.Arc(1, 1, l.Width - 1, l.Height - 1, 0, l.Height, l.Width, 0);
    canvas.SetBrushStyle(BrushStyle::Solid);
    canvas.SetBrushColor(Grey);
    canvas.Ellipse(l.CentreX - r, l.CentreY - r, l.CentreX + r, l.CentreY + r);
}

void PaintCaptionText(Canvas& canvas, const AboutLayout& l, std::string_view caption,
                      Color bandColor, Color textColor, Color windowText)
{
    // LayOutAlongArc divides by CentreX, which is 0 until the window is shaped.
    if (l.CentreX == 0)
        return;
    canvas.SetBrushStyle(BrushStyle::Solid);
    canvas.SetBrushColor(bandColor);
    Font font;
    font.face = "Arial";
    font.height = PointsToFontHeight(12);
    font.bold = true;
    font.color = textColor;
    // Must precede the layout, which measures with the canvas's current font.
    canvas.SetFont(font);
    const ArcLine band{ArcSide::Top, l.CaptionStartAngle, l.CaptionEndAngle, 6, 2};
    for (const ArcCharacter& c : LayOutAlongArc(canvas, l, band, caption))
        TextOutRotated(canvas, c.x, c.y, c.escapement, c.text);
    canvas.SetFont(RestingFont(windowText));
}

std::vector<CreditLine> CreditLines(const Credits& credits)
{
    const auto font = [](int points, Color color) {
        Font f;
        f.face = "Arial";
        f.height = PointsToFontHeight(points);
        f.bold = true;
        f.color = color;
        return f;
    };
    // Top lines run from a positive angle to a negative one, bottom lines the other way. Insets 40
    // and 70 each carry one top and one bottom line.
    return {
        {"Выполнил:" + credits.Author, {ArcSide::Top, Angle55, -Angle55, 40, 8}, font(14, Black)},
        {"Группа:" + credits.Group, {ArcSide::Top, Angle45, -Angle45, 70, 10}, font(14, Black)},
        {"Руководитель:" + credits.Supervisor,
         {ArcSide::Bottom, -Angle80, Angle80, 70, 8},
         font(14, Black)},
        {credits.Institution, {ArcSide::Bottom, -Angle27, Angle27, 40, 8}, font(18, Purple)},
    };
}

void PaintNames(Canvas& canvas, const AboutLayout& l, const Credits& credits, Color windowColor,
                Color windowText)
{
    if (l.CentreX == 0)
        return;
    canvas.SetBrushStyle(BrushStyle::Solid);
    canvas.SetBrushColor(windowColor);
    for (const CreditLine& line : CreditLines(credits)) {
        // Set per line before measuring, because the sizes differ.
        canvas.SetFont(line.font);
        for (const ArcCharacter& c : LayOutAlongArc(canvas, l, line.arc, line.text))
            TextOutRotated(canvas, c.x, c.y, c.escapement, c.text);
    }
    canvas.SetFont(RestingFont(windowText));
}

} // namespace drawing
