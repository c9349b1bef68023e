#include "core/CalculationState.h"
#include "ui/Application.h"
#include "ui/Windows.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    ui::SetUpApplication(app);
    // The windows replace each other; hiding the last visible one must not end the program,
    // only the window road does.
    QApplication::setQuitOnLastWindowClosed(false);
    core::CalculationState state;
    ui::Windows windows(state, ui::Windows::Start::HiddenWindowsAfterFirstPaint);
    windows.ShowMainWindow();
    return QApplication::exec();
}
