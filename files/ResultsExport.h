#pragma once

#include "core/CalculationState.h"
#include "core/DocumentPeople.h"
#include "core/DrawingTexts.h"
#include "core/ResultsTexts.h"
#include "files/ExportFolder.h"
#include "files/QtReportPrinter.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <bitset>
#include <optional>
#include <stdexcept>
#include <string_view>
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

// The parts of an export, each one file or one kind of files, that a run may leave out.
enum class ExportPart
{
    Report,
    Tables,
    Results,
    Profile,
    Drawings,
    Note,
};

// A part's name where a user chooses it (the batch's --no-NAME) and the files it stands for.
struct ExportPartName
{
    ExportPart part;
    std::string_view name;
    std::string_view files;
};
inline constexpr std::array<ExportPartName, 6> ExportPartNames{{
    {ExportPart::Report, "report", "report.pdf"},
    {ExportPart::Tables, "tables", "tables/*.csv"},
    {ExportPart::Results, "results", "results.json"},
    {ExportPart::Profile, "profile", "cutter-profile.csv"},
    {ExportPart::Drawings, "dxf",
     "cutter.dxf, part.dxf, drawing.dxf, template.dxf, counter-template.dxf"},
    {ExportPart::Note, "note", "note.odt, note.pdf"},
}};

// The parts an export writes: every one but those left out.
class ExportParts
{
public:
    bool Has(ExportPart part) const { return !m_left.test(static_cast<std::size_t>(part)); }
    void Leave(ExportPart part) { m_left.set(static_cast<std::size_t>(part)); }

private:
    std::bitset<ExportPartNames.size()> m_left;
};

// Every file of the export's parts, formed in memory before anything is written, so a fault in
// one of them leaves no file behind. The pictures are the drawings the printed page replays.
// The design's file name (empty: none) and today's date go into the working drawing's title
// block, with the people who sign it, who sign the note's title sheet too; the design's drawing
// texts into the working drawing. The results' texts are formed from the state with the point,
// unless a run that formed them so already hands them over (`pointedPages`).
std::vector<ExportedFile> ExportFiles(const core::CalculationState& state,
                                      const PictureSource& pictures, ExportParts parts = {},
                                      const QString& designName = QString(),
                                      const core::ResultsPages* pointedPages = nullptr,
                                      const core::DocumentPeople& people = {},
                                      const core::DrawingTexts& texts = {});

// note.odt and note.pdf of a finished calculation, numbers with the system's separator, as the
// design was typed; ExportError when either cannot be made.
std::vector<ExportedFile> NoteFiles(const core::CalculationState& state,
                                    const PictureSource& pictures, const QString& designName,
                                    const core::DocumentPeople& people,
                                    const core::DrawingTexts& texts = {});

// The cutter's working drawing as the report draws it; none when the checks withhold the
// cutter (a width at or below zero).
std::optional<drawing::CutterSheet> WorkingDrawingOf(const core::CalculationState& state,
                                                     const core::ResultsPages& pages,
                                                     const drawing::SheetDocument& document);

// The working drawing's title block of a design's file name (empty: none), dated today.
drawing::TitleData TitleOf(const QString& designName);

// RFC 4180: CRLF line ends, a field quoted when it holds a comma, a quote or a line end, a
// quote doubled; UTF-8 with a byte order mark, so spreadsheets read the Cyrillic headers.
QByteArray CsvBytes(const std::vector<std::vector<std::string>>& rows);

// The files of the export that the folder holds already, by their paths in it; empty for a folder
// that does not exist yet.
QStringList ExistingExportFiles(const std::vector<ExportedFile>& files, const QString& folder);

} // namespace files
