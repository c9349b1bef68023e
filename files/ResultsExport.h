#pragma once

#include "core/CalculationState.h"
#include "core/DocumentPeople.h"
#include "files/ExportFolder.h"
#include "files/QtReportPrinter.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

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
// Without the report (ExportReport::Left) the export is the same but for report.pdf.
enum class ExportReport
{
    Included,
    Left,
};
// The calculation note (note.pdf and note.odt) among them, or left out.
enum class ExportNote
{
    Included,
    Left,
};
// The design's file name (empty: none) and today's date go into the working drawing's title
// block; the name and the people who sign into the note's title sheet.
std::vector<ExportedFile>
ExportFiles(const core::CalculationState& state, const PictureSource& pictures,
            ExportReport report = ExportReport::Included, const QString& designName = QString(),
            ExportNote note = ExportNote::Included, const core::DocumentPeople& people = {});

// note.pdf and note.odt of a finished calculation, numbers with the system's separator, as the
// design was typed; ExportError when either cannot be made.
std::vector<ExportedFile> NoteFiles(const core::CalculationState& state,
                                    const PictureSource& pictures, const QString& designName,
                                    const core::DocumentPeople& people);

// The working drawing's title block of a design's file name (empty: none), dated today.
drawing::TitleData TitleOf(const QString& designName);

// RFC 4180: CRLF line ends, a field quoted when it holds a comma, a quote or a line end, a
// quote doubled; UTF-8 with a byte order mark, so spreadsheets read the Cyrillic headers.
QByteArray CsvBytes(const std::vector<std::vector<std::string>>& rows);

// The files of the export that the folder holds already, by their paths in it; empty for a folder
// that does not exist yet.
QStringList ExistingExportFiles(const std::vector<ExportedFile>& files, const QString& folder);

} // namespace files
