/*
 * Turns computed profile points, or a finished drawing sheet, into the bytes of a DXF document.
 * The two profile exports differ in which points they keep and which coordinates they take: both
 * thin the points into an outline, then draw it over a straight reference line. The sheet export
 * copies shapes already laid out in sheet millimetres, so it only chooses layers and fits texts.
 * Each call builds its own document and shares no state with the others.
 */
#include "drawing/ProfileDxf.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace drawing {

namespace {

// A drawing of one profile and one straight line along y = 0 under it, the line a little
// longer than the profile at both ends.
std::string Drawing(const std::vector<DxfLayer>& layers, const std::vector<DxfPoint>& profile,
                    const char* lineLayer)
{
    // Both limits start at 0, so the line always spans x = 0: a profile from 0 to 20 gets a line
    // from -5 to 25, an empty one from -5 to 5.
    double minX = 0, maxX = 0;
    for (const DxfPoint& p : profile) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
    }
    const double overhang = 5;
    DxfDocument dxf(layers);
    // The profile goes on the first layer of the list, so callers must pass at least one layer and
    // put the profile's first.
    dxf.Polyline(layers.front().name, profile);
    dxf.Line(lineLayer, {minX - overhang, 0}, {maxX + overhang, 0});
    return dxf.Bytes();
}

// Consecutive equal points (a face's foot, say) once. Points closer than this (mm) are one: an
// arc's computed end and the next segment's start on the same diameter may differ in the last
// bits, and an edge between them would be a zero-length edge whose bulge some readers draw as
// a whole circle.
constexpr double SamePoint = 1e-9;
// Unwanted points are dropped before the comparison, so they can't keep two equal neighbours
// apart.
std::vector<DxfPoint> Outline(const std::vector<core::ProfilePoint>& points,
                              const std::function<bool(const core::ProfilePoint&)>& wanted,
                              const std::function<DxfPoint(const core::ProfilePoint&)>& at)
{
    std::vector<DxfPoint> outline;
    for (const core::ProfilePoint& p : points) {
        if (!wanted(p))
            continue;
        const DxfPoint q = at(p);
        // A bulge belongs to the edge leaving its vertex, so the merged vertex keeps the first
        // position but takes the later bulge: (10, 5) with bulge 0, then with 0.2, leaves one
        // vertex with 0.2.
        if (!outline.empty() && std::abs(outline.back().x - q.x) <= SamePoint &&
            std::abs(outline.back().y - q.y) <= SamePoint)
            outline.back().bulge = q.bulge;
        else
            outline.push_back(q);
    }
    return outline;
}

} // namespace

std::string PartDxf(const std::vector<core::ProfilePoint>& points)
{
    return Drawing({{"PART", "CONTINUOUS", 7}, {"AXIS", "CENTER", 1}},
                   Outline(
                       points, [](const core::ProfilePoint& p) { return p.partVertex; },
                       [](const core::ProfilePoint& p) {
                           return DxfPoint{p.x, p.partRadius, p.partBulge};
                       }),
                   "AXIS");
}

std::string DrawingDxf(const CutterSheet& sheet)
{
    const auto layerOf = [](SheetLayer layer) {
        switch (layer) {
        case SheetLayer::Contour:
            return "CONTOUR";
        case SheetLayer::Axis:
            return "AXIS";
        case SheetLayer::Dim:
            return "DIM";
        case SheetLayer::Text:
            break;
        }
        return "TEXT";
    };
    // These names must match the ones layerOf returns and the literals used below.
    DxfDocument dxf({{"CONTOUR", "CONTINUOUS", 7},
                     {"AXIS", "CENTER", 1},
                     {"DIM", "CONTINUOUS", 3},
                     {"TEXT", "CONTINUOUS", 7}});
    if (!sheet.profile.empty()) {
        std::vector<DxfPoint> profile;
        for (const SheetPoint& p : sheet.profile)
            profile.push_back({p.x, p.y});
        dxf.Polyline("CONTOUR", profile);
    }
    for (const SheetLine& line : sheet.lines)
        dxf.Line(layerOf(line.layer), {line.a.x, line.a.y}, {line.b.x, line.b.y});
    for (const SheetCircle& circle : sheet.circles)
        dxf.Circle(layerOf(circle.layer), {circle.centre.x, circle.centre.y}, circle.radius);
    for (const SheetArrow& arrow : sheet.arrows)
        dxf.Triangle("DIM", {arrow.tip.x, arrow.tip.y}, {arrow.back1.x, arrow.back1.y},
                     {arrow.back2.x, arrow.back2.y});
    for (const SheetText& text : sheet.texts)
        for (const SheetText& piece : TextPieces(text)) {
            // A text is squeezed only when its room is positive and too small: natural width 15 in
            // room 12 gives a width factor of 0.8. Zero room means no limit.
            const double natural = LetterCount(piece.text) * CharWidth * piece.height;
            const double rotation = piece.upright ? 90 : 0;
            if (piece.room > 0 && piece.room < natural)
                dxf.NarrowText("TEXT", {piece.at.x, piece.at.y}, piece.height, piece.text,
                               piece.room / natural, rotation);
            else
                dxf.Text("TEXT", {piece.at.x, piece.at.y}, piece.height, piece.text, DxfAlign::Left,
                         rotation);
        }
    return dxf.Bytes();
}

std::string CutterDxf(const std::vector<core::ProfilePoint>& points, core::CutterKind kind)
{
    // Every point is kept and no bulge is passed, unlike in PartDxf.
    const auto all = [](const core::ProfilePoint&) { return true; };
    if (kind == core::CutterKind::Circular)
        return Drawing({{"CUTTER", "CONTINUOUS", 7}, {"AXIS", "CENTER", 1}},
                       Outline(points, all,
                               [](const core::ProfilePoint& p) {
                                   return DxfPoint{p.cutterX, p.cutterRadius};
                               }),
                       "AXIS");
    return Drawing({{"CUTTER", "CONTINUOUS", 7}, {"BASE", "CONTINUOUS", 3}},
                   Outline(points, all,
                           [](const core::ProfilePoint& p) {
                               // The depth keeps its sign here, so deeper points lie higher above
                               // the base line, whereas ProfileView draws them downwards.
                               return DxfPoint{p.cutterX, p.depth};
                           }),
                   "BASE");
}

} // namespace drawing
