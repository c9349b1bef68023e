#pragma once

#include <QString>

#include <cstdio>

// Batch mode: one design file calculated without windows, its outputs written into a folder.
namespace app {

// The exit codes of a batch run.
enum BatchExit
{
    BatchDone = 0,
    BatchUsageError = 1,
    BatchRefused = 2,    // the file is refused, or the calculation refuses or faults
    BatchNotWritten = 3, // an output cannot be written
};

// Reads the design, runs it as the windows would and writes every output into the folder, all
// or none. Prints a one-line summary on out, or the exact text of the refusal, the fault or
// the write error on err. Needs a QGuiApplication for the report's fonts.
int RunBatch(const QString& designFile, const QString& outFolder, std::FILE* out, std::FILE* err);

} // namespace app
