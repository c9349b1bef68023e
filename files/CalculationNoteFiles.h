#pragma once

#include "core/CalculationNote.h"
#include "files/QtReportPrinter.h"

#include <QByteArray>

#include <functional>
#include <memory>

class QPagedPaintDevice;
class QTextDocument;

// The calculation note as files: a PDF of framed A4 sheets for handing in, and the same text as
// an OpenDocument text for the designer to add to. Both are set from one text document: the
// formulas with their indices and powers set below and above the line, the tables and the
// drawings.
namespace files {

struct NoteContent
{
    const core::CalculationNote& note;
    PictureSource pictures;
    std::string year; // of the title block; empty: this year
    // The cutter's working drawing, reduced to the text's width; none where the checks
    // withhold it (the note then says so).
    const drawing::CutterSheet* workingDrawing = nullptr;
};

// The year the title block prints: the people's own, or this year's.
std::string NoteYear(const core::DocumentPeople& people);

// The note as the text of the OpenDocument file: the title sheet and a contents list without
// page numbers (the editor that opens it lays out its own pages), the drawings as pictures.
std::unique_ptr<QTextDocument> NoteTextDocument(const NoteContent& content);

// The note's PDF, A4, the drawings as lines and texts, the fonts embedded; empty when it cannot
// be made.
QByteArray NotePdf(const NoteContent& content);

// The note's ODF text (.odt) written by Qt's own writer; empty when it cannot be made.
QByteArray NoteOdt(const NoteContent& content);

// The note on a paged device already set up (a printer); setResolution sets its dots per inch.
// The sheets stay A4 upright; false when the job cannot start or a sheet cannot be finished.
bool PrintNote(QPagedPaintDevice& device, const std::function<void(int)>& setResolution,
               const NoteContent& content);

// How many sheets the PDF has, for the tests and the benchmark.
int NoteSheetCount(const NoteContent& content);

} // namespace files
