#pragma once

#include <optional>

// The program's command line: no option starts the windows (a design file may be named for
// them to open); --batch FILE --out DIR, --help and --version run without a display.
namespace app {

// Handles a command line with options and returns the process's exit code; nullopt, having
// done nothing, when the windows are to start. Runs before any QApplication exists, since it
// chooses the platform itself.
std::optional<int> RunCommandLine(int argc, char* argv[]);

} // namespace app
