/*
 * Carries a calculation from a cleared state to the choice of axial dimensioning, each step
 * working on the same CalculationState. The typed cutter parameters are converted and checked
 * first, then the profile nodes are built, the cutter is designed from them, and a dimensioning
 * system is applied row by row. Where a Design record is passed, accepted input is copied into it,
 * so it follows what the state was given.
 */
#include "core/CalculationSequence.h"

#include "core/ArithmeticFault.h"
#include "core/CutterParameters.h"
#include "core/CutterProfile.h"
#include "core/NumericEntry.h"
#include "core/ProfileNodes.h"
#include "core/ToleranceSearch.h"

namespace core {

namespace {

// One dialog field: converted and stored, or the refusal the dialog's error box shows.
std::optional<InputRefusal> Store(double& field, const char* name, std::string_view text,
                                  char separator)
{
    // A throwing conversion leaves the field at its previous value, because the assignment comes
    // last.
    try {
        field = static_cast<double>(TextToReal(text, separator));
    } catch (const ConversionError& error) {
        return InputRefusal{name, error.what()};
    } catch (const ArithmeticFault& fault) {
        return InputRefusal{name, fault.what()};
    }
    return std::nullopt;
}

} // namespace

void StartCalculation(CalculationState& state, Design* record)
{
    ResetState(state);
    if (record)
        *record = {};
}

// Stops at the first refusal: fields stored before it keep their new values in the state, while
// the record is written only once everything has passed.
std::optional<InputRefusal> AcceptCutterParameters(CalculationState& s, const DesignCutter& typed,
                                                   char separator, Design* record)
{
    s.CutterKind = typed.kind;
    const bool circular = typed.kind == CutterKind::Circular;
    if (auto refusal = Store(s.gamma, "gamma", typed.gamma, separator))
        return refusal;
    if (auto refusal = Store(s.alfa, "alfa", typed.alfa, separator))
        return refusal;
    if (circular)
        if (auto refusal = Store(s.Rmax, "Rmax", typed.Rmax.value_or(""), separator))
            return refusal;
    if (auto refusal = Store(s.Lmax, "Lmax", typed.Lmax, separator))
        return refusal;
    if (auto refusal = Store(s.Dmax, "Dmax", typed.Dmax, separator))
        return refusal;
    // Limits are checked on the converted numbers, so this has to follow every Store.
    if (const std::optional<LimitRefusal> limit = RefuseLimit(s))
        return InputRefusal{limit->field, limit->text};

    s.SketchScale = SketchScaleFor(s.Dmax, s.Lmax);
    if (circular)
        ComputeCutterHeights(s);
    if (record) {
        record->cutter = typed;
        // A radius typed for a non-circular cutter was never read, so the record drops it.
        if (!circular)
            record->cutter.Rmax.reset();
    }
    return std::nullopt;
}

void ComputeProfileNodes(CalculationState& state)
{
    MakeSymmetricDiameters(state);
    BuildProfileNodes(state);
}

void DesignCutterProfile(CalculationState& s, CutterDesignView& view, char separator)
{
    SelectReferenceNodes(s);
    BuildSteps(s);
    view.DrawCutterPicture();
    s.CutterX = 0;
    s.CutterY = 0;
    s.CutterBitmap = Picture::CutterProfile;

    view.PrepareAxialTable(s.SegmentCount >= 1 ? AxialRowStart(s, 1, separator) : TextRow{});
    SearchAngleTolerances(s);
    view.ShowAxialWindow();
    if (s.CutterKind != CutterKind::Prismatic)
        ComputeSettingTolerances(s);
    // typing gives the body no texts: its defaults, or none when they do not fit the profile
    DesignCutterBody(s, DesignBody{}, separator);
}

void ChooseDimensioningSystem(CalculationState& s, DimensioningSystem system, Design* record)
{
    // Read before the system is applied, since that call may move AxialRow.
    const int row = s.AxialRow;
    ApplyDimensioningSystem(s, system);
    if (record) {
        // Choosing for row 3 keeps two entries and appends the third, discarding later choices.
        // The row must be at least 1.
        record->axial.resize(static_cast<std::size_t>(row) - 1);
        record->axial.push_back(system);
    }
}

AxialRowTexts AxialRowTextsOf(const CalculationState& s, int row, DimensioningSystem system,
                              char separator)
{
    AxialRowTexts texts{row, AxialResultTexts(s, row, system, separator), {}};
    // Uses the state's current row, not the row argument; past the last segment nextStart stays
    // empty.
    if (s.AxialRow <= s.SegmentCount)
        texts.nextStart = AxialRowStart(s, s.AxialRow, separator);
    return texts;
}

} // namespace core
