#include "drawing/ProfileView.h"

#include "core/AxialTolerances.h"
#include "core/DepthToleranceCheck.h"
#include "core/NumericEntry.h"
#include "core/ResultsTexts.h"
#include "drawing/SheetParts.h"

#include <algorithm>
#include <cmath>

namespace drawing {

namespace {

constexpr double FirstLevel = 8;  // the chain of widths above the base
constexpr double RowSpacing = 7;  // between the shelves of widths too long for their segment
constexpr double Overshoot = 1.5; // of an extension line past its dimension line
constexpr double Clear = 0.4;     // between a text's box and a line beside it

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
    if (!Widths(view) || !Depths(view))
        return std::nullopt;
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
    const double below = -m_depth * s - 2;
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
        view.lines.push_back({SheetLayer::Contour, first, {first.x, foot}});
        view.lines.push_back({SheetLayer::Contour, last, {last.x, foot}});
        view.lines.push_back({SheetLayer::Contour, {first.x, foot}, {last.x, foot}});
    }
    // the base of the depths
    view.lines.push_back({SheetLayer::Axis, {first.x - 4, 0}, {last.x + 4, 0}});
    return true;
}

} // namespace drawing
