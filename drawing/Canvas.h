#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// A small raster canvas with the semantics of a classic GDI-like interface. Coordinates are
// integer pixels, x to the right, y downwards, (0, 0) the top-left corner. Texts are UTF-8.
namespace drawing {

struct Color
{
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Color&, const Color&) = default;
};

inline constexpr Color Black{0, 0, 0};
inline constexpr Color White{255, 255, 255};
inline constexpr Color Red{255, 0, 0};
inline constexpr Color Grey{128, 128, 128};
inline constexpr Color Purple{128, 0, 128};

enum class PenStyle
{
    Solid,
    DashDot,
};

enum class BrushStyle
{
    Solid,
    Clear, // no fill; texts keep the background
};

struct Point
{
    int x = 0, y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Font
{
    std::string face = "MS Sans Serif";
    // Cell height in pixels; a negative height is the character height (the em, without the
    // cell's internal leading) of -height pixels, which is what a size in points gives.
    int height = 11;
    bool bold = false;
    bool italic = false;
    Color color = Black;
    int escapement = 0; // tenths of a degree, counter-clockwise
    friend bool operator==(const Font&, const Font&) = default;
};

class Canvas
{
public:
    virtual ~Canvas() = default;

    virtual int Width() const = 0;
    virtual int Height() const = 0;

    virtual void SetPenColor(Color color) = 0;
    virtual void SetPenWidth(int width) = 0;
    virtual void SetPenStyle(PenStyle style) = 0;
    virtual void SetBrushColor(Color color) = 0;
    virtual void SetBrushStyle(BrushStyle style) = 0;
    virtual void SetFont(const Font& font) = 0;
    virtual Font CurrentFont() const = 0;

    // A line from the current position to (x, y), the end point itself not painted.
    virtual void MoveTo(int x, int y) = 0;
    virtual void LineTo(int x, int y) = 0;
    // Outline with the pen; the brush fills x1 <= x < x2, y1 <= y < y2.
    virtual void Rectangle(int x1, int y1, int x2, int y2) = 0;
    // Closed outline through the points, inside with the brush.
    virtual void Polygon(std::span<const Point> points) = 0;
    // The ellipse inscribed in the box (x1, y1)-(x2, y2), outline and fill.
    virtual void Ellipse(int x1, int y1, int x2, int y2) = 0;
    // The part of the ellipse inscribed in the box that runs counter-clockwise, as seen on the
    // screen, from the ray from the box's centre through (x3, y3) to the ray through (x4, y4).
    virtual void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) = 0;
    // The text with its cell's top-left corner at (x, y), turned about that corner by the
    // font's escapement.
    virtual void TextOut(int x, int y, std::string_view text) = 0;
    virtual int TextWidth(std::string_view text) = 0;
};

// The text drawn with the canvas font turned by angle (tenths of a degree, counter-clockwise;
// 900 reads bottom to top). The canvas font is the same afterwards.
void TextOutRotated(Canvas& canvas, int x, int y, int angle, std::string_view text);

} // namespace drawing
