#pragma once

#include "core/CalculationNote.h"

#include <string>
#include <vector>

// The sheets of the calculation note: A4 upright, each framed as a text document's sheet of the
// ESKD, the first with the full title block, the following ones with the short one. Millimetres,
// x to the right and y downwards from the sheet's top left corner.
namespace drawing {

constexpr double NoteSheetWidth = 210;
constexpr double NoteSheetHeight = 297;
// The frame: a binding margin at the left, a narrow one on the other sides.
constexpr double NoteFrameLeft = 20;
constexpr double NoteFrameMargin = 5;
// The title blocks along the frame's bottom: the first sheet's, with the signatures, and the
// following sheets' short one.
constexpr double NoteTitleBlockWidth = 185;
constexpr double NoteFirstTitleBlockHeight = 40;
constexpr double NoteNextTitleBlockHeight = 15;
// Between the frame and the text.
constexpr double NoteTextMargin = 5;

struct NoteSheetRect
{
    double left = 0, top = 0, right = 0, bottom = 0;
    double Width() const { return right - left; }
    double Height() const { return bottom - top; }
};

struct NoteSheetLine
{
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool thick = false; // the frame and the block's outline: the main line
};

// A text inside a cell of the title block, set in the cell's middle line, from its left edge
// (or centred in it).
struct NoteSheetText
{
    NoteSheetRect cell;
    double height = 0; // of the capitals (mm)
    bool centred = false;
    std::string text;
};

struct NoteSheetFrame
{
    std::vector<NoteSheetLine> lines;
    std::vector<NoteSheetText> texts;
    NoteSheetRect text; // where the document's text goes
};

// Sheet `sheet` (1-based) of `sheets`: its frame, its title block filled from the title, the
// year and the document's designation, and the room for the text.
NoteSheetFrame NoteSheetOf(int sheet, int sheets, const core::NoteTitle& title,
                           const std::string& year);

// The text's room on the following sheets: the first sheet's is lower, its title block higher.
NoteSheetRect NoteTextRoom(bool firstSheet);

} // namespace drawing
