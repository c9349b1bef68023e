#include "ui/OpenDesign.h"

#include "core/CalculationState.h"
#include "core/DesignRun.h"
#include "ui/DesignFile.h"
#include "ui/ErrorBox.h"
#include "ui/Numbers.h"
#include "ui/Unit10.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"
#include "ui/Unit6.h"
#include "ui/Unit7.h"
#include "ui/Unit8.h"
#include "ui/Unit9.h"
#include "ui/Windows.h"

#include <QFileInfo>
#include <QRadioButton>

#include <variant>

namespace ui {

namespace {

// The stages of a run shown by the windows that show them when the user types.
class WindowsRunView final : public core::DesignRunView
{
public:
    explicit WindowsRunView(Windows& windows, bool showWindows = true)
        : m_windows(windows), m_showWindows(showWindows)
    {}

    core::ProfileInputView& Input() override { return m_windows.Form3->InputView(); }
    void ClearDrawings() override { m_windows.Form3->ClearDrawingSurfaces(); }
    void SetupSketch() override
    {
        m_windows.Form3->SetupSketchCanvas();
        m_windows.Form3->setEnabled(true);
    }
    void ShowNodes() override
    {
        m_windows.Form3->ShowNodesLayout();
        m_windows.Form3->ShowNodes();
    }
    void DrawCutterPicture() override
    {
        m_windows.Form3->ShowCutterLayout();
        m_windows.Form3->CutterView().DrawCutterPicture();
    }
    void PrepareAxialTable() override { m_windows.Form3->CutterView().PrepareAxialTable(); }
    void ShowAxialWindow() override
    {
        // the axial window's table is filled all the same; only the window does not come up
        if (m_showWindows)
            m_windows.Form3->CutterView().ShowAxialWindow();
        m_windows.Form3->RestoreInputLayout();
    }
    void ShowAxialRow(int row, core::DimensioningSystem system) override
    {
        m_windows.Form7->ShowRow(row, system);
    }
    void PublishResults() override { m_windows.Form7->Publish(m_showWindows); }

private:
    Windows& m_windows;
    bool m_showWindows;
};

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

// The run first goes through a set of windows of its own, never put on the screen, on a copy of
// the state: what it draws, writes into the tables and publishes meets every check and fault
// the windows meet, and nothing of the user's windows has moved yet when it is refused.
std::optional<core::DesignRefusal>
RunInUnseenWindows(const core::Design& design, const core::CalculationState& state, char separator)
{
    core::CalculationState scratch = state;
    Windows unseen(scratch);
    QWidget* forms[] = {unseen.Form9.get(), unseen.Form4.get(), unseen.Form5.get(),
                        unseen.Form6.get(), unseen.Form3.get(), unseen.Form7.get(),
                        unseen.Form8.get(), unseen.Form10.get()};
    for (QWidget* form : forms)
        form->setAttribute(Qt::WA_DontShowOnScreen);
    WindowsRunView view(unseen);
    return core::RunDesign(design, scratch, view, separator, &unseen.Record);
}

} // namespace

QString DesignRefusalText(const core::DesignRefusal& refusal, const QString& fileName)
{
    // a calculation that faults on its own says so as it does when typed
    if (refusal.segment == 0 && refusal.field.empty())
        return QString::fromStdString(refusal.text);
    const QString why = QString::fromStdString(core::DescribeRefusal(refusal));
    if (fileName.isEmpty())
        return why;
    return DesignFileRefusal(fileName, why);
}

bool OpenDesign(Windows& windows, core::CalculationState& state, const core::Design& design,
                const QString& fileName)
{
    // opened from the command line the hidden windows may not exist yet
    windows.CreateHiddenWindows();
    const char separator = SystemDecimalSeparator();
    if (const auto refusal = RunInUnseenWindows(design, state, separator)) {
        ShowErrorBox(DesignRefusalText(*refusal, fileName), windows.Form9.get());
        return false;
    }
    // the same run cannot end otherwise in the windows that are seen
    RunAcceptedDesign(windows, state, design);
    return true;
}

void RunAcceptedDesign(Windows& windows, core::CalculationState& state, const core::Design& design,
                       bool showWindows)
{
    windows.CreateHiddenWindows();
    ShowDesignTexts(windows, design.cutter.kind, design);
    WindowsRunView shown(windows, showWindows);
    core::RunDesign(design, state, shown, SystemDecimalSeparator(), &windows.Record);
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

bool OpenDesignFile(Windows& windows, core::CalculationState& state, const QString& path)
{
    std::variant<core::Design, QString> read = ReadDesignFile(path, SystemDecimalSeparator());
    if (const QString* error = std::get_if<QString>(&read)) {
        ShowErrorBox(*error, windows.Form9.get());
        return false;
    }
    return OpenDesign(windows, state, std::get<core::Design>(read), QFileInfo(path).fileName());
}

} // namespace ui
