#include "core/ProfileImport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <numeric>

namespace core {

namespace {

constexpr double Pi = std::numbers::pi;
// Below this (mm) a rise is no rise: a line this far off the horizontal is a cylinder, one this
// far off the vertical a step. CAD programs leave such crumbs of their own arithmetic.
constexpr double Flat = 1e-6;
// Ends this close (mm) are one point of the contour.
constexpr double Coincide = 1e-9;

struct Vec
{
    double x = 0, y = 0;
};
Vec operator-(Vec a, Vec b)
{
    return {a.x - b.x, a.y - b.y};
}
double Length(Vec v)
{
    return std::hypot(v.x, v.y);
}
Vec Rotated(Vec v, double angle)
{
    const double c = std::cos(angle), s = std::sin(angle);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// An edge as the walk travels it.
struct Travel
{
    std::size_t edge = 0;
    Vec a, b;
    double bulge = 0;

    double Sweep() const { return 4 * std::atan(bulge); }
    Vec Direction(double turn) const
    {
        const Vec chord = b - a;
        const double c = Length(chord);
        return c == 0 ? Vec{} : Rotated({chord.x / c, chord.y / c}, turn);
    }
    Vec StartTangent() const { return Direction(-Sweep() / 2); }
    Vec EndTangent() const { return Direction(Sweep() / 2); }
    Vec Centre() const
    {
        const Vec chord = b - a;
        const double h = (1 - bulge * bulge) / (4 * bulge); // of the chord's length
        return {(a.x + b.x) / 2 - chord.y * h, (a.y + b.y) / 2 + chord.x * h};
    }
    double Radius() const
    {
        const double c = Length(b - a);
        return c / (2 * std::abs(std::sin(Sweep() / 2)));
    }
    // Whether the arc passes the point of its circle at this angle between its ends.
    bool Passes(double angle) const
    {
        const Vec c = Centre();
        const double start = std::atan2(a.y - c.y, a.x - c.x);
        const double sweep = Sweep();
        double from = sweep > 0 ? angle - start : start - angle;
        from = std::fmod(from, 2 * Pi);
        if (from < 0)
            from += 2 * Pi;
        const double margin = 1e-6;
        return from > margin && from < std::abs(sweep) - margin;
    }
    // The lowest and highest y the edge reaches.
    std::pair<double, double> Heights() const
    {
        double low = std::min(a.y, b.y), high = std::max(a.y, b.y);
        if (bulge != 0) {
            const Vec c = Centre();
            const double r = Radius();
            if (Passes(Pi / 2))
                high = c.y + r;
            if (Passes(-Pi / 2))
                low = c.y - r;
        }
        return {low, high};
    }
    double RightMost() const
    {
        double right = std::max(a.x, b.x);
        if (bulge != 0 && Passes(0))
            right = Centre().x + Radius();
        return right;
    }
};

Travel Forward(const DrawnEdge& e, std::size_t index)
{
    return {index, {e.x1, e.y1}, {e.x2, e.y2}, e.bulge};
}
Travel Backward(const DrawnEdge& e, std::size_t index)
{
    return {index, {e.x2, e.y2}, {e.x1, e.y1}, -e.bulge};
}

std::string Point(Vec p)
{
    return "(" + DrawingNumber(p.x) + "; " + DrawingNumber(p.y) + ")";
}
std::string Place(const DrawnEdge& e)
{
    return e.entity + " от " + Point({e.x1, e.y1}) + " до " + Point({e.x2, e.y2});
}

const char* CurveName(const std::string& entity)
{
    if (entity == "SPLINE")
        return "сплайн";
    if (entity == "ELLIPSE")
        return "эллипс";
    if (entity == "CIRCLE")
        return "окружность";
    return "кривая";
}

bool Horizontal(const DrawnEdge& e, double flat)
{
    return e.bulge == 0 && std::abs(e.y2 - e.y1) <= flat && e.x1 != e.x2;
}

// The edges' ends grouped into points: ends closer than the gap allowed are one point.
class Points
{
public:
    Points(const std::vector<DrawnEdge>& edges, const std::vector<std::size_t>& used, double gap)
    {
        for (std::size_t k : used) {
            m_ends.push_back({{edges[k].x1, edges[k].y1}, k, false});
            m_ends.push_back({{edges[k].x2, edges[k].y2}, k, true});
        }
        std::vector<std::size_t> order(m_ends.size());
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(),
                  [&](std::size_t i, std::size_t j) { return m_ends[i].p.x < m_ends[j].p.x; });
        m_parent.resize(m_ends.size());
        std::iota(m_parent.begin(), m_parent.end(), 0);
        for (std::size_t i = 0; i < order.size(); ++i)
            for (std::size_t j = i + 1;
                 j < order.size() && m_ends[order[j]].p.x - m_ends[order[i]].p.x <= gap; ++j)
                if (Length(m_ends[order[j]].p - m_ends[order[i]].p) <= gap)
                    Join(order[i], order[j]);
        m_at.resize(m_ends.size());
        for (std::size_t i = 0; i < m_ends.size(); ++i)
            m_at[Root(i)].push_back(i);
    }

    struct End
    {
        Vec p;
        std::size_t edge;
        bool second; // the edge's (x2, y2)
    };
    const std::vector<End>& Ends() const { return m_ends; }
    std::size_t PointOf(std::size_t end) { return Root(end); }
    // The ends that meet at the point of this end.
    const std::vector<std::size_t>& Meeting(std::size_t end) { return m_at[Root(end)]; }

private:
    std::size_t Root(std::size_t i)
    {
        while (m_parent[i] != i)
            i = m_parent[i] = m_parent[m_parent[i]];
        return i;
    }
    void Join(std::size_t i, std::size_t j) { m_parent[Root(i)] = Root(j); }

    std::vector<End> m_ends;
    std::vector<std::size_t> m_parent;
    std::vector<std::vector<std::size_t>> m_at;
};

double SignedTurn(Vec from, Vec to)
{
    return std::atan2(from.x * to.y - from.y * to.x, from.x * to.x + from.y * to.y);
}

// The program's own drawing of an arc whose right end misses its circle: beyond the extreme
// the side is chords of the circle bent by a straight correction, growing from nothing at the
// extreme to the miss at the end. Those chords are the arc's segment too. Returns the last
// contour edge of them after the arc travel `at`, `at` itself when none follow.
std::size_t BentSideEnd(const std::vector<Travel>& contour, std::size_t at, double flat)
{
    const Travel& arc = contour[at];
    const Vec c = arc.Centre();
    const double r = arc.Radius();
    const bool convex = arc.bulge < 0;
    if (std::abs(c.x - arc.b.x) > flat)
        return at;
    std::size_t end = at;
    double ratio = 0;
    for (std::size_t j = at + 1; j < contour.size(); ++j) {
        const Travel& t = contour[j];
        const double u = t.b.x - c.x;
        if (t.bulge != 0 || t.b.x - t.a.x <= flat || u > r)
            break;
        const double rise = std::sqrt(r * r - u * u);
        const double off = t.b.y - (convex ? c.y + rise : c.y - rise);
        if (j == at + 1)
            ratio = off / u;
        else if (std::abs(off - ratio * u) > flat / 10)
            break;
        end = j;
    }
    // one chord alone is a cone as well
    return end < at + 2 ? at : end;
}

// The last segment, an arc ending with the travel `at`, with the chords of its bent side.
std::size_t WithBentSide(FoundProfile& profile, const std::vector<Travel>& contour, std::size_t at,
                         double axis, double mm, double flat)
{
    const std::size_t end = BentSideEnd(contour, at, flat);
    FoundSegment& s = profile.segments.back();
    for (std::size_t j = at + 1; j <= end; ++j) {
        s.edges.push_back(contour[j].edge);
        profile.contour.push_back(contour[j].edge);
    }
    s.L = s.L + (contour[end].b.x - contour[at].b.x) * mm;
    s.D2 = 2 * (contour[end].b.y - axis) * mm;
    return end;
}

FoundProfile Refused(FoundProfile profile, std::string why)
{
    profile.segments.clear();
    profile.refusal = "Внимание ошибка: " + std::move(why) + "!";
    return profile;
}

} // namespace

std::string DrawingNumber(double value, int decimals)
{
    char text[400];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::string shown = text;
    while (shown.back() == '0')
        shown.pop_back();
    if (shown.back() == '.')
        shown.pop_back();
    return shown == "-0" ? "0" : shown;
}

EdgeArc ArcOf(const DrawnEdge& edge)
{
    const Travel t = Forward(edge, 0);
    const Vec c = t.Centre();
    return {c.x, c.y, t.Radius(), std::atan2(edge.y1 - c.y, edge.x1 - c.x), t.Sweep()};
}

std::vector<double> AxisChoices(const PartDrawing& drawing)
{
    const double flat = Flat / drawing.millimetresPerUnit;
    std::vector<double> heights;
    if (const std::optional<double> axis = DefaultAxis(drawing))
        heights.push_back(*axis);
    for (const DrawnEdge& e : drawing.edges)
        if (Horizontal(e, flat)) {
            const double y = (e.y1 + e.y2) / 2;
            if (std::none_of(heights.begin(), heights.end(),
                             [&](double h) { return std::abs(h - y) <= flat; }))
                heights.push_back(y);
        }
    std::sort(heights.begin() + (heights.empty() ? 0 : 1), heights.end());
    return heights;
}

std::optional<double> DefaultAxis(const PartDrawing& drawing)
{
    const double flat = Flat / drawing.millimetresPerUnit;
    std::optional<double> axis, lowest;
    double longest = 0;
    for (std::size_t k = 0; k < drawing.edges.size(); ++k) {
        const DrawnEdge& e = drawing.edges[k];
        const double low = Forward(e, k).Heights().first;
        if (!lowest || low < *lowest)
            lowest = low;
        const double length = std::abs(e.x2 - e.x1);
        if (e.centreLine && Horizontal(e, flat) && length > longest) {
            longest = length;
            axis = (e.y1 + e.y2) / 2;
        }
    }
    return axis ? axis : lowest;
}

FoundProfile FindProfile(const PartDrawing& drawing, std::optional<double> axisY)
{
    FoundProfile profile;
    const double mm = drawing.millimetresPerUnit;
    const double gap = ContourGap / mm, flat = Flat / mm;
    if (!axisY)
        axisY = DefaultAxis(drawing);
    if (!axisY)
        return Refused(profile, "в чертеже нет ни отрезков, ни дуг, из которых состоит профиль");
    profile.axisY = *axisY;
    const double axis = *axisY;

    // what may belong to the upper outline: above the axis, and not the axis itself
    std::vector<std::size_t> used;
    double leftX = 0, rightX = 0;
    bool any = false;
    for (std::size_t k = 0; k < drawing.edges.size(); ++k) {
        const DrawnEdge& e = drawing.edges[k];
        const Travel t = Forward(e, k);
        if (t.Heights().first < axis - gap)
            continue;
        if (e.bulge == 0 && std::abs(e.y1 - axis) <= gap && std::abs(e.y2 - axis) <= gap)
            continue;
        if (e.x1 == e.x2 && e.y1 == e.y2)
            continue;
        used.push_back(k);
        const double left = std::min(e.x1, e.x2), right = t.RightMost();
        leftX = any ? std::min(leftX, left) : left;
        rightX = any ? std::max(rightX, right) : right;
        any = true;
    }
    if (!any)
        return Refused(profile,
                       "над осью детали (y = " + DrawingNumber(axis) + ") в чертеже нет контура");

    // ends meet where they coincide; a gap up to ContourGap is bridged only where the contour
    // would end, since the program's own chords can be shorter than that near a face
    Points points(drawing.edges, used, Coincide / mm);
    const auto& ends = points.Ends();
    std::vector<std::size_t> firstEnd(drawing.edges.size());
    for (std::size_t i = 0; i < ends.size(); i += 2)
        firstEnd[ends[i].edge] = i;
    // the profile starts at the top of the left end
    std::size_t start = 0;
    for (std::size_t i = 0; i < ends.size(); ++i)
        if (ends[i].p.x <= leftX + Coincide / mm &&
            (ends[start].p.x > leftX + Coincide / mm || ends[i].p.y > ends[start].p.y))
            start = i;

    std::vector<bool> walked(drawing.edges.size(), false);
    std::vector<Travel> contour;
    Vec heading{0, 1}; // as if coming up the left face
    std::size_t at = start;
    Vec here = ends[start].p;
    // Where the walk was before each move, to go back from a line that leads nowhere (a
    // dimension's extension line standing on the contour); that line stays walked. A move
    // across a gap is not gone back over.
    struct Position
    {
        std::size_t at;
        Vec here, heading;
        bool alongEdge;
    };
    std::vector<Position> trail;
    std::size_t deadEnd = start, wayBack = 0;
    constexpr std::size_t MaxWayBack = 10000;
    // the nearest end of something not yet walked, from the point of the end given
    const auto nearestTo = [&](std::size_t from) {
        std::optional<std::size_t> nearest;
        for (std::size_t i = 0; i < ends.size(); ++i)
            if (!walked[ends[i].edge] && points.PointOf(i) != points.PointOf(from) &&
                (!nearest ||
                 Length(ends[i].p - ends[from].p) < Length(ends[*nearest].p - ends[from].p)))
                nearest = i;
        return nearest;
    };
    while (here.x < rightX - gap) {
        // the outer contour keeps the part on its right: of the edges that leave this point,
        // the one that turns furthest to the left
        std::optional<Travel> next;
        double best = -Pi;
        for (std::size_t end : points.Meeting(at)) {
            const std::size_t k = ends[end].edge;
            if (walked[k])
                continue;
            const Travel t =
                ends[end].second ? Backward(drawing.edges[k], k) : Forward(drawing.edges[k], k);
            const double turn = SignedTurn(heading, t.StartTangent());
            if (std::abs(turn) > Pi - 1e-9)
                continue;
            if (!next || turn > best) {
                best = turn;
                next = t;
            }
        }
        if (!next) {
            if (ends[at].p.x > ends[deadEnd].p.x)
                deadEnd = at;
            const std::optional<std::size_t> nearest = nearestTo(at);
            if (nearest && Length(ends[*nearest].p - here) <= gap) {
                trail.push_back({at, here, heading, false});
                at = *nearest;
                here = ends[at].p;
                continue;
            }
            if (!trail.empty() && trail.back().alongEdge && ++wayBack <= MaxWayBack) {
                at = trail.back().at;
                here = trail.back().here;
                heading = trail.back().heading;
                trail.pop_back();
                contour.pop_back();
                continue;
            }
            // the furthest the walk came says where the contour breaks
            const std::optional<std::size_t> gapEnd = nearestTo(deadEnd);
            const Vec broken = ends[deadEnd].p;
            std::string why = "контур детали обрывается в точке " + Point(broken);
            if (gapEnd)
                why += ": до ближайшего элемента " + drawing.edges[ends[*gapEnd].edge].entity +
                       " в точке " + Point(ends[*gapEnd].p) + " " +
                       DrawingNumber(Length(ends[*gapEnd].p - broken) * mm) +
                       " мм, а разрыв допускается не больше " + DrawingNumber(ContourGap) + " мм";
            return Refused(profile, why);
        }
        const DrawnEdge& e = drawing.edges[next->edge];
        if (next->bulge != 0 && std::abs(next->Sweep()) > Pi + 1e-9)
            return Refused(profile, "дуга больше половины окружности не может быть участком "
                                    "профиля: " +
                                        Place(e));
        const bool back = next->b.x < next->a.x - flat ||
                          (next->bulge != 0 && (next->Passes(0) || next->Passes(Pi)));
        if (back)
            return Refused(profile, "контур детали поворачивает назад вдоль оси (поднутрение), "
                                    "резец его не получит: " +
                                        Place(e));
        trail.push_back({at, here, heading, true});
        walked[next->edge] = true;
        contour.push_back(*next);
        heading = next->EndTangent();
        // the walk goes on from the other end of the edge
        const bool forward = next->b.x == e.x2 && next->b.y == e.y2;
        at = firstEnd[next->edge] + (forward ? 1 : 0);
        here = next->b;
    }

    // the segments: steps between them come from the vertical edges
    const double x0 = ends[start].p.x;
    for (std::size_t i = 0; i < contour.size(); ++i) {
        const Travel& t = contour[i];
        profile.contour.push_back(t.edge);
        const double dx = t.b.x - t.a.x;
        if (t.bulge == 0 && std::abs(dx) <= flat)
            continue; // a step
        // a crumb of an arc no longer than the rounding of the program that drew it is a
        // joint, unless the chords of its circle follow
        if (Length(t.b - t.a) <= flat && (t.bulge == 0 || BentSideEnd(contour, i, flat) == i))
            continue;
        FoundSegment s;
        s.x = (t.a.x - x0) * mm;
        s.L = dx * mm;
        s.D1 = 2 * (t.a.y - axis) * mm;
        s.D2 = 2 * (t.b.y - axis) * mm;
        s.edges = {t.edge};
        if (t.bulge == 0) {
            if (std::abs(t.b.y - t.a.y) <= flat) {
                s.kind = SegmentKind::Cylindrical;
                s.D1 = s.D2 = (t.a.y + t.b.y - 2 * axis) * mm;
            } else {
                s.kind = SegmentKind::Conical;
            }
            s.Dm = s.D1;
            profile.segments.push_back(s);
            continue;
        }
        // travelled left to right, a convex arc turns clockwise over its chord
        const bool convex = t.bulge < 0;
        const Vec c = t.Centre();
        const double r = t.Radius();
        s.kind = convex ? SegmentKind::ConvexArc : SegmentKind::ConcaveArc;
        s.R = r * mm;
        if (std::abs(c.x - t.a.x) <= gap)
            s.Dm = s.D1;
        else if (std::abs(c.x - t.b.x) <= gap)
            s.Dm = s.D2;
        else if (c.x < t.a.x)
            return Refused(profile,
                           std::string(convex ? "вершина" : "впадина") +
                               " окружности дуги лежит левее ее начала, а участок-дуга идет от "
                               "левого конца к крайней точке или через нее: " +
                               Place(drawing.edges[t.edge]));
        else
            s.Dm = 2 * (c.y + (convex ? r : -r) - axis) * mm;
        // an arc drawn in two pieces that meet at its extreme is one segment
        if (!profile.segments.empty()) {
            FoundSegment& before = profile.segments.back();
            const Travel& previous = contour[i - 1];
            if (before.kind == s.kind && before.edges.back() == previous.edge &&
                std::abs(before.R - s.R) <= Flat && Length(previous.Centre() - c) * mm <= Flat &&
                std::abs(c.x - t.a.x) <= gap) {
                before.L += s.L;
                before.D2 = s.D2;
                before.Dm = s.D1;
                before.edges.push_back(t.edge);
                i = WithBentSide(profile, contour, i, axis, mm, flat);
                continue;
            }
        }
        profile.segments.push_back(s);
        i = WithBentSide(profile, contour, i, axis, mm, flat);
    }
    if (profile.segments.empty())
        return Refused(profile, "в контуре над осью нет ни одного участка вдоль оси");
    if (profile.segments.size() > static_cast<std::size_t>(MaxSegments))
        return Refused(profile, "в профиле " + std::to_string(profile.segments.size()) +
                                    " участков, а расчет принимает не больше " +
                                    std::to_string(MaxSegments) + "; профиль кончается на " +
                                    Place(drawing.edges[profile.segments.back().edges.back()]));

    // a curve on the part itself: no segment is made of it
    double top = axis;
    for (const Travel& t : contour)
        top = std::max(top, t.Heights().second);
    for (const DrawnCurve& curve : drawing.curves)
        for (const auto& [x, y] : curve.points)
            if (x >= leftX - gap && x <= rightX + gap && y >= axis - gap && y <= top + gap)
                return Refused(profile, std::string(CurveName(curve.entity)) + " " + curve.entity +
                                            " в точке " + Point({x, y}) +
                                            " лежит на детали, а профиль составляется только "
                                            "из отрезков и дуг");

    const FoundSegment& last = profile.segments.back();
    profile.Lmax = last.x + last.L;
    for (const FoundSegment& s : profile.segments)
        profile.Dmax = std::max({profile.Dmax, s.D1, s.D2, s.Dm});
    return profile;
}

} // namespace core
