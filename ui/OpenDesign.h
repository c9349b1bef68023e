#pragma once

#include "core/Design.h"
#include "core/DesignRun.h"

#include <QByteArray>
#include <QString>

class QWidget;

namespace core {
struct CalculationState;
}
namespace drawing {
struct DesignRunOutcome;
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

// The windows brought to a run of `design` on a copy that was not refused, as OpenDesign brings
// them: the second half of opening, and what an accepted edit of the design editor does to the
// windows, which then brings no window up.
void ShowDesignRun(Windows& windows, core::CalculationState& state, const core::Design& design,
                   const drawing::DesignRunOutcome& outcome, bool showMainWindow = true);

// The file dialogs' filter of design files.
QString DesignFileFilter();

// The name with ".fcut" appended unless it ends so already, in any case.
QString WithDesignSuffix(const QString& fileName);

// Reads the design file and opens it; a file that cannot be read gets the reader's error box.
// A design the road refuses opens in the design editor over `from` (the main window when none),
// the reason shown where it arises, the other windows as they were. The design opened belongs
// to that file.
bool OpenDesignFile(Windows& windows, core::CalculationState& state, const QString& path,
                    QWidget* from = nullptr);
// The same for a path as the system's bytes (from the command line), which need not be UTF-8.
bool OpenDesignFile(Windows& windows, core::CalculationState& state, const QByteArray& path,
                    QWidget* from = nullptr);

// "Открыть расчет…": first whether to save the design the windows hold, then the open dialog
// over the window given, then the file opened. True when a design was opened.
bool AskAndOpenDesignFile(Windows& windows, core::CalculationState& state, QWidget* parent);

} // namespace ui
