/*
 * Prints the calculation report on a QPrinter, either on paper or into a PDF file. PrintReportPage
 * is the path shared by both: it names the job, lets FitPage settle resolution and font, then
 * hands the page object to drawing::PrintReport, which draws through its methods. FitPage has to
 * run before BeginDoc, which copies the chosen font into the painter. When there is no printer or
 * the job fails, PrintReportOn ends in an offer to save a PDF, which goes back through
 * PrintReportPage.
 */
#include "ui/QtReportPrinter.h"

#include "ui/ErrorBox.h"
#include "ui/Numbers.h"
#include "ui/QuestionBox.h"

#include <QDir>
#include <QFontMetrics>
#include <QMarginsF>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// Ends the search in FitPage even if the printer keeps a resolution of its own and never gets wide
// enough.
constexpr int HighestResolution = 2400;

// The height is in device units, not points, so a change of resolution leaves it the same number
// of units tall. The style hint picks another sans-serif face where Arial is missing.
QFont ReportFont(int height)
{
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(height);
    return font;
}

// With no rooms at all the line spacing alone decides, as all_of is true for an empty list.
bool FitsEveryRoom(const QFontMetrics& metrics, const std::vector<drawing::TextRoom>& rooms)
{
    if (metrics.height() > drawing::ParameterLineSpacing)
        return false;
    // one unit short of the rule, so that no letter touches it
    return std::all_of(rooms.begin(), rooms.end(), [&](const drawing::TextRoom& room) {
        // The view need not end in a NUL, so its length is passed along. In a room 80 wide an
        // advance of 79 fits and one of 80 does not.
        return metrics.height() <= room.height &&
               metrics.horizontalAdvance(QString::fromUtf8(
                   room.text.data(), static_cast<int>(room.text.size()))) < room.width;
    });
}

void OfferPdfInstead(const QString& problem, const ReportContent& content, QWidget* parent)
{
    const QString question = problem + QString::fromUtf8("\nСохранить ту же страницу в файл PDF?");
    if (!AskInErrorBox(question, parent))
        return;
    const QString chosen = AskSaveFileName(QString::fromUtf8("Сохранить отчет в файл PDF"),
                                           QDir::home().filePath(QString::fromUtf8("Отчет.pdf")),
                                           QString::fromUtf8("Документ PDF (*.pdf)"), parent);
    if (chosen.isEmpty())
        return;
    const QString fileName = WithPdfSuffix(chosen);
    if (!SaveReportAsPdf(content, fileName))
        ShowErrorBox(QString::fromUtf8("Внимание! Не удалось записать файл «%1».").arg(fileName),
                     parent);
}

} // namespace

QtReportPrinter::QtReportPrinter(QPrinter& printer, PictureSource pictures)
    : m_printer(printer), m_pictures(std::move(pictures)), m_font(ReportFont(LargestTextHeight))
{}

void QtReportPrinter::FitPage(int width, const std::vector<drawing::TextRoom>& rooms)
{
    // A printer whose hardware margins are wider refuses these and keeps its own.
    m_printer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    // The printable width is read after the margins are set, as it depends on them. For 620 units
    // on 7.48 inches the quotient is 82.9, so the estimate is 83 dpi; 300 stands in when the
    // printer reports no width.
    const double inches = m_printer.pageLayout().paintRect(QPageLayout::Inch).width();
    int resolution = inches > 0 ? static_cast<int>(std::ceil(width / inches)) : 300;
    resolution = std::clamp(resolution, 1, HighestResolution);
    m_printer.setResolution(resolution);
    // the printable width in whole units can round below the estimate
    while (m_printer.width() < width && resolution < HighestResolution)
        m_printer.setResolution(++resolution);

    // Heights 17 down to 9 are measured and the first that fits is taken. 8 is the fallback and is
    // not measured.
    int height = LargestTextHeight;
    for (; height > SmallestTextHeight; --height)
        if (FitsEveryRoom(QFontMetrics(ReportFont(height), &m_printer), rooms))
            break;
    m_font = ReportFont(height);
}

int QtReportPrinter::PageWidth()
{
    return m_printer.width();
}

bool QtReportPrinter::BeginDoc()
{
    // Pen, brush and font are set after begin, because begin resets the painter's state to its
    // defaults.
    if (!m_painter.begin(&m_printer))
        return false;
    m_painter.setPen(QPen(Qt::black, 1));
    m_painter.setBrush(Qt::NoBrush);
    m_painter.setFont(m_font);
    return true;
}

void QtReportPrinter::EndDoc()
{
    m_painter.end();
}

void QtReportPrinter::StretchDraw(const drawing::ReportRect& r, core::Picture picture)
{
    // Without a source or a picture the place stays blank and the rest of the page is still drawn.
    const QImage* image = m_pictures ? m_pictures(picture) : nullptr;
    if (!image || image->isNull())
        return;
    // QRect takes a width and a height, so right and bottom are exclusive: 10 to 110 covers the
    // units 10 to 109. The image is scaled to that size.
    m_painter.drawImage(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top), *image);
}

void QtReportPrinter::Line(int x1, int y1, int x2, int y2)
{
    m_painter.drawLine(x1, y1, x2, y2);
}

void QtReportPrinter::TextOut(int x, int y, std::string_view text)
{
    if (text.empty())
        return;
    // drawText wants the baseline, while y is the top of the text. With an ascent of 14, text at y
    // 100 gets its baseline at 114.
    const QFontMetrics metrics(m_painter.font(), &m_printer);
    m_painter.drawText(QPoint(x, y + metrics.ascent()),
                       QString::fromUtf8(text.data(), static_cast<int>(text.size())));
}

bool PrintReportPage(QPrinter& printer, const ReportContent& content)
{
    printer.setDocName(QString::fromUtf8(WindowCaption));
    QtReportPrinter page(printer, content.pictures);
    // 20 units are left free beyond the right edge of the tables: tables ending at 600 ask for a
    // page 620 wide.
    page.FitPage(drawing::TablesRight(content.tables) + 20,
                 drawing::TableTextRooms(content.tables));
    return drawing::PrintReport(page, content.state, content.tables, SystemDecimalSeparator());
}

void PrintReportOnDefaultPrinter(const ReportContent& content, QWidget* parent)
{
    PrintReportOn(QPrinterInfo::defaultPrinter(), content, parent);
}

void PrintReportOn(const QPrinterInfo& info, const ReportContent& content, QWidget* parent)
{
    if (info.isNull()) {
        OfferPdfInstead(
            QString::fromUtf8("Внимание! В системе не установлен принтер: отчет не напечатан."),
            content, parent);
        return;
    }
    QPrinter printer(info, QPrinter::HighResolution);
    if (printer.isValid() && PrintReportPage(printer, content))
        return;
    OfferPdfInstead(QString::fromUtf8(
                        "Внимание! Не удалось начать печать на принтере «%1»: отчет не напечатан.")
                        .arg(info.printerName()),
                    content, parent);
}

bool SaveReportAsPdf(const ReportContent& content, const QString& fileName)
{
    QPrinter printer(QPrinter::HighResolution);
    // The format is set outright, so a name without the suffix gives a PDF too.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(fileName);
    return PrintReportPage(printer, content);
}

// "A.PDF" stays as it is; "a.txt" becomes "a.txt.pdf", since another suffix is not replaced.
QString WithPdfSuffix(const QString& fileName)
{
    if (fileName.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        return fileName;
    return fileName + QStringLiteral(".pdf");
}

} // namespace ui
