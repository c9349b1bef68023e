#include "app/Batch.h"
#include "app/WriteGate.h"

#include <windows.h>

namespace app {

namespace {

// Ctrl+C, Ctrl+Break, the console closed, the user logging off or the system shutting down:
// the system calls this on a thread of its own, as sigwait's thread is on POSIX systems. The
// moves under way finish first; the process then ends with the code Ctrl+C ends a console
// program with, at once, leaving the workers where they stand as a signal would.
BOOL WINAPI StopRequested(DWORD)
{
    Gate().StopWhenIdle();
    ::TerminateProcess(::GetCurrentProcess(), static_cast<UINT>(STATUS_CONTROL_C_EXIT));
    return TRUE;
}

} // namespace

void BlockStopSignals()
{
    ::SetConsoleCtrlHandler(StopRequested, TRUE);
}

} // namespace app
