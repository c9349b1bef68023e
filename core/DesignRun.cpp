#include "core/DesignRun.h"

#include "core/ArithmeticFault.h"
#include "core/EchoedText.h"
#include "core/NumericEntry.h"
#include "core/ToleranceClasses.h"

#include <utility>

namespace core {

namespace {

constexpr const char* MissingField =
    "Внимание ошибка: нет значения, которое запрашивает ввод участка!";
constexpr const char* MissingCutterField = "Внимание ошибка: нет значения параметра резца!";
constexpr const char* NotAsked = "Внимание ошибка: ввод этого участка не запрашивает это значение!";
constexpr const char* RmaxOfPrismatic =
    "Внимание ошибка: радиус Rmax задается только для круглого резца!";
constexpr const char* ContradictsInherited =
    "Внимание ошибка: значение не совпадает с тем, что ввод взял у предыдущего участка!";
constexpr const char* ContradictsQuarterArc =
    "Внимание ошибка: значение не совпадает с диаметром торца, который ввод взял для четверти "
    "дуги!";
constexpr const char* ClassContradictsTaken =
    "Внимание ошибка: класс не совпадает с тем, что ввод взял вместе с отклонениями";
constexpr const char* NoKind = "Внимание ошибка: не задан вид участка!";
constexpr const char* BeyondComplete =
    "Внимание ошибка: профиль детали уже закончен, участок лишний!";
constexpr const char* TooManySegments = "Внимание ошибка: больше 20 участков ввести нельзя!";
constexpr const char* ShortProfile =
    "Внимание ошибка: участки не доходят до заданной длины детали Lmax!";
constexpr const char* MissingSystem =
    "Внимание ошибка: не выбрана система простановки размеров участка!";
constexpr const char* ExtraSystem =
    "Внимание ошибка: система простановки размеров задана для участка, которого нет!";

// A refusal raised where it is found, so the run stops there like a handler stops on a fault.
struct Refused
{
    DesignRefusal refusal;
};

[[noreturn]] void Refuse(int segment, std::string field, std::string text)
{
    throw Refused{{segment, std::move(field), std::move(text)}};
}

// The profile input's view, passed on, except that an error box is not shown: it is noted, and
// the design is refused with its text once the value that caused it has been handled.
class ErrorCatcher final : public ProfileInputView
{
public:
    explicit ErrorCatcher(ProfileInputView& inner) : m_inner(inner) {}

    std::optional<std::string> TakeError() { return std::exchange(m_error, std::nullopt); }
    // The error noted did not stop typing: shown as typing shows it, and kept.
    void PassOn(const std::string& error)
    {
        m_inner.ShowError(error);
        if (m_warnings)
            m_warnings->push_back(error);
    }
    void KeepWarningsIn(std::vector<std::string>* warnings) { m_warnings = warnings; }

    void SetPrompt(std::string_view text) override { m_inner.SetPrompt(text); }
    void ShowError(std::string_view text) override
    {
        if (!m_error)
            m_error = std::string(text);
    }
    void SetKindButtonsEnabled(bool enabled) override { m_inner.SetKindButtonsEnabled(enabled); }
    void SetResetEnabled(bool enabled) override { m_inner.SetResetEnabled(enabled); }
    void SetNextVisible(bool visible) override { m_inner.SetNextVisible(visible); }
    void SetFieldOpen(bool open) override { m_inner.SetFieldOpen(open); }
    void FocusField() override { m_inner.FocusField(); }
    void ClearField() override { m_inner.ClearField(); }
    void DrawCylinder(double D, double L) override { m_inner.DrawCylinder(D, L); }
    void DrawCone(double D1, double D2, double L) override { m_inner.DrawCone(D1, D2, L); }
    void DrawConcaveArc(double L, double D1, double D2, double Dm, double R) override
    {
        m_inner.DrawConcaveArc(L, D1, D2, Dm, R);
    }
    void DrawConvexArc(double L, double D1, double D2, double Dm, double R) override
    {
        m_inner.DrawConvexArc(L, D1, D2, Dm, R);
    }
    void EraseSketchFrom(int x) override { m_inner.EraseSketchFrom(x); }
    void DrawPartDimensions() override { m_inner.DrawPartDimensions(); }

private:
    ProfileInputView& m_inner;
    std::optional<std::string> m_error;
    std::vector<std::string>* m_warnings = nullptr;
};

// A text of the file that is no number, echoed so that it cannot break or turn the message.
[[noreturn]] void RefuseText(int segment, const char* field, const ConversionError& error)
{
    Refuse(segment, field, ConversionMessage(EchoedValue(error.RewrittenText())));
}

double Convert(std::string_view text, char separator, int segment, const char* field)
{
    try {
        return static_cast<double>(TextToReal(text, separator));
    } catch (const ConversionError& error) {
        RefuseText(segment, field, error);
    } catch (const ArithmeticFault& fault) {
        Refuse(segment, field, fault.what());
    }
}

void RunCutter(const DesignCutter& cutter, CalculationState& s, char separator, Design& record)
{
    const bool circular = cutter.kind == CutterKind::Circular;
    const std::pair<const char*, const std::string*> fields[] = {{"gamma", &cutter.gamma},
                                                                 {"alfa", &cutter.alfa},
                                                                 {"Lmax", &cutter.Lmax},
                                                                 {"Dmax", &cutter.Dmax}};
    if (!circular && cutter.Rmax)
        Refuse(0, "Rmax", RmaxOfPrismatic);
    // the dialog's "Ok" does nothing while a field is empty
    for (const auto& [name, text] : fields)
        if (text->empty())
            Refuse(0, name, MissingCutterField);
    if (circular && cutter.Rmax.value_or("").empty())
        Refuse(0, "Rmax", MissingCutterField);
    std::optional<InputRefusal> refusal = AcceptCutterParameters(s, cutter, separator, &record);
    if (!refusal)
        return;
    // a text that is no number is echoed so that it can neither break nor turn the message
    for (const auto& [name, text] : fields)
        if (refusal->field == name)
            Convert(*text, separator, 0, name);
    if (refusal->field == "Rmax")
        Convert(*cutter.Rmax, separator, 0, "Rmax");
    Refuse(0, refusal->field, refusal->text);
}

// A field the input took itself instead of asking: given in the design, it must say the same.
void CheckTakenField(const std::optional<std::string>& given, double taken, char separator,
                     int segment, const char* field, const char* contradiction)
{
    if (given && Convert(*given, separator, segment, field) != taken)
        Refuse(segment, field, contradiction);
}

// Fields of the design that the input did not ask for: only what it took itself may be given.
void CheckUnaskedFields(const DesignSegment& given, const DesignSegment& asked,
                        const CalculationState& s, int i, char separator)
{
    for (int step = 1; step <= LastInputStep; ++step) {
        const SegmentField field = FieldOfStep(step);
        if (!(given.*field.text) || (asked.*field.text))
            continue;
        if (field.taken == TakenFrom::Never)
            Refuse(i, field.name, NotAsked);
        CheckTakenField(given.*field.text, FieldValue(s, i, field), separator, i, field.name,
                        field.taken == TakenFrom::PreviousEnd ? ContradictsInherited
                                                              : ContradictsQuarterArc);
    }
}

// The classes a segment's design gives D1, D2, Dm, in the order of ClassedDiameters.
struct SegmentClassesGiven
{
    ToleranceClass fits[3];
};

SegmentClassesGiven ReadClasses(const DesignSegment& segment, int i)
{
    SegmentClassesGiven out;
    int k = 0;
    for (const ClassedDiameter& which : ClassedDiameters()) {
        const std::optional<std::string>& text = segment.*which.fit;
        if (text) {
            ClassReading reading = ReadToleranceClass(*text);
            if (!reading.refusal.empty())
                Refuse(i, which.fitName, reading.refusal);
            out.fits[k] = reading.fit;
        }
        ++k;
    }
    return out;
}

// The class the answer of a step is stored with: that of the diameter whose es or ei it is.
ToleranceClass ClassOfStep(const SegmentClassesGiven& given, int step)
{
    const SegmentField field = FieldOfStep(step);
    return field.IsDeviation() ? given.fits[field.diameter] : ToleranceClass{};
}

// Deviations given with a class must be the class's; a class given for a diameter the input
// did not ask the deviations of must be the one it took with them. The record keeps the class
// beside the deviations it asked for.
void CheckClasses(const DesignSegment& given, const SegmentClassesGiven& classes,
                  DesignSegment& asked, const CalculationState& s, int i, char separator)
{
    int k = 0;
    for (const ClassedDiameter& which : ClassedDiameters()) {
        const ToleranceClass& fit = classes.fits[k++];
        if (fit.IsSet() && !which.Of(given.kind))
            Refuse(i, which.fitName, NotAsked);
        const ToleratedDiameter& d = (s.*which.stateDiameter)[i];
        const ToleranceClass& taken = (s.*which.stateFit)[i];
        if (!(asked.*which.es)) {
            if (fit.IsSet() && !(fit == taken))
                Refuse(i, which.fitName,
                       std::string(ClassContradictsTaken) + ": " +
                           (ClassText(fit) + " вместо " +
                            (taken.IsSet() ? ClassText(taken) : "отклонений без класса")) +
                           "!");
            continue;
        }
        if (!fit.IsSet())
            continue;
        const ClassDeviations deviations = DeviationsOfClass(fit, d.value);
        if (!deviations.refusal.empty())
            Refuse(i, which.fitName, deviations.refusal);
        const std::string name = ClassText(fit);
        const std::string diameter = RealToText(d.value, separator);
        if (deviations.es != d.es)
            Refuse(i, which.esName,
                   "Внимание ошибка: es " + EchoedValue(*(given.*which.es)) +
                       " расходится с классом " + name + ": для диаметра " + diameter +
                       " мм он дает es " + deviations.EsText(separator) + "!");
        if (deviations.ei != d.ei)
            Refuse(i, which.eiName,
                   "Внимание ошибка: ei " + EchoedValue(*(given.*which.ei)) +
                       " расходится с классом " + name + ": для диаметра " + diameter +
                       " мм он дает ei " + deviations.EiText(separator) + "!");
        asked.*which.fit = name;
    }
}

// One segment, prompt by prompt, as the user would answer them.
void RunSegment(const DesignSegment& segment, int i, CalculationState& s, ErrorCatcher& input,
                char separator, Design& record)
{
    if (i > MaxSegments)
        Refuse(i, "kind", TooManySegments);
    if (IsProfileComplete(s))
        Refuse(i, "kind", BeyondComplete);
    if (segment.kind == SegmentKind::None)
        Refuse(i, "kind", NoKind);
    const SegmentClassesGiven classes = ReadClasses(segment, i);
    StartSegment(s, input, segment.kind, &record);
    // every answer moves the sequence on or is refused, so a segment takes at most 11 answers
    for (int answers = 0; s.CurrentKind != SegmentKind::None && s.CurrentSegment == i; ++answers) {
        const SegmentField field = FieldOfStep(s.InputStep);
        if (!field.name || answers >= LastInputStep)
            Refuse(i, "kind", MissingField);
        const std::optional<std::string>& text = segment.*field.text;
        if (!text)
            Refuse(i, field.name, MissingField);
        try {
            AcceptInputValue(s, input, *text, separator, &record,
                             ClassOfStep(classes, s.InputStep));
        } catch (const ConversionError& error) {
            RefuseText(i, field.name, error);
        } catch (const ArithmeticFault& fault) {
            Refuse(i, field.name, fault.what());
        }
        if (std::optional<std::string> error = input.TakeError()) {
            // the segment finished all the same: typing goes on after the box
            if (s.CurrentSegment > i)
                input.PassOn(*error);
            else
                Refuse(i, field.name, *error);
        }
    }
    DesignSegment& asked = record.segments.at(static_cast<std::size_t>(i) - 1);
    CheckUnaskedFields(segment, asked, s, i, separator);
    CheckClasses(segment, classes, asked, s, i, separator);
}

void RunDesignInPlace(const Design& design, CalculationState& s, DesignRunView& view,
                      char separator, Design& record, std::vector<std::string>* warnings)
{
    StartCalculation(s, &record);
    view.ClearDrawings();
    RunCutter(design.cutter, s, separator, record);
    view.SetupSketch();

    ErrorCatcher input(view.Input());
    input.KeepWarningsIn(warnings);
    const int count = static_cast<int>(design.segments.size());
    for (int i = 1; i <= count; ++i)
        RunSegment(design.segments[static_cast<std::size_t>(i) - 1], i, s, input, separator,
                   record);
    if (!IsProfileComplete(s))
        count == 0 ? Refuse(0, "segments", ShortProfile) : Refuse(count, "L", ShortProfile);

    ComputeProfileNodes(s);
    view.ShowNodes(NodeTable(s, separator));
    DesignCutterProfile(s, view, separator);
    // a body given any text is the user's: what cannot be made of it is refused
    if (!(design.body == DesignBody{})) {
        if (std::optional<BodyRefusal> refusal = DesignCutterBody(s, design.body, separator))
            Refuse(0, refusal->field, refusal->text);
        record.body = design.body;
    }

    const int systems = static_cast<int>(design.axial.size());
    if (systems > s.SegmentCount)
        Refuse(s.SegmentCount + 1, "axial", ExtraSystem);
    if (systems < s.SegmentCount)
        Refuse(systems + 1, "axial", MissingSystem);
    for (int r = 1; r <= s.SegmentCount; ++r) {
        const DimensioningSystem system = design.axial[static_cast<std::size_t>(r) - 1];
        ChooseDimensioningSystem(s, system, &record);
        view.ShowAxialRow(AxialRowTextsOf(s, r, system, separator));
    }
    view.PublishResults(BuildResultsPages(s, separator));
}

} // namespace

std::optional<DesignRefusal> RunDesign(const Design& design, CalculationState& state,
                                       DesignRunView& view, char separator, Design* record,
                                       std::vector<std::string>* warnings)
{
    Design unkept;
    try {
        RunDesignInPlace(design, state, view, separator, record ? *record : unkept, warnings);
    } catch (const Refused& refused) {
        return refused.refusal;
    } catch (const ArithmeticFault& fault) {
        return DesignRefusal{0, "", fault.what()};
    }
    return std::nullopt;
}

bool RefusesShortProfile(const DesignRefusal& refusal)
{
    return refusal.text == ShortProfile;
}

std::string DescribeRefusal(const DesignRefusal& r)
{
    std::string out;
    if (r.segment > 0)
        out = "Участок " + std::to_string(r.segment);
    if (!r.field.empty())
        out += (out.empty() ? "Поле «" : ", поле «") + r.field + "»";
    if (!out.empty())
        out += ": ";
    return out + r.text;
}

} // namespace core
