/*
 * Copies argv's bytes unchanged and leaves the standard streams alone.
 */
#include "app/Console.h"

namespace app {

std::vector<QByteArray> ProgramArguments(int argc, char* argv[])
{
    return std::vector<QByteArray>(argv, argv + argc);
}

void UseStartingConsole() {}

} // namespace app
