#pragma once

#include "core/CalculationState.h"
#include "core/DocumentPeople.h"
#include "core/DrawingTexts.h"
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
// The design's file name (empty: none), today's date and the people who sign go into the
// drawings' title blocks; the design's drawing texts into the working drawing.
std::vector<ExportedFile>
ExportFiles(const core::CalculationState& state, const PictureSource& pictures,
            ExportReport report = ExportReport::Included, const QString& designName = QString(),
            const core::DocumentPeople& people = {}, const core::DrawingTexts& texts = {});

// The working drawing's title block of a design's file name (empty: none), dated today.
drawing::TitleData TitleOf(const QString& designName);

// RFC 4180: CRLF line ends, a field quoted when it holds a comma, a quote or a line end, a
// quote doubled; UTF-8 with a byte order mark, so spreadsheets read the Cyrillic headers.
QByteArray CsvBytes(const std::vector<std::vector<std::string>>& rows);

// The files of the export that the folder holds already, by their paths in it; empty for a folder
// that does not exist yet.
QStringList ExistingExportFiles(const std::vector<ExportedFile>& files, const QString& folder);

} // namespace files
