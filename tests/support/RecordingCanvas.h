#pragma once

#include "drawing/Canvas.h"

#include <ostream>
#include <string>
#include <vector>

namespace testing_support {

// One call made on the canvas, with its integer arguments and its text.
struct CanvasCall
{
    std::string op; // "MoveTo", "LineTo", "Rectangle", "Polygon", "Ellipse", "Arc", "TextOut",
                    // "PenColor", "PenWidth", "PenStyle", "BrushColor", "BrushStyle", "Font"
    std::vector<int> args;
    std::string text; // TextOut's text; Font's face

    friend bool operator==(const CanvasCall&, const CanvasCall&) = default;
};
std::ostream& operator<<(std::ostream& out, const CanvasCall& call);

CanvasCall Call(std::string op, std::vector<int> args, std::string text = {});

// A canvas that keeps every call, so a drawing's coordinates can be compared with the ones
// worked out by hand. TextOut records the font's escapement as its third argument.
class RecordingCanvas : public drawing::Canvas
{
public:
    explicit RecordingCanvas(int width = 525, int height = 345) : m_width(width), m_height(height)
    {}

    int Width() const override { return m_width; }
    int Height() const override { return m_height; }

    void SetPenColor(drawing::Color c) override;
    void SetPenWidth(int width) override;
    void SetPenStyle(drawing::PenStyle style) override;
    void SetBrushColor(drawing::Color c) override;
    void SetBrushStyle(drawing::BrushStyle style) override;
    void SetFont(const drawing::Font& font) override;
    drawing::Font CurrentFont() const override { return m_font; }

    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Rectangle(int x1, int y1, int x2, int y2) override;
    void Polygon(std::span<const drawing::Point> points) override;
    void Ellipse(int x1, int y1, int x2, int y2) override;
    void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
    void TextOut(int x, int y, std::string_view text) override;
    // Every character is 10 pixels wide, so positions that depend on widths are predictable.
    int TextWidth(std::string_view text) override;

    const std::vector<CanvasCall>& Calls() const { return m_calls; }
    // Only the calls of the given operations, in order.
    std::vector<CanvasCall> CallsOf(std::initializer_list<const char*> ops) const;
    void Clear() { m_calls.clear(); }

    const drawing::Font& Font() const { return m_font; }
    int PenWidth() const { return m_penWidth; }
    drawing::PenStyle PenStyle() const { return m_penStyle; }
    drawing::BrushStyle BrushStyle() const { return m_brushStyle; }
    drawing::Color PenColor() const { return m_penColor; }

private:
    int m_width, m_height;
    drawing::Font m_font;
    int m_penWidth = 1;
    drawing::PenStyle m_penStyle = drawing::PenStyle::Solid;
    drawing::BrushStyle m_brushStyle = drawing::BrushStyle::Solid;
    drawing::Color m_penColor = drawing::Black;
    std::vector<CanvasCall> m_calls;
};

} // namespace testing_support
