#include "files/QtCanvas.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace files {

namespace {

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

bool QtCanvas::WithinReach(std::initializer_list<int> coordinates) const
{
    // a picture's pixel is at most some twenty units of a page's finest resolution
    constexpr int Reach = 1 << 22;
    return m_image || std::all_of(coordinates.begin(), coordinates.end(),
                                  [](int c) { return c >= -Reach && c <= Reach; });
}

void QtCanvas::MoveTo(int x, int y)
{
    m_position = {x, y};
}

void QtCanvas::Polygon(std::span<const drawing::Point> points)
{
    if (points.empty())
        return;
    QPolygon polygon;
    for (const drawing::Point& pt : points) {
        if (!WithinReach({pt.x, pt.y}))
            return;
        polygon << QPoint(pt.x, pt.y);
    }
    Paint([&](QPainter& p) {
        PreparePainter(p);
        p.drawPolygon(polygon);
    });
}

void QtCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    if (x1 == x2 || y1 == y2 || !WithinReach({x1, y1, x2, y2}))
        return;
    Paint([&](QPainter& p) {
        PreparePainter(p);
        p.drawEllipse(InscribedBox(x1, y1, x2, y2));
    });
}

void QtCanvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    if (std::abs(x2 - x1) < 2 || std::abs(y2 - y1) < 2 || !WithinReach({x1, y1, x2, y2}))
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

} // namespace files
