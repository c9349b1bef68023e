#pragma once

#include "core/AxialTolerances.h"
#include "core/CalculationState.h"
#include "core/Design.h"
#include "core/ResultsTexts.h"

#include <optional>
#include <string>
#include <string_view>

// One calculation from "Ввод исходных данных" to the published results, stage by stage, as
// the windows walk through it; a design file or a batch run walks the same stages, so it meets
// the same checks and refusals as typing. The profile input between the cutter parameters and
// the first "Далее" is SegmentInput's. Given a design record, each stage keeps in it the texts
// and choices it accepted, so the calculation can be written as it was typed.
namespace core {

// A value refused where it was typed: the field's name ("gamma", "Lmax", "es1" and so on)
// and the text of the error box typing would have shown.
struct InputRefusal
{
    std::string field;
    std::string text;

    friend bool operator==(const InputRefusal&, const InputRefusal&) = default;
};

// What the second "Далее" shows on its way.
class CutterDesignView
{
public:
    virtual ~CutterDesignView() = default;

    // The cutter picture on its surface, from the steps just built.
    virtual void DrawCutterPicture() = 0;
    // The axial table's header and the start of its first row (empty without segments), and
    // its copy of the part sketch.
    virtual void PrepareAxialTable(const TextRow& firstRowStart) = 0;
    virtual void ShowAxialWindow() = 0;
};

// "Ввод исходных данных": the state cleared for a new calculation, the record emptied.
void StartCalculation(CalculationState& state, Design* record = nullptr);

// "Ok" of a cutter parameter dialog: the kind and the fields converted in the dialog's order
// (gamma, alfa, Rmax of a circular cutter, Lmax, Dmax), the limits checked, SketchScale and,
// for a circular cutter, the setting and sharpening heights computed. A text that does not
// convert, or a number that does not fit, refuses at its field with what was stored before it
// kept, as the dialog keeps it; so do limits no part can have. The texts are recorded once
// accepted. A fault computing the heights is raised, not returned.
std::optional<InputRefusal> AcceptCutterParameters(CalculationState& state,
                                                   const DesignCutter& typed,
                                                   char decimalSeparator = '.',
                                                   Design* record = nullptr);

// The first "Далее": symmetric diameters, the profile nodes and Dmin.
void ComputeProfileNodes(CalculationState& state);

// The second "Далее": reference nodes, steps and depths, the cutter picture (its cursors back
// at 0 and CutterBitmap naming it), the axial table prepared, the angle and step tolerance
// search, the axial window shown, Th and TH of a circular cutter, and the body with its
// defaults (core/CutterBody.h; left undesigned when they do not fit the profile), in this
// order; a fault stops it where it arises. The axial table's first row is formed with
// decimalSeparator.
void DesignCutterProfile(CalculationState& state, CutterDesignView& view,
                         char decimalSeparator = '.');

// A system button of the axial window: row AxialRow computed by the system and recorded.
void ChooseDimensioningSystem(CalculationState& state, DimensioningSystem system,
                              Design* record = nullptr);
// Then the texts the axial table shows for row `row` just computed by `system`, and the start
// of the row asked next.
AxialRowTexts AxialRowTextsOf(const CalculationState& state, int row, DimensioningSystem system,
                              char decimalSeparator = '.');

} // namespace core
