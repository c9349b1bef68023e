#pragma once

#include "core/CalculationState.h"
#include "files/QtReportPrinter.h"

#include <QByteArray>
#include <QString>

#include <stdexcept>
#include <vector>

// The files a finished calculation leaves for other programs: the results tables for a
// spreadsheet, every text and number of the results for scripts, the profile's coordinates
// and drawings for manufacturing. Numbers are written with the point.
namespace files {

// The printed page of the export could not be made.
class ExportError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

struct ExportedFile
{
    QString path; // relative to the export folder, "/" between folders
    QByteArray bytes;
};

// Every file of the export, formed in memory before anything is written, so a fault in one of
// them leaves no file behind. The pictures are the drawings the printed page replays.
std::vector<ExportedFile> ExportFiles(const core::CalculationState& state,
                                      const PictureSource& pictures);

// RFC 4180: CRLF line ends, a field quoted when it holds a comma, a quote or a line end, a
// quote doubled; UTF-8 with a byte order mark, so spreadsheets read the Cyrillic headers.
QByteArray CsvBytes(const std::vector<std::vector<std::string>>& rows);

// Writes the files into the folder (created if missing) all or none: they are written into a
// temporary folder beside it and then moved in, replacing files of the same names. False
// with the error's text when anything cannot be written; the folder is then as it was.
bool WriteExportFolder(const std::vector<ExportedFile>& files, const QString& folder,
                       QString* error);

} // namespace files
