#include "core/SegmentInput.h"

#include "core/Arithmetic.h"
#include "core/NumericEntry.h"
#include "core/ToleranceClasses.h"

#include <cmath>

namespace core {

namespace {

constexpr std::string_view PromptChooseKind = "Выберите форму";
constexpr std::string_view PromptLength = "Введите длину участка, мм";
constexpr std::string_view PromptDiameter = "Введите диаметр, мм";
constexpr std::string_view PromptLeftDiameter = "Введите левый диаметр, мм";
constexpr std::string_view PromptRightDiameter = "Введите правый диаметр, мм";
constexpr std::string_view PromptEs = "Введите es, мм";
constexpr std::string_view PromptEi = "Введите ei, мм";
constexpr std::string_view PromptRadius = "Введите радиус, мм";
constexpr std::string_view PromptMinimumDiameter = "Введите минимальный диаметр, мм";
constexpr std::string_view PromptMaximumDiameter = "Введите максимальный диаметр, мм";
// Our own: the kind buttons stay disabled once every slot is filled, and this says why.
constexpr std::string_view PromptNoSlotLeft = "Больше 20 участков ввести нельзя";

constexpr std::string_view ErrorEiNotBelowEs =
    "Внимание вы ошиблись: ei не может быть больше или равно es!";
constexpr std::string_view ErrorBeyondLmax =
    "Внимание ошибка: превышена заданная максимальная длина детали Lmax!";
constexpr std::string_view ErrorNegativeLength =
    "Внимание ошибка: длина не может быть отрицательной!";
constexpr std::string_view ErrorBeyondDmax =
    "Внимание ошибка: превышен заданный максимальный диаметр детали Dmax!";
constexpr std::string_view ErrorNegativeDiameter =
    "Внимание ошибка: диаметр не может быть отрицательным!";
constexpr std::string_view ErrorRadiusBelowHalfLength =
    "Внимание ошибка:2*радиус не может быть меньше длины участка";
// Our own: arc data no circle can draw.
constexpr std::string_view ErrorConvexExtremeBelowEnd =
    "Внимание ошибка: максимальный диаметр не может быть меньше диаметра на торце участка!";
constexpr std::string_view ErrorConcaveExtremeAboveEnd =
    "Внимание ошибка: минимальный диаметр не может быть больше диаметра на торце участка!";
constexpr std::string_view ErrorArcCannotReach =
    "Внимание ошибка: дуга такого радиуса не достигает заданного диаметра!";

// Every kind asks for the length and the left diameter with its deviations; a cone and an arc
// for the right one too; an arc alone for its radius and extreme diameter.
enum class AskedOf : std::uint8_t
{
    Every,
    ConeAndArc,
    Arc,
};

struct FieldRow
{
    SegmentField field;
    AskedOf askedOf;
};

// The steps in the order the input asks them. Everything the input does at a step follows from
// its row: what is stored, what is asked next, where a refused pair of deviations goes back to.
constexpr FieldRow FieldRows[LastInputStep] = {
    {{"L", &DesignSegment::L, FieldPart::Length}, AskedOf::Every},
    {{"D1", &DesignSegment::D1, FieldPart::Value, 0}, AskedOf::Every},
    {{"es1", &DesignSegment::es1, FieldPart::Es, 0, TakenFrom::PreviousEnd}, AskedOf::Every},
    {{"ei1", &DesignSegment::ei1, FieldPart::Ei, 0, TakenFrom::PreviousEnd}, AskedOf::Every},
    {{"D2", &DesignSegment::D2, FieldPart::Value, 1}, AskedOf::ConeAndArc},
    {{"es2", &DesignSegment::es2, FieldPart::Es, 1}, AskedOf::ConeAndArc},
    {{"ei2", &DesignSegment::ei2, FieldPart::Ei, 1}, AskedOf::ConeAndArc},
    {{"R", &DesignSegment::R, FieldPart::Radius}, AskedOf::Arc},
    {{"Dm", &DesignSegment::Dm, FieldPart::Value, 2, TakenFrom::QuarterArcEnd}, AskedOf::Arc},
    {{"esm", &DesignSegment::esm, FieldPart::Es, 2, TakenFrom::QuarterArcEnd}, AskedOf::Arc},
    {{"eim", &DesignSegment::eim, FieldPart::Ei, 2, TakenFrom::QuarterArcEnd}, AskedOf::Arc},
};

// the part's left end on the sketch, where "Сброс" measures the erased area from
constexpr int SketchPartLeft = 63;

// The values of slot i; a slot past the last one holds nothing, like an empty slot. The checks
// look at slot CurrentSegment, which is one past the last slot once all of them are filled.
struct SlotValues
{
    double L = 0, D1 = 0, D2 = 0, Dm = 0, R = 0;
};

SlotValues ValuesOf(const CalculationState& s, int i)
{
    if (i < 1 || i > MaxSegments)
        return {};
    return {s.SegmentLength[i], s.D1[i].value, s.D2[i].value, s.Dm[i].value, s.R[i]};
}

void Refuse(CalculationState& s, ProfileInputView& view, std::string_view error,
            std::string_view prompt, int step)
{
    view.ShowError(error);
    view.SetPrompt(prompt);
    s.InputStep = step;
}

// Between segments: the kind buttons wait for the next one, unless every slot is filled.
void ShowIdle(const CalculationState& s, ProfileInputView& view)
{
    const bool full = s.CurrentSegment > MaxSegments;
    view.SetKindButtonsEnabled(!full);
    view.SetFieldOpen(false);
    view.SetPrompt(full ? PromptNoSlotLeft : PromptChooseKind);
}

// Arc data for which no circle of radius R through the left end has its extreme point on Dm,
// judged on the millimetres as entered: the drawing's pixel rounding must not decide what is
// accepted. The extreme point is the top (convex) or the bottom (concave) of the circle, so
// both ends must lie on its inner side, and the left end, which the circle passes through, no
// further from it than the circle's diameter: |Dm - D1| / 2 <= 2 R.
std::string_view RefuseArc(const CalculationState& s, int i)
{
    const double D1 = s.D1[i].value, D2 = s.D2[i].value, Dm = s.Dm[i].value;
    if (s.CurrentKind == SegmentKind::ConvexArc && (Dm < D1 || Dm < D2))
        return ErrorConvexExtremeBelowEnd;
    if (s.CurrentKind == SegmentKind::ConcaveArc && (Dm > D1 || Dm > D2))
        return ErrorConcaveExtremeAboveEnd;
    if (std::fabs(static_cast<long double>(Dm) - D1) > 4.0L * s.R[i])
        return ErrorArcCannotReach;
    return {};
}

void FinishArc(CalculationState& s, ProfileInputView& view, int i)
{
    const std::string_view refusal = RefuseArc(s, i);
    if (refusal.empty()) {
        FinishSegment(s, view);
        return;
    }
    // the radius is the value that ties the ends to the extreme diameter: ask from there
    Refuse(s, view, refusal, PromptRadius, 8);
}

// The previous segment's right end continues at the same diameter: its tolerance carries over.
bool InheritsDeviations(const CalculationState& s, int i)
{
    return i >= 2 && s.D1[i].value == s.D2[i - 1].value && s.D1[i].value <= s.Dmax;
}

bool IsQuarterArc(const CalculationState& s, int i)
{
    return s.R[i] == s.SegmentLength[i] && std::fabs((s.D1[i].value - s.D2[i].value) / 2) == s.R[i];
}

// The extreme diameter of a quarter arc is one of its ends.
void SetQuarterArcExtreme(CalculationState& s, int i)
{
    const bool right = s.CurrentKind == SegmentKind::ConvexArc ? s.D2[i].value > s.D1[i].value
                                                               : s.D1[i].value >= s.D2[i].value;
    s.Dm[i] = right ? s.D2[i] : s.D1[i];
    s.Fitm[i] = right ? s.Fit2[i] : s.Fit1[i];
}

void Ask(CalculationState& s, ProfileInputView& view, std::string_view prompt, int step)
{
    view.SetPrompt(prompt);
    s.InputStep = step;
}

// The prompt of a step for a kind.
std::string_view PromptOf(SegmentKind kind, const SegmentField& field)
{
    switch (field.part) {
    case FieldPart::Length:
        return PromptLength;
    case FieldPart::Radius:
        return PromptRadius;
    case FieldPart::Es:
        return PromptEs;
    case FieldPart::Ei:
        return PromptEi;
    case FieldPart::Value:
        break;
    }
    if (field.diameter == 0)
        return kind == SegmentKind::Cylindrical ? PromptDiameter : PromptLeftDiameter;
    if (field.diameter == 1)
        return PromptRightDiameter;
    return kind == SegmentKind::ConcaveArc ? PromptMinimumDiameter : PromptMaximumDiameter;
}

// After the step: the next one the kind asks, or the segment is finished.
void AskAfter(CalculationState& s, ProfileInputView& view, int step)
{
    const SegmentKind kind = s.CurrentKind;
    for (int next = step + 1; next <= LastInputStep; ++next)
        if (KindAsksField(kind, next)) {
            Ask(s, view, PromptOf(kind, FieldOfStep(next)), next);
            return;
        }
    if (IsArc(kind))
        FinishArc(s, view, s.CurrentSegment);
    else
        FinishSegment(s, view);
}

// Stores v for the current step of slot i and moves the sequence on; a step that does not
// exist for the kind stores nothing and returns false. A deviation is stored with the class it
// was given by; typed by hand it has none.
bool StoreStep(CalculationState& s, ProfileInputView& view, int i, double v,
               const ToleranceClass& fit)
{
    const int step = s.InputStep;
    if (!KindAsksField(s.CurrentKind, step))
        return false;
    const SegmentField field = FieldOfStep(step);
    if (field.part == FieldPart::Length) {
        s.SegmentLength[i] = v;
        AskAfter(s, view, step);
        return true;
    }
    if (field.part == FieldPart::Radius) {
        s.R[i] = v;
        if (IsQuarterArc(s, i)) {
            SetQuarterArcExtreme(s, i);
            FinishArc(s, view, i);
        } else {
            AskAfter(s, view, step);
        }
        return true;
    }
    const ClassedDiameter& which = ClassedDiameters()[static_cast<std::size_t>(field.diameter)];
    ToleratedDiameter& d = (s.*which.stateDiameter)[i];
    switch (field.part) {
    case FieldPart::Value: {
        d.value = v;
        // the diameter whose deviations may come from the previous segment's right end
        const int esStep = StepOfPart(field.diameter, FieldPart::Es);
        if (FieldOfStep(esStep).taken != TakenFrom::PreviousEnd || !InheritsDeviations(s, i)) {
            AskAfter(s, view, step);
            break;
        }
        d.es = s.D2[i - 1].es;
        d.ei = s.D2[i - 1].ei;
        (s.*which.stateFit)[i] = s.Fit2[i - 1];
        AskAfter(s, view, StepOfPart(field.diameter, FieldPart::Ei));
        break;
    }
    case FieldPart::Es:
        d.es = v;
        (s.*which.stateFit)[i] = fit;
        AskAfter(s, view, step);
        break;
    default:
        d.ei = v;
        (s.*which.stateFit)[i] = fit;
        if (d.ei >= d.es)
            Refuse(s, view, ErrorEiNotBelowEs, PromptEs, StepOfPart(field.diameter, FieldPart::Es));
        else
            AskAfter(s, view, step);
        break;
    }
    return true;
}

// The text answered at step for slot i; what was answered after it belongs to an earlier road.
void RecordAnswer(Design& record, int i, int step, std::string_view text)
{
    if (static_cast<int>(record.segments.size()) < i)
        return;
    DesignSegment& segment = record.segments[static_cast<std::size_t>(i) - 1];
    segment.*FieldOfStep(step).text = std::string(text);
    for (int later = step + 1; later <= LastInputStep; ++later)
        (segment.*FieldOfStep(later).text).reset();
}

void ForgetSegmentsFrom(Design* record, int i)
{
    if (record && static_cast<int>(record->segments.size()) >= i)
        record->segments.resize(static_cast<std::size_t>(i) - 1);
}

// Check (i): an arc too short in radius for its length is thrown away whole.
void DiscardSegment(CalculationState& s, ProfileInputView& view, int i, Design* record)
{
    ForgetSegmentsFrom(record, i);
    view.ShowError(ErrorRadiusBelowHalfLength);
    s.CurrentKind = SegmentKind::None;
    s.InputStep = 0;
    s.SegmentLength[i] = 0;
    s.R[i] = 0;
    s.D1[i] = {};
    s.D2[i] = {};
    s.Dm[i] = {};
    s.Fit1[i] = s.Fit2[i] = s.Fitm[i] = {};
    s.Kind[i] = SegmentKind::None;
    ShowIdle(s, view);
    view.SetResetEnabled(s.SegmentCount != 0);
}

} // namespace

SegmentField FieldOfStep(int step)
{
    if (step < 1 || step > LastInputStep)
        return {};
    return FieldRows[step - 1].field;
}

int StepOfPart(int diameter, FieldPart part)
{
    for (int step = 1; step <= LastInputStep; ++step)
        if (FieldRows[step - 1].field.diameter == diameter &&
            FieldRows[step - 1].field.part == part)
            return step;
    return 0;
}

double FieldValue(const CalculationState& s, int i, const SegmentField& field, bool entered)
{
    if (field.part == FieldPart::Length)
        return s.SegmentLength[i];
    if (field.part == FieldPart::Radius)
        return s.R[i];
    static constexpr SegmentDiameters CalculationState::*Entered[] = {
        &CalculationState::EnteredD1, &CalculationState::EnteredD2, &CalculationState::EnteredDm};
    const std::size_t k = static_cast<std::size_t>(field.diameter);
    const ToleratedDiameter& d =
        (s.*(entered ? Entered[k] : ClassedDiameters()[k].stateDiameter))[i];
    return field.part == FieldPart::Value ? d.value : field.part == FieldPart::Es ? d.es : d.ei;
}

int StepOfField(std::string_view name)
{
    for (int step = 1; step <= LastInputStep; ++step)
        if (name == FieldRows[step - 1].field.name)
            return step;
    return 0;
}

bool KindAsksField(SegmentKind kind, int step)
{
    if (kind == SegmentKind::None || step < 1 || step > LastInputStep)
        return false;
    switch (FieldRows[step - 1].askedOf) {
    case AskedOf::Every:
        return true;
    case AskedOf::ConeAndArc:
        return kind != SegmentKind::Cylindrical;
    case AskedOf::Arc:
        return IsArc(kind);
    }
    return false;
}

std::int32_t SegmentWidth(const CalculationState& s, double L)
{
    return RoundToInt(L * s.SketchScale);
}

void OpenProfileInput(CalculationState& s, ProfileInputView& view)
{
    s.SketchX = 0;
    s.SegmentCount = 0;
    s.CutterX = 0;
    s.CutterY = 0;
    s.CurrentKind = SegmentKind::None;
    s.InputStep = 0;
    s.CurrentSegment = 1;
    view.SetResetEnabled(false);
    view.SetNextVisible(false);
    ShowIdle(s, view);
}

void StartSegment(CalculationState& s, ProfileInputView& view, SegmentKind kind, Design* record)
{
    if (kind == SegmentKind::None)
        return;
    if (s.CurrentSegment > MaxSegments) {
        // the buttons are disabled already; this only keeps a stray call from a 21st slot
        view.SetKindButtonsEnabled(false);
        view.SetPrompt(PromptNoSlotLeft);
        return;
    }
    if (record) {
        ForgetSegmentsFrom(record, s.CurrentSegment);
        record->segments.resize(static_cast<std::size_t>(s.CurrentSegment));
        record->segments.back().kind = kind;
    }
    view.SetPrompt(PromptLength);
    s.CurrentKind = kind;
    s.InputStep = 1;
    view.SetFieldOpen(true);
    view.FocusField();
    view.SetKindButtonsEnabled(false);
    view.SetResetEnabled(false);
}

void AcceptInputValue(CalculationState& s, ProfileInputView& view, std::string_view text,
                      char decimalSeparator, Design* record, const ToleranceClass& fit)
{
    view.FocusField();
    const double v = static_cast<double>(TextToReal(text, decimalSeparator));
    const int i = s.CurrentSegment;
    const int step = s.InputStep;
    if (s.CurrentKind != SegmentKind::None && i >= 1 && i <= MaxSegments &&
        StoreStep(s, view, i, v, fit) && record)
        RecordAnswer(*record, i, step, text);
    CheckCurrentSegment(s, view, record);
}

void FinishSegment(CalculationState& s, ProfileInputView& view)
{
    const int i = s.CurrentSegment;
    const SegmentKind kind = s.CurrentKind;
    if (kind == SegmentKind::None || i < 1 || i > MaxSegments)
        return;
    switch (kind) {
    case SegmentKind::Cylindrical:
        s.D2[i] = s.D1[i];
        s.Dm[i] = s.D1[i];
        s.Fit2[i] = s.Fitm[i] = s.Fit1[i];
        s.R[i] = 0;
        break;
    case SegmentKind::Conical:
        s.Dm[i] = s.D1[i];
        s.Fitm[i] = s.Fit1[i];
        s.R[i] = 0;
        break;
    default:
        break;
    }
    s.Kind[i] = kind;
    s.CurrentKind = SegmentKind::None;
    s.InputStep = 0;

    switch (kind) {
    case SegmentKind::Cylindrical:
        view.DrawCylinder(s.D1[i].value, s.SegmentLength[i]);
        break;
    case SegmentKind::Conical:
        view.DrawCone(s.D1[i].value, s.D2[i].value, s.SegmentLength[i]);
        break;
    case SegmentKind::ConcaveArc:
        view.DrawConcaveArc(s.SegmentLength[i], s.D1[i].value, s.D2[i].value, s.Dm[i].value,
                            s.R[i]);
        break;
    case SegmentKind::ConvexArc:
        view.DrawConvexArc(s.SegmentLength[i], s.D1[i].value, s.D2[i].value, s.Dm[i].value, s.R[i]);
        break;
    case SegmentKind::None:
        break;
    }
    s.SketchX += SegmentWidth(s, s.SegmentLength[i]);
    view.SetResetEnabled(true);
    s.SegmentCount += 1;

    s.CurrentSegment = i + 1;
    ShowIdle(s, view);
}

void CheckCurrentSegment(CalculationState& s, ProfileInputView& view, Design* record)
{
    view.ClearField();
    const int i = s.CurrentSegment;
    const SlotValues v = ValuesOf(s, i);

    // one pixel of slack: the part drawn so far, less a pixel, plus the new length; in double,
    // like the lengths it is compared with. The pixels round every segment, so lengths that add
    // up to Lmax may draw past it: those are never refused.
    if (ExceedsLmax(s, v.L))
        Refuse(s, view, ErrorBeyondLmax, PromptLength, 1);
    if (v.L < 0)
        Refuse(s, view, ErrorNegativeLength, PromptLength, 1);
    if (v.D1 > s.Dmax)
        Refuse(s, view, ErrorBeyondDmax, PromptDiameter, 2);
    if (v.D1 < 0)
        Refuse(s, view, ErrorNegativeDiameter, PromptDiameter, 2);
    if (v.D2 < 0)
        Refuse(s, view, ErrorNegativeDiameter, PromptDiameter, 5);
    if (v.Dm < 0)
        Refuse(s, view, ErrorNegativeDiameter, PromptDiameter, 9);
    if (v.D2 > s.Dmax)
        Refuse(s, view, ErrorBeyondDmax, PromptDiameter, 5);
    if (v.Dm > s.Dmax)
        Refuse(s, view, ErrorBeyondDmax, PromptDiameter, 9);
    if (v.R != 0 && 2 * v.R < v.L)
        DiscardSegment(s, view, i, record);

    if (IsProfileComplete(s)) {
        view.SetKindButtonsEnabled(false);
        view.SetFieldOpen(false);
        view.SetPrompt("");
        view.SetNextVisible(true);
        view.DrawPartDimensions();
        s.PartSketchBitmap = Picture::PartSketch;
    }
}

void TakeBackSegment(CalculationState& s, ProfileInputView& view, Design* record)
{
    // "Сброс" is enabled only between segments with at least one of them drawn
    if (s.CurrentKind != SegmentKind::None || s.CurrentSegment < 2 || s.SegmentCount < 1)
        return;
    view.SetKindButtonsEnabled(true);
    view.SetPrompt(PromptChooseKind);
    view.SetNextVisible(false);

    const int j = --s.CurrentSegment;
    if (j == 1)
        view.SetResetEnabled(false);
    // the width the drawing added: the same double product, rounded the same way
    s.SketchX -= SegmentWidth(s, s.SegmentLength[j]);
    s.SegmentCount -= 1;
    s.Dm[j] = {};
    s.D1[j] = {};
    s.D2[j] = {};
    s.R[j] = 0;
    s.Fit1[j] = s.Fit2[j] = s.Fitm[j] = {};
    s.Kind[j] = SegmentKind::None;
    view.EraseSketchFrom(SketchPartLeft + s.SketchX);
    s.SegmentLength[j] = 0;
    ForgetSegmentsFrom(record, j);
}

bool ExceedsLmax(const CalculationState& s, double L)
{
    return Div<double>(s.SketchX - 1, s.SketchScale) + L > s.Lmax &&
           !WithinLmax(s, EnteredLength(s) + L);
}

bool IsProfileComplete(const CalculationState& s)
{
    // With Dmax >= 250 Lmax one pixel already reaches Lmax: without a segment nothing is
    // complete. The quotient is a double: 400 / (400 / 30) is 30 there, while in extended
    // precision it falls short and three segments of 10 mm would never complete a 30 mm part.
    // The pixels may also fall short where the lengths add up to Lmax: the millimetres decide
    // then.
    return s.SegmentCount >= 1 && (Div<double>(s.SketchX + 1, s.SketchScale) >= s.Lmax ||
                                   EnteredLength(s) >= s.Lmax - LmaxPrecision * std::fabs(s.Lmax));
}

double EnteredLength(const CalculationState& s)
{
    double sum = 0;
    for (int i = 1; i <= s.SegmentCount && i <= MaxSegments; ++i)
        sum += s.SegmentLength[i];
    return sum;
}

bool WithinLmax(const CalculationState& s, double length)
{
    return length <= s.Lmax + LmaxPrecision * std::fabs(s.Lmax);
}

} // namespace core
