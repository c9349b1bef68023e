#include "files/QtReportPrinter.h"

#include "files/Caption.h"
#include "files/Numbers.h"
#include "files/PageClip.h"
#include "files/QtCanvas.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QLocale>
#include <QMarginsF>
#include <QPageLayout>
#include <QPdfWriter>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <map>

namespace files {

namespace {

constexpr int HighestResolution = 2400;

QFont ReportFont(int height)
{
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(height);
    // paper needs no hinting; without it the glyphs' outlines are read, not interpreted
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

struct MeasuredRoom
{
    QString text;
    int width;
    int height;
};

// Each text once, in the narrowest and the lowest room it has on the page: the tables repeat
// many texts (" -", "±0.05", the row numbers), and measuring them is what fitting costs.
std::vector<MeasuredRoom> TightestRooms(const std::vector<drawing::TextRoom>& rooms)
{
    std::map<std::string_view, std::pair<int, int>> tightest;
    for (const drawing::TextRoom& room : rooms) {
        const auto [place, added] = tightest.try_emplace(room.text, room.width, room.height);
        if (!added) {
            place->second.first = std::min(place->second.first, room.width);
            place->second.second = std::min(place->second.second, room.height);
        }
    }
    std::vector<MeasuredRoom> measured;
    measured.reserve(tightest.size());
    for (const auto& [text, room] : tightest)
        measured.push_back({QString::fromUtf8(text.data(), static_cast<int>(text.size())),
                            room.first, room.second});
    return measured;
}

bool FitsEveryRoom(const QFontMetrics& metrics, const std::vector<MeasuredRoom>& rooms)
{
    const int height = metrics.height();
    if (height > drawing::ParameterLineSpacing)
        return false;
    // one unit short of the rule, so that no letter touches it
    return std::all_of(rooms.begin(), rooms.end(), [&](const MeasuredRoom& room) {
        return height <= room.height && metrics.horizontalAdvance(room.text) < room.width;
    });
}

} // namespace

void PaintSheet(QPainter& painter, const drawing::CutterSheet& sheet)
{
    constexpr double perMm = SheetUnitsPerMm;
    const auto at = [&](drawing::SheetPoint p) {
        return QPointF(p.x * perMm, (sheet.height - p.y) * perMm);
    };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const auto pen = [&](double mm) {
        QPen pen(Qt::black, mm * perMm);
        pen.setCapStyle(Qt::FlatCap);
        return pen;
    };
    const auto layerPen = [&](drawing::SheetLayer layer) {
        QPen linePen = pen(layer == drawing::SheetLayer::Contour ? 0.5 : 0.2);
        if (layer == drawing::SheetLayer::Axis)
            linePen.setStyle(Qt::DashDotLine);
        return linePen;
    };
    // what a design of absurd sizes puts far off the page is left out: see PageClip.h
    const QRectF around = AroundPage(QRectF(0, 0, sheet.width * perMm, sheet.height * perMm));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(pen(0.5));
    QPolygonF profile;
    for (const drawing::SheetPoint& p : sheet.profile)
        profile << at(p);
    for (const QPolygonF& stretch : PolylineInBox(profile, around))
        painter.drawPolyline(stretch);
    for (const drawing::SheetLine& line : sheet.lines) {
        const QPointF a = at(line.a), b = at(line.b);
        const std::optional<SegmentCut> cut = CutToBox(a, b, around);
        if (!cut)
            continue;
        painter.setPen(layerPen(line.layer));
        painter.drawLine(a + (b - a) * cut->from, a + (b - a) * cut->to);
    }
    for (const drawing::SheetCircle& circle : sheet.circles) {
        if (!InBox(at(circle.centre), around) || circle.radius > sheet.width + sheet.height)
            continue;
        painter.setPen(layerPen(circle.layer));
        painter.drawEllipse(at(circle.centre), circle.radius * perMm, circle.radius * perMm);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (const drawing::SheetArrow& arrow : sheet.arrows) {
        const QPolygonF head({at(arrow.tip), at(arrow.back1), at(arrow.back2)});
        if (std::all_of(head.begin(), head.end(), [&](QPointF p) { return InBox(p, around); }))
            painter.drawPolygon(head);
    }
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    for (const drawing::SheetText& whole : sheet.texts) {
        if (!InBox(at(whole.at), around))
            continue;
        for (const drawing::SheetText& text : drawing::TextPieces(whole)) {
            // the capitals' height given, the face's em a little larger; a text wider than the
            // box the layout gave it is narrowed into that box, so that no two texts meet
            QFont font =
                ReportFont(std::max(1, static_cast<int>(std::lround(text.height / 0.72 * perMm))));
            const QString string = QString::fromStdString(text.text);
            const QFontMetricsF metrics(font, painter.device());
            const double room = text.Length() * perMm;
            const double advance = metrics.horizontalAdvance(string);
            painter.save();
            painter.setFont(font);
            painter.translate(at(text.at));
            if (text.upright)
                painter.rotate(-90);
            if (advance > room && advance > 0)
                painter.scale(room / advance, 1);
            painter.drawText(QPointF(0, 0), string);
            painter.restore();
        }
    }
    painter.restore();
}

QtReportPrinter::QtReportPrinter(QPdfWriter& writer, PictureSource pictures)
    : QtReportPrinter(
          writer, [&writer](int dpi) { writer.setResolution(dpi); }, std::move(pictures))
{}

QtReportPrinter::QtReportPrinter(QPagedPaintDevice& device, std::function<void(int)> setResolution,
                                 PictureSource pictures)
    : m_device(device), m_setResolution(std::move(setResolution)),
      m_resolution(device.logicalDpiY()), m_pictures(std::move(pictures)),
      m_font(ReportFont(LargestTextHeight))
{}

void QtReportPrinter::SetResolution(int dotsPerInch)
{
    m_setResolution(dotsPerInch);
    m_resolution = dotsPerInch;
}

int QtReportPrinter::PageHeight() const
{
    return m_device.height();
}

bool QtReportPrinter::LayoutFits(const drawing::ReportTables& tables, int parameterLines,
                                 int width) const
{
    const int pageWidth = m_device.width();
    return pageWidth >= width &&
           m_device.height() >= drawing::LayOutReport(pageWidth, tables, parameterLines).bottom;
}

void QtReportPrinter::FitPage(const drawing::ReportTables& tables, int parameterLines)
{
    // A device whose hardware margins are wider refuses these and keeps its own.
    m_device.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    const QRectF inches = m_device.pageLayout().paintRect(QPageLayout::Inch);
    const int width = drawing::TablesRight(tables) + 20;
    int resolution = 300;
    if (inches.width() > 0 && inches.height() > 0) {
        resolution = static_cast<int>(std::ceil(width / inches.width()));
        // The layout is 3/8 of the page width (the pictures) and a rest that does not grow
        // with it; the page's height must hold both.
        const drawing::ReportLayout sample = drawing::LayOutReport(width, tables, parameterLines);
        const double rest = sample.bottom - 0.375 * width;
        const double heightLeft = inches.height() - 0.375 * inches.width();
        if (heightLeft > 0)
            resolution = std::max(resolution, static_cast<int>(std::ceil(rest / heightLeft)));
    }
    SetResolution(std::clamp(resolution, 1, HighestResolution));
    // whole units and the integer layout round the estimate either way: the lowest resolution
    // that fits gives the largest print
    while (m_resolution > 1 && LayoutFits(tables, parameterLines, width)) {
        SetResolution(m_resolution - 1);
        if (!LayoutFits(tables, parameterLines, width)) {
            SetResolution(m_resolution + 1);
            break;
        }
    }
    while (!LayoutFits(tables, parameterLines, width) && m_resolution < HighestResolution)
        SetResolution(m_resolution + 1);

    const std::vector<MeasuredRoom> rooms = TightestRooms(drawing::TableTextRooms(tables));
    int height = LargestTextHeight;
    for (; height > SmallestTextHeight; --height)
        if (FitsEveryRoom(QFontMetrics(ReportFont(height), &m_device), rooms))
            break;
    m_font = ReportFont(height);
}

std::vector<std::string> QtReportPrinter::WrapToPage(const std::vector<std::string>& lines) const
{
    const QFontMetrics metrics(m_font, &m_device);
    return drawing::WrapLines(lines,
                              m_device.width() - drawing::LinesLeft - drawing::LinesRightMargin,
                              [&metrics](std::string_view text) {
                                  return metrics.horizontalAdvance(QString::fromUtf8(
                                      text.data(), static_cast<qsizetype>(text.size())));
                              });
}

int QtReportPrinter::PageWidth()
{
    return m_device.width();
}

bool QtReportPrinter::BeginDoc()
{
    if (!m_painter.begin(&m_device))
        return false;
    m_painter.setPen(QPen(Qt::black, 1));
    m_painter.setBrush(Qt::NoBrush);
    m_painter.setFont(m_font);
    m_textAscent = QFontMetrics(m_font, &m_device).ascent();
    return true;
}

bool QtReportPrinter::EndDoc()
{
    if (m_sheets && m_painter.isActive()) {
        for (const drawing::CutterSheet& sheet : *m_sheets) {
            // the page's size changes with the next page
            if (!SetSheetPage(sheet) || !m_device.newPage()) {
                m_painter.end();
                return false;
            }
            DrawSheet(sheet);
        }
    }
    return m_painter.end();
}

bool QtReportPrinter::PrintSheetsOnly(const std::vector<drawing::CutterSheet>& sheets)
{
    if (sheets.empty() || !SetSheetPage(sheets.front()) || !m_painter.begin(&m_device))
        return false;
    for (std::size_t k = 0; k < sheets.size(); ++k) {
        if (k > 0 && (!SetSheetPage(sheets[k]) || !m_device.newPage())) {
            m_painter.end();
            return false;
        }
        DrawSheet(sheets[k]);
    }
    return m_painter.end();
}

bool QtReportPrinter::SetSheetPage(const drawing::CutterSheet& sheet)
{
    const QPageSize size(
        QSizeF(std::min(sheet.width, sheet.height), std::max(sheet.width, sheet.height)),
        QPageSize::Millimeter);
    return m_device.setPageLayout(QPageLayout(
        size, sheet.width > sheet.height ? QPageLayout::Landscape : QPageLayout::Portrait,
        QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
}

void QtReportPrinter::DrawSheet(const drawing::CutterSheet& sheet)
{
    // The sheet's millimetres, y upwards, at their size: a sheet prints at 100 %. The origin is
    // the paper's corner where the page has no margins; a printer that keeps margins of its own
    // shifts the sheet by them rather than shrinking it.
    const QRect paper = m_device.pageLayout().fullRectPixels(m_resolution);
    const QRect area = m_device.pageLayout().paintRectPixels(m_resolution);
    m_painter.save();
    m_painter.resetTransform();
    m_painter.translate(paper.left() - area.left(), paper.top() - area.top());
    m_painter.scale(m_resolution / 25.4 / SheetUnitsPerMm, m_resolution / 25.4 / SheetUnitsPerMm);
    PaintSheet(m_painter, sheet);
    m_painter.restore();
}

void QtReportPrinter::StretchDraw(const drawing::ReportRect& r, core::Picture picture)
{
    const drawing::CanvasRecording* drawing = m_pictures ? m_pictures(picture) : nullptr;
    if (!drawing || drawing->Width() <= 0 || drawing->Height() <= 0)
        return;
    m_painter.save();
    m_painter.translate(r.left, r.top);
    m_painter.scale(double(r.right - r.left) / drawing->Width(),
                    double(r.bottom - r.top) / drawing->Height());
    // The pictures ask for faces the system may not have ("Arial Cyr"); each face resolved
    // is one more font in the file, and writing one (a scan of its whole character map, its
    // glyphs' outlines) costs more than the rest of the page. Their texts are set in the
    // page's face, the face their names stand for.
    QtCanvas canvas(m_painter, QSize(drawing->Width(), drawing->Height()), true, m_font.family());
    drawing::Replay(*drawing, canvas);
    m_painter.restore();
}

void QtReportPrinter::Line(int x1, int y1, int x2, int y2)
{
    m_painter.drawLine(x1, y1, x2, y2);
}

void QtReportPrinter::TextOut(int x, int y, std::string_view text)
{
    if (text.empty())
        return;
    m_painter.drawText(QPoint(x, y + m_textAscent),
                       QString::fromUtf8(text.data(), static_cast<int>(text.size())));
}

bool PrintReportPage(QtReportPrinter& page, const ReportContent& content)
{
    page.SetSheets(&content.sheets);
    const std::vector<std::string> given =
        content.lines ? *content.lines
                      : drawing::ReportLines(content.state, SystemDecimalSeparator());
    const drawing::TitleData* title = content.title ? &*content.title : nullptr;
    // The lines are broken to the page's width in the font the page takes, and more lines may
    // take a finer resolution, so a smaller font: fitted again until the count holds.
    std::vector<std::string> lines = given;
    for (int pass = 0; pass < 4; ++pass) {
        const std::size_t count = lines.size();
        page.FitPage(content.tables,
                     static_cast<int>(count) + (title ? drawing::TitleBlockLines : 0));
        lines = page.WrapToPage(given);
        if (lines.size() <= count)
            break;
    }
    return drawing::PrintReport(page, content.state, content.tables, lines, title);
}

bool PrintReportPage(QPdfWriter& writer, const ReportContent& content)
{
    writer.setTitle(QString::fromUtf8(WindowCaption));
    QtReportPrinter page(writer, content.pictures);
    return PrintReportPage(page, content);
}

QByteArray ReportPdf(const ReportContent& content)
{
    QByteArray page;
    page.reserve(256 * 1024); // a page of twenty segments takes some 30 kB, its writer grows it
    QBuffer buffer(&page);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    const bool imperial = QLocale::system().measurementSystem() == QLocale::ImperialUSSystem;
    writer.setPageSize(QPageSize(imperial ? QPageSize::Letter : QPageSize::A4));
    if (!PrintReportPage(writer, content))
        return {};
    return page;
}

bool SaveReportAsPdf(const ReportContent& content, const QString& fileName)
{
    const QByteArray page = ReportPdf(content);
    if (page.isEmpty())
        return false;
    // Written beside the file and put in its place only when complete, so that a failure
    // leaves a file of that name as it was. A full disk can take part of a write without
    // reporting an error, so the file is complete only when it has the page's whole size.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(page) != page.size() || !file.flush() || file.size() != page.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace files

#if defined(__linux__) && __has_include(<zlib.h>)
#include <zlib.h>

// Qt's PDF writer deflates every stream of a page (the contents, the embedded font) at zlib's
// default level and has no setting for it. A report page is some 250 kB of drawing operators;
// level 1 deflates them in about a third of the time for a file some 15 % larger, and a batch
// of designs spends more on deflate than on anything else of its PDF. The writer reaches zlib
// through the dynamic linker, so this definition, which the program exports, takes its calls:
// a caller that asks for the default level gets the report's; an explicit level is kept.
extern "C" int deflateInit_(z_streamp stream, int level, const char* version, int size)
{
    constexpr int ReportLevel = 1;
    return deflateInit2_(stream, level == Z_DEFAULT_COMPRESSION ? ReportLevel : level, Z_DEFLATED,
                         MAX_WBITS, 8, Z_DEFAULT_STRATEGY, version, size);
}
#endif
