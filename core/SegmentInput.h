#pragma once

#include "core/CalculationState.h"
#include "core/Design.h"

#include <string_view>

// The segment input sequence of the profile window: the user picks a kind, answers one prompt
// after the other in a single field, and every finished segment is drawn at once. The logic
// lives here over the CalculationState; the window only shows what it is told through
// ProfileInputView. Lengths, diameters, deviations and radii in mm. Given a design record, the
// sequence keeps in it the texts it accepted, field by field, as the segments are entered.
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

    // The segment drawings of the sketch, at 63 + SketchX; the sequence itself then advances
    // SketchX by the segment's width and SegmentCount by one.
    virtual void DrawCylinder(double D, double L) = 0;
    virtual void DrawCone(double D1, double D2, double L) = 0;
    virtual void DrawConcaveArc(double L, double D1, double D2, double Dm, double R) = 0;
    virtual void DrawConvexArc(double L, double D1, double D2, double Dm, double R) = 0;
    // Whitens the sketch from column x to the right edge, the centre rows excepted.
    virtual void EraseSketchFrom(int x) = 0;
    virtual void DrawPartDimensions() = 0;
};

// The width in pixels a segment of length L adds to the sketch: round(L * SketchScale), the
// same double product the drawing rounds.
std::int32_t SegmentWidth(const CalculationState& state, double L);

// The window as first created: no segments, SketchX, CutterX and CutterY 0, slot 1 next, idle
// (kind buttons enabled, field closed, "Сброс" disabled, "Далее" hidden, "Выберите форму").
void OpenProfileInput(CalculationState& state, ProfileInputView& view);

// A kind button: asks for the segment's length. Refused, with the reason on the prompt line,
// when all the slots are filled.
void StartSegment(CalculationState& state, ProfileInputView& view, SegmentKind kind,
                  Design* record = nullptr);

// Enter in the field: one step of the sequence for the typed text, then CheckCurrentSegment.
// A text that is not a number throws ConversionError before anything is stored, shown or
// checked, so step, prompt and field stay as they were.
// Each value stored is recorded as its text; a field recorded again forgets the fields asked
// after it, so the record always holds the answers of the current segment's road.
// An es or ei is stored with `fit`, the class it was given by (Fit1, Fit2, Fitm of the state);
// typed by hand it has none. A diameter taken from another (an inherited D1, the ends copied
// by FinishSegment, a quarter arc's extreme) takes that one's class with its deviations.
void AcceptInputValue(CalculationState& state, ProfileInputView& view, std::string_view text,
                      char decimalSeparator = '.', Design* record = nullptr,
                      const ToleranceClass& fit = {});

// Completes slot CurrentSegment: its kind's copies, the drawing, idle again.
void FinishSegment(CalculationState& state, ProfileInputView& view);

// The checks of slot CurrentSegment after every step, then the completion test. A segment
// the checks discard leaves the record too.
void CheckCurrentSegment(CalculationState& state, ProfileInputView& view, Design* record = nullptr);

// "Сброс": takes back the last completed segment, also after the profile was complete.
void TakeBackSegment(CalculationState& state, ProfileInputView& view, Design* record = nullptr);

// What a field of a segment holds: its length, its radius, or a part of one of its diameters.
enum class FieldPart : std::uint8_t
{
    Length,
    Radius,
    Value,
    Es,
    Ei,
};

// Where the input may take a field's value itself instead of asking for it.
enum class TakenFrom : std::uint8_t
{
    Never,
    PreviousEnd,   // es1 and ei1, when D1 continues the previous segment's right end
    QuarterArcEnd, // Dm, esm and eim of a quarter arc, from the end that is its extreme
};

// The field the sequence asks for at step 1 to 11, in the order it asks (L, D1, es1, ei1, D2,
// es2, ei2, R, Dm, esm, eim): its name, as files and refusals name it, its place in a design
// segment, what it holds (for a diameter's part, the diameter: 0, 1, 2 for D1, D2, Dm, in the
// order of ClassedDiameters), and whether the input may take it itself. Null name for a step
// that does not exist. This one table is what the input, the design run, the design files and
// the design editor read of the steps.
struct SegmentField
{
    const char* name = nullptr;
    std::optional<std::string> DesignSegment::*text = nullptr;
    FieldPart part = FieldPart::Length;
    int diameter = -1;
    TakenFrom taken = TakenFrom::Never;

    bool IsDeviation() const { return part == FieldPart::Es || part == FieldPart::Ei; }
};
SegmentField FieldOfStep(int step);
// The step that asks for a part of diameter d (0, 1, 2 for D1, D2, Dm); 0 for none.
int StepOfPart(int diameter, FieldPart part);
// The field's value in slot i of the state; `entered`: a diameter as entered, before its
// symmetric form.
double FieldValue(const CalculationState& state, int segment, const SegmentField& field,
                  bool entered = false);
constexpr int LastInputStep = 11;
// The step that asks for the field so named, 0 for a name no step has.
int StepOfField(std::string_view name);
// Whether a segment of this kind asks for the field of step 1 to 11: the one table the input,
// the design files and the design editor read.
bool KindAsksField(SegmentKind kind, int step);

// A segment of length L would take the part beyond Lmax: the part drawn so far, less one
// pixel, plus L is longer, and the lengths entered with it do not add up to Lmax.
bool ExceedsLmax(const CalculationState& state, double L);

// The profile is complete when at least one segment is drawn and either the drawn length plus
// one pixel reaches Lmax or the lengths entered add up to Lmax (within LmaxPrecision).
bool IsProfileComplete(const CalculationState& state);

// Lengths that add up to Lmax to within this fraction of it are taken to be Lmax: the sum of
// typed decimals is rarely exact in binary, and the sketch's pixels are coarser still.
constexpr double LmaxPrecision = 1e-9;
// The lengths of the finished segments added up (mm).
double EnteredLength(const CalculationState& state);
// Whether a profile of this length (mm) keeps within Lmax, to LmaxPrecision.
bool WithinLmax(const CalculationState& state, double length);

} // namespace core
