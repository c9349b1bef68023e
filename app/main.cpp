#include "app/CommandLine.h"
#include "core/CalculationState.h"
#include "ui/Application.h"
#include "ui/OpenDesign.h"
#include "ui/QtDialogs.h"
#include "ui/Windows.h"

#include <QApplication>
#include <QStringList>
#include <QTimer>

int main(int argc, char* argv[])
{
    // --batch, --help and --version run without windows
    if (const std::optional<int> exitCode = app::RunCommandLine(argc, argv))
        return *exitCode;
    QApplication app(argc, argv);
    ui::SetUpApplication(app);
    // The windows replace each other; hiding the last visible one must not end the program,
    // only the window road does.
    QApplication::setQuitOnLastWindowClosed(false);
    core::CalculationState state;
    ui::QtDialogs dialogs;
    ui::Windows windows(state, dialogs, ui::Windows::Start::HiddenWindowsAfterFirstPaint);
    windows.ShowMainWindow();
    // "formcutter FILE.fcut": the design opens once the main window is up, as if chosen there
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1)
        QTimer::singleShot(0, [&] { ui::OpenDesignFile(windows, state, arguments.at(1)); });
    return QApplication::exec();
}
