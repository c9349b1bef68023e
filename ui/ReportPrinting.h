#pragma once

#include "files/CalculationNoteFiles.h"
#include "files/QtReportPrinter.h"

class QPrinter;
class QPrinterInfo;
class QWidget;

// The printed page on a real printer: the page itself is the one the PDF export writes.
namespace ui {

class Dialogs;

// The report's printer over a printer already set up.
files::QtReportPrinter PrinterPage(QPrinter& printer, files::PictureSource pictures);

// The page through a printer already set up; false when the job cannot start or the page
// cannot be finished.
bool PrintReportPage(QPrinter& printer, const files::ReportContent& content);

// The pages the printer is set to, of the page and the drawing after it (0 to 0: both); false
// when the job cannot start or a page cannot be finished.
bool PrintReportPages(QPrinter& printer, const files::ReportContent& content);

// "Печать…": Qt's print preview of the page and the cutter's drawing, whose print button opens
// the print dialog.
void PrintReportWithDialog(Dialogs& dialogs, const files::ReportContent& content, QWidget* parent);

// "Записка…": Qt's print preview of the calculation note, whose print button opens the print
// dialog.
void PrintNoteWithDialog(Dialogs& dialogs, const files::NoteContent& content, QWidget* parent);

// "Вывод на печать": the page on the system's default printer. When there is none, or the job
// cannot start, an error box says so and offers to save the same page as a PDF file.
void PrintReportOnDefaultPrinter(Dialogs& dialogs, const files::ReportContent& content,
                                 QWidget* parent);
// The same on the printer given; a null printer is a system without one.
void PrintReportOn(Dialogs& dialogs, const QPrinterInfo& printer,
                   const files::ReportContent& content, QWidget* parent);

} // namespace ui
