#include "ui/OpenDesign.h"

#include "core/CalculationState.h"
#include "core/DesignRun.h"
#include "drawing/DrawingRunView.h"
#include "drawing/SketchSurface.h"
#include "ui/DesignFile.h"
#include "ui/ErrorBox.h"
#include "ui/Numbers.h"
#include "ui/QtCanvas.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"
#include "ui/Unit6.h"
#include "ui/Unit7.h"
#include "ui/Unit9.h"
#include "ui/Windows.h"

#include <QFileInfo>
#include <QImage>
#include <QRadioButton>

#include <variant>

namespace ui {

namespace {

// The stages of a run shown by the windows that show them when the user types.
class WindowsRunView final : public core::DesignRunView
{
public:
    explicit WindowsRunView(Windows& windows) : m_windows(windows) {}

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
        m_windows.Form3->CutterView().ShowAxialWindow();
        m_windows.Form3->RestoreInputLayout();
    }
    void ShowAxialRow(int row, core::DimensioningSystem system) override
    {
        m_windows.Form7->ShowRow(row, system);
    }
    void PublishResults() override { m_windows.Form7->Publish(); }

private:
    Windows& m_windows;
};

QString RefusalText(const core::DesignRefusal& refusal, const QString& fileName)
{
    // a calculation that faults on its own says so as it does when typed
    if (refusal.segment == 0 && refusal.field.empty())
        return QString::fromStdString(refusal.text);
    const QString why = QString::fromStdString(core::DescribeRefusal(refusal));
    if (fileName.isEmpty())
        return why;
    return QString::fromUtf8("Файл «%1»: %2").arg(fileName, why);
}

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

} // namespace

bool OpenDesign(Windows& windows, core::CalculationState& state, const core::Design& design,
                const QString& fileName)
{
    const char separator = SystemDecimalSeparator();
    {
        core::CalculationState scratch = state;
        QImage sketch(drawing::SurfaceWidth, drawing::SurfaceHeight, QImage::Format_RGB32);
        QImage cutter(drawing::SurfaceWidth, drawing::SurfaceHeight, QImage::Format_RGB32);
        QtCanvas sketchCanvas(sketch);
        QtCanvas cutterCanvas(cutter);
        drawing::DrawingRunView drawings(scratch, sketchCanvas, cutterCanvas, separator);
        if (const auto refusal = core::RunDesign(design, scratch, drawings, separator)) {
            ShowErrorBox(RefusalText(*refusal, fileName), windows.Form9.get());
            return false;
        }
    }

    ShowDesignTexts(windows, design.cutter.kind, design);
    WindowsRunView shown(windows);
    if (const auto fault = core::RunDesign(design, state, shown, separator, &windows.Record)) {
        // Only showing a number can fault here, past what the drawings' run met: the windows
        // stop there as they do when it happens while typing.
        ShowErrorBox(RefusalText(*fault, fileName), windows.Form9.get());
        windows.Form7->hide();
        windows.Form3->RestoreInputLayout();
        windows.Form9->show();
    }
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
