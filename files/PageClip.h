#pragma once

#include <QPointF>
#include <QPolygonF>
#include <QRectF>

#include <optional>
#include <vector>

// Geometry cut to a box before it reaches a paint device. A PDF writes every coordinate as a
// decimal, and Qt's writer has room for magnitudes below 2^32 device units only: past that it
// writes broken numbers and the file cannot be read. Paper shows nothing outside the page, so
// a drawing of a design of absurd sizes (diameters of some 1e9 mm) keeps what the page shows
// and loses only what lies far off it.
namespace files {

// Where the segment a–b is inside the box, by the parametric clip of Liang and Barsky: the
// parameters along it (0 at a, 1 at b) of the first and the last point inside.
struct SegmentCut
{
    double from;
    double to;
};
// nullopt when no point of it is inside, or a coordinate is not finite.
std::optional<SegmentCut> CutToBox(QPointF a, QPointF b, const QRectF& box);

// The polyline's stretches inside the box, each a polyline of its own, in order.
std::vector<QPolygonF> PolylineInBox(const QPolygonF& line, const QRectF& box);

// Finite and inside the box.
bool InBox(QPointF point, const QRectF& box);

// The page with room around it, its own size on every side: no text or shape that starts
// outside it can reach the page, and every coordinate inside is far within a PDF's range.
QRectF AroundPage(const QRectF& page);

} // namespace files
