#pragma once

#include "drawing/Canvas.h"

#include <string>
#include <variant>
#include <vector>

// A drawing kept as the canvas calls that made it, so that it can be drawn again on another
// canvas at any scale: on paper and in a PDF file as lines and text rather than as pixels.
namespace drawing {

namespace recorded {
struct PenColor
{
    Color color;
};
struct PenWidth
{
    int width;
};
struct PenStyle
{
    drawing::PenStyle style;
};
struct BrushColor
{
    Color color;
};
struct BrushStyle
{
    drawing::BrushStyle style;
};
struct SetFont
{
    Font font;
};
struct MoveTo
{
    Point to;
};
struct LineTo
{
    Point to;
};
struct Rectangle
{
    Point from, to;
};
struct Polygon
{
    std::vector<Point> points;
};
struct Ellipse
{
    Point from, to;
};
struct Arc
{
    Point from, to, start, end;
};
struct TextOut
{
    Point at;
    std::string text;
};
} // namespace recorded

using CanvasCommand =
    std::variant<recorded::PenColor, recorded::PenWidth, recorded::PenStyle, recorded::BrushColor,
                 recorded::BrushStyle, recorded::SetFont, recorded::MoveTo, recorded::LineTo,
                 recorded::Rectangle, recorded::Polygon, recorded::Ellipse, recorded::Arc,
                 recorded::TextOut>;

// A canvas of a given size that draws nothing and keeps every call in order. It has no font
// metrics: the drawings it keeps place their texts by coordinates, and TextWidth gives only
// an estimate (half the font's height per character) for a drawing recorded on its own.
class CanvasRecording : public Canvas
{
public:
    CanvasRecording(int width, int height);

    int Width() const override { return m_width; }
    int Height() const override { return m_height; }

    void SetPenColor(Color color) override;
    void SetPenWidth(int width) override;
    void SetPenStyle(drawing::PenStyle style) override;
    void SetBrushColor(Color color) override;
    void SetBrushStyle(drawing::BrushStyle style) override;
    void SetFont(const Font& font) override;
    Font CurrentFont() const override { return m_font; }

    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Rectangle(int x1, int y1, int x2, int y2) override;
    void Polygon(std::span<const Point> points) override;
    void Ellipse(int x1, int y1, int x2, int y2) override;
    void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
    void TextOut(int x, int y, std::string_view text) override;
    int TextWidth(std::string_view text) override;

    const std::vector<CanvasCommand>& Commands() const { return m_commands; }

    // The pen and brush the recorded calls leave.
    Color PenColor() const { return m_penColor; }
    int PenWidth() const { return m_penWidth; }
    drawing::PenStyle PenStyle() const { return m_penStyle; }
    drawing::BrushStyle BrushStyle() const { return m_brushStyle; }

    // Every text the drawing writes passed through the function given.
    template <typename Map> void MapTexts(Map map)
    {
        for (CanvasCommand& command : m_commands)
            if (auto* text = std::get_if<recorded::TextOut>(&command))
                text->text = map(text->text);
    }

    // Forgets the calls so far, keeping the state they left: what follows can be looked at on
    // its own, but a replay no longer begins where the drawing did.
    void ForgetCalls() { m_commands.clear(); }

    // Forgets what was drawn and starts again from the pen, brush, font and position the
    // canvas has now, which become the first commands: a replay then begins in the state the
    // drawing continued from, whatever canvas it is replayed on.
    void Restart();

private:
    int m_width, m_height;
    Color m_penColor = Black;
    int m_penWidth = 1;
    drawing::PenStyle m_penStyle = drawing::PenStyle::Solid;
    Color m_brushColor = White;
    drawing::BrushStyle m_brushStyle = drawing::BrushStyle::Solid;
    Font m_font;
    Point m_position;
    std::vector<CanvasCommand> m_commands;
};

// The same drawing with each number it writes (digits, the separator, digits, a sign before
// them) written with the point: the pictures of the exports speak as their tables do.
CanvasRecording WithDecimalPoint(const CanvasRecording& recording, char separator);

// Makes every recorded call again, in order, on the canvas given.
void Replay(const CanvasRecording& recording, Canvas& canvas);

// A canvas that draws on one canvas and records the same calls: what is drawn and how it was
// drawn stay together. Sizes, the font and text widths are the drawn canvas's.
class RecordingTee : public Canvas
{
public:
    RecordingTee(Canvas& drawn, CanvasRecording& recording) : m_drawn(drawn), m_recording(recording)
    {}

    int Width() const override { return m_drawn.Width(); }
    int Height() const override { return m_drawn.Height(); }

    void SetPenColor(Color color) override;
    void SetPenWidth(int width) override;
    void SetPenStyle(PenStyle style) override;
    void SetBrushColor(Color color) override;
    void SetBrushStyle(BrushStyle style) override;
    void SetFont(const Font& font) override;
    Font CurrentFont() const override { return m_drawn.CurrentFont(); }

    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Rectangle(int x1, int y1, int x2, int y2) override;
    void Polygon(std::span<const Point> points) override;
    void Ellipse(int x1, int y1, int x2, int y2) override;
    void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
    void TextOut(int x, int y, std::string_view text) override;
    int TextWidth(std::string_view text) override { return m_drawn.TextWidth(text); }

private:
    Canvas& m_drawn;
    CanvasRecording& m_recording;
};

} // namespace drawing
