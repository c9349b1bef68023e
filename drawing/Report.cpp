/*
 * Lays out and prints one page: two pictures, four ruled tables, the text lines below them and,
 * when a title is given, a framed row at the foot. The shorter PrintReport overloads fill in what
 * they were not given and end in the five-parameter one, which takes its heights from LayOutReport
 * and its table positions from the PlaceOf functions, then sends the page to the printer between
 * BeginDoc and EndDoc. Column widths come from ColumnWidthOf, so a widened column shifts the
 * rules, the texts and the table to the right together. TableTextRooms and WrapLines print
 * nothing: they let a caller measure and fit texts beforehand.
 */
#include "drawing/Report.h"

#include "core/DesignCheckTexts.h"
#include "core/NumericEntry.h"

#include <algorithm>

namespace drawing {

namespace {

constexpr int TableTextTop = 2; // a text stands this far below its row's upper rule

// Where a table stands across the page and how far in from its cell's left rule its texts
// start. The across positions do not depend on the page width; the heights do.
struct TableColumnPlace
{
    int x;
    int inset;
};

int TableWidth(const ReportTable& t)
{
    return t.ColumnLeft(t.columns);
}

// The characters of a UTF-8 text: its bytes but the continuation bytes.
int CharacterCount(const std::string& text)
{
    // A UTF-8 continuation byte has the top bits 10, so masking with 0xC0 gives 0x80 for it alone;
    // "Файл" is eight bytes and counts as four.
    return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}
int TableHeight(const ReportTable& t)
{
    return t.rows * t.rowHeight;
}

constexpr int EnteredTableInset = 2;

TableColumnPlace PlaceOfA(const ReportTables&)
{
    return {60, EnteredTableInset};
}
TableColumnPlace PlaceOfB(const ReportTables& t)
{
    // B stands ten units right of A's actual right rule: with A at its plain 10 × 44 = 440 it
    // starts at 510, and further right once a column of A is widened.
    return {60 + 10 + TableWidth(t.A), 5};
}
TableColumnPlace PlaceOfC(const ReportTables&)
{
    return {60, 5};
}
TableColumnPlace PlaceOfD(const ReportTables& t)
{
    return {60 + 10 + TableWidth(t.C), 5};
}

void PrintTable(ReportPrinter& printer, const ReportTable& table, TableColumnPlace place, int y)
{
    // ColumnWidthOf never goes below columnWidth, so the sum equals columns * columnWidth only
    // when no column was widened, and the evenly spaced rules then fit.
    if (table.ColumnLeft(table.columns) == table.columns * table.columnWidth) {
        DrawTableRules(printer, place.x, y, table.columnWidth, table.rowHeight, table.columns,
                       table.rows);
    } else {
        // the same rules, each column as wide as its texts need
        const int right = place.x + TableWidth(table);
        for (int k = 0; k <= table.rows; ++k)
            printer.Line(place.x, y + k * table.rowHeight, right, y + k * table.rowHeight);
        for (int j = 0; j <= table.columns; ++j)
            printer.Line(place.x + table.ColumnLeft(j), y, place.x + table.ColumnLeft(j),
                         y + table.rows * table.rowHeight);
    }
    for (int j = 0; j < table.columns; ++j)
        for (int k = 0; k < table.rows; ++k)
            printer.TextOut(place.x + place.inset + table.ColumnLeft(j),
                            y + TableTextTop + k * table.rowHeight, table.Cell(j, k));
}

void AddRooms(std::vector<TextRoom>& rooms, const ReportTable& table, TableColumnPlace place)
{
    // The room is what remains after the offsets PrintTable writes with, so both must use the same
    // place and TableTextTop: a cell 74 wide and 24 high with inset 5 leaves 69 by 22. Each
    // TextRoom only views its text, so the tables must outlive the rooms.
    for (int j = 0; j < table.columns; ++j)
        for (int k = 0; k < table.rows; ++k)
            rooms.push_back({table.Cell(j, k), table.ColumnWidthOf(j) - place.inset,
                             table.rowHeight - TableTextTop});
}

} // namespace

const std::string& ReportTable::Cell(int column, int row) const
{
    // Static, so that the reference returned for a cell outside the table stays valid after the
    // call. The row is checked against its own column's length, since columns may differ in
    // length.
    static const std::string none;
    if (column < 0 || row < 0 || column >= static_cast<int>(cells.size()) ||
        row >= static_cast<int>(cells[column].size()))
        return none;
    return cells[column][row];
}

int ReportTable::ColumnWidthOf(int column) const
{
    if (!widensToTexts || column < 0 || column >= static_cast<int>(cells.size()))
        return columnWidth;
    // Starts from columnWidth, so a column can only grow: eight characters need 7 * 8 + 2 = 58 and
    // widen a column of 44, while five need 37 and leave it.
    int widest = columnWidth;
    for (const std::string& text : cells[column])
        widest = std::max(widest, TableCharacterWidth * CharacterCount(text) + EnteredTableInset);
    return widest;
}

int ReportTable::ColumnLeft(int column) const
{
    // Sums the widths before the column, so passing the number of columns gives the right rule of
    // the whole table, which is how TableWidth uses it.
    int left = 0;
    for (int j = 0; j < column; ++j)
        left += ColumnWidthOf(j);
    return left;
}

// Takes one width for all columns; PrintTable draws the rules itself when a table has widened
// ones.
void DrawTableRules(ReportPrinter& printer, int x, int y, int w, int rh, int c, int n)
{
    for (int k = 0; k <= n; ++k)
        printer.Line(x, y + k * rh, x + c * w, y + k * rh);
    for (int j = 0; j <= c; ++j)
        printer.Line(x + j * w, y, x + j * w, y + n * rh);
}

ReportLayout LayOutReport(int PW, const ReportTables& tables, int parameterLines)
{
    ReportLayout page;
    // For PW = 1000 the pictures run from 50 to 500 and from 530 to 980, each 450 wide and 450 * 3
    // / 4 = 337 high, so both end at 357 and Y0 is 397. Multiplying before dividing keeps the
    // integer rounding to the last step.
    const int half = PW / 2;
    // each picture three quarters as high as it is wide, rounded down
    page.P1 = {50, 20, half, 20 + (half - 50) * 3 / 4};
    page.P2 = {half + 30, 20, PW - 20, 20 + ((PW - 20) - (half + 30)) * 3 / 4};
    page.Y0 = page.P1.bottom + 40;
    // the lower tables start below the longer of the upper two
    page.Y1 = page.Y0 + 70 + std::max(TableHeight(tables.A), TableHeight(tables.B));
    // The gap of 50 separates the lower tables from the lines; the 70 above also has to hold the
    // lower tables' headings, written at Y1 - 20.
    page.Y2 = page.Y1 + 50 + std::max(TableHeight(tables.C), TableHeight(tables.D));
    page.bottom = page.Y2 + ParameterLineSpacing * parameterLines;
    return page;
}

bool PrintReport(ReportPrinter& printer, const core::CalculationState& state,
                 const ReportTables& tables, char separator)
{
    // formed before the job starts, so that a fault in a number leaves no half-printed page
    return PrintReport(printer, state, tables, ReportLines(state, separator));
}

bool PrintReport(ReportPrinter& printer, const core::CalculationState& state,
                 const ReportTables& tables, const std::vector<std::string>& lines)
{
    return PrintReport(printer, state, tables, lines, nullptr);
}

namespace {

// A file's name cut to its first letters and an ellipsis, so that it stays in its cell.
std::string Shortened(const std::string& name, int letters)
{
    if (LetterCount(name) <= letters)
        return name;
    std::size_t end = 0;
    // Stops at the first byte of the last letter allowed, so letters - 1 whole letters remain and
    // the ellipsis makes up the count: with 40, 39 letters and "…". Continuation bytes are passed
    // over uncounted, so no letter is split.
    for (int kept = 0; end < name.size(); ++end)
        if ((static_cast<unsigned char>(name[end]) & 0xC0) != 0x80 && kept++ == letters - 1)
            break;
    return name.substr(0, end) + "…";
}

} // namespace

std::vector<std::string> TitleBlockTexts(const TitleData& title, core::CutterKind kind)
{
    // The order matters: PrintReport writes text k into cell k of the row, and the first cell is
    // the wide one.
    return {"Файл: " + (title.fileName.empty() ? std::string("без имени")
                                               : Shortened(title.fileName, TitleFileLetters)),
            "Дата: " + title.date,
            std::string("Резец: ") +
                (kind == core::CutterKind::Circular ? "круглый" : "призматический")};
}

bool PrintReport(ReportPrinter& printer, const core::CalculationState& state,
                 const ReportTables& tables, const std::vector<std::string>& lines,
                 const TitleData* title)
{
    const int PW = printer.PageWidth();
    const int lineCount = static_cast<int>(lines.size());
    // The number of lines changes only page.bottom, so adding the title block moves nothing above
    // it.
    const ReportLayout page = LayOutReport(PW, tables, lineCount + (title ? TitleBlockLines : 0));

    // When the job does not start, the function leaves before any drawing call and without calling
    // EndDoc.
    if (!printer.BeginDoc())
        return false;
    printer.StretchDraw(page.P1, state.PartSketchBitmap);
    printer.StretchDraw(page.P2, state.CutterBitmap);

    const int B = page.P1.bottom;
    printer.TextOut(110, B + 20, "Исходные данные:");
    PrintTable(printer, tables.A, PlaceOfA(tables), page.Y0);
    // The heading of B is placed from the table's own left rule, so it follows B when a wider A
    // pushes it to the right.
    const TableColumnPlace b = PlaceOfB(tables);
    printer.TextOut(b.x + 20, B + 20, "Пересчет на симметричные диаметры:");
    PrintTable(printer, tables.B, b, page.Y0);

    printer.TextOut(110, page.Y1 - 20, "Ступени детали и инструмента:");
    PrintTable(printer, tables.C, PlaceOfC(tables), page.Y1);
    const TableColumnPlace d = PlaceOfD(tables);
    printer.TextOut(d.x + 20, page.Y1 - 20, "Допуски на длину:");
    PrintTable(printer, tables.D, d, page.Y1);

    for (std::size_t k = 0; k < lines.size(); ++k)
        printer.TextOut(LinesLeft, page.Y2 + ParameterLineSpacing * static_cast<int>(k), lines[k]);

    if (title) {
        // one framed row across the tables' width: the file in the first half, the date and
        // the kind a quarter each
        const int left = 60, right = TablesRight(tables);
        // The row is 40 high in the layout: 4 are left above the frame, the frame takes 40 - 8 =
        // 32, and 4 stay free below it.
        const int top = page.Y2 + ParameterLineSpacing * lineCount + 4;
        const int bottom = top + ParameterLineSpacing * TitleBlockLines - 8;
        const int width = right - left;
        // Four rules bound three cells. With left 60 and right 914 they stand at 60, 487, 700 and
        // 914.
        const int cells[] = {left, left + width / 2, left + width * 3 / 4, right};
        printer.Line(left, top, right, top);
        printer.Line(left, bottom, right, bottom);
        for (int x : cells)
            printer.Line(x, top, x, bottom);
        const std::vector<std::string> texts = TitleBlockTexts(*title, state.CutterKind);
        // A text starts 6 right of its cell's rule and (32 - 20) / 2 + 2 = 8 below the frame's
        // top, which centres a line of 20 and lowers it by the usual 2.
        for (std::size_t k = 0; k < texts.size(); ++k)
            printer.TextOut(cells[k] + 6, top + (bottom - top - ParameterLineSpacing) / 2 + 2,
                            texts[k]);
    }

    return printer.EndDoc();
}

std::vector<std::string> ReportLines(const core::CalculationState& state, char separator)
{
    return ReportLines(core::CutterParameterLines(state, separator),
                       core::DesignCheckTextsOf(state, separator));
}

std::vector<std::string> ReportLines(std::vector<std::string> lines,
                                     const core::DesignCheckTexts& checks)
{
    // The parameter lines are taken by value, so the checks are appended to this function's own
    // copy and the caller's list stays as it was.
    const std::vector<std::string> checkLines = core::DesignCheckLines(checks);
    lines.insert(lines.end(), checkLines.begin(), checkLines.end());
    return lines;
}

std::vector<TextRoom> TableTextRooms(const ReportTables& tables)
{
    std::vector<TextRoom> rooms;
    AddRooms(rooms, tables.A, PlaceOfA(tables));
    AddRooms(rooms, tables.B, PlaceOfB(tables));
    AddRooms(rooms, tables.C, PlaceOfC(tables));
    AddRooms(rooms, tables.D, PlaceOfD(tables));
    return rooms;
}

int TablesRight(const ReportTables& t)
{
    // All four ends are compared because none is the furthest by rule: D normally reaches further
    // than B, but a widened A moves B and can put it ahead.
    return std::max({PlaceOfA(t).x + TableWidth(t.A), PlaceOfB(t).x + TableWidth(t.B),
                     PlaceOfC(t).x + TableWidth(t.C), PlaceOfD(t).x + TableWidth(t.D)});
}

std::vector<std::string> WrapLines(const std::vector<std::string>& lines, int room,
                                   const std::function<int(std::string_view)>& width)
{
    const std::string indent = "  ";
    std::vector<std::string> out;
    for (const std::string& line : lines) {
        // A line that fits is copied untouched, runs of spaces included.
        if (width(line) <= room) {
            out.push_back(line);
            continue;
        }
        std::string current;
        std::size_t start = 0;
        while (start < line.size()) {
            std::size_t end = line.find(' ', start);
            if (end == std::string::npos)
                end = line.size();
            const std::string word = line.substr(start, end - start);
            start = end + 1;
            const std::string candidate = current.empty() ? word : current + " " + word;
            // The test for an empty current lets a first word wider than the room through; without
            // it an empty line would be put out before that word. With one unit per character and
            // a room of 10, "alpha beta gamma" gives "alpha beta" and "  gamma".
            if (!current.empty() && width(candidate) > room) {
                out.push_back(current);
                // The indent becomes part of current, so it is measured with the words that
                // follow.
                current = indent + word;
            } else {
                current = candidate;
            }
        }
        out.push_back(current);
    }
    return out;
}

} // namespace drawing
