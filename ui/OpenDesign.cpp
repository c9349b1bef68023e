#include "ui/OpenDesign.h"

#include "core/CalculationState.h"
#include "drawing/DesignRunOnCopy.h"
#include "files/DesignFile.h"
#include "files/Numbers.h"
#include "files/ShownText.h"
#include "files/SystemPath.h"
#include "ui/DesignEditor.h"
#include "ui/Dialogs.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"
#include "ui/Unit6.h"
#include "ui/Unit7.h"
#include "ui/Unit8.h"
#include "ui/Unit9.h"
#include "ui/Windows.h"

#include <QRadioButton>

#include <variant>

namespace ui {

namespace {

void ShowDesignTexts(Windows& windows, const core::CutterKind kind, const core::Design& design)
{
    const bool circular = kind == core::CutterKind::Circular;
    windows.Form4->RadioButton1->setChecked(circular);
    windows.Form4->RadioButton2->setChecked(!circular);
    if (circular)
        windows.Form6->ShowTyped(design.cutter);
    else
        windows.Form5->ShowTyped(design.cutter);
}

// The windows as typing the design leaves them, from what the run on the copy handed back:
// the pictures drawn again from their calls, the grids filled with the texts core formed, each
// window's controls through the same calls typing makes, and the results published. Nothing is
// computed again.
void BringWindowsTo(Windows& windows, core::CalculationState& state,
                    const drawing::DesignRunOutcome& outcome, bool showMainWindow)
{
    state = outcome.state;
    windows.Record = outcome.record;
    TForm3& profile = *windows.Form3;
    profile.ShowDrawings(outcome.sketch, outcome.cutter);
    profile.setEnabled(true);

    // the last segment completed the profile
    core::ProfileInputView& input = profile.InputView();
    input.SetResetEnabled(true);
    input.SetKindButtonsEnabled(false);
    input.SetFieldOpen(false);
    input.SetPrompt("");
    input.SetNextVisible(true);

    profile.ShowNodesLayout();
    profile.ShowNodes(outcome.nodes);
    profile.ShowCutterLayout();
    windows.Form7->PrepareAxialTable(outcome.axialFirstRowStart);
    profile.RestoreInputLayout();
    for (const core::AxialRowTexts& row : outcome.axialRows)
        windows.Form7->ShowRow(row);
    windows.Form7->Publish(outcome.pages, showMainWindow);
}

} // namespace

void ShowDesignRun(Windows& windows, core::CalculationState& state, const core::Design& design,
                   const drawing::DesignRunOutcome& outcome, bool showMainWindow)
{
    windows.CreateHiddenWindows();
    ShowDesignTexts(windows, design.cutter.kind, design);
    BringWindowsTo(windows, state, outcome, showMainWindow);
}

bool OpenDesign(Windows& windows, core::CalculationState& state, const core::Design& design,
                const QString& fileName)
{
    // opened from the command line the hidden windows may not exist yet
    windows.CreateHiddenWindows();
    // the same run as a batch makes, on a copy: refused, nothing of the windows has moved
    const drawing::DesignRunOutcome outcome =
        drawing::RunDesignOnCopy(design, state, files::SystemDecimalSeparator());
    if (outcome.refusal) {
        windows.dialogs.ShowErrorBox(files::DesignRefusalText(*outcome.refusal, fileName),
                                     windows.Form9.get());
        return false;
    }
    // the boxes typing shows on its way, as the profile window shows them
    for (const std::string& warning : outcome.warnings)
        windows.Form3->InputView().ShowError(warning);
    ShowDesignRun(windows, state, design, outcome);
    return true;
}

QString DesignFileFilter()
{
    return QString::fromUtf8("Расчеты фасонных резцов (*.fcut)");
}

QString WithDesignSuffix(const QString& fileName)
{
    if (fileName.endsWith(QStringLiteral(".fcut"), Qt::CaseInsensitive))
        return fileName;
    return fileName + QStringLiteral(".fcut");
}

bool OpenDesignFile(Windows& windows, core::CalculationState& state, const QByteArray& path,
                    QWidget* from)
{
    std::variant<core::Design, QString> read =
        files::ReadDesignFile(path, files::SystemDecimalSeparator());
    if (const QString* error = std::get_if<QString>(&read)) {
        windows.dialogs.ShowErrorBox(*error, windows.Form9.get());
        return false;
    }
    const core::Design& design = std::get<core::Design>(read);
    windows.CreateHiddenWindows();
    const drawing::DesignRunOutcome outcome =
        drawing::RunDesignOnCopy(design, state, files::SystemDecimalSeparator());
    if (outcome.refusal) {
        // the file holds the design as the user left it: it is edited on from there
        windows.DesignInFile(files::SystemPathText(path));
        windows.OpenEditor(from ? from : windows.Form9.get(), &design, &*outcome.refusal);
        return true;
    }
    for (const std::string& warning : outcome.warnings)
        windows.Form3->InputView().ShowError(warning);
    ShowDesignRun(windows, state, design, outcome);
    windows.DesignInFile(files::SystemPathText(path));
    return true;
}

bool OpenDesignFile(Windows& windows, core::CalculationState& state, const QString& path,
                    QWidget* from)
{
    return OpenDesignFile(windows, state, files::SystemPathBytes(path), from);
}

bool AskAndOpenDesignFile(Windows& windows, core::CalculationState& state, QWidget* parent)
{
    if (!windows.MayLeaveDesign(parent))
        return false;
    const QString path = windows.dialogs.AskOpenFileName(QString::fromUtf8("Открыть расчет"),
                                                         DesignFileFilter(), parent);
    return !path.isEmpty() && OpenDesignFile(windows, state, path, parent);
}

} // namespace ui
