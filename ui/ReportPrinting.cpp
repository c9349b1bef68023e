/*
 * Prints the report and the calculation note, with all boxes and previews going through the
 * Dialogs object passed in. The preview functions hand over a callback that draws on the printer
 * the preview supplies, and PrintReportPages there honours the page range set on it. Direct
 * printing takes the whole report through PrintReportPage and, when it cannot print, offers a PDF
 * instead.
 */
#include "ui/ReportPrinting.h"

#include "ui/Dialogs.h"
#include "ui/ErrorBox.h"

#include <QDir>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>

namespace ui {

namespace {

// A "no" or a cancelled dialog ends quietly; a file that cannot be written is reported in a box.
void OfferPdfInstead(Dialogs& dialogs, const QString& problem, const files::ReportContent& content,
                     QWidget* parent)
{
    const QString question = problem + QString::fromUtf8("\nСохранить ту же страницу в файл PDF?");
    if (!dialogs.AskOtherWay(question, parent))
        return;
    // the dialog adds the suffix itself, so its question about replacing a file covers the
    // name as it will be written
    const QString fileName =
        dialogs.AskSaveFileName(QString::fromUtf8("Сохранить отчет в файл PDF"),
                                QDir::home().filePath(QString::fromUtf8("Отчет.pdf")),
                                QString::fromUtf8("Документ PDF (*.pdf)"), parent);
    if (fileName.isEmpty())
        return;
    if (!files::SaveReportAsPdf(content, fileName))
        dialogs.ShowErrorBox(
            QString::fromUtf8("Внимание! Не удалось записать файл «%1».").arg(fileName), parent);
}

} // namespace

// The lambda keeps a reference to the printer, so the printer must outlive the page returned.
files::QtReportPrinter PrinterPage(QPrinter& printer, files::PictureSource pictures)
{
    return files::QtReportPrinter(
        printer, [&printer](int dpi) { printer.setResolution(dpi); }, std::move(pictures));
}

bool PrintReportPage(QPrinter& printer, const files::ReportContent& content)
{
    printer.setDocName(QString::fromUtf8(WindowCaption));
    files::QtReportPrinter page = PrinterPage(printer, content.pictures);
    return files::PrintReportPage(page, content);
}

bool PrintReportPages(QPrinter& printer, const files::ReportContent& content)
{
    // page 1 is the results' page, the sheets follow it
    const int count = 1 + static_cast<int>(content.sheets.size());
    // A from or to page of 0 means no limit was set: printing then starts at page 1 or runs to the
    // last page.
    const int from = std::max(printer.fromPage(), 1);
    const int to = printer.toPage() == 0 ? count : std::min(printer.toPage(), count);
    // This has to come before the slicing below: with 3 sheets, a start at page 6 leaves to at 4,
    // and the iterators would be begin + 4 and begin + 3, a reversed range.
    if (from > to)
        return true; // no page of the range exists: nothing to print
    files::ReportContent pages = content;
    // Page n is sheet n - 2 counted from zero. Pages 2 to 3 take the sheets 0 and 1; page 1 alone
    // takes none. The iterators come from content because assign must not read from the container
    // it fills.
    pages.sheets.assign(content.sheets.begin() + std::max(from, 2) - 2,
                        content.sheets.begin() + std::max(to, 1) - 1);
    if (from == 1)
        return PrintReportPage(printer, pages);
    // The range starts after the results' page, so just the chosen sheets are printed.
    printer.setDocName(QString::fromUtf8(WindowCaption));
    files::QtReportPrinter page = PrinterPage(printer, content.pictures);
    return page.PrintSheetsOnly(pages.sheets);
}

void PrintReportWithDialog(Dialogs& dialogs, const files::ReportContent& content, QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QString::fromUtf8(WindowCaption));
    // The callback may run several times, as a preview asks for its pages again when the layout
    // changes. It holds references to locals and arguments, so ShowPrintPreview must not keep it
    // after returning.
    dialogs.ShowPrintPreview(
        printer,
        [&](QPrinter& target) {
            if (!PrintReportPages(target, content))
                dialogs.ShowErrorBox(QString::fromUtf8("Внимание! Отчет не напечатан."), parent);
        },
        parent);
}

void PrintNoteWithDialog(Dialogs& dialogs, const files::NoteContent& content, QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QString::fromStdString(content.note.title.documentName));
    dialogs.ShowPrintPreview(
        printer,
        [&](QPrinter& target) {
            // The resolution is set on the target being drawn, the same printer that PrintNote
            // receives.
            if (!files::PrintNote(
                    target, [&target](int dpi) { target.setResolution(dpi); }, content))
                dialogs.ShowErrorBox(
                    QString::fromUtf8("Внимание! Расчетная записка не напечатана."), parent);
        },
        parent);
}

void PrintReportOnDefaultPrinter(Dialogs& dialogs, const files::ReportContent& content,
                                 QWidget* parent)
{
    PrintReportOn(dialogs, QPrinterInfo::defaultPrinter(), content, parent);
}

void PrintReportOn(Dialogs& dialogs, const QPrinterInfo& info, const files::ReportContent& content,
                   QWidget* parent)
{
    if (info.isNull()) {
        OfferPdfInstead(
            dialogs,
            QString::fromUtf8("Внимание! В системе не установлен принтер: отчет не напечатан."),
            content, parent);
        return;
    }
    QPrinter printer(info, QPrinter::HighResolution);
    // Both an invalid printer and a failed job fall through to the PDF offer.
    if (printer.isValid() && PrintReportPage(printer, content))
        return;
    OfferPdfInstead(dialogs,
                    QString::fromUtf8(
                        "Внимание! Не удалось начать печать на принтере «%1»: отчет не напечатан.")
                        .arg(info.printerName()),
                    content, parent);
}

} // namespace ui
