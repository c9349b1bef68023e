#pragma once

#include <optional>

// The program's command line: without options of its own the windows start (a design file may
// be named for them to open, and Qt's own window options pass to them); --batch FILE.fcut...
// --out DIR, --help, --help-all and --version run without a display and without any widget.
// Any other option is a usage error, exit code 1, as is every misuse of these; the help and
// the errors read in Russian.
namespace app {

// Handles a command line with options and returns the process's exit code; nullopt, having
// done nothing, when the windows are to start. Runs before any Qt application object exists:
// batch mode makes its own QGuiApplication.
std::optional<int> RunCommandLine(int argc, char* argv[]);

// Makes a start of the windows that finds no display end with a message saying so and exit
// code 1 instead of aborting; called before the QApplication is made, undone once it is.
void ExitClearlyWithoutDisplay();
void EndDisplayCheck();

} // namespace app
