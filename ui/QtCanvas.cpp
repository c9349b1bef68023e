#include "ui/QtCanvas.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>

#include <cmath>
#include <numbers>

namespace ui {

namespace {

QFont ToQFont(const drawing::Font& f)
{
    QFont font(QString::fromStdString(f.face));
    font.setPixelSize(f.height > 0 ? f.height : 1);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    return font;
}

// Angle, in degrees counter-clockwise from 3 o'clock, of the point where the ray from the
// box's centre through (x, y) meets the ellipse, in the parametric form QPainter expects.
double RayAngle(double cx, double cy, double a, double b, int x, int y)
{
    const double dx = x - cx;
    const double dy = y - cy;
    if (dx == 0 && dy == 0)
        return 0;
    return std::atan2(-dy * a, dx * b) * 180 / std::numbers::pi;
}

} // namespace

QtCanvas::QtCanvas(QImage& image, bool monochrome) : m_image(image), m_monochrome(monochrome) {}

QColor QtCanvas::Shade(drawing::Color c) const
{
    if (!m_monochrome)
        return QColor(c.r, c.g, c.b);
    const int luminance = (299 * c.r + 587 * c.g + 114 * c.b) / 1000;
    return luminance >= 128 ? Qt::white : Qt::black;
}

void QtCanvas::MoveTo(int x, int y) { m_position = {x, y}; }

void QtCanvas::LineTo(int x, int y)
{
    const drawing::Point from = m_position;
    m_position = {x, y};
    if (from == m_position)
        return;
    QPainter p(&m_image);
    p.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(Shade(m_penColor));
    pen.setWidth(m_penWidth < 1 ? 1 : m_penWidth);
    pen.setCapStyle(Qt::FlatCap);
    pen.setStyle(m_penStyle == drawing::PenStyle::DashDot ? Qt::DashDotLine : Qt::SolidLine);
    p.setPen(pen);
    if (pen.width() == 1) {
        // A 1-pixel line: every pixel from the start up to, not including, the end point.
        const int dx = std::abs(x - from.x), dy = -std::abs(y - from.y);
        const int sx = from.x < x ? 1 : -1, sy = from.y < y ? 1 : -1;
        int err = dx + dy, px = from.x, py = from.y, n = 0;
        // dash-dot: 9 on, 3 off, 3 on, 3 off
        static constexpr bool pattern[18] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 1, 1, 1, 0, 0, 0};
        const bool dashed = m_penStyle == drawing::PenStyle::DashDot;
        const QRgb rgb = pen.color().rgb();
        while (!(px == x && py == y)) {
            if ((!dashed || pattern[n % 18]) && m_image.rect().contains(px, py))
                m_image.setPixel(px, py, rgb);
            ++n;
            const int e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                px += sx;
            }
            if (e2 <= dx) {
                err += dx;
                py += sy;
            }
        }
        return;
    }
    p.drawLine(from.x, from.y, x, y);
}

void QtCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    if (x2 < x1)
        std::swap(x1, x2);
    if (y2 < y1)
        std::swap(y1, y2);
    QPainter p(&m_image);
    p.setRenderHint(QPainter::Antialiasing, false);
    if (m_brushStyle == drawing::BrushStyle::Solid)
        p.fillRect(QRect(x1, y1, x2 - x1, y2 - y1), Shade(m_brushColor));
    if (x2 - x1 < 1 || y2 - y1 < 1)
        return;
    // the outline runs along columns x1 and x2 - 1 and rows y1 and y2 - 1
    QPen pen(Shade(m_penColor));
    pen.setWidth(std::max(1, m_penWidth));
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
}

void QtCanvas::Polygon(std::span<const drawing::Point> points)
{
    if (points.empty())
        return;
    QPolygon polygon;
    for (const drawing::Point& pt : points)
        polygon << QPoint(pt.x, pt.y);
    QPainter p(&m_image);
    p.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(Shade(m_penColor));
    pen.setWidth(std::max(1, m_penWidth));
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    if (m_brushStyle == drawing::BrushStyle::Solid)
        p.setBrush(Shade(m_brushColor));
    else
        p.setBrush(Qt::NoBrush);
    p.drawPolygon(polygon);
}

void QtCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    QPainter p(&m_image);
    p.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(Shade(m_penColor));
    pen.setWidth(std::max(1, m_penWidth));
    p.setPen(pen);
    if (m_brushStyle == drawing::BrushStyle::Solid)
        p.setBrush(Shade(m_brushColor));
    else
        p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
}

void QtCanvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    const double cx = (x1 + x2) / 2.0, cy = (y1 + y2) / 2.0;
    const double a = std::abs(x2 - x1) / 2.0, b = std::abs(y2 - y1) / 2.0;
    if (a == 0 || b == 0)
        return;
    const double start = RayAngle(cx, cy, a, b, x3, y3);
    double span = RayAngle(cx, cy, a, b, x4, y4) - start;
    if (span <= 0)
        span += 360;
    QPainter p(&m_image);
    p.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(Shade(m_penColor));
    pen.setWidth(std::max(1, m_penWidth));
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
    p.drawArc(QRectF(std::min(x1, x2), std::min(y1, y2), 2 * a - 1, 2 * b - 1),
              static_cast<int>(std::lround(start * 16)), static_cast<int>(std::lround(span * 16)));
}

void QtCanvas::TextOut(int x, int y, std::string_view text)
{
    const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    const QFont font = ToQFont(m_font);
    const QFontMetrics metrics(font);
    QPainter p(&m_image);
    p.setRenderHint(QPainter::TextAntialiasing, !m_monochrome);
    QFont drawn = font;
    if (m_monochrome)
        drawn.setStyleStrategy(QFont::NoAntialias);
    p.setFont(drawn);
    p.translate(x, y);
    p.rotate(-m_font.escapement / 10.0);
    if (m_brushStyle == drawing::BrushStyle::Solid)
        p.fillRect(QRect(0, 0, metrics.horizontalAdvance(s), metrics.height()),
                   Shade(m_brushColor));
    p.setPen(Shade(m_font.color));
    p.drawText(QPoint(0, metrics.ascent()), s);
}

int QtCanvas::TextWidth(std::string_view text)
{
    const QFontMetrics metrics(ToQFont(m_font));
    return metrics.horizontalAdvance(
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

} // namespace ui
