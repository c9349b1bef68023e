#pragma once

#include "drawing/CutterSheet.h"

#include <string>
#include <vector>

// The parts every sheet is made of: its format, frame and title block, the standard scales, the
// sizes written as ESKD writes them, and dimension lines.
namespace drawing {

struct SheetFormat
{
    const char* name;
    double width, height; // landscape (mm)
};
// ГОСТ 2.301
constexpr SheetFormat A4Landscape{"A4", 297, 210};
constexpr SheetFormat A3Landscape{"A3", 420, 297};

// The frame's margins (mm): 20 at the left for filing, 5 elsewhere.
constexpr double FrameLeft = 20, FrameMargin = 5;
// The main title block, form 1 of ГОСТ 2.104, in the frame's lower right corner.
constexpr double TitleBlockWidth = 185, TitleBlockHeight = 55;

struct DrawingScale
{
    double factor; // sheet mm per object mm
    const char* text;
};
// The scales of ГОСТ 2.302, the largest first.
const std::vector<DrawingScale>& StandardScales();

// A blank sheet of the format: its frame.
CutterSheet BlankSheet(const SheetFormat& format);

// What the title block holds.
struct TitleBlockFields
{
    std::string name;        // графа 1, the item's name; a line break where it wraps
    std::string designation; // графа 2
    std::string material;    // графа 3
    std::string mass;        // графа 5
    std::string scale;       // графа 6
    int sheet = 1, sheets = 1;
    core::DocumentPeople people;
};
void AddTitleBlock(CutterSheet& sheet, const TitleBlockFields& fields);

// The numbered technical requirements above the title block, each wrapped to its width; returns
// the top of what they take (the title block's top when there are none).
double AddRequirements(CutterSheet& sheet, const std::vector<std::string>& requirements);

// A number as the drawing writes it: to 0.001, the decimal comma.
std::string EskdNumber(double x);
// A deviation with its sign, "+0,05", "-0,1"; empty for a deviation that rounds to zero.
std::string EskdDeviation(double x);

// A size with its deviations as a text at the place: "±" and one value when they are
// symmetric, else the upper over the lower, a zero one left out.
SheetText SizeText(SheetPoint at, double height, bool upright, double nominal, double upper,
                   double lower);

// An arrowhead whose tip is at the point, pointing along the unit direction.
void AddArrow(CutterSheet& sheet, SheetPoint tip, double dx, double dy);

// The distance between a text's base line and the bottom of its box, and its top: a text
// placed so far from a line clears it.
double BelowBaseLine(const SheetText& text);

} // namespace drawing
