#pragma once

#include "core/CalculationState.h"
#include "core/DesignCheckTexts.h"
#include "core/ResultsTexts.h"
#include "drawing/CutterSheet.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The one printed page of a calculation: the two drawings, the four result tables and the
// cutter's parameters. Coordinates are device units of the page (dots), x to the right,
// y downwards, (0, 0) the top-left corner of the printable area. Texts are UTF-8.
namespace drawing {

// left, top, right, bottom; a picture fills left <= x < right, top <= y < bottom
struct ReportRect
{
    int left = 0, top = 0, right = 0, bottom = 0;
    friend bool operator==(const ReportRect&, const ReportRect&) = default;
};

// What the report needs of a printer. The report sets no font, pen or brush: the printer
// writes texts and lines the way it prints best.
class ReportPrinter
{
public:
    virtual ~ReportPrinter() = default;

    // The width of the printable area; read before the document begins.
    virtual int PageWidth() = 0;
    // False when the job cannot start; nothing is printed then.
    virtual bool BeginDoc() = 0;
    // The page goes to the printer; false when it could not be finished (a file not written
    // whole, a job the spooler refused).
    virtual bool EndDoc() = 0;
    // The drawing the state names, stretched into the rectangle.
    virtual void StretchDraw(const ReportRect& place, core::Picture picture) = 0;
    virtual void Line(int x1, int y1, int x2, int y2) = 0;
    // The text with its top-left corner at (x, y).
    virtual void TextOut(int x, int y, std::string_view text) = 0;
};

// One result table as the results window shows it: its sizes in window pixels, used
// unchanged as device units, and the text of every cell, header row 0 included.
struct ReportTable
{
    int columns = 0;
    int columnWidth = 0;
    int rowHeight = 0;
    int rows = 0;
    std::vector<std::vector<std::string>> cells; // [column][row]
    // A column holds its longest text whole: it is widened past columnWidth at the density the
    // narrow columns hold their texts at (page "0", where a diameter may carry its class).
    bool widensToTexts = false;

    const std::string& Cell(int column, int row) const;
    // Column j's width, and where it starts from the table's left rule.
    int ColumnWidthOf(int column) const;
    int ColumnLeft(int column) const;
};
// What a character of a table's text takes across, in the units of the tables: a column of 44
// holds the six characters of "-0.052" after its inset of 2.
constexpr int TableCharacterWidth = 7;

struct ReportTables
{
    ReportTable A; // the segments as entered (results page "0")
    ReportTable B; // the symmetric diameters (page "2")
    ReportTable C; // the steps of part and cutter (page "4")
    ReportTable D; // the axial lengths (page "5")
};

// The rules of one table with its top-left corner at (x, y): rows + 1 horizontal lines, then
// columns + 1 vertical ones.
void DrawTableRules(ReportPrinter& printer, int x, int y, int columnWidth, int rowHeight,
                    int columns, int rows);

// Where everything stands on a page of the given width. The pictures grow with the width, the
// tables and lines do not.
struct ReportLayout
{
    ReportRect P1, P2; // the part sketch and the cutter picture
    int Y0 = 0;        // the top of the upper tables, A and B
    int Y1 = 0;        // the top of the lower tables, C and D
    int Y2 = 0;        // the first parameter line
    int bottom = 0;    // below the last parameter line's text
};
ReportLayout LayOutReport(int pageWidth, const ReportTables& tables, int parameterLines);

// The whole page. The parameter lines, and below them the design check lines, are formed from
// the state with the decimal separator given; the tables are printed as they come. Returns false
// when the job cannot start (having printed nothing) or the page could not be finished.
bool PrintReport(ReportPrinter& printer, const core::CalculationState& state,
                 const ReportTables& tables, char decimalSeparator = '.');
// The same with the lines below the tables formed already (ReportLines), for a printer that
// fits its page to them first: forming them runs the design checks.
bool PrintReport(ReportPrinter& printer, const core::CalculationState& state,
                 const ReportTables& tables, const std::vector<std::string>& lines);

// The title block below the page's last line, as on the cutter's drawing: the design's file
// ("без имени" when it has none), the date and the cutter kind, in a framed row that takes the
// room of this many lines.
constexpr int TitleBlockLines = 2;
// A longer file name is cut to this many letters, the closing "…" among them, so that it keeps
// to its half of the row.
constexpr int TitleFileLetters = 40;
std::vector<std::string> TitleBlockTexts(const TitleData& title, core::CutterKind kind);
// The page with the title block under its lines; no block when the title is null.
bool PrintReport(ReportPrinter& printer, const core::CalculationState& state,
                 const ReportTables& tables, const std::vector<std::string>& lines,
                 const TitleData* title);

// The lines below the tables: the cutter's parameters, then the design checks.
std::vector<std::string> ReportLines(const core::CalculationState& state, char decimalSeparator);
// The same from the parameter lines and the checks' texts formed already, as the results
// window has them.
std::vector<std::string> ReportLines(std::vector<std::string> parameterLines,
                                     const core::DesignCheckTexts& checks);

// The room a table text has on the page: from where it is written to its cell's right rule
// and to the rule below it.
struct TextRoom
{
    std::string_view text;
    int width = 0;
    int height = 0;
};
std::vector<TextRoom> TableTextRooms(const ReportTables& tables);

// The right end of the widest table on the page, whatever the page width.
int TablesRight(const ReportTables& tables);

// The distance between two parameter lines; a printed text must not be taller.
constexpr int ParameterLineSpacing = 20;

// Where the lines below the tables start, and how far from the page's right edge they stop.
constexpr int LinesLeft = 60;
constexpr int LinesRightMargin = 10;

// The lines below the tables broken at spaces so that each one's width, as `width` measures
// it, stays within `room`; a word wider than the room stands alone on its line. A line that
// is broken goes on indented by two spaces, so the reader sees where it continues.
std::vector<std::string> WrapLines(const std::vector<std::string>& lines, int room,
                                   const std::function<int(std::string_view)>& width);

} // namespace drawing
