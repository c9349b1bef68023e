#include "drawing/ProfileView.h"

#include "core/AxialTolerances.h"
#include "core/DepthToleranceCheck.h"
#include "core/NumericEntry.h"
#include "core/ResultsTexts.h"
#include "drawing/SheetParts.h"
#include "drawing/ViewDimensions.h"

#include <algorithm>
#include <cmath>

namespace drawing {

namespace {

constexpr double FirstLevel = 8;  // the chain of widths above the base
constexpr double RowSpacing = 7;  // between the shelves of widths too long for their segment
constexpr double Overshoot = 1.5; // of an extension line past its dimension line
constexpr double Clear = 0.4;     // between a text's box and a line beside it
constexpr double EdgeArm = 6;     // the radius of an extra edge's angle

using Segment = std::pair<SheetPoint, SheetPoint>;

bool Clashes(const SheetBox& box, const std::vector<SheetBox>& taken,
             const std::vector<Segment>& lines)
{
    return std::any_of(taken.begin(), taken.end(),
                       [&](const SheetBox& t) { return box.Overlaps(t); }) ||
           std::any_of(lines.begin(), lines.end(),
                       [&](const Segment& l) { return box.Crossed(l.first, l.second); });
}

bool CrossesAny(SheetPoint a, SheetPoint b, const std::vector<SheetBox>& taken)
{
    return std::any_of(taken.begin(), taken.end(),
                       [&](const SheetBox& t) { return t.Crossed(a, b); });
}

// The outer end of an extra edge that starts at the profile's end, going outwards (side -1 to
// the left, 1 to the right) and deeper; the end itself when the edge has no width.
SheetPoint EdgeEnd(SheetPoint end, const core::ExtraEdge& edge, int side, double scale)
{
    if (edge.width <= 0)
        return end;
    return {end.x + side * edge.width * scale, -edge.endDepth * scale};
}

SheetBox Grown(SheetBox b, double by)
{
    return {b.left - by, b.bottom - by, b.right + by, b.top + by};
}

} // namespace

void Extents::Add(SheetPoint p)
{
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    bottom = std::min(bottom, p.y);
    top = std::max(top, p.y);
}

void Extents::Add(const SheetBox& b)
{
    Add(SheetPoint{b.left, b.bottom});
    Add(SheetPoint{b.right, b.top});
}

Extents ExtentsOf(const CutterSheet& view)
{
    Extents e;
    for (const SheetPoint& p : view.profile)
        e.Add(p);
    for (const SheetLine& l : view.lines) {
        e.Add(l.a);
        e.Add(l.b);
    }
    for (const SheetCircle& c : view.circles) {
        e.Add(SheetPoint{c.centre.x - c.radius, c.centre.y - c.radius});
        e.Add(SheetPoint{c.centre.x + c.radius, c.centre.y + c.radius});
    }
    for (const SheetArrow& a : view.arrows) {
        e.Add(a.tip);
        e.Add(a.back1);
        e.Add(a.back2);
    }
    for (const SheetText& t : view.texts)
        e.Add(t.Box());
    return e;
}

void Place(CutterSheet& sheet, const CutterSheet& view, double dx, double dy)
{
    const auto moved = [&](SheetPoint p) { return SheetPoint{p.x + dx, p.y + dy}; };
    for (const SheetPoint& p : view.profile)
        sheet.profile.push_back(moved(p));
    for (const SheetLine& l : view.lines)
        sheet.lines.push_back({l.layer, moved(l.a), moved(l.b)});
    for (const SheetCircle& c : view.circles)
        sheet.circles.push_back({c.layer, moved(c.centre), c.radius});
    for (const SheetArrow& a : view.arrows)
        sheet.arrows.push_back({moved(a.tip), moved(a.back1), moved(a.back2)});
    for (SheetText t : view.texts) {
        t.at = moved(t.at);
        sheet.texts.push_back(std::move(t));
    }
}

double ToleranceShare(ProfileItem item)
{
    switch (item) {
    case ProfileItem::Cutter:
        break;
    case ProfileItem::Template:
        return 0.5;
    case ProfileItem::CounterTemplate:
        return 0.25;
    }
    return 1;
}

ProfileView::ProfileView(const core::CalculationState& s,
                         const std::vector<core::ProfilePoint>& points, ProfileItem item)
    : m_s(s), m_points(points), m_item(item)
{
    for (const core::ProfilePoint& p : points) {
        m_width = std::max(m_width, p.cutterX);
        m_depth = std::max(m_depth, p.depth);
    }
    if (item == ProfileItem::Cutter && s.Body.computed) {
        m_left = s.Body.left;
        m_right = s.Body.right;
    }
    const std::vector<core::DepthWithoutTolerance> without = core::CheckDepthTolerances(s).depths;
    for (int k = 1; k <= s.StepCount; ++k) {
        if (s.StepP[k] <= 0)
            continue; // the base itself
        if (std::any_of(m_depths.begin(), m_depths.end(),
                        [&](const Depth& d) { return d.depth == s.StepP[k]; }))
            continue;
        const double tolerance = s.CutterStepTol[k] * ToleranceShare(item);
        Depth d{s.StepP[k], tolerance, s.PartStepDepth[k] == 0, false};
        d.marked =
            !d.reference &&
            (std::any_of(without.begin(), without.end(),
                         [&](const core::DepthWithoutTolerance& w) { return w.step == k; }) ||
             !core::IsDrawableDepthTolerance(tolerance));
        m_depths.push_back(d);
    }
}

bool ProfileView::AnyMarked() const
{
    return std::any_of(m_depths.begin(), m_depths.end(), [](const Depth& d) { return d.marked; });
}

bool ProfileView::AnyToleranced() const
{
    return std::any_of(m_depths.begin(), m_depths.end(),
                       [](const Depth& d) { return !d.marked && !d.reference; });
}

std::optional<CutterSheet> ProfileView::At(double scale) const
{
    CutterSheet view;
    view.scale = scale;
    for (const core::ProfilePoint& p : m_points) {
        const SheetPoint q{p.cutterX * scale, -p.depth * scale};
        if (view.profile.empty() || !(view.profile.back() == q))
            view.profile.push_back(q);
    }
    if (view.profile.size() < 2)
        return std::nullopt;
    if (HasExtraEdges())
        ExtraEdges(view);
    if (!Widths(view) || !Depths(view))
        return std::nullopt;
    if (HasExtraEdges()) {
        std::vector<PendingText> angles;
        // each at the edge's outer end, between the axis and the edge carried on outwards,
        // clear of the depths below the profile
        for (int side : {-1, 1}) {
            const core::ExtraEdge& edge = side < 0 ? m_left : m_right;
            if (edge.width <= 0 || edge.angle <= 0)
                continue;
            const SheetPoint inner = side < 0 ? view.profile.front() : view.profile.back();
            const SheetPoint outer = EdgeEnd(inner, edge, side, view.scale);
            const double along = side < 0 ? 180 : 0, edgeWay = along - side * edge.angle;
            const double rad = std::acos(-1.0) / 180, reach = EdgeArm + 2;
            view.lines.push_back({SheetLayer::Dim, outer, {outer.x + side * reach, outer.y}});
            view.lines.push_back({SheetLayer::Dim,
                                  outer,
                                  {outer.x + reach * std::cos(edgeWay * rad),
                                   outer.y + reach * std::sin(edgeWay * rad)}});
            angles.push_back(AngleDimension(view, outer, EdgeArm, std::min(along, edgeWay),
                                            std::max(along, edgeWay), AngleText(edge.angle, 0)));
        }
        SetTexts(view, std::move(angles));
    }
    return view;
}

SheetText ProfileView::WidthText(int i, SheetPoint at) const
{
    const double tol = m_s.CutterLengthTol[i], length = m_s.CutterLength[i];
    if (m_item != ProfileItem::Cutter) {
        // a gauge is made to the middle of the cutter's band, to its share of the band
        const double band = core::SystemOfRow(m_s, i) == core::DimensioningSystem::Open
                                ? 2 * std::abs(tol)
                                : std::abs(tol);
        const double half = band / 2 * ToleranceShare(m_item);
        return SizeText(at, DimText, false, core::MidToleranceCutterLength(m_s, i), half, -half);
    }
    if (core::SystemOfRow(m_s, i) == core::DimensioningSystem::Open)
        return SizeText(at, DimText, false, length, tol, -tol);
    return SizeText(at, DimText, false, length, std::max(tol, 0.0), std::min(tol, 0.0));
}

SheetText ProfileView::DepthText(const Depth& d) const
{
    SheetText t = d.marked || d.reference
                      ? SizeText({}, DimText, true, d.depth, 0, 0)
                      : SizeText({}, DimText, true, d.depth, d.tolerance, -d.tolerance);
    if (d.marked)
        t.text += "*";
    return t;
}

double ProfileView::ShallowestAt(double cutterX) const
{
    double depth = m_depth;
    for (const core::ProfilePoint& p : m_points)
        if (std::abs(p.cutterX - cutterX) <= 1e-9)
            depth = std::min(depth, p.depth);
    return depth;
}

// A text that fits between its extension lines stands over its dimension line; one that does
// not goes up onto a shelf whose leader comes down to the middle of its dimension line.
bool ProfileView::Widths(CutterSheet& view) const
{
    const double s = view.scale;
    const double y = FirstLevel;
    std::vector<SheetBox> taken;
    struct Shelved
    {
        SheetText text;
        double middle;
    };
    std::vector<Shelved> shelved;
    if (HasExtraEdges())
        ExtraEdgeWidths(view, y);
    for (const SheetText& t : view.texts)
        taken.push_back(t.Box());
    double c = 0;
    for (int i = 1; i <= m_s.SegmentCount; ++i) {
        const double width = core::MidToleranceCutterLength(m_s, i);
        const double x1 = c * s, x2 = (c + width) * s;
        for (double cx : {c, c + width}) {
            const double x = cx * s, top = -ShallowestAt(cx) * s;
            view.lines.push_back({SheetLayer::Dim, {x, top + 1}, {x, y + Overshoot}});
        }
        c += width;
        view.lines.push_back({SheetLayer::Dim, {x1, y}, {x2, y}});
        AddArrow(view, {x1, y}, -1, 0);
        AddArrow(view, {x2, y}, 1, 0);
        SheetText t = WidthText(i, {0, 0});
        const SheetBox b = t.Box();
        const double length = b.right - b.left;
        t.at = {(x1 + x2) / 2 - length / 2, y + BelowBaseLine(t) + Clear};
        if (length + 2 * Clear <= x2 - x1) {
            taken.push_back(t.Box());
            view.texts.push_back(std::move(t));
            continue;
        }
        // too long across: reading upwards, standing on the dimension line
        SheetText up = t;
        up.upright = true;
        up.at = {0, 0};
        const SheetBox u = up.Box();
        if (u.right - u.left + 2 * Clear <= x2 - x1) {
            up.at = {(x1 + x2) / 2 - (u.left + u.right) / 2, y + Clear};
            taken.push_back(up.Box());
            view.texts.push_back(std::move(up));
            continue;
        }
        shelved.push_back({std::move(t), (x1 + x2) / 2});
    }
    // Each shelved text as low as it goes without meeting a text or a leader, on the right of
    // its leader. Placed from the right, a text's leader passes left of every text placed
    // before it, so a row above the others is always free.
    std::vector<Segment> leaders;
    for (auto item = shelved.rbegin(); item != shelved.rend(); ++item) {
        SheetText& t = item->text;
        bool placed = false;
        for (int row = 1; row <= m_s.SegmentCount + 1 && !placed; ++row) {
            const double bottom = y + Overshoot + 2 + RowSpacing * (row - 1);
            t.at = {item->middle + Clear, bottom + BelowBaseLine(t)};
            const SheetBox box = Grown(t.Box(), Clear / 2);
            const SheetPoint foot{item->middle, y}, head{item->middle, bottom};
            if (Clashes(box, taken, leaders) || CrossesAny(foot, head, taken))
                continue;
            taken.push_back(t.Box());
            leaders.push_back({foot, head});
            view.lines.push_back({SheetLayer::Dim, foot, head});
            view.texts.push_back(t);
            placed = true;
        }
        if (!placed)
            return false;
    }
    return true;
}

// Each depth at its feature: a dimension line from the base down to the depth, carried on below
// the profile to its text, which reads upwards beside it. The feature's place is the middle of
// a flat of that depth where the text is clear of the others, else a node of that depth.
bool ProfileView::Depths(CutterSheet& view) const
{
    const double s = view.scale;
    // the depths' texts below the profile and below the extra edges with their angles
    double below = -m_depth * s - 2;
    for (int side : {-1, 1}) {
        const core::ExtraEdge& edge = side < 0 ? m_left : m_right;
        if (edge.width > 0)
            below = std::min(below, -edge.endDepth * s - (edge.angle > 0 ? EdgeArm + 4 : 2));
    }
    std::vector<SheetBox> taken;
    std::vector<Segment> lines;
    for (const Depth& d : m_depths) {
        std::vector<double> places;
        for (std::size_t k = 1; k < m_points.size(); ++k) {
            const core::ProfilePoint &a = m_points[k - 1], &b = m_points[k];
            if (a.depth == d.depth && b.depth == d.depth && b.cutterX > a.cutterX)
                for (double f : {0.5, 0.35, 0.65, 0.2, 0.8})
                    places.push_back((a.cutterX + (b.cutterX - a.cutterX) * f) * s);
        }
        SheetText t = DepthText(d);
        // a node's depth: at the node, else aside with an extension line from it
        std::vector<std::pair<double, double>> aside; // place, node
        const SheetBox b = t.Box();
        const double step = b.right - b.left + 2 * Clear;
        for (const core::ProfilePoint& p : m_points)
            if (p.node && p.depth == d.depth)
                for (int k = 0; k <= 6; ++k)
                    for (int side : {1, -1}) {
                        aside.push_back({p.cutterX * s + side * k * step, p.cutterX * s});
                        if (k == 0)
                            break;
                    }
        std::vector<std::pair<double, double>> all;
        for (double x : places)
            all.push_back({x, x});
        all.insert(all.end(), aside.begin(), aside.end());
        bool placed = false;
        for (const auto& [x, node] : all) {
            t.at = {x - Clear - BelowBaseLine(t), 0};
            const SheetBox b0 = t.Box();
            t.at.y = below - (b0.top - b0.bottom);
            const SheetBox box = Grown(t.Box(), Clear / 2);
            const double yd = -d.depth * s;
            const SheetPoint top{x, 0}, foot{x, t.at.y};
            const SheetPoint from{node, yd}, to{x, yd};
            if (Clashes(box, taken, lines) || CrossesAny(top, foot, taken) ||
                (node != x && CrossesAny(from, to, taken)))
                continue;
            view.lines.push_back({SheetLayer::Dim, top, foot});
            if (node != x) {
                view.lines.push_back({SheetLayer::Dim, from, to});
                lines.push_back({from, to});
            }
            AddArrow(view, {x, 0}, 0, 1);
            AddArrow(view, {x, yd}, 0, -1);
            taken.push_back(t.Box());
            lines.push_back({top, foot});
            view.texts.push_back(t);
            placed = true;
            break;
        }
        if (!placed) {
            return false;
        }
    }
    const SheetPoint first = view.profile.front(), last = view.profile.back();
    if (m_item == ProfileItem::Template) {
        // the template's plate lies over the profile, on the part's side, up to the base's
        // level and a little above it, under the chain of widths
        const double top = 4;
        view.lines.push_back({SheetLayer::Contour, first, {first.x, top}});
        view.lines.push_back({SheetLayer::Contour, last, {last.x, top}});
        view.lines.push_back({SheetLayer::Contour, {first.x, top}, {last.x, top}});
    } else {
        // the section below the profile: its end faces and a foot below the depths' texts
        double foot = below - 2;
        for (const SheetText& t : view.texts)
            if (t.upright)
                foot = std::min(foot, t.Box().bottom - 2);
        const SheetPoint left = EdgeEnd(first, m_left, -1, s), right = EdgeEnd(last, m_right, 1, s);
        foot = std::min({foot, left.y - 2, right.y - 2});
        view.lines.push_back({SheetLayer::Contour, left, {left.x, foot}});
        view.lines.push_back({SheetLayer::Contour, right, {right.x, foot}});
        view.lines.push_back({SheetLayer::Contour, {left.x, foot}, {right.x, foot}});
        if (HasExtraEdges())
            OverallWidth(view, foot);
    }
    // the base of the depths
    view.lines.push_back({SheetLayer::Axis, {first.x - 4, 0}, {last.x + 4, 0}});
    return true;
}

void ProfileView::ExtraEdges(CutterSheet& view) const
{
    const double s = view.scale;
    const SheetPoint first = view.profile.front(), last = view.profile.back();
    if (m_left.width > 0)
        view.lines.push_back({SheetLayer::Contour, EdgeEnd(first, m_left, -1, s), first});
    if (m_right.width > 0)
        view.lines.push_back({SheetLayer::Contour, last, EdgeEnd(last, m_right, 1, s)});
}

// The extra edges' widths on the chain's level, beyond the part's widths: over their line when
// they fit between its extension lines, else outside beyond the arrow on the line carried on.
void ProfileView::ExtraEdgeWidths(CutterSheet& view, double y) const
{
    const double s = view.scale;
    const SheetPoint first = view.profile.front(), last = view.profile.back();
    for (int side : {-1, 1}) {
        const core::ExtraEdge& edge = side < 0 ? m_left : m_right;
        if (edge.width <= 0)
            continue;
        const SheetPoint inner = side < 0 ? first : last;
        const SheetPoint outer = EdgeEnd(inner, edge, side, s);
        view.lines.push_back({SheetLayer::Dim, {outer.x, outer.y + 1}, {outer.x, y + Overshoot}});
        view.lines.push_back({SheetLayer::Dim, {inner.x, y}, {outer.x, y}});
        AddArrow(view, {inner.x, y}, -side, 0);
        AddArrow(view, {outer.x, y}, side, 0);
        SheetText t = SizeText({}, DimText, false, edge.width, 0, 0);
        const SheetBox b = t.Box();
        const double length = b.right - b.left, room = std::abs(outer.x - inner.x);
        const double middle = (inner.x + outer.x) / 2;
        double left = middle - length / 2;
        if (length + 2 * Clear > room) {
            // beyond the outer extension line, the dimension line carried on under it
            left = side < 0 ? outer.x - 2 * Clear - length : outer.x + 2 * Clear;
            const double far = side < 0 ? left - Clear : left + length + Clear;
            view.lines.push_back({SheetLayer::Dim, {outer.x, y}, {far, y}});
        }
        t.at = {left, y + BelowBaseLine(t) + Clear};
        view.texts.push_back(std::move(t));
    }
}

// The cutter's overall width below its section, between its end faces carried down.
void ProfileView::OverallWidth(CutterSheet& view, double foot) const
{
    const double s = view.scale;
    const SheetPoint left = EdgeEnd(view.profile.front(), m_left, -1, s);
    const SheetPoint right = EdgeEnd(view.profile.back(), m_right, 1, s);
    const double y = foot - 8;
    view.lines.push_back({SheetLayer::Dim, {left.x, foot}, {left.x, y - Overshoot}});
    view.lines.push_back({SheetLayer::Dim, {right.x, foot}, {right.x, y - Overshoot}});
    view.lines.push_back({SheetLayer::Dim, {left.x, y}, {right.x, y}});
    AddArrow(view, {left.x, y}, -1, 0);
    AddArrow(view, {right.x, y}, 1, 0);
    SheetText t = SizeText({}, DimText, false, m_s.Body.overallWidth, 0, 0);
    const SheetBox b = t.Box();
    const double length = b.right - b.left;
    double at = (left.x + right.x) / 2 - length / 2;
    if (length + 2 * Clear > right.x - left.x) {
        at = right.x + 2 * Clear;
        view.lines.push_back({SheetLayer::Dim, {right.x, y}, {at + length + Clear, y}});
    }
    t.at = {at, y + BelowBaseLine(t) + Clear};
    view.texts.push_back(std::move(t));
}

} // namespace drawing
