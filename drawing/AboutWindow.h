#pragma once

#include "drawing/Canvas.h"

#include <string>
#include <string_view>
#include <vector>

// The geometry and the painting of the round about window: the window is a circle, its title
// band a strip along the top of the rim, and the caption and the credit lines are laid out
// character by character along arcs. Angles are in radians, measured from straight up,
// positive to the left; pixel values are rounded to nearest, ties to even.
namespace drawing {

// What shaping the window fixes once: the square side, the centre, the width of the title band
// and the arc the caption may take.
struct AboutLayout
{
    int Width = 0, Height = 0;
    int CentreX = 0, CentreY = 0; // 0 until the window is shaped
    int CaptionHeight = 0;        // width of the title band, pixels
    double CaptionStartAngle = 0; // where the caption begins
    double CaptionEndAngle = 0;   // where it must stop; the "X" button sits there
};

// Squares the window to the smaller of its sides and derives the rest; systemCaptionHeight is
// the height of an ordinary title bar of the desktop.
AboutLayout ShapeAboutWindow(int width, int height, int systemCaptionHeight);

inline constexpr int CloseButtonSize = 14;
inline constexpr int OkButtonSize = 75;

// Top-left corner of the "X" button: on the middle of the band, at the caption's end angle.
Point CloseButtonPosition(const AboutLayout& layout);
// Top-left corner of a button of the given size centred in the window.
Point CentredButtonPosition(const AboutLayout& layout, int width, int height);

// Font size in points to the pixel height of a 96 dpi screen.
int PointsToPixels(int points);
// The font height a size in points asks for: its character height, a negative Font::height.
int PointsToFontHeight(int points);

// Which half of the circle a line runs along, and so how its characters are placed.
enum class ArcSide
{
    Top,    // x = CentreX - round(sin a * (CentreX - inset)), a decreasing: left to right over
            // the top, tops of the letters outward
    Bottom, // x = CentreX + round(sin a * (CentreX - inset)), a increasing: left to right under
            // the bottom, tops of the letters toward the centre
};

struct ArcLine
{
    ArcSide side;
    double startAngle;
    double endAngle;
    int inset; // distance of the text cells' corners from the window's edge, pixels
    int gap;   // pixels added to each character's width when advancing along the arc
};

// One character at its place: the corner of its cell and the escapement of its font.
struct ArcCharacter
{
    std::string text; // one UTF-8 character
    int x = 0, y = 0;
    int escapement = 0; // tenths of a degree, counter-clockwise

    friend bool operator==(const ArcCharacter&, const ArcCharacter&) = default;
};

// Lays out text along the line with the canvas's current font. The angle advances by
// (character width + gap) / CentreX after each character; the line stops after the character
// that carries the angle past the end angle, or at the last character.
std::vector<ArcCharacter> LayOutAlongArc(Canvas& canvas, const AboutLayout& layout,
                                         const ArcLine& line, std::string_view text);

// The font the window's canvas is left with: MS Sans Serif, 8 points, no style.
Font RestingFont(Color windowText);

// The raised rim (white upper left half, black lower right half) and the grey disc behind a
// centred button of the given size.
void PaintAboutFrame(Canvas& canvas, const AboutLayout& layout, int buttonWidth, int buttonHeight);

// The caption letter by letter along the band, drawn on the band's colour; the band itself is
// filled by the window, which owns its region.
void PaintCaptionText(Canvas& canvas, const AboutLayout& layout, std::string_view caption,
                      Color bandColor, Color textColor, Color windowText);

struct Credits
{
    std::string Author, Group, Supervisor, Institution;
};

// The four credit lines as painted: their texts, arcs, fonts and colours.
struct CreditLine
{
    std::string text;
    ArcLine arc;
    Font font;
};
std::vector<CreditLine> CreditLines(const Credits& credits);

// The four credit lines along their arcs, drawn on the window's colour.
void PaintNames(Canvas& canvas, const AboutLayout& layout, const Credits& credits,
                Color windowColor, Color windowText);

} // namespace drawing
