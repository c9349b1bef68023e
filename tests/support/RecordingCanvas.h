#pragma once

#include "drawing/CanvasRecording.h"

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

// The recorded calls written out as plain calls, so a drawing's coordinates can be compared
// with the ones worked out by hand. TextOut carries the font's escapement as its third
// argument.
std::vector<CanvasCall> CallsOf(const drawing::CanvasRecording& recording);

// A canvas that keeps every call, whose texts have predictable widths.
class RecordingCanvas : public drawing::CanvasRecording
{
public:
    explicit RecordingCanvas(int width = 525, int height = 345)
        : drawing::CanvasRecording(width, height)
    {}

    // Every character is 10 pixels wide, so positions that depend on widths are predictable.
    int TextWidth(std::string_view text) override;

    // The calls so far; the list stays as it is until the next Calls().
    const std::vector<CanvasCall>& Calls() const
    {
        m_calls = testing_support::CallsOf(*this);
        return m_calls;
    }
    // Only the calls of the given operations, in order.
    std::vector<CanvasCall> CallsOf(std::initializer_list<const char*> ops) const;
    void Clear() { ForgetCalls(); }

    drawing::Font Font() const { return CurrentFont(); }

private:
    mutable std::vector<CanvasCall> m_calls;
};

} // namespace testing_support
