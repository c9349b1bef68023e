#pragma once

#include "core/CalculationState.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The turned part's profile found in a CAD drawing: the axis, the outer contour above it from
// its leftmost to its rightmost point, and the segments that contour is made of. The drawing
// comes as straight and circular edges already placed on the sheet (blocks inserted, in the
// drawing's own units); whatever cannot become a segment is refused with the entity and the
// place where it stands, in the drawing's coordinates as the CAD program shows them.
namespace core {

// One straight or circular edge of the drawing, from (x1, y1) to (x2, y2).
struct DrawnEdge
{
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // tan of a quarter of the arc's angle, positive counter-clockwise; 0 for a straight edge
    double bulge = 0;
    std::string entity;      // "LINE", "ARC", "LWPOLYLINE", "POLYLINE": as refusals name it
    bool centreLine = false; // drawn in a centre line type, or on a layer named like one
};

// A curve no segment is made of (a spline, an ellipse, a whole circle), with points it passes
// or is steered by.
struct DrawnCurve
{
    std::string entity; // "SPLINE", "ELLIPSE", "CIRCLE"
    std::vector<std::pair<double, double>> points;
};

struct PartDrawing
{
    std::vector<DrawnEdge> edges;
    std::vector<DrawnCurve> curves;
    double millimetresPerUnit = 1; // from the drawing's units: 25.4 for inches
};

// Two ends closer than this (mm) are one point; a wider gap breaks the contour.
constexpr double ContourGap = 0.001;

// One segment of the profile, in mm: lengths along the axis from the profile's left end,
// diameters as drawn. Dm is the extreme diameter of an arc (an end's for a quarter arc), D1
// for a cylinder and a cone; R is 0 but for an arc.
struct FoundSegment
{
    SegmentKind kind = SegmentKind::None;
    double x = 0; // where it starts
    double L = 0, D1 = 0, D2 = 0, Dm = 0, R = 0;
    std::vector<std::size_t> edges; // the drawing's edges it is made of

    friend bool operator==(const FoundSegment&, const FoundSegment&) = default;
};

struct FoundProfile
{
    double axisY = 0; // drawing units
    std::vector<FoundSegment> segments;
    std::vector<std::size_t> contour; // every edge of the contour, the steps' too, in order
    double Lmax = 0, Dmax = 0;        // mm: the profile's length and its largest diameter
    std::string refusal;              // the error box's text; empty when found
};

// The axes the designer can choose from: the heights (drawing units) of the horizontal straight
// edges, the default first and no height twice.
std::vector<double> AxisChoices(const PartDrawing& drawing);
// The longest horizontal line drawn as a centre line, else the height of the lowest point.
std::optional<double> DefaultAxis(const PartDrawing& drawing);

// The profile above the axis given, or above the default axis.
FoundProfile FindProfile(const PartDrawing& drawing, std::optional<double> axisY = {});

// A length of the drawing as the refusals and the preview show it: at most `decimals` decimals,
// the trailing zeros dropped, the point as separator.
std::string DrawingNumber(double value, int decimals = 4);

// The circle of a bulged edge: its centre, radius, the angle of its first end seen from the
// centre and the signed angle it turns through (radians, counter-clockwise positive).
struct EdgeArc
{
    double cx = 0, cy = 0, r = 0, start = 0, sweep = 0;
};
EdgeArc ArcOf(const DrawnEdge& edge);

} // namespace core
