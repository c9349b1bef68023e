/*
 * Measures the texts of a sheet and checks that its drawing is readable. SheetText::Box gives the
 * rectangle a text covers with its deviations, and TextPieces splits the same text into plain
 * pieces at matching positions. SheetFaults reduces lines, profile and circles to straight
 * segments, then tests them and the text boxes against the frame and each other with Overlaps and
 * Crossed. The estimate rests on LetterCount and a fixed width per letter, not on a font's real
 * metrics.
 */
#include "drawing/CutterSheet.h"
#include "drawing/SheetParts.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace drawing {

bool SheetBox::Overlaps(const SheetBox& o) const
{
    // Strict comparisons: boxes that only share an edge do not overlap.
    return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
}

bool SheetBox::Crossed(SheetPoint a, SheetPoint b) const
{
    // Liang-Barsky on the open box: the part of the segment inside it, if any
    double t0 = 0, t1 = 1;
    const double dx = b.x - a.x, dy = b.y - a.y;
    // Each call cuts the range t0..t1 of the segment by one side of the box; negative p means
    // entering, positive leaving. For a box 0..10 by 0..4 and a segment from (-5, 2) to (15, 2),
    // the left side gives t0 = 0.25 and the right t1 = 0.75, so the middle half lies inside. With
    // p = 0 the segment is parallel to the side and must lie strictly within it.
    const auto clip = [&](double p, double q) {
        if (p == 0)
            return q > 0;
        const double t = q / p;
        if (p < 0) {
            if (t > t1)
                return false;
            t0 = std::max(t0, t);
        } else {
            if (t < t0)
                return false;
            t1 = std::min(t1, t);
        }
        return true;
    };
    if (!clip(-dx, a.x - left) || !clip(dx, right - a.x) || !clip(-dy, a.y - bottom) ||
        !clip(dy, top - a.y))
        return false;
    // A segment that only touches a corner leaves a range of zero length; the small threshold
    // keeps rounding from turning that into a crossing.
    return t1 - t0 > 1e-9;
}

int LetterCount(const std::string& text)
{
    return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

double SheetText::Length() const
{
    const double natural = LetterCount(text) * CharWidth * height;
    // The room can only narrow a text, never stretch it; zero or less means no limit.
    return room > 0 ? std::min(natural, room) : natural;
}

double SheetText::DeviationsAlong() const
{
    return Length() + 0.3;
}

SheetBox SheetText::Box() const
{
    const double dh = DeviationHeight(height);
    // A plain text reaches 0.35 of its height below the base line and 1.15 above: 1.225 and 4.025
    // for a height of 3.5. Deviations can only enlarge this, and the longer of the two sets the
    // added length.
    double along = Length(), below = -0.35 * height, above = 1.15 * height;
    if (!upper.empty() || !lower.empty()) {
        along =
            DeviationsAlong() + std::max(LetterCount(upper), LetterCount(lower)) * CharWidth * dh;
        if (!upper.empty())
            above = std::max(above, UpperAcross() + 1.15 * dh);
        if (!lower.empty())
            below = std::min(below, LowerAcross() - 0.35 * dh);
    }
    // An upright text runs along +y with its top towards -x, so what is above the base line lies
    // to the left.
    if (upright)
        return {at.x - above, at.y, at.x - below, at.y + along};
    return {at.x, at.y + below, at.x + along, at.y + above};
}

std::vector<SheetText> TextPieces(const SheetText& t)
{
    // The main piece keeps its room, so the deviations start at the same DeviationsAlong that Box
    // reckons with.
    SheetText main = t;
    main.upper.clear();
    main.lower.clear();
    std::vector<SheetText> pieces{main};
    const double along = t.DeviationsAlong();
    const double dh = DeviationHeight(t.height);
    for (const auto& [text, across] :
         {std::pair{t.upper, t.UpperAcross()}, std::pair{t.lower, t.LowerAcross()}}) {
        if (text.empty())
            continue;
        const SheetPoint at = t.upright ? SheetPoint{t.at.x - across, t.at.y + along}
                                        : SheetPoint{t.at.x + along, t.at.y + across};
        pieces.push_back({at, dh, t.upright, text});
    }
    return pieces;
}

namespace {

std::vector<std::pair<SheetPoint, SheetPoint>> CircleChords(const SheetCircle& c)
{
    std::vector<std::pair<SheetPoint, SheetPoint>> chords;
    constexpr int n = 96;
    for (int k = 0; k < n; ++k) {
        // The last chord ends at the full turn, closing the circle. A chord strays from the arc by
        // about 0.0005 of the radius, some 0.03 at a radius of 50.
        const double a = 2 * std::numbers::pi * k / n, b = 2 * std::numbers::pi * (k + 1) / n;
        chords.push_back(
            {{c.centre.x + c.radius * std::cos(a), c.centre.y + c.radius * std::sin(a)},
             {c.centre.x + c.radius * std::cos(b), c.centre.y + c.radius * std::sin(b)}});
    }
    return chords;
}

std::string Quoted(const SheetText& t)
{
    return "«" + t.text + (t.upper.empty() ? "" : " " + t.upper) +
           (t.lower.empty() ? "" : " " + t.lower) + "»";
}

} // namespace

std::vector<std::string> SheetFaults(const CutterSheet& sheet)
{
    std::vector<std::string> faults;
    const SheetBox inside{FrameLeft, FrameMargin, sheet.width - FrameMargin,
                          sheet.height - FrameMargin};
    const auto within = [&](SheetPoint p) {
        // The frame's own lines lie exactly on these limits, so points on them must pass despite
        // rounding; texts below get no such allowance and may not even touch the frame.
        constexpr double e = 1e-9;
        return p.x >= inside.left - e && p.x <= inside.right + e && p.y >= inside.bottom - e &&
               p.y <= inside.top + e;
    };
    std::vector<std::pair<SheetPoint, SheetPoint>> segments;
    for (const SheetLine& line : sheet.lines)
        segments.push_back({line.a, line.b});
    // Starting from the second point makes a profile of no points or one give no segment.
    for (std::size_t k = 1; k < sheet.profile.size(); ++k)
        segments.push_back({sheet.profile[k - 1], sheet.profile[k]});
    for (const SheetCircle& circle : sheet.circles)
        for (const auto& chord : CircleChords(circle))
            segments.push_back(chord);
    for (const auto& [a, b] : segments)
        if (!within(a) || !within(b)) {
            faults.push_back("a line outside the frame at (" + std::to_string(a.x) + ", " +
                             std::to_string(a.y) + ")");
            // One line outside is reported for the whole sheet, while each text reports at most
            // one line crossing it.
            break;
        }
    std::vector<SheetBox> boxes;
    for (const SheetText& t : sheet.texts)
        boxes.push_back(t.Box());
    for (std::size_t j = 0; j < boxes.size(); ++j) {
        const SheetBox& a = boxes[j];
        if (a.left <= inside.left || a.right >= inside.right || a.bottom <= inside.bottom ||
            a.top >= inside.top)
            faults.push_back(Quoted(sheet.texts[j]) + " leaves the frame");
        // Starting after j reports each overlapping pair once and never tests a text against
        // itself.
        for (std::size_t k = j + 1; k < boxes.size(); ++k)
            if (a.Overlaps(boxes[k]))
                faults.push_back(Quoted(sheet.texts[j]) + " over " + Quoted(sheet.texts[k]));
        for (const auto& [p, q] : segments)
            if (a.Crossed(p, q)) {
                faults.push_back(Quoted(sheet.texts[j]) + " crossed by the line (" +
                                 std::to_string(p.x) + ", " + std::to_string(p.y) + ")–(" +
                                 std::to_string(q.x) + ", " + std::to_string(q.y) + ")");
                break;
            }
    }
    return faults;
}

} // namespace drawing
