#pragma once

#include "core/CalculationState.h"
#include "core/DocumentPeople.h"
#include "core/DrawingTexts.h"
#include "core/ProfileCoordinates.h"

#include <string>
#include <vector>

// A drawing sheet to ESKD: A4 or A3 landscape, in millimetres of the paper with y upwards and the
// origin at the sheet's lower left corner, with its frame and its main title block. The cutter's
// working drawing and the templates' drawings are such sheets; every output (the PDF pages,
// drawing.dxf, template.dxf, counter-template.dxf) writes the same sheet at its size.
namespace drawing {

struct SheetPoint
{
    double x = 0, y = 0;
    friend bool operator==(const SheetPoint&, const SheetPoint&) = default;
};

enum class SheetLayer
{
    Contour, // outlines and the title block's thick lines: the solid thick line
    Axis,    // axes and the base of the depths: dash-dot
    Dim,     // dimension, extension and leader lines, arrowheads, the title block's thin lines
    Text,
};

struct SheetLine
{
    SheetLayer layer;
    SheetPoint a, b;
};

// A filled triangle: an arrowhead.
struct SheetArrow
{
    SheetPoint tip, back1, back2;
};

struct SheetCircle
{
    SheetLayer layer;
    SheetPoint centre;
    double radius = 0;
};

// The room a text takes on the sheet: its box, axis-parallel.
struct SheetBox
{
    double left = 0, bottom = 0, right = 0, top = 0;
    bool Overlaps(const SheetBox& other) const;
    // Whether the segment passes through the box's inside (touching its edge does not count).
    bool Crossed(SheetPoint a, SheetPoint b) const;
};

// A letter's advance as a part of the text's height: wide enough for the figures and the
// Cyrillic of the sans-serif fonts the outputs use; a page that draws a text wider than this
// narrows it to its box.
constexpr double CharWidth = 0.85;
// Deviations are written in the type next smaller to the size's, as the ESKD sizes go.
constexpr double DeviationHeight(double height)
{
    return height >= 5 ? 3.5 : height >= 3.5 ? 2.5 : 0.75 * height;
}
// Letters in a UTF-8 text.
int LetterCount(const std::string& text);

struct SheetText
{
    SheetPoint at;        // the left end of its base line, before turning
    double height = 0;    // of its capitals (mm)
    bool upright = false; // turned 90° counter-clockwise, reading upwards
    std::string text;     // UTF-8
    // The deviations of a size, ESKD-style right after it: the upper over the lower, in
    // DeviationHeight; either may be empty (a zero deviation is not written).
    std::string upper = {}, lower = {};
    // When above zero, the width the text is narrowed to (mm): the title block's cells.
    double room = 0;

    // Where the deviations stand, relative to `at` along and across the text.
    double DeviationsAlong() const;
    double UpperAcross() const { return 0.5 * height; }
    double LowerAcross() const { return -0.5 * height; }
    // The length of the main text along its base line, narrowed when it has a room.
    double Length() const;
    // The box the text and its deviations take at CharWidth of their heights each, with room
    // for descenders below and accents above.
    SheetBox Box() const;
};

// The texts a sheet text is written as: the size, then its deviations in their smaller type at
// their places; none of them with deviations of its own.
std::vector<SheetText> TextPieces(const SheetText& text);

struct CutterSheet
{
    const char* format = "A4"; // ГОСТ 2.301, landscape
    double width = 297, height = 210;
    double scale = 1;                // the main view's sheet mm per cutter mm
    std::string scaleText;           // as ГОСТ 2.302 writes it: "2:1", "2,5:1", "1:10"
    std::vector<SheetPoint> profile; // the cutter's profile in the main view, left to right
    std::vector<SheetLine> lines;
    std::vector<SheetCircle> circles;
    std::vector<SheetArrow> arrows;
    std::vector<SheetText> texts;
};

// What the title block names besides the design.
struct TitleData
{
    std::string fileName; // the design's file; empty when it has none
    std::string date;     // as the page prints it
    std::string version;  // the program's
};

// Everything a sheet's title block and requirements take from outside the calculation.
struct SheetDocument
{
    TitleData title = {};
    core::DocumentPeople people = {};
    core::DrawingTexts texts = {};
};

// The cutter's working drawing of a finished calculation whose coordinates are given
// (core::ProfileCoordinates): the profile's section with every width and depth dimensioned,
// the view of its angles, the technical requirements and the title block, at the largest
// standard scale at which every view and text fits the sheet without overlap.
CutterSheet CutterSheetOf(const core::CalculationState& state,
                          const std::vector<core::ProfilePoint>& points,
                          const SheetDocument& document);

// What keeps a sheet from being read: a text over another text, a text crossed by a line, a
// text or line outside the frame. One line per fault, empty for a readable sheet.
std::vector<std::string> SheetFaults(const CutterSheet& sheet);

} // namespace drawing
