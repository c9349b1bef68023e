#pragma once

#include "core/CalculationSequence.h"
#include "core/SegmentInput.h"

#include <optional>
#include <string>
#include <vector>

// A whole calculation run from a design's texts instead of the keyboard: every stage of
// CalculationSequence and SegmentInput in the order the windows take them, each prompt of the
// segment input answered from the segment's field it asks for. What typing would refuse, the
// design is refused for, with the same text.
namespace core {

// Why a design was not run: the segment (1-based; 0 for the cutter and for what follows the
// profile), the field (as files name it: "gamma", "L", "es1", "kind", "axial", "segments"...)
// and the text. A fault of the calculation after the profile blames no field: its text alone
// is what typing shows.
struct DesignRefusal
{
    int segment = 0;
    std::string field;
    std::string text;

    friend bool operator==(const DesignRefusal&, const DesignRefusal&) = default;
};

// Everything a run shows on its way: the profile input's view, and what the windows show
// between the stages.
class DesignRunView : public CutterDesignView
{
public:
    virtual ProfileInputView& Input() = 0;
    // A new calculation: the sketch white with its centre line, the cutter picture white.
    virtual void ClearDrawings() = 0;
    // The cutter parameters accepted: the sketch's pen for the segments.
    virtual void SetupSketch() = 0;
    // The first "Далее" computed the nodes: their grid.
    virtual void ShowNodes(const TextTable& nodes) = 0;
    // A row of the axial table computed: its texts.
    virtual void ShowAxialRow(const AxialRowTexts& texts) = 0;
    // The axial window's "Далее": the results published.
    virtual void PublishResults(const ResultsPages& pages) = 0;
};

// Runs the design on `state` through `view`, from StartCalculation to PublishResults, keeping
// in `record` (when given) what typing it would record, stage by stage as typing does. The texts
// hold decimalSeparator. Error boxes of the input are not shown: the first one refuses the design.
// Also refused: a field the input asks for and the design lacks; a field given that the input
// does not ask for, unless it holds exactly the value the input took itself (an inherited es
// or ei, the extreme diameter of a quarter arc); a segment after the profile is complete, or
// of no kind; a profile short of Lmax; fewer or more dimensioning systems than segments; a
// tolerance class that is none or not defined for its diameter, deviations other than those
// their class gives (both named), a class given for deviations the input took itself other
// than the one they came with. A fault gives its own text. A refusal stops the run where typing
// would have stopped, so a caller that must keep its state and drawings runs the design on copies
// first.
// An error box typing shows after a segment is finished (the drawn length past Lmax by less
// than a pixel's slack) does not stop typing: the run shows it through the view, keeps it in
// `warnings` when given, and goes on.
std::optional<DesignRefusal> RunDesign(const Design& design, CalculationState& state,
                                       DesignRunView& view, char decimalSeparator = '.',
                                       Design* record = nullptr,
                                       std::vector<std::string>* warnings = nullptr);

// Whether the design was refused only for ending short of Lmax: the input would wait for more.
bool RefusesShortProfile(const DesignRefusal& refusal);

// "Участок 2, поле es1: " followed by the text; the cutter's fields without a segment.
std::string DescribeRefusal(const DesignRefusal& refusal);

} // namespace core
