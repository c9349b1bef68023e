#include "app/CommandLine.h"
#include "app/Console.h"
#include "core/CalculationState.h"
#include "ui/Application.h"
#include "ui/OpenDesign.h"
#include "ui/QtDialogs.h"
#include "ui/Windows.h"

#include <QApplication>
#include <QByteArray>
#include <QTimer>

#include <vector>

int main(int argc, char* argv[])
{
    // Qt's regular expressions (Qt matches some for fonts and the report, on the batch's and the
    // font warm-up's threads too) run without pcre2's JIT. Built with mingw-w64, the JIT stack
    // of a thread is freed as the thread or the process ends with an allocator already gone,
    // and the program faults at its exit. Nothing the program does is bound by their speed.
    qputenv("QT_ENABLE_REGEXP_JIT", "0");
    // the arguments as file names' bytes, whatever the system's own encoding of them
    std::vector<QByteArray> arguments = app::ProgramArguments(argc, argv);
    std::vector<char*> pointers;
    for (QByteArray& argument : arguments)
        pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    argc = static_cast<int>(arguments.size());
    argv = pointers.data();
    // --batch, --help and --version run without windows, and usage errors end here
    if (const std::optional<int> exitCode = app::RunCommandLine(argc, argv))
        return *exitCode;
    app::ExitClearlyWithoutDisplay();
    QApplication app(argc, argv);
    app::EndDisplayCheck();
    ui::SetUpApplication(app);
    // The windows replace each other; hiding the last visible one must not end the program,
    // only the window road does.
    QApplication::setQuitOnLastWindowClosed(false);
    core::CalculationState state;
    ui::QtDialogs dialogs;
    ui::Windows windows(state, dialogs, ui::Windows::Start::HiddenWindowsAfterFirstPaint);
    windows.ShowMainWindow();
    // "formcutter FILE.fcut": the design opens once the main window is up, as if chosen there.
    // Qt has taken its own options out of argv; the name is kept as the file name's bytes.
    // (The command line has made sure there is at most one; "--" may stand before it.)
    QByteArray design;
    for (int i = 1; i < argc && design.isEmpty(); ++i)
        if (QByteArrayView(argv[i]) != "--")
            design = argv[i];
    if (!design.isEmpty())
        QTimer::singleShot(0, [&] { ui::OpenDesignFile(windows, state, design); });
    return QApplication::exec();
}
