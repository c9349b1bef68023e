#pragma once

#include "core/CalculationState.h"
#include "core/ProfileCoordinates.h"

#include <string>
#include <vector>

// The cutter's working drawing: an A4 sheet, landscape, in millimetres with y upwards and the
// origin at the sheet's lower left corner. The profile at a scale that fills the sheet, every
// depth from the base and every width of the cutter dimensioned, the cutter's data and a title
// block. One layout for every output: drawing.dxf writes it, the PDF page draws it.
namespace drawing {

constexpr double SheetWidth = 297;
constexpr double SheetHeight = 210;

struct SheetPoint
{
    double x = 0, y = 0;
    friend bool operator==(const SheetPoint&, const SheetPoint&) = default;
};

enum class SheetLayer
{
    Contour, // the cutter's outline
    Axis,    // the base line of the depths
    Dim,     // dimension and extension lines, arrowheads, the frames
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

// The room a text takes on the sheet: its box, axis-parallel.
struct SheetBox
{
    double left = 0, bottom = 0, right = 0, top = 0;
    bool Overlaps(const SheetBox& other) const;
};

struct SheetText
{
    SheetPoint at;        // the left end of its base line, before turning
    double height = 0;    // of its capitals (mm)
    bool upright = false; // turned 90° counter-clockwise, reading upwards
    std::string text;     // UTF-8

    // The box a text of this many letters takes at CharWidth of its height each, with room for
    // descenders below and accents above.
    SheetBox Box() const;
};

// A letter's advance as a part of the text's height: wide enough for the figures and the
// Cyrillic of the sans-serif fonts the outputs use; a page that draws a text wider than this
// narrows it to its box.
constexpr double CharWidth = 0.85;
// Letters in a UTF-8 text.
int LetterCount(const std::string& text);

// What the title block names besides the design.
struct TitleData
{
    std::string fileName; // the design's file, "без имени" when it has none
    std::string date;     // as the page prints it
    std::string version;  // the program's
};

struct CutterSheet
{
    double scale = 1;                // sheet mm per cutter mm
    std::string scaleText;           // "2:1", "5:1", "10:1", or smaller
    std::vector<SheetPoint> profile; // the cutter's profile, left to right
    std::vector<SheetLine> lines;    // contour, base, dimensions, frames
    std::vector<SheetArrow> arrows;
    std::vector<SheetText> texts;
};

// The sheet of a finished calculation whose coordinates are given (core::ProfileCoordinates).
// Numbers are written with the separator given.
CutterSheet CutterSheetOf(const core::CalculationState& state,
                          const std::vector<core::ProfilePoint>& points, const TitleData& title,
                          char decimalSeparator = '.');

} // namespace drawing
