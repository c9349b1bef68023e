/*
 * Stores canvas calls as a list of variant commands and plays them back on another canvas.
 * CanvasRecording also remembers the latest pen, brush, font and position, which Restart writes
 * out as the opening commands of a new list. Replay sends each command through Replayer to the
 * matching canvas call, while RecordingTee forwards calls to a real canvas and a recording
 * together. WithDecimalPoint edits the texts of a copy and leaves the source recording alone.
 */
#include "drawing/CanvasRecording.h"

#include <cstdlib>

namespace drawing {

// The initial pen, brush and font are not recorded: until a setter or Restart adds them, a replay
// uses whatever state the target canvas has.
CanvasRecording::CanvasRecording(int width, int height) : m_width(width), m_height(height) {}

// Like the other setters, keeps the value twice: as a command for the replay and as state that
// outlives clearing the list.
void CanvasRecording::SetPenColor(Color color)
{
    m_penColor = color;
    m_commands.emplace_back(recorded::PenColor{color});
}
void CanvasRecording::SetPenWidth(int width)
{
    m_penWidth = width;
    m_commands.emplace_back(recorded::PenWidth{width});
}
// The enum is written with its namespace because the class's own PenStyle() hides the plain name.
void CanvasRecording::SetPenStyle(drawing::PenStyle style)
{
    m_penStyle = style;
    m_commands.emplace_back(recorded::PenStyle{style});
}
void CanvasRecording::SetBrushColor(Color color)
{
    m_brushColor = color;
    m_commands.emplace_back(recorded::BrushColor{color});
}
void CanvasRecording::SetBrushStyle(drawing::BrushStyle style)
{
    m_brushStyle = style;
    m_commands.emplace_back(recorded::BrushStyle{style});
}
void CanvasRecording::SetFont(const Font& font)
{
    m_font = font;
    m_commands.emplace_back(recorded::SetFont{font});
}
void CanvasRecording::MoveTo(int x, int y)
{
    m_position = {x, y};
    m_commands.emplace_back(recorded::MoveTo{{x, y}});
}
// The end point becomes the current position, so Restart can resume a chain of lines from it.
void CanvasRecording::LineTo(int x, int y)
{
    m_position = {x, y};
    m_commands.emplace_back(recorded::LineTo{{x, y}});
}
// Shapes and texts leave m_position unchanged; only MoveTo and LineTo set it.
void CanvasRecording::Rectangle(int x1, int y1, int x2, int y2)
{
    m_commands.emplace_back(recorded::Rectangle{{x1, y1}, {x2, y2}});
}
void CanvasRecording::Polygon(std::span<const Point> points)
{
    // The points are copied, since a span does not own them and the caller's array may be gone by
    // the replay.
    m_commands.emplace_back(recorded::Polygon{{points.begin(), points.end()}});
}
void CanvasRecording::Ellipse(int x1, int y1, int x2, int y2)
{
    m_commands.emplace_back(recorded::Ellipse{{x1, y1}, {x2, y2}});
}
void CanvasRecording::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    m_commands.emplace_back(recorded::Arc{{x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}});
}
void CanvasRecording::TextOut(int x, int y, std::string_view text)
{
    m_commands.emplace_back(recorded::TextOut{{x, y}, std::string(text)});
}

int CanvasRecording::TextWidth(std::string_view text)
{
    int characters = 0;
    for (unsigned char c : text)
        characters += (c & 0xC0) != 0x80; // UTF-8: count the first byte of each character
    // The height may be negative, hence abs. Multiplying before halving keeps the odd pixel: 3
    // characters at height 11 give 33 / 2 = 16, not 3 * 5 = 15.
    return characters * std::abs(m_font.height) / 2;
}

// Writes the seven commands straight from the members, so the state itself does not change. A new
// state member needs a command here too, or a replay would miss it.
void CanvasRecording::Restart()
{
    m_commands.clear();
    m_commands.emplace_back(recorded::PenColor{m_penColor});
    m_commands.emplace_back(recorded::PenWidth{m_penWidth});
    m_commands.emplace_back(recorded::PenStyle{m_penStyle});
    m_commands.emplace_back(recorded::BrushColor{m_brushColor});
    m_commands.emplace_back(recorded::BrushStyle{m_brushStyle});
    m_commands.emplace_back(recorded::SetFont{m_font});
    m_commands.emplace_back(recorded::MoveTo{m_position});
}

namespace {

// Has one overload for each alternative of CanvasCommand; std::visit does not compile if one is
// missing, so a new command must be added here.
struct Replayer
{
    Canvas& c;
    void operator()(const recorded::PenColor& r) { c.SetPenColor(r.color); }
    void operator()(const recorded::PenWidth& r) { c.SetPenWidth(r.width); }
    void operator()(const recorded::PenStyle& r) { c.SetPenStyle(r.style); }
    void operator()(const recorded::BrushColor& r) { c.SetBrushColor(r.color); }
    void operator()(const recorded::BrushStyle& r) { c.SetBrushStyle(r.style); }
    void operator()(const recorded::SetFont& r) { c.SetFont(r.font); }
    void operator()(const recorded::MoveTo& r) { c.MoveTo(r.to.x, r.to.y); }
    void operator()(const recorded::LineTo& r) { c.LineTo(r.to.x, r.to.y); }
    void operator()(const recorded::Rectangle& r)
    {
        c.Rectangle(r.from.x, r.from.y, r.to.x, r.to.y);
    }
    void operator()(const recorded::Polygon& r) { c.Polygon(r.points); }
    void operator()(const recorded::Ellipse& r) { c.Ellipse(r.from.x, r.from.y, r.to.x, r.to.y); }
    void operator()(const recorded::Arc& r)
    {
        // The box comes first, then the two rays. Swapping start and end would draw the other part
        // of the ellipse.
        c.Arc(r.from.x, r.from.y, r.to.x, r.to.y, r.start.x, r.start.y, r.end.x, r.end.y);
    }
    void operator()(const recorded::TextOut& r) { c.TextOut(r.at.x, r.at.y, r.text); }
};

} // namespace

// The canvas must not be the recording itself, because its calls would grow the list being walked.
void Replay(const CanvasRecording& recording, Canvas& canvas)
{
    Replayer replayer{canvas};
    for (const CanvasCommand& command : recording.Commands())
        std::visit(replayer, command);
}

// As in the other calls of the tee, the real canvas goes first, so a call that throws there is not
// recorded. The recording learns only what passes through the tee, not what was set on the drawn
// canvas before.
void RecordingTee::SetPenColor(Color color)
{
    m_drawn.SetPenColor(color);
    m_recording.SetPenColor(color);
}
void RecordingTee::SetPenWidth(int width)
{
    m_drawn.SetPenWidth(width);
    m_recording.SetPenWidth(width);
}
void RecordingTee::SetPenStyle(drawing::PenStyle style)
{
    m_drawn.SetPenStyle(style);
    m_recording.SetPenStyle(style);
}
void RecordingTee::SetBrushColor(Color color)
{
    m_drawn.SetBrushColor(color);
    m_recording.SetBrushColor(color);
}
void RecordingTee::SetBrushStyle(drawing::BrushStyle style)
{
    m_drawn.SetBrushStyle(style);
    m_recording.SetBrushStyle(style);
}
// TextOutRotated on a tee reads the font from the drawn canvas and leaves three commands in the
// recording: the turned font, the text and the font put back.
void RecordingTee::SetFont(const Font& font)
{
    m_drawn.SetFont(font);
    m_recording.SetFont(font);
}
void RecordingTee::MoveTo(int x, int y)
{
    m_drawn.MoveTo(x, y);
    m_recording.MoveTo(x, y);
}
void RecordingTee::LineTo(int x, int y)
{
    m_drawn.LineTo(x, y);
    m_recording.LineTo(x, y);
}
void RecordingTee::Rectangle(int x1, int y1, int x2, int y2)
{
    m_drawn.Rectangle(x1, y1, x2, y2);
    m_recording.Rectangle(x1, y1, x2, y2);
}
void RecordingTee::Polygon(std::span<const Point> points)
{
    m_drawn.Polygon(points);
    m_recording.Polygon(points);
}
void RecordingTee::Ellipse(int x1, int y1, int x2, int y2)
{
    m_drawn.Ellipse(x1, y1, x2, y2);
    m_recording.Ellipse(x1, y1, x2, y2);
}
void RecordingTee::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    m_drawn.Arc(x1, y1, x2, y2, x3, y3, x4, y4);
    m_recording.Arc(x1, y1, x2, y2, x3, y3, x4, y4);
}
void RecordingTee::TextOut(int x, int y, std::string_view text)
{
    m_drawn.TextOut(x, y, text);
    m_recording.TextOut(x, y, text);
}

CanvasRecording WithDecimalPoint(const CanvasRecording& recording, char separator)
{
    CanvasRecording copy = recording;
    if (separator == '.')
        return copy;
    // Only TextOut commands are visited; coordinates, fonts and the order of calls stay as
    // recorded.
    copy.MapTexts([separator](std::string text) {
        // a label of the pictures is a number or no number at all: only a whole number's
        // separator is the decimal one
        std::size_t k = text.size() > 1 && text[0] == '-' ? 1 : 0;
        // With ',' as separator "-12,5" counts two digits before and one after and becomes
        // "-12.5". A second separator, a letter or a lone "-" returns the text unchanged at once.
        std::size_t digitsBefore = 0, digitsAfter = 0, separators = 0, at = 0;
        for (; k < text.size(); ++k) {
            const char c = text[k];
            if (c >= '0' && c <= '9')
                (separators ? digitsAfter : digitsBefore)++;
            else if (c == separator && separators == 0)
                separators = 1, at = k;
            else
                return text;
        }
        // Digits are required on both sides, so ",5" and "5," keep their separator, and a whole
        // number such as "12" passes through untouched.
        if (separators == 1 && digitsBefore > 0 && digitsAfter > 0)
            text[at] = '.';
        return text;
    });
    return copy;
}

} // namespace drawing
