#pragma once

#include "core/DesignRun.h"
#include "drawing/CanvasRecording.h"

#include <optional>
#include <string>
#include <vector>

// The one road a design takes through the calculation when it is not typed: opening a file,
// a batch run and the design editor all run it here, on a copy of the state, and get back what
// typing would have left: the state, the two pictures as the calls that drew them, the record
// of the design as typed, and every text the windows show on the way. Nothing of the caller's
// state or drawings moves, whatever the run meets.
namespace drawing {

struct DesignRunOutcome
{
    core::CalculationState state;
    CanvasRecording sketch;
    CanvasRecording cutter;
    core::Design record;
    // Set when the design is refused or its calculation faults: the run stopped there, and
    // what follows is what had been reached.
    std::optional<core::DesignRefusal> refusal;
    // The error boxes typing shows without stopping, in order.
    std::vector<std::string> warnings;

    // The texts, each formed at its stage.
    core::TextTable nodes;
    core::TextRow axialFirstRowStart;
    std::vector<core::AxialRowTexts> axialRows;
    core::ResultsPages pages;

    DesignRunOutcome();
    // The recording a picture reference of the state names, or null.
    const CanvasRecording* Of(core::Picture picture) const;
};

// Runs `design` from `start` (the state is copied), its texts with decimalSeparator.
DesignRunOutcome RunDesignOnCopy(const core::Design& design, const core::CalculationState& start,
                                 char decimalSeparator = '.');

} // namespace drawing
