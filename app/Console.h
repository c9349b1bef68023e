#pragma once

#include <QByteArray>

#include <vector>

// What a program started from a command line has from it, the same on every system.
namespace app {

// The program's arguments as file names' bytes (files/SystemPath.h): argv's own on POSIX
// systems; on Windows the UTF-16 command line in UTF-8, not argv's bytes of the ANSI code
// page, which lose every character outside it.
std::vector<QByteArray> ProgramArguments(int argc, char* argv[]);

// Makes the standard streams reach the console the program was started from, printing UTF-8.
// A Windows program of the GUI subsystem starts with none unless they were redirected; on
// POSIX systems there is nothing to do.
void UseStartingConsole();

} // namespace app
