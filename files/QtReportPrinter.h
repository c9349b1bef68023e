#pragma once

#include "drawing/CanvasRecording.h"
#include "drawing/CutterSheet.h"
#include "drawing/Report.h"

#include <QFont>
#include <QPainter>
#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QPagedPaintDevice;
class QPdfWriter;

namespace files {

// How the drawing the state names was drawn; null when there is none.
using PictureSource = std::function<const drawing::CanvasRecording*(core::Picture)>;

// A sheet is drawn in hundredths of its millimetres, from its upper left corner with y
// downwards, so that the fonts' whole pixel sizes are exact; the painter's transform puts it
// on its device, at 100 % on a page of its size or reduced into a picture's place.
constexpr double SheetUnitsPerMm = 100;
void PaintSheet(QPainter& painter, const drawing::CutterSheet& sheet);

// Everything one printed page is made of.
struct ReportContent
{
    const core::CalculationState& state;
    drawing::ReportTables tables;
    PictureSource pictures;
    // The lines below the tables (drawing::ReportLines) as they were formed when the results
    // were published; formed from the state when absent. Forming them runs the design checks,
    // which cost more than laying out the rest of the page.
    std::optional<std::vector<std::string>> lines;
    // The sheets after the page: the cutter's working drawing, then the templates' drawings;
    // each printed on a page of its own size at 100 %. None: one page.
    std::vector<drawing::CutterSheet> sheets;
    // The title block under the page's last line; none: no block.
    std::optional<drawing::TitleData> title;
};

// The report's printer over a paged device: a QPrinter, which prints on a printer or into a
// PDF file, or a QPdfWriter, which writes a PDF file into any device. Only the latter is known
// here; the windows' printing gives its QPrinter and the way to set its resolution. The pictures
// are drawn again from their recordings, scaled into their boxes: lines and texts on the page
// rather than a bitmap.
//
// The page's coordinates are device units, and the tables are laid out in the window's pixel
// sizes (columns 44 to 100 units, rows 24). On a 600 dpi device that is a table two
// centimetres wide in text several rows tall, so FitPage chooses the resolution at which the
// whole layout just fits the printable area, and the largest font whose texts stay in their
// cells.
class QtReportPrinter final : public drawing::ReportPrinter
{
public:
    QtReportPrinter(QPagedPaintDevice& device, std::function<void(int)> setResolution,
                    PictureSource pictures);
    QtReportPrinter(QPdfWriter& writer, PictureSource pictures);

    // Margins of 10 mm where the device allows them; the lowest resolution at which the
    // tables (and the pictures beside them, 20 units to spare) fit the printable width and
    // the whole layout, down to the last of its parameter lines, the printable height; and
    // the font for the tables' texts in their cells.
    void FitPage(const drawing::ReportTables& tables, int parameterLines);
    // The lines below the tables broken to the page's width in the font fitted.
    std::vector<std::string> WrapToPage(const std::vector<std::string>& lines) const;
    const QFont& TextFont() const { return m_font; }
    int Resolution() const { return m_resolution; }
    int PageHeight() const;

    int PageWidth() override;
    bool BeginDoc() override;
    bool EndDoc() override;
    void StretchDraw(const drawing::ReportRect& place, core::Picture picture) override;
    void Line(int x1, int y1, int x2, int y2) override;
    void TextOut(int x, int y, std::string_view text) override;

    // Sheets to follow the page, each on a page of its size, drawn when the page ends.
    void SetSheets(const std::vector<drawing::CutterSheet>* sheets) { m_sheets = sheets; }
    // The sheets alone, each on a page of its size; false when the job cannot start or end.
    bool PrintSheetsOnly(const std::vector<drawing::CutterSheet>& sheets);

private:
    // The next page the sheet's size, its paper's corner the origin: no margins.
    bool SetSheetPage(const drawing::CutterSheet& sheet);
    void DrawSheet(const drawing::CutterSheet& sheet);
    void SetResolution(int dotsPerInch);
    bool LayoutFits(const drawing::ReportTables& tables, int parameterLines, int width) const;

    QPagedPaintDevice& m_device;
    std::function<void(int)> m_setResolution;
    int m_resolution = 0;
    PictureSource m_pictures;
    QPainter m_painter;
    QFont m_font;
    int m_textAscent = 0; // of m_font, where a text's top-left corner puts its base line
    const std::vector<drawing::CutterSheet>* m_sheets = nullptr;
};

// The largest and the smallest text height tried, in device units. Below the smallest the
// text would not be legible any more; a text that does not fit even then runs over its rule.
constexpr int LargestTextHeight = 17;
constexpr int SmallestTextHeight = 8;

// The page fitted to the device and printed; false when the job cannot start or the page
// cannot be finished.
bool PrintReportPage(QtReportPrinter& page, const ReportContent& content);
// The same through a PDF writer already set up.
bool PrintReportPage(QPdfWriter& writer, const ReportContent& content);

// The page as the bytes of a PDF file; empty when the page cannot be made.
QByteArray ReportPdf(const ReportContent& content);

// The page into a PDF file; false when the file cannot be written whole. A file of that name
// is replaced only by a complete page: until then, and after a failure, it stays as it was.
bool SaveReportAsPdf(const ReportContent& content, const QString& fileName);

} // namespace files
