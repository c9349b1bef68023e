#pragma once

#include "drawing/Report.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>

#include <functional>
#include <vector>

class QPrinter;
class QPrinterInfo;
class QWidget;

namespace ui {

// The picture of a drawing the state names; null when there is none.
using PictureSource = std::function<const QImage*(core::Picture)>;

// Everything one printed page is made of.
struct ReportContent
{
    const core::CalculationState& state;
    drawing::ReportTables tables;
    PictureSource pictures;
};

// The report's printer over a QPrinter, which prints either on a printer or into a PDF file.
//
// The page's coordinates are device units, and the tables are laid out in the window's pixel
// sizes (columns 44 to 100 units, rows 24). On a 600 dpi device that is a table two
// centimetres wide in text several rows tall, so FitPage chooses the resolution at which the
// tables just fill the printable width, and the largest font whose texts stay in their cells.
class QtReportPrinter final : public drawing::ReportPrinter
{
public:
    QtReportPrinter(QPrinter& printer, PictureSource pictures);

    // Margins of 10 mm where the printer allows them, the resolution at which `width` device
    // units fit the printable width, and the font for the texts in their rooms.
    void FitPage(int width, const std::vector<drawing::TextRoom>& rooms);
    const QFont& TextFont() const { return m_font; }

    int PageWidth() override;
    bool BeginDoc() override;
    void EndDoc() override;
    void StretchDraw(const drawing::ReportRect& place, core::Picture picture) override;
    void Line(int x1, int y1, int x2, int y2) override;
    void TextOut(int x, int y, std::string_view text) override;

private:
    QPrinter& m_printer;
    PictureSource m_pictures;
    QPainter m_painter;
    QFont m_font;
};

// The largest and the smallest text height tried, in device units. Below the smallest the
// text would not be legible any more; a text that does not fit even then runs over its rule.
constexpr int LargestTextHeight = 17;
constexpr int SmallestTextHeight = 8;

// The page through a printer already set up; false when the job cannot start.
bool PrintReportPage(QPrinter& printer, const ReportContent& content);

// "Вывод на печать": the page on the system's default printer. When there is none, or the job
// cannot start, an error box says so and offers to save the same page as a PDF file.
void PrintReportOnDefaultPrinter(const ReportContent& content, QWidget* parent);
// The same on the printer given; a null printer is a system without one.
void PrintReportOn(const QPrinterInfo& printer, const ReportContent& content, QWidget* parent);

// The page into a PDF file; false when the file cannot be written.
bool SaveReportAsPdf(const ReportContent& content, const QString& fileName);

// The name with ".pdf" appended unless it ends so already, in any case.
QString WithPdfSuffix(const QString& fileName);

} // namespace ui
