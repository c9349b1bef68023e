#include "ui/QtCanvas.h"

#include "core/Arithmetic.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>

namespace ui {

namespace {

// Dash-dot, in steps of the pen width: a dash of 9, a gap of 3, a dot of 3, a gap of 3.
constexpr bool DashDotPattern[18] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 1, 1, 1, 0, 0, 0};

QString ToQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Qt sizes a font by its em; the canvas by the whole cell (ascent plus descent). Scale the em
// down until the cell fits the height asked for. A negative height asks for the em itself.
QFont ToQFont(const drawing::Font& f, const QString& face, bool smooth)
{
    const int height = std::max(1, std::abs(f.height));
    QFont font(face);
    font.setPixelSize(height);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    const int cell = QFontMetrics(font).height();
    if (f.height > 0 && cell > height)
        font.setPixelSize(
            std::max(1, core::RoundToInt(static_cast<long double>(height) * height / cell)));
    if (!smooth)
        font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

// Angle, in degrees counter-clockwise from 3 o'clock, of the point where the ray from the
// centre through (x, y) meets the ellipse, in the parametric form QPainterPath expects.
double RayAngle(QPointF centre, double a, double b, int x, int y)
{
    const double dx = x - centre.x();
    const double dy = y - centre.y();
    if (dx == 0 && dy == 0)
        return 0;
    return std::atan2(-dy * a, dx * b) * 180 / std::numbers::pi;
}

// The ellipse inscribed in the box x1 <= x < x2, y1 <= y < y2, as QPainter's outline of a
// rectangle runs along its right and bottom edges inclusive.
QRectF InscribedBox(int x1, int y1, int x2, int y2)
{
    return QRectF(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) - 1, std::abs(y2 - y1) - 1);
}

} // namespace

QtCanvas::QtCanvas(QImage& image, bool monochrome) : m_image(&image), m_monochrome(monochrome) {}

QtCanvas::QtCanvas(QPainter& painter, QSize surface, bool monochrome, QString face)
    : m_painter(&painter), m_size(surface), m_monochrome(monochrome), m_face(std::move(face))
{
    m_painter->setClipRect(QRect(QPoint(0, 0), m_size), Qt::IntersectClip);
}

template <typename Draw> void QtCanvas::Paint(Draw draw)
{
    if (m_image) {
        QPainter p(m_image);
        draw(p);
        return;
    }
    draw(*m_painter);
}

QColor QtCanvas::Shade(drawing::Color c) const
{
    if (!m_monochrome)
        return QColor(c.r, c.g, c.b);
    const int luminance = (299 * c.r + 587 * c.g + 114 * c.b) / 1000;
    return luminance >= 128 ? Qt::white : Qt::black;
}

QPen QtCanvas::MakePen() const
{
    QPen pen(Shade(m_penColor));
    pen.setWidth(PenWidth());
    pen.setStyle(m_penStyle == drawing::PenStyle::DashDot ? Qt::DashDotLine : Qt::SolidLine);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

void QtCanvas::PreparePainter(QPainter& p) const
{
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(MakePen());
    if (m_brushStyle == drawing::BrushStyle::Solid)
        p.setBrush(Shade(m_brushColor));
    else
        p.setBrush(Qt::NoBrush);
}

void QtCanvas::FillBox(int x1, int y1, int x2, int y2, QRgb rgb)
{
    const QRect surface(0, 0, Width(), Height());
    const QRect box = QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)).intersected(surface);
    if (box.isEmpty())
        return;
    if (!m_image) {
        m_painter->fillRect(box, QColor(rgb));
        return;
    }
    // Every fill and every run of a line comes through here; on the 32-bit surfaces write
    // the rows directly instead of paying setPixel's format dispatch and detach check per pixel.
    // The colours are opaque, so the premultiplied form is the same value.
    const QImage::Format format = m_image->format();
    if (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
        format == QImage::Format_ARGB32_Premultiplied) {
        if (box == m_image->rect()) {
            m_image->fill(rgb);
            return;
        }
        uchar* const bits = m_image->bits();
        const qsizetype stride = m_image->bytesPerLine();
        for (int y = box.top(); y <= box.bottom(); ++y) {
            QRgb* row = reinterpret_cast<QRgb*>(bits + y * stride);
            std::fill(row + box.left(), row + box.right() + 1, rgb);
        }
        return;
    }
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            m_image->setPixel(x, y, rgb);
}

void QtCanvas::PaintPenRun(drawing::Point from, drawing::Point to, QRgb rgb)
{
    const int w = PenWidth();
    const int offset = -(w / 2);
    FillBox(std::min(from.x, to.x) + offset, std::min(from.y, to.y) + offset,
            std::max(from.x, to.x) + offset + w, std::max(from.y, to.y) + offset + w, rgb);
}

void QtCanvas::MoveTo(int x, int y)
{
    m_position = {x, y};
}

namespace {

// A line's part that can touch the picture: for a line far longer than any the drawings make
// (only absurd input values give one, e.g. a tolerance of 1e9 mm), walking every pixel of its
// path off the picture would take minutes. Such a line is cut to the picture grown by the pen,
// from where its path enters to where it leaves, by the parametric clip of Liang and Barsky.
// Returns false when nothing of it can be seen; steps is how far along the path the cut part
// begins, which keeps the dash-dot pattern in step.
bool ClipLongLine(QPoint& from, QPoint& to, const QRect& area, long long& steps)
{
    const double x0 = from.x(), y0 = from.y();
    const double dx = double(to.x()) - x0, dy = double(to.y()) - y0;
    double t0 = 0, t1 = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 - area.left(), area.right() - x0, y0 - area.top(), area.bottom() - y0};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
    }
    if (t0 > t1)
        return false;
    const QPoint start(static_cast<int>(std::lround(x0 + t0 * dx)),
                       static_cast<int>(std::lround(y0 + t0 * dy)));
    const QPoint end(static_cast<int>(std::lround(x0 + t1 * dx)),
                     static_cast<int>(std::lround(y0 + t1 * dy)));
    steps = std::max(std::llabs(static_cast<long long>(start.x()) - from.x()),
                     std::llabs(static_cast<long long>(start.y()) - from.y()));
    // the cut end lies outside the picture, so leaving it unpainted changes nothing seen
    if (t1 < 1)
        to = end;
    from = start;
    return true;
}

} // namespace

void QtCanvas::LineTo(int x, int y)
{
    QPoint from(m_position.x, m_position.y);
    QPoint to(x, y);
    m_position = {x, y};
    const QRgb rgb = Shade(m_penColor).rgb();
    const bool dashed = m_penStyle == drawing::PenStyle::DashDot;
    if (!m_image) {
        VectorLineTo(from, to);
        return;
    }
    const int w = PenWidth();
    long long n = 0;
    const QRect area = m_image->rect().adjusted(-w - 1, -w - 1, w + 1, w + 1);
    const long long longest = 4LL * (area.width() + area.height());
    const long long length = std::max(std::llabs(static_cast<long long>(to.x()) - from.x()),
                                      std::llabs(static_cast<long long>(to.y()) - from.y()));
    if (length > longest && !ClipLongLine(from, to, area, n))
        return;
    // Bresenham's path from the start up to, not including, the end point; the error terms
    // are 64-bit so that no coordinate of the int range can overflow them
    const long long dx = std::llabs(static_cast<long long>(to.x()) - from.x());
    const long long dy = -std::llabs(static_cast<long long>(to.y()) - from.y());
    const int sx = from.x() < to.x() ? 1 : -1, sy = from.y() < to.y() ? 1 : -1;
    if (dx == 0 && dy == 0)
        return;
    // a solid level or upright line is one run, without walking its path
    if (!dashed && (dx == 0 || dy == 0)) {
        const drawing::Point last{to.x() - (dy == 0 ? sx : 0), to.y() - (dx == 0 ? sy : 0)};
        PaintPenRun({from.x(), from.y()}, last, rgb);
        return;
    }
    long long err = dx + dy;
    int px = from.x(), py = from.y();
    // The pen's squares along a row or a column of the path make one box: the path is
    // painted run by run, each run ending where the path leaves its row or column or the
    // dash pattern has a gap. The squares are opaque and of one colour, so the pixels are
    // those of painting them one by one.
    bool inRun = false;
    drawing::Point runStart, runEnd;
    for (; !(px == to.x() && py == to.y()); ++n) {
        if (!dashed || DashDotPattern[(n / w) % 18]) {
            const bool alongRow = runStart.y == runEnd.y && py == runStart.y;
            const bool alongColumn = runStart.x == runEnd.x && px == runStart.x;
            if (inRun && (alongRow || alongColumn)) {
                runEnd = {px, py};
            } else {
                if (inRun)
                    PaintPenRun(runStart, runEnd, rgb);
                runStart = runEnd = {px, py};
                inRun = true;
            }
        } else if (inRun) {
            PaintPenRun(runStart, runEnd, rgb);
            inRun = false;
        }
        const long long e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            px += sx;
        }
        if (e2 <= dx) {
            err += dx;
            py += sy;
        }
    }
    if (inRun)
        PaintPenRun(runStart, runEnd, rgb);
}

void QtCanvas::VectorLineTo(QPoint from, QPoint to)
{
    if (from == to)
        return;
    // The raster line paints the pen's square around every pixel from the start up to, not
    // including, the end; its footprint runs from w/2 before the start's pixel centre line to
    // w/2 - 1 past the end's. A flat-capped line over that span covers the same band.
    const int w = PenWidth();
    const double centre = (w % 2) * 0.5;
    const QPointF a(from.x() + centre, from.y() + centre);
    const QPointF b(to.x() + centre, to.y() + centre);
    const QPointF along = b - a;
    const QPointF unit = along / std::hypot(along.x(), along.y());
    QPen pen = MakePen();
    if (m_penStyle == drawing::PenStyle::DashDot)
        pen.setDashPattern({9, 3, 3, 3});
    Paint([&](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(pen);
        p.drawLine(a - unit * (w / 2.0), b + unit * (w / 2.0 - 1));
    });
}

void QtCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    if (x2 < x1)
        std::swap(x1, x2);
    if (y2 < y1)
        std::swap(y1, y2);
    if (m_brushStyle == drawing::BrushStyle::Solid)
        FillBox(x1, y1, x2, y2, Shade(m_brushColor).rgb());
    // the outline in the box's outermost rows and columns, as wide as the pen
    const QRgb rgb = Shade(m_penColor).rgb();
    const int w = PenWidth();
    FillBox(x1, y1, x2, std::min(y2, y1 + w), rgb);
    FillBox(x1, std::max(y1, y2 - w), x2, y2, rgb);
    FillBox(x1, y1, std::min(x2, x1 + w), y2, rgb);
    FillBox(std::max(x1, x2 - w), y1, x2, y2, rgb);
}

void QtCanvas::Polygon(std::span<const drawing::Point> points)
{
    if (points.empty())
        return;
    QPolygon polygon;
    for (const drawing::Point& pt : points)
        polygon << QPoint(pt.x, pt.y);
    Paint([&](QPainter& p) {
        PreparePainter(p);
        p.drawPolygon(polygon);
    });
}

void QtCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    if (x1 == x2 || y1 == y2)
        return;
    Paint([&](QPainter& p) {
        PreparePainter(p);
        p.drawEllipse(InscribedBox(x1, y1, x2, y2));
    });
}

void QtCanvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    if (std::abs(x2 - x1) < 2 || std::abs(y2 - y1) < 2)
        return;
    const QRectF box = InscribedBox(x1, y1, x2, y2);
    const double a = box.width() / 2, b = box.height() / 2;
    const double start = RayAngle(box.center(), a, b, x3, y3);
    double span = RayAngle(box.center(), a, b, x4, y4) - start;
    if (span <= 0)
        span += 360;
    QPainterPath path;
    path.arcMoveTo(box, start);
    path.arcTo(box, start, span);
    Paint([&](QPainter& p) {
        PreparePainter(p);
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    });
}

void QtCanvas::SetFont(const drawing::Font& font)
{
    // the escapement turns the painter, not the font
    if (font.face != m_font.face || font.height != m_font.height || font.bold != m_font.bold ||
        font.italic != m_font.italic)
        m_resolvedValid = false;
    m_font = font;
}

const QFont& QtCanvas::ResolvedFont()
{
    if (!m_resolvedValid) {
        m_resolved = ToQFont(
            m_font, m_face.isEmpty() ? QString::fromStdString(m_font.face) : m_face, !m_monochrome);
        // on paper the outlines are drawn as they are, unhinted (and read much faster)
        if (m_painter)
            m_resolved.setHintingPreference(QFont::PreferNoHinting);
        m_resolvedAscent = QFontMetrics(m_resolved).ascent();
        // only the stamps read it, and a canvas over a painter takes none
        if (!m_painter)
            m_resolvedKey = m_resolved.toString().toStdString();
        m_resolvedValid = true;
    }
    return m_resolved;
}

const QtCanvas::TextStamp* QtCanvas::StampOf(const QString& text)
{
    ResolvedFont();
    // everything that decides the pixels: the font as resolved, the turn and the text
    const std::string key =
        m_resolvedKey + '\n' + std::to_string(m_font.escapement) + '\n' + text.toStdString();
    const auto found = m_stamps.find(key);
    if (found != m_stamps.end()) {
        // taking a stamp costs more than painting the text: it is taken the second time only
        if (!found->second)
            found->second = TakeStamp(text);
        return &*found->second;
    }
    // the drawings have a few hundred distinct texts; numbers typed without end should not
    // make the memory grow without end
    if (m_stamps.size() >= 1024)
        m_stamps.clear();
    m_stamps.emplace(key, std::nullopt);
    return nullptr;
}

QtCanvas::TextStamp QtCanvas::TakeStamp(const QString& text)
{
    const QFont& font = ResolvedFont();
    // Painted as TextOut paints it, on a white scratch picture over the box the text's turned
    // cell can reach. The box is reckoned from the font alone, since measuring the text would
    // lay it out once more: every character at most as wide as the widest glyph or the cell
    // height, and a cell's height to spare all round for glyphs that reach out of the cell.
    const QFontMetrics metrics(font);
    const int h = metrics.height();
    const int length = static_cast<int>(text.size()) * std::max(metrics.maxWidth(), h);
    QTransform turn;
    turn.rotate(-m_font.escapement / 10.0);
    const QRect box = turn.mapRect(QRect(-h, -h, length + 2 * h, 3 * h));
    if (m_scratch.width() < box.width() || m_scratch.height() < box.height() ||
        m_scratch.format() != m_image->format())
        m_scratch = QImage(std::max(box.width(), m_scratch.width()),
                           std::max(box.height(), m_scratch.height()), m_image->format());
    const QRgb white = QColor(Qt::white).rgb();
    const qsizetype rowBytes = static_cast<qsizetype>(box.width()) * sizeof(QRgb);
    for (int y = 0; y < box.height(); ++y)
        std::memset(m_scratch.scanLine(y), 0xff, static_cast<std::size_t>(rowBytes));
    {
        QPainter p(&m_scratch);
        p.setClipRect(QRect(0, 0, box.width(), box.height()));
        p.setRenderHint(QPainter::TextAntialiasing, false);
        p.setFont(font);
        p.translate(-box.left(), -box.top());
        p.rotate(-m_font.escapement / 10.0);
        p.setPen(Qt::black);
        p.drawText(QPoint(0, m_resolvedAscent), text);
    }
    TextStamp stamp;
    const std::vector<QRgb> blank(static_cast<std::size_t>(box.width()), white);
    for (int y = 0; y < box.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(m_scratch.constScanLine(y));
        if (std::memcmp(row, blank.data(), static_cast<std::size_t>(rowBytes)) == 0)
            continue;
        for (int x = 0; x < box.width();) {
            if (row[x] == white) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < box.width() && row[x] != white)
                ++x;
            stamp.push_back({y + box.top(), start + box.left(), x - start});
        }
    }
    return stamp;
}

void QtCanvas::TextOut(int x, int y, std::string_view text)
{
    const QString s = ToQString(text);
    // stamps are pixels: a picture drawn as paths on paper paints its texts as texts
    const QImage::Format format = m_image ? m_image->format() : QImage::Format_Invalid;
    if (m_monochrome && m_brushStyle == drawing::BrushStyle::Clear &&
        (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
         format == QImage::Format_ARGB32_Premultiplied)) {
        if (const TextStamp* stamp = StampOf(s)) {
            const QRgb rgb = Shade(m_font.color).rgb();
            for (const TextRun& run : *stamp)
                FillBox(x + run.dx, y + run.dy, x + run.dx + run.length, y + run.dy + 1, rgb);
            return;
        }
    }
    const QFont& font = ResolvedFont();
    Paint([&](QPainter& p) {
        const QTransform surface = p.worldTransform();
        p.setRenderHint(QPainter::TextAntialiasing, !m_monochrome);
        p.setFont(font);
        p.translate(x, y);
        p.rotate(-m_font.escapement / 10.0);
        if (m_brushStyle == drawing::BrushStyle::Solid) {
            const QFontMetrics metrics(font);
            p.fillRect(QRect(0, 0, metrics.horizontalAdvance(s), metrics.height()),
                       Shade(m_brushColor));
        }
        p.setPen(Shade(m_font.color));
        p.drawText(QPoint(0, m_resolvedAscent), s);
        p.setWorldTransform(surface);
    });
}

int QtCanvas::TextWidth(std::string_view text)
{
    return QFontMetrics(ResolvedFont()).horizontalAdvance(ToQString(text));
}

} // namespace ui
