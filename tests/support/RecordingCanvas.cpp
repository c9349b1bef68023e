/*
 * Turns a recorded drawing into a flat list of named calls with integer arguments, which tests can
 * compare and print. The free CallsOf visits the recorded commands in order and builds an entry
 * for each through Call, carrying the current font's escapement along for the texts. The member
 * CallsOf filters the list that Calls() rebuilds, and TextWidth replaces real font metrics with a
 * fixed width per character.
 */
#include "support/RecordingCanvas.h"

#include <algorithm>

namespace testing_support {

// Writes a call as it would look in code, such as LineTo(10, 20) or TextOut(5, 7, 0, "Ok"). An
// empty text is left out, and the comma before a text appears when arguments precede it.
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

// Packs red into the highest of three bytes, so (255, 128, 0) becomes 0xFF8000, or 16744448.
// Expected colours in a test have to be packed the same way.
int Rgb(drawing::Color c)
{
    return (c.r << 16) | (c.g << 8) | c.b;
}

} // namespace

std::vector<CanvasCall> CallsOf(const drawing::CanvasRecording& recording)
{
    namespace r = drawing::recorded;
    std::vector<CanvasCall> calls;
    // Kept outside the visitor because a text command does not hold its own angle: it takes that
    // of the font set last, or 0 when no font has been set.
    int escapement = 0;
    for (const drawing::CanvasCommand& command : recording.Commands())
        calls.push_back(std::visit(
            [&](const auto& c) -> CanvasCall {
                using T = std::decay_t<decltype(c)>;
                // T has its const and reference stripped; with them left on, none of these
                // comparisons would match.
                if constexpr (std::is_same_v<T, r::PenColor>)
                    return Call("PenColor", {Rgb(c.color)});
                else if constexpr (std::is_same_v<T, r::PenWidth>)
                    return Call("PenWidth", {c.width});
                else if constexpr (std::is_same_v<T, r::PenStyle>)
                    return Call("PenStyle", {static_cast<int>(c.style)});
                else if constexpr (std::is_same_v<T, r::BrushColor>)
                    return Call("BrushColor", {Rgb(c.color)});
                else if constexpr (std::is_same_v<T, r::BrushStyle>)
                    return Call("BrushStyle", {static_cast<int>(c.style)});
                else if constexpr (std::is_same_v<T, r::SetFont>) {
                    escapement = c.font.escapement;
                    return Call("Font",
                                {c.font.height, c.font.bold, c.font.italic, Rgb(c.font.color),
                                 c.font.escapement},
                                c.font.face);
                } else if constexpr (std::is_same_v<T, r::MoveTo>)
                    return Call("MoveTo", {c.to.x, c.to.y});
                else if constexpr (std::is_same_v<T, r::LineTo>)
                    return Call("LineTo", {c.to.x, c.to.y});
                else if constexpr (std::is_same_v<T, r::Rectangle>)
                    return Call("Rectangle", {c.from.x, c.from.y, c.to.x, c.to.y});
                else if constexpr (std::is_same_v<T, r::Polygon>) {
                    // Points are flattened to x, y, x, y, so a triangle gives six arguments.
                    std::vector<int> args;
                    for (const drawing::Point& p : c.points) {
                        args.push_back(p.x);
                        args.push_back(p.y);
                    }
                    return Call("Polygon", std::move(args));
                } else if constexpr (std::is_same_v<T, r::Ellipse>)
                    return Call("Ellipse", {c.from.x, c.from.y, c.to.x, c.to.y});
                else if constexpr (std::is_same_v<T, r::Arc>)
                    return Call("Arc", {c.from.x, c.from.y, c.to.x, c.to.y, c.start.x, c.start.y,
                                        c.end.x, c.end.y});
                else
                    return Call("TextOut", {c.at.x, c.at.y, escapement}, c.text);
            },
            command));
    return calls;
}

int RecordingCanvas::TextWidth(std::string_view text)
{
    // count UTF-8 code points, not bytes
    int n = 0;
    // Bytes of the form 10xxxxxx continue a character and add nothing: "Ø5" is three bytes but two
    // characters, hence 20 pixels wide.
    for (unsigned char c : text)
        n += (c & 0xC0) != 0x80;
    return 10 * n;
}

std::vector<CanvasCall> RecordingCanvas::CallsOf(std::initializer_list<const char*> ops) const
{
    // The matches are copied, so the result outlives the next Calls(), which replaces the list
    // being read here.
    std::vector<CanvasCall> out;
    for (const CanvasCall& c : Calls())
        if (std::any_of(ops.begin(), ops.end(), [&](const char* op) { return c.op == op; }))
            out.push_back(c);
    return out;
}

} // namespace testing_support
