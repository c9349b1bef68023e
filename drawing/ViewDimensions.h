#pragma once

#include "drawing/CutterSheet.h"

#include <string>
#include <vector>

// Dimensions of a view whose texts are set after its lines: angles as arcs with arrows, sizes
// along a line, each text at the first of its places that meets nothing of the view.
namespace drawing {

// "15°±1,26°"; the tolerance is left out when it rounds to zero at 0.01°.
std::string AngleText(double angle, double tolerance);

// A dimension's text waiting for its place.
struct PendingText
{
    SheetText text;
    std::vector<SheetPoint> centres; // where its box's centre may go, the best first
};

// Each text at the first of its places where it meets no line, circle and text of the view
// (the last place when none is free: the sheet's check then refuses the layout).
void SetTexts(CutterSheet& view, std::vector<PendingText> pending);

// Places about a point on a ray, farther and farther out and turned either way.
std::vector<SheetPoint> AroundRay(SheetPoint vertex, double radius, double angle);

// An angle's dimension: an arc about the vertex from one direction to the other
// (counter-clockwise, degrees) and its arrows; its text to be set beyond the arc.
PendingText AngleDimension(CutterSheet& view, SheetPoint vertex, double radius, double from,
                           double to, const std::string& text);

// A straight dimension from a to b with its arrows; its text to be set beside its middle, on
// the side given by (nx, ny).
PendingText LinearDimension(CutterSheet& view, SheetPoint a, SheetPoint b, SheetText text,
                            double nx, double ny);

} // namespace drawing
