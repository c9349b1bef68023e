#pragma once

#include "files/ResultsExport.h"

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <vector>

// Batch mode: design files calculated without windows, each one's outputs written into a folder.
namespace app {

// The exit codes of a batch run; of several designs the run exits with the worst.
enum BatchExit
{
    BatchDone = 0,
    BatchUsageError = 1,
    BatchRefused = 2,    // the file is refused, or the calculation refuses or faults
    BatchNotWritten = 3, // an output or the summary cannot be written
};

struct BatchOptions
{
    // the outputs written: every one but those the command line leaves out (--no-report ...)
    files::ExportParts parts;
    // who signs the drawings: --people FILE, else the program's settings
    core::DocumentPeople people;
};

// Reads each design, runs it as the windows would and writes every output into a folder, all
// or none: one design into outFolder itself, several into outFolder/NAME, NAME the design
// file's name without ".fcut" (outFolder is made when missing). Several designs run in
// parallel across the cores. Prints, in the order given, each design's one-line summary on
// out or the exact text of its refusal, fault or write error on err; a summary that cannot be
// written makes the run's code BatchNotWritten. File names are the system's bytes. Needs a
// QGuiApplication for the report's fonts, and no widget.
int RunBatch(const std::vector<QByteArray>& designFiles, const QByteArray& outFolder,
             std::FILE* out, std::FILE* err, BatchOptions options = {});
int RunBatch(const QString& designFile, const QString& outFolder, std::FILE* out, std::FILE* err);

// False, with the usage error's text, when two of several designs would write into one folder.
bool BatchFoldersDistinct(const std::vector<QByteArray>& designFiles, QString* why);

// SIGINT, SIGTERM and SIGHUP (on Windows: Ctrl+C, Ctrl+Break and the console's close) wait
// while outputs are being moved into place, then end the process as they would have: an
// interrupted run leaves no output half moved in. Called before any thread is started, so that
// every thread inherits the blocked signals.
void BlockStopSignals();

} // namespace app
