#include "files/QtCanvas.h"

#include "files/PageClip.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>

// The raster lines: every line, outline and fill of a picture of the windows comes down to the
// boxes painted here, pixel by pixel as the canvas promises.
namespace files {

namespace {

// Dash-dot, in steps of the pen width: a dash of 9, a gap of 3, a dot of 3, a gap of 3.
constexpr bool DashDotPattern[18] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 1, 1, 1, 0, 0, 0};

// A line's part that can touch the picture: for a line far longer than any the drawings make
// (only absurd input values give one, e.g. a tolerance of 1e9 mm), walking every pixel of its
// path off the picture would take minutes. Such a line is cut to the picture grown by the pen,
// from where its path enters to where it leaves, by the parametric clip of Liang and Barsky.
// Returns false when nothing of it can be seen; steps is how far along the path the cut part
// begins, which keeps the dash-dot pattern in step.
bool ClipLongLine(QPoint& from, QPoint& to, const QRect& area, long long& steps)
{
    const QPointF a(from), b(to);
    const std::optional<SegmentCut> cut =
        CutToBox(a, b, QRectF(area.left(), area.top(), area.width() - 1, area.height() - 1));
    if (!cut)
        return false;
    const auto at = [&](double t) {
        const QPointF p = a + (b - a) * t;
        return QPoint(static_cast<int>(std::lround(p.x())), static_cast<int>(std::lround(p.y())));
    };
    const QPoint start = at(cut->from);
    steps = std::max(std::llabs(static_cast<long long>(start.x()) - from.x()),
                     std::llabs(static_cast<long long>(start.y()) - from.y()));
    // the cut end lies outside the picture, so leaving it unpainted changes nothing seen
    if (cut->to < 1)
        to = at(cut->to);
    from = start;
    return true;
}

} // namespace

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

void QtCanvas::LineTo(int x, int y)
{
    QPoint from(m_position.x, m_position.y);
    QPoint to(x, y);
    m_position = {x, y};
    const QRgb rgb = Shade(m_penColor).rgb();
    const bool dashed = m_penStyle == drawing::PenStyle::DashDot;
    const int w = PenWidth();
    long long n = 0;
    const QRect area = QRect(0, 0, Width(), Height()).adjusted(-w - 1, -w - 1, w + 1, w + 1);
    const long long longest = 4LL * (area.width() + area.height());
    const long long length = std::max(std::llabs(static_cast<long long>(to.x()) - from.x()),
                                      std::llabs(static_cast<long long>(to.y()) - from.y()));
    // on paper too: a vector line keeps its coordinates, and a PDF has room for a few digits
    if (length > longest && !ClipLongLine(from, to, area, n))
        return;
    if (!m_image) {
        VectorLineTo(from, to);
        return;
    }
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

} // namespace files
