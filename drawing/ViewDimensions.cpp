/*
 * Builds angle and linear dimensions for a view and finds free places for their texts.
 * AngleDimension and LinearDimension add their lines and arrows to the view at once, but hand back
 * the text with a list of candidate places. SetTexts then tries those places against what the view
 * holds, so it should run after the view's lines, profile and circles are complete; a line added
 * later is not taken into account.
 */
#include "drawing/ViewDimensions.h"

#include "core/NumericEntry.h"
#include "drawing/ProfileView.h"
#include "drawing/SheetParts.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace drawing {

std::string AngleText(double angle, double tolerance)
{
    std::string text = core::RealToText(angle, ',') + "°";
    // The rounded value decides: 0.004 becomes 0 and is dropped, 1.264 is written as ±1,26°. A
    // negative tolerance is dropped as well.
    if (core::Round2(tolerance) > 0)
        text += "±" + core::RealToText(core::Round2(tolerance), ',') + "°";
    return text;
}

void SetTexts(CutterSheet& view, std::vector<PendingText> pending)
{
    std::vector<std::pair<SheetPoint, SheetPoint>> lines;
    for (const SheetLine& l : view.lines)
        lines.push_back({l.a, l.b});
    for (std::size_t k = 1; k < view.profile.size(); ++k)
        lines.push_back({view.profile[k - 1], view.profile[k]});
    // Circles are tested as 96 chords of 3.75° each, so one crossing test serves for straight and
    // round outlines.
    for (const SheetCircle& c : view.circles)
        for (int k = 0; k < 96; ++k) {
            const double a = 2 * std::numbers::pi * k / 96, b = 2 * std::numbers::pi * (k + 1) / 96;
            lines.push_back(
                {{c.centre.x + c.radius * std::cos(a), c.centre.y + c.radius * std::sin(a)},
                 {c.centre.x + c.radius * std::cos(b), c.centre.y + c.radius * std::sin(b)}});
        }
    for (PendingText& p : pending) {
        SheetText& t = p.text;
        const SheetBox b = t.Box();
        const double w = b.right - b.left, h = b.top - b.bottom;
        for (const SheetPoint& c : p.centres) {
            // Turns the wanted centre of the box into the text's own position, which is its left
            // edge and base line; BelowBaseLine makes up the distance from the bottom of the box
            // to that line.
            t.at = {c.x - w / 2, c.y - h / 2 + BelowBaseLine(t)};
            const SheetBox box = t.Box();
            // The box is widened by 0.4 on each side, so a text also keeps a small gap from its
            // neighbours instead of just not touching them.
            const SheetBox room{box.left - 0.4, box.bottom - 0.4, box.right + 0.4, box.top + 0.4};
            const bool free =
                std::none_of(lines.begin(), lines.end(),
                             [&](const auto& l) { return room.Crossed(l.first, l.second); }) &&
                std::none_of(view.texts.begin(), view.texts.end(),
                             [&](const SheetText& o) { return room.Overlaps(o.Box()); });
            if (free)
                break;
        }
        // A placed text joins the view and blocks the ones after it, so earlier entries of pending
        // get the better places. With no centres at all, the text stays at the position it came
        // with.
        view.texts.push_back(t);
    }
}

// Places about a point on a ray, farther and farther out and turned either way.
std::vector<SheetPoint> AroundRay(SheetPoint vertex, double radius, double angle)
{
    const double rad = std::numbers::pi / 180;
    std::vector<SheetPoint> places;
    // The turns form the inner loop, so the nine directions at one distance are tried before
    // moving 2 farther out. The first place is on the ray itself, 4 beyond the radius; 21
    // distances make 189 places.
    for (double out = 0; out <= 40; out += 2)
        for (double turn : {0.0, 12.0, -12.0, 25.0, -25.0, 40.0, -40.0, 60.0, -60.0}) {
            const double r = radius + 4 + out, a = (angle + turn) * rad;
            places.push_back({vertex.x + r * std::cos(a), vertex.y + r * std::sin(a)});
        }
    return places;
}

// An angle's dimension: an arc about the vertex from one direction to the other
// (counter-clockwise, degrees) and its arrows; its text to be set beyond the arc.
PendingText AngleDimension(CutterSheet& view, SheetPoint vertex, double radius, double from,
                           double to, const std::string& text)
{
    const double rad = std::numbers::pi / 180;
    const auto on = [&](double a) {
        return SheetPoint{vertex.x + radius * std::cos(a * rad),
                          vertex.y + radius * std::sin(a * rad)};
    };
    const double span = to - from;
    // a short arc has its arrows outside it, pointing in
    const bool outside = radius * span * rad < 6;
    // Lengthens the arc by 4 at both ends, expressed in degrees, to carry the outside arrows. With
    // radius 10 and a span of 20° the arc is about 3.5 long, under 6, so extra is about 22.9° and
    // the drawn arc covers about 65.8° in 21 chords.
    const double extra = outside ? 4 / (radius * rad) : 0;
    const int n = std::max(2, static_cast<int>((span + 2 * extra) / 3));
    for (int k = 0; k < n; ++k)
        view.lines.push_back({SheetLayer::Dim, on(from - extra + (span + 2 * extra) * k / n),
                              on(from - extra + (span + 2 * extra) * (k + 1) / n)});
    // The unit direction along the arc at angle a: counter-clockwise for sense 1, clockwise for
    // -1. Inside arrows point away from the arc's middle, outside ones towards it.
    const auto tangent = [&](double a, double sense) {
        return std::pair{-std::sin(a * rad) * sense, std::cos(a * rad) * sense};
    };
    const auto [t1x, t1y] = tangent(from, outside ? 1 : -1);
    const auto [t2x, t2y] = tangent(to, outside ? -1 : 1);
    AddArrow(view, on(from), t1x, t1y);
    AddArrow(view, on(to), t2x, t2y);
    return {{{}, DimText, false, text}, AroundRay(vertex, radius, (from + to) / 2)};
}

// A straight dimension from a to b with its arrows; its text to be set beside its middle, on
// the side given by (nx, ny).
PendingText LinearDimension(CutterSheet& view, SheetPoint a, SheetPoint b, SheetText text,
                            double nx, double ny)
{
    view.lines.push_back({SheetLayer::Dim, a, b});
    // The points must differ, since the arrow directions are divided by the distance between them.
    const double dx = b.x - a.x, dy = b.y - a.y, l = std::hypot(dx, dy);
    AddArrow(view, a, -dx / l, -dy / l);
    AddArrow(view, b, dx / l, dy / l);
    const SheetBox box = text.Box();
    const double w = box.right - box.left, h = box.top - box.bottom;
    std::vector<SheetPoint> places;
    // All distances at the middle are tried before the text slides along the line to 0.3, 0.7 and
    // then nearer the ends.
    for (double along : {0.5, 0.3, 0.7, 0.1, 0.9})
        for (double out = 0; out <= 30; out += 2) {
            // Half the box's extent along the normal is added, so its near edge, not its centre,
            // starts 1.5 from the line. For the normal (0, 1) and a box 3.5 high the first reach
            // is 1.5 + 1.75 = 3.25.
            const double reach = 1.5 + out + 0.5 * std::abs(nx) * w + 0.5 * std::abs(ny) * h;
            places.push_back({a.x + dx * along + nx * reach, a.y + dy * along + ny * reach});
        }
    return {std::move(text), places};
}

} // namespace drawing
