/*
 * Clips points and lines to a rectangle, edges included. PolylineInBox passes each segment to
 * CutToBox, which answers in parameters from 0 to 1, and joins the cuts into one stretch while the
 * line stays inside. Nothing is kept between calls.
 */
#include "files/PageClip.h"

#include <algorithm>
#include <cmath>

namespace files {

namespace {

bool Finite(QPointF p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

QPointF Along(QPointF a, QPointF b, double t)
{
    // The ends come back exactly, since a + (b - a) could round off a vertex.
    return t == 0 ? a : (t == 1 ? b : a + (b - a) * t);
}

} // namespace

std::optional<SegmentCut> CutToBox(QPointF a, QPointF b, const QRectF& box)
{
    if (!Finite(a) || !Finite(b))
        return std::nullopt;
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x() - box.left(), box.right() - a.x(), a.y() - box.top(),
                         box.bottom() - a.y()};
    double from = 0, to = 1;
    for (int i = 0; i < 4; ++i) {
        // Parallel to this edge, so there is no crossing to divide for: q's sign alone decides.
        if (p[i] == 0) {
            if (q[i] < 0)
                return std::nullopt;
            continue;
        }
        const double t = q[i] / p[i];
        // Negative p enters across the edge, positive leaves: x from -10 to 10 in a box 0 to 5
        // gives from 0.5, to 0.75.
        if (p[i] < 0)
            from = std::max(from, t);
        else
            to = std::min(to, t);
    }
    if (from > to)
        return std::nullopt;
    return SegmentCut{from, to};
}

std::vector<QPolygonF> PolylineInBox(const QPolygonF& line, const QRectF& box)
{
    std::vector<QPolygonF> stretches;
    if (line.size() == 1 && InBox(line.front(), box))
        stretches.push_back(line);
    bool open = false; // the last stretch goes on from the previous point
    for (qsizetype i = 0; i + 1 < line.size(); ++i) {
        const QPointF a = line[i], b = line[i + 1];
        const std::optional<SegmentCut> cut = CutToBox(a, b, box);
        if (!cut) {
            open = false;
            continue;
        }
        if (!open || cut->from > 0) {
            stretches.emplace_back();
            stretches.back() << Along(a, b, cut->from);
        }
        stretches.back() << Along(a, b, cut->to);
        // If the segment leaves before b, the next one inside must begin a new stretch.
        open = cut->to == 1;
    }
    return stretches;
}

bool InBox(QPointF point, const QRectF& box)
{
    return Finite(point) && point.x() >= box.left() && point.x() <= box.right() &&
           point.y() >= box.top() && point.y() <= box.bottom();
}

QRectF AroundPage(const QRectF& page)
{
    return page.adjusted(-page.width(), -page.height(), page.width(), page.height());
}

} // namespace files
