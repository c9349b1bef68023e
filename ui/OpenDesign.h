#pragma once

#include "core/Design.h"
#include "core/DesignRun.h"

#include <QString>

namespace core {
struct CalculationState;
}

namespace ui {

struct Windows;

// Runs a design through the windows' own stages, leaving them as typing it would have: the
// profile window's drawings and node grid, the axial table, the results published, the main
// window shown with its result commands enabled, and the dialogs holding the design's texts
// for the next "Ввод исходных данных". The design is first run in unseen windows of its own; when
// it is refused, one error box says why (naming fileName, when given) and nothing of the
// state or the windows changes. Returns whether the design was run.
bool OpenDesign(Windows& windows, core::CalculationState& state, const core::Design& design,
                const QString& fileName = {});

// The windows' own run of a design already run through core without a refusal: the second
// half of OpenDesign, and what an accepted edit of the design editor does to the windows.
// Unless asked to show them, no window comes up on the way: neither the axial window nor, at
// the end, the main window.
void RunAcceptedDesign(Windows& windows, core::CalculationState& state, const core::Design& design,
                       bool showWindows = true);

// The text of the one error box refusing a design: where in the file (named when given) and
// why; a fault of the calculation itself says only what it says when typed.
QString DesignRefusalText(const core::DesignRefusal& refusal, const QString& fileName = {});

// The file dialogs' filter of design files.
QString DesignFileFilter();

// The name with ".fcut" appended unless it ends so already, in any case.
QString WithDesignSuffix(const QString& fileName);

// Reads the design file and opens it; a file that cannot be read gets the reader's error box.
bool OpenDesignFile(Windows& windows, core::CalculationState& state, const QString& path);

} // namespace ui
