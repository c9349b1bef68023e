#pragma once

#include "core/CalculationState.h"

#include <string_view>

// The segment input sequence of the profile window: the user picks a kind, answers one prompt
// after the other in a single field, and every finished segment is drawn at once. The logic
// lives here over the CalculationState; the window only shows what it is told through
// ProfileInputView. Lengths, diameters, deviations and radii in mm.
namespace core {

// What the sequence needs of the profile window. Texts are UTF-8.
class ProfileInputView
{
public:
    virtual ~ProfileInputView() = default;

    virtual void SetPrompt(std::string_view text) = 0;
    // A modal error box with one OK button; returns when it is closed.
    virtual void ShowError(std::string_view text) = 0;
    // The four kind buttons, all together.
    virtual void SetKindButtonsEnabled(bool enabled) = 0;
    // "Сброс"
    virtual void SetResetEnabled(bool enabled) = 0;
    // "Далее"
    virtual void SetNextVisible(bool visible) = 0;

    // The input field: open is enabled with the window colour (a value is expected), closed is
    // disabled with the border colour.
    virtual void SetFieldOpen(bool open) = 0;
    virtual void FocusField() = 0;
    virtual void ClearField() = 0;

    // The segment drawings of the sketch; each advances SketchX by the segment's width and
    // SegmentCount by one.
    virtual void DrawCylinder(double D, double L) = 0;
    virtual void DrawCone(double D1, double D2, double L) = 0;
    virtual void DrawConcaveArc(double L, double D1, double D2, double Dm, double R) = 0;
    virtual void DrawConvexArc(double L, double D1, double D2, double Dm, double R) = 0;
    // Whitens the sketch from column x to the right edge, the centre rows excepted.
    virtual void EraseSketchFrom(int x) = 0;
    virtual void DrawPartDimensions() = 0;
    // The sketch surface itself, for PartSketchBitmap once the profile is complete.
    virtual BitmapRef PartSketch() const = 0;
};

// The window as first created: no segments, SketchX, CutterX and CutterY 0, slot 1 next, idle
// (kind buttons enabled, field closed, "Сброс" disabled, "Далее" hidden, "Выберите форму").
void OpenProfileInput(CalculationState& state, ProfileInputView& view);

// A kind button: asks for the segment's length. Refused, with the reason on the prompt line,
// when all the slots are filled.
void StartSegment(CalculationState& state, ProfileInputView& view, SegmentKind kind);

// Enter in the field: one step of the sequence for the typed text, then CheckCurrentSegment.
// A text that is not a number throws ConversionError before anything is stored, shown or
// checked, so step, prompt and field stay as they were.
void AcceptInputValue(CalculationState& state, ProfileInputView& view, std::string_view text,
                      char decimalSeparator = '.');

// Completes slot CurrentSegment: its kind's copies, the drawing, idle again.
void FinishSegment(CalculationState& state, ProfileInputView& view);

// The checks of slot CurrentSegment after every step, then the completion test.
void CheckCurrentSegment(CalculationState& state, ProfileInputView& view);

// "Сброс": takes back the last completed segment, also after the profile was complete.
void TakeBackSegment(CalculationState& state, ProfileInputView& view);

// The profile is complete when the drawn length plus one pixel reaches Lmax and at least one
// segment is drawn.
bool IsProfileComplete(const CalculationState& state);

} // namespace core
