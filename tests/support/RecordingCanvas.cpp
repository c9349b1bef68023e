#include "support/RecordingCanvas.h"

#include <algorithm>
#include <cstring>

namespace testing_support {

std::ostream& operator<<(std::ostream& out, const CanvasCall& call)
{
    out << call.op << "(";
    for (std::size_t i = 0; i < call.args.size(); ++i)
        out << (i ? ", " : "") << call.args[i];
    if (!call.text.empty())
        out << (call.args.empty() ? "" : ", ") << '"' << call.text << '"';
    return out << ")";
}

CanvasCall Call(std::string op, std::vector<int> args, std::string text)
{
    return {std::move(op), std::move(args), std::move(text)};
}

namespace {
int Rgb(drawing::Color c)
{
    return (c.r << 16) | (c.g << 8) | c.b;
}
} // namespace

void RecordingCanvas::SetPenColor(drawing::Color c)
{
    m_penColor = c;
    m_calls.push_back(Call("PenColor", {Rgb(c)}));
}
void RecordingCanvas::SetPenWidth(int width)
{
    m_penWidth = width;
    m_calls.push_back(Call("PenWidth", {width}));
}
void RecordingCanvas::SetPenStyle(drawing::PenStyle style)
{
    m_penStyle = style;
    m_calls.push_back(Call("PenStyle", {static_cast<int>(style)}));
}
void RecordingCanvas::SetBrushColor(drawing::Color c)
{
    m_calls.push_back(Call("BrushColor", {Rgb(c)}));
}
void RecordingCanvas::SetBrushStyle(drawing::BrushStyle style)
{
    m_brushStyle = style;
    m_calls.push_back(Call("BrushStyle", {static_cast<int>(style)}));
}
void RecordingCanvas::SetFont(const drawing::Font& font)
{
    m_font = font;
    m_calls.push_back(Call("Font",
                           {font.height, font.bold, font.italic, Rgb(font.color), font.escapement},
                           font.face));
}
void RecordingCanvas::MoveTo(int x, int y)
{
    m_calls.push_back(Call("MoveTo", {x, y}));
}
void RecordingCanvas::LineTo(int x, int y)
{
    m_calls.push_back(Call("LineTo", {x, y}));
}
void RecordingCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    m_calls.push_back(Call("Rectangle", {x1, y1, x2, y2}));
}
void RecordingCanvas::Polygon(std::span<const drawing::Point> points)
{
    std::vector<int> args;
    for (const drawing::Point& p : points) {
        args.push_back(p.x);
        args.push_back(p.y);
    }
    m_calls.push_back(Call("Polygon", std::move(args)));
}
void RecordingCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    m_calls.push_back(Call("Ellipse", {x1, y1, x2, y2}));
}
void RecordingCanvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    m_calls.push_back(Call("Arc", {x1, y1, x2, y2, x3, y3, x4, y4}));
}
void RecordingCanvas::TextOut(int x, int y, std::string_view text)
{
    m_calls.push_back(Call("TextOut", {x, y, m_font.escapement}, std::string(text)));
}
int RecordingCanvas::TextWidth(std::string_view text)
{
    // count UTF-8 code points, not bytes
    int n = 0;
    for (unsigned char c : text)
        n += (c & 0xC0) != 0x80;
    return 10 * n;
}

std::vector<CanvasCall> RecordingCanvas::CallsOf(std::initializer_list<const char*> ops) const
{
    std::vector<CanvasCall> out;
    for (const CanvasCall& c : m_calls)
        if (std::any_of(ops.begin(), ops.end(), [&](const char* op) { return c.op == op; }))
            out.push_back(c);
    return out;
}

} // namespace testing_support
