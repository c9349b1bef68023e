/*
 * Checks the printed report by recording what is sent to a printer and comparing positions, texts
 * and order. The fixture sets up a cutter state by hand, helpers make tables whose cells name
 * their own place, and PrintReport turns both into calls on a RecordingReportPrinter. The page is
 * built downwards: two pictures, two upper tables, two lower tables, then the parameter lines, the
 * design checks and, if asked for, a title block. Each part hangs from the one above, so most
 * expected heights are sums starting from the picture's bottom, 1842. Table geometry, text rooms
 * and line wrapping are also tested directly.
 */
#include "drawing/Report.h"
#include "core/ArithmeticFault.h"
#include "core/DesignCheckTexts.h"
#include "support/RecordingReportPrinter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

using namespace testing_support;
using drawing::ReportTable;
using drawing::ReportTables;

namespace {

// The call expected for one rule. Calls are compared whole, so the text has to be empty for a
// line.
PrinterCall Line(int x1, int y1, int x2, int y2)
{
    return {"Line", {x1, y1, x2, y2}, {}};
}
PrinterCall Text(int x, int y, std::string text)
{
    return {"TextOut", {x, y}, std::move(text)};
}

// A table as the results window hands it over, each cell holding its table's letter and
// its column and row, so that a text on the page tells where it came from.
ReportTable Table(char name, int columns, int columnWidth, int rows)
{
    // The fields are the columns, their width, the row height of 24 and the rows. Cells are stored
    // column by column: cells[j][k] is column j, row k, and "A9,3" is the last cell of a table A
    // with four rows.
    ReportTable t{columns, columnWidth, 24, rows, {}};
    t.cells.resize(columns);
    for (int j = 0; j < columns; ++j)
        for (int k = 0; k < rows; ++k)
            t.cells[j].push_back(std::string(1, name) + std::to_string(j) + "," +
                                 std::to_string(k));
    return t;
}

// The tables of a calculation with the given counts of segments, nodes and steps.
ReportTables Tables(int segments, int nodes, int steps)
{
    // Each table has a heading row on top of its counted rows, hence the + 1. The column counts
    // and widths fix the horizontal positions expected below: table A is 10 * 44 = 440 wide, B
    // 400, C 445 and D 400.
    return {Table('A', 10, 44, segments + 1), Table('B', 4, 100, nodes + 1),
            Table('C', 5, 89, steps + 1), Table('D', 5, 80, segments + 1)};
}

// The state is filled by hand and no calculation is run. The fixture sets no segments, so the
// design checks add no lines and the parameter lines are the last texts on the page, which several
// tests rely on when they count from the end.
class Report : public ::testing::Test
{
protected:
    Report()
    {
        state.CutterKind = core::CutterKind::Prismatic;
        state.alfa = 12;
        state.gamma = 10;
        state.Talfa = 0.125; // Round2: 0.12, ties to even
        state.Tgamma = 0.5;
        // The two pictures differ, so a test can tell from the recorded names which one was drawn
        // on the left.
        state.PartSketchBitmap = core::Picture::PartSketch;
        state.CutterBitmap = core::Picture::CutterProfile;
    }
    core::CalculationState state;
};

TEST_F(Report, DrawTableRulesDrawsTheHorizontalRulesThenTheVerticalOnes)
{
    RecordingReportPrinter printer(1000);
    // Three columns and two rows need four vertical and three horizontal rules. The right edge is
    // 60 + 3 * 44 = 192 and the bottom 100 + 2 * 24 = 148.
    drawing::DrawTableRules(printer, 60, 100, 44, 24, 3, 2);
    EXPECT_EQ(printer.Calls(), (std::vector<PrinterCall>{
                                   Line(60, 100, 192, 100),
                                   Line(60, 124, 192, 124),
                                   Line(60, 148, 192, 148),
                                   Line(60, 100, 60, 148),
                                   Line(104, 100, 104, 148),
                                   Line(148, 100, 148, 148),
                                   Line(192, 100, 192, 148),
                               }));
}

struct PictureCase
{
    int pageWidth;
    drawing::ReportRect left, right;
};

// For a width of 4960 the left picture runs from 50 to 4960 / 2 = 2480. It is 2430 wide, so (2430
// * 3) div 4 = 1822 high, and from the top at 20 it ends at 1842. The right picture starts 30 past
// the middle and stops 20 short of the page's edge.
TEST_F(Report, ThePicturesAreThreeQuartersAsHighAsTheyAreWideRoundedDown)
{
    const PictureCase cases[] = {
        {4960, {50, 20, 2480, 1842}, {2510, 20, 4940, 1842}},
        // an odd width leaves the left picture as it was and widens the right one by a unit,
        // which makes it (2431 * 3) div 4 = 1823 high
        {4961, {50, 20, 2480, 1842}, {2510, 20, 4941, 1843}},
    };
    for (const PictureCase& c : cases) {
        SCOPED_TRACE(c.pageWidth);
        RecordingReportPrinter printer(c.pageWidth);
        ASSERT_TRUE(drawing::PrintReport(printer, state, Tables(3, 4, 3)));
        const std::vector<PrinterCall> pictures = printer.CallsOf({"StretchDraw"});
        const std::string sketchName = RecordingReportPrinter::PictureName(state.PartSketchBitmap);
        const std::string cutterName = RecordingReportPrinter::PictureName(state.CutterBitmap);
        EXPECT_EQ(
            pictures,
            (std::vector<PrinterCall>{
                {"StretchDraw", {c.left.left, c.left.top, c.left.right, c.left.bottom}, sketchName},
                {"StretchDraw",
                 {c.right.left, c.right.top, c.right.right, c.right.bottom},
                 cutterName},
            }));
        // the tables hang from the left picture, so both widths put them at the same height
        EXPECT_EQ(printer.TextCall("Исходные данные:"), Text(110, 1862, "Исходные данные:"));
        EXPECT_EQ(printer.TextCall("A0,0"), Text(62, 1884, "A0,0"));
    }
}

// The start and the end of the call list fix the order, and the count of three at the end shows
// that the width is read once, the job started once and ended once.
TEST_F(Report, TheWidthIsReadBeforeTheJobStartsAndThePageEndsIt)
{
    RecordingReportPrinter printer(4960);
    ASSERT_TRUE(drawing::PrintReport(printer, state, Tables(3, 4, 3)));
    const std::vector<PrinterCall>& calls = printer.Calls();
    ASSERT_GE(calls.size(), 5u);
    EXPECT_EQ(calls[0].op, "PageWidth");
    EXPECT_EQ(calls[1].op, "BeginDoc");
    EXPECT_EQ(calls[2].op, "StretchDraw");
    EXPECT_EQ(calls[3].op, "StretchDraw");
    EXPECT_EQ(calls.back().op, "EndDoc");
    EXPECT_EQ(printer.CallsOf({"PageWidth", "BeginDoc", "EndDoc"}).size(), 3u);
}

TEST_F(Report, APageThatCannotBeFinishedIsAFailedPrint)
{
    // The recorder's second argument says whether the job can start, the third whether it can be
    // finished. Here the page is drawn in full and only EndDoc fails, which must still reach the
    // caller as false.
    RecordingReportPrinter printer(4960, true, false);
    EXPECT_FALSE(drawing::PrintReport(printer, state, Tables(3, 4, 3)));
    EXPECT_EQ(printer.Calls().back().op, "EndDoc");
}

// The layout's bottom is where the printed page ends: 20 units below the last line's top,
// the most a line's text may take.
TEST_F(Report, TheLayoutEndsBelowTheLastParameterLine)
{
    // Both kinds are tried because they print different numbers of parameter lines, which moves
    // the bottom of the page.
    for (const core::CutterKind kind : {core::CutterKind::Circular, core::CutterKind::Prismatic}) {
        state.CutterKind = kind;
        RecordingReportPrinter printer(4961);
        const drawing::ReportTables tables = Tables(20, 41, 60);
        ASSERT_TRUE(drawing::PrintReport(printer, state, tables));
        const std::vector<std::string> lines = core::CutterParameterLines(state);
        // The layout is given only the number of lines, so it has to be the number PrintReport
        // really prints, or the bottoms would differ.
        const drawing::ReportLayout page =
            drawing::LayOutReport(4961, tables, static_cast<int>(lines.size()));
        EXPECT_EQ(page.P2, (drawing::ReportRect{2510, 20, 4941, 1843}));
        // The longer table of each pair decides: B with 41 + 1 = 42 rows over A with 21, and C
        // with 60 + 1 = 61 rows over D with 21. That gives 1952 + 1008 + 50 + 1464 = 4474.
        EXPECT_EQ(page.Y2, 1842 + 40 + 70 + 42 * 24 + 50 + 61 * 24);
        EXPECT_EQ(printer.TextCall(lines.back()).args[1] + drawing::ParameterLineSpacing,
                  page.bottom);
    }
}

TEST_F(Report, TheTitleBlockStandsFramedBelowTheLastLineAndInsideTheLayout)
{
    for (const core::CutterKind kind : {core::CutterKind::Circular, core::CutterKind::Prismatic}) {
        SCOPED_TRACE(static_cast<int>(kind));
        state.CutterKind = kind;
        RecordingReportPrinter printer(4961);
        const drawing::ReportTables tables = Tables(20, 41, 60);
        const std::vector<std::string> lines = drawing::ReportLines(state, '.');
        const drawing::TitleData title{"", "2026-12-26", "9.9"};
        ASSERT_TRUE(drawing::PrintReport(printer, state, tables, lines, &title));
        // The title block counts as TitleBlockLines further lines. Without them the layout would
        // end above the block, and the comparison with page.bottom below would fail.
        const drawing::ReportLayout page = drawing::LayOutReport(
            4961, tables, static_cast<int>(lines.size()) + drawing::TitleBlockLines);
        // The top of the last ordinary line. Whatever has a greater y belongs to the title block,
        // which also separates its rules from those of the tables.
        const int last = printer.TextCall(lines.back()).args[1];
        const std::string kindText =
            kind == core::CutterKind::Circular ? "Резец: круглый" : "Резец: призматический";
        for (const std::string& text :
             {std::string("Файл: без имени"), std::string("Дата: 2026-12-26"), kindText}) {
            const PrinterCall call = printer.TextCall(text);
            EXPECT_GT(call.args[1], last) << text;
            EXPECT_LE(call.args[1] + drawing::ParameterLineSpacing, page.bottom) << text;
        }
        // side by side in one row, in the order of the drawing's block
        EXPECT_LT(printer.TextCall("Файл: без имени").args[0],
                  printer.TextCall("Дата: 2026-12-26").args[0]);
        EXPECT_LT(printer.TextCall("Дата: 2026-12-26").args[0], printer.TextCall(kindText).args[0]);
        // its frame: two rules across the tables' width and four between them
        std::size_t across = 0;
        // Each comparison chain adds 0 or 1. Counted are rules below the last line that are
        // horizontal and run from the tables' left edge at 60 to the right edge of the widest
        // pair.
        for (const PrinterCall& line : printer.CallsOf({"Line"}))
            across += line.args[1] > last && line.args[1] == line.args[3] && line.args[0] == 60 &&
                      line.args[2] == drawing::TablesRight(tables);
        EXPECT_EQ(across, 2u);
    }
    // a file's name in place of "без имени"
    RecordingReportPrinter named(4961);
    const drawing::TitleData title{"shaft.fcut", "2026-12-26", "9.9"};
    ASSERT_TRUE(drawing::PrintReport(named, state, Tables(3, 4, 3),
                                     drawing::ReportLines(state, '.'), &title));
    named.TextCall("Файл: shaft.fcut");
    // a name longer than its half of the row is cut, a letter never split
    const std::string longName = std::string(30, 'a') + "вал-ступенчатый-длинный.fcut";
    // The limit counts letters, not bytes: a Cyrillic letter takes two bytes in UTF-8 and the
    // ellipsis three, so a cut by bytes could leave half a letter.
    const std::vector<std::string> texts =
        drawing::TitleBlockTexts({longName, "2026-12-26", "9.9"}, core::CutterKind::Circular);
    // The name keeps 30 + 9 letters and the ellipsis takes the 40th place, so the mark counts
    // towards the limit. The 6 in the next check is the label "Файл: " with its space.
    EXPECT_EQ(texts[0], "Файл: " + std::string(30, 'a') + "вал-ступе…");
    EXPECT_EQ(drawing::LetterCount(texts[0]), 6 + drawing::TitleFileLetters);
}

TEST_F(Report, TheExampleOfThreeSegmentsFourNodesAndThreeSteps)
{
    RecordingReportPrinter printer(4960);
    ASSERT_TRUE(drawing::PrintReport(printer, state, Tables(3, 4, 3)));

    // Y0 = 1842 + 40; the upper tables are 4 and 5 rows high, so
    // Y1 = 1882 + 70 + 5 * 24 = 2072 and Y2 = 2072 + 50 + 4 * 24 = 2218
    EXPECT_EQ(printer.TextCall("Пересчет на симметричные диаметры:"),
              Text(530, 1862, "Пересчет на симметричные диаметры:"));
    // Each heading stands 20 above its table, 2072 - 20 = 2052. It is indented by 50 from the left
    // table's edge and by 20 from the right one's, 515 + 20 = 535.
    EXPECT_EQ(printer.TextCall("Ступени детали и инструмента:"),
              Text(110, 2052, "Ступени детали и инструмента:"));
    EXPECT_EQ(printer.TextCall("Допуски на длину:"), Text(535, 2052, "Допуски на длину:"));

    // the first and the last cell of every table: x + inset + j * w, y + 2 + k * 24
    EXPECT_EQ(printer.TextCall("A0,0"), Text(62, 1884, "A0,0"));
    EXPECT_EQ(printer.TextCall("A9,3"), Text(62 + 9 * 44, 1884 + 3 * 24, "A9,3"));
    // Table B starts 10 to the right of table A's last rule: 60 + 440 + 10 = 510. Its texts are
    // inset by 5, where those of table A are inset by only 2.
    EXPECT_EQ(printer.TextCall("B0,0"), Text(515, 1884, "B0,0"));
    EXPECT_EQ(printer.TextCall("B3,4"), Text(515 + 300, 1884 + 4 * 24, "B3,4"));
    EXPECT_EQ(printer.TextCall("C0,0"), Text(65, 2074, "C0,0"));
    EXPECT_EQ(printer.TextCall("C4,3"), Text(65 + 4 * 89, 2074 + 3 * 24, "C4,3"));
    // Table D follows C in the same way: 60 + 445 + 10 = 515, and the inset of 5 gives 520.
    EXPECT_EQ(printer.TextCall("D0,0"), Text(520, 2074, "D0,0"));
    EXPECT_EQ(printer.TextCall("D4,3"), Text(520 + 4 * 80, 2074 + 3 * 24, "D4,3"));

    // the rules of each table: rows + 1 horizontal lines, columns + 1 vertical ones
    const std::vector<PrinterCall> lines = printer.CallsOf({"Line"});
    // The tables are printed in the order A, B, C, D, so the sums give the indices used below: A
    // has rules 0 to 15, B 16 to 26, C 27 to 37 and D 38 to 48.
    ASSERT_EQ(lines.size(), (5u + 11u) + (6u + 5u) + (5u + 6u) + (5u + 6u));
    EXPECT_EQ(lines[0], Line(60, 1882, 500, 1882));
    EXPECT_EQ(lines[15], Line(500, 1882, 500, 1978));
    EXPECT_EQ(lines[16], Line(510, 1882, 910, 1882));
    EXPECT_EQ(lines[26], Line(910, 1882, 910, 2002));
    EXPECT_EQ(lines[27], Line(60, 2072, 505, 2072));
    EXPECT_EQ(lines[38], Line(515, 2072, 915, 2072));
    EXPECT_EQ(lines.back(), Line(915, 2072, 915, 2168));

    // The parameter lines start at Y2 itself and follow each other by 20, so the fourth stands at
    // 2218 + 3 * 20 = 2278.
    EXPECT_EQ(printer.TextCall("Задний угол alfa = 12°"), Text(60, 2218, "Задний угол alfa = 12°"));
    EXPECT_EQ(printer.TextCall("Допуск на передний угол Tgamma = 0.5°"),
              Text(60, 2278, "Допуск на передний угол Tgamma = 0.5°"));
}

TEST_F(Report, EachTableIsPrintedRulesFirstThenColumnByColumnTopToBottom)
{
    RecordingReportPrinter printer(4960);
    ASSERT_TRUE(drawing::PrintReport(printer, state, Tables(1, 1, 1)));
    std::vector<std::string> order;
    // Every rule is reduced to the same mark, so that only the order of rules and texts is
    // compared and not their positions.
    for (const PrinterCall& call : printer.CallsOf({"TextOut", "Line"}))
        order.push_back(call.op == "Line" ? "|" : call.text);
    // table B of two rows: three horizontal and five vertical rules, then its eight cells
    const std::vector<std::string> tableB = {
        "|",    "|",    "|",    "|",    "|",    "|",    "|",    "|",
        "B0,0", "B0,1", "B1,0", "B1,1", "B2,0", "B2,1", "B3,0", "B3,1",
    };
    const auto heading =
        std::find(order.begin(), order.end(), "Пересчет на симметричные диаметры:");
    ASSERT_NE(heading, order.end());
    EXPECT_EQ(*(heading - 1), "A9,1"); // the last cell of table A comes before it
    // The range stays within the list because tables C and D are printed after table B.
    EXPECT_EQ(std::vector<std::string>(heading + 1, heading + 1 + tableB.size()), tableB);
}

TEST_F(Report, TheLowerTablesStartBelowTheLongerOfTheUpperOnes)
{
    // 6 segments and 2 nodes: table A (7 rows) is the longer one
    RecordingReportPrinter printer(4960);
    ASSERT_TRUE(drawing::PrintReport(printer, state, Tables(6, 2, 3)));
    // Table A's seven rows decide, not table B's three: 1882 + 70 + 168 = 2120.
    const int Y1 = 1882 + 70 + 7 * 24;
    EXPECT_EQ(printer.TextCall("Ступени детали и инструмента:"),
              Text(110, Y1 - 20, "Ступени детали и инструмента:"));
    EXPECT_EQ(printer.TextCall("Допуски на длину:"), Text(535, Y1 - 20, "Допуски на длину:"));
    EXPECT_EQ(printer.TextCall("C0,0"), Text(65, Y1 + 2, "C0,0"));
    // table D (7 rows) is now longer than table C (4 rows)
    EXPECT_EQ(printer.TextCall("Задний угол alfa = 12°"),
              Text(60, Y1 + 50 + 7 * 24, "Задний угол alfa = 12°"));
}

TEST_F(Report, TheWindowsTextsArePrintedAsTheyAre)
{
    // The cells are replaced by whole columns of two texts, as many as the tables have rows with
    // one segment. The leading blank of " -" and the decimal commas must come out unchanged, so
    // cell texts are neither trimmed nor formatted again.
    ReportTables tables = Tables(1, 1, 1);
    tables.A.cells[3] = {"D2", " -"};
    tables.D.cells[3] = {"Tlдет", "±0,31"};
    tables.D.cells[4] = {"Tlин", "-0,207"};
    RecordingReportPrinter printer(4960);
    ASSERT_TRUE(drawing::PrintReport(printer, state, tables));
    EXPECT_EQ(printer.TextCall("D2"), Text(62 + 3 * 44, 1884, "D2"));
    EXPECT_EQ(printer.TextCall(" -"), Text(62 + 3 * 44, 1908, " -"));
    const int Y1 = 1882 + 70 + 2 * 24;
    EXPECT_EQ(printer.TextCall("±0,31"), Text(520 + 3 * 80, Y1 + 2 + 24, "±0,31"));
    EXPECT_EQ(printer.TextCall("-0,207"), Text(520 + 4 * 80, Y1 + 2 + 24, "-0,207"));
}

TEST_F(Report, APrismaticCutterPrintsFourParameterLinesACircularOneNine)
{
    RecordingReportPrinter prismatic(4960);
    // The prismatic page is printed before the state is changed to a circular cutter. The last
    // argument is the decimal separator; left out, the numbers are printed with a point.
    ASSERT_TRUE(drawing::PrintReport(prismatic, state, Tables(3, 4, 3), ','));
    state.CutterKind = core::CutterKind::Circular;
    state.Rmax = 40.5;
    state.h = 7.03265;
    state.H = 16.0625; // Round3 ties to even: 16.062
    state.Th = 0.01249;
    state.TH = -0.0004; // rounds to 0, shown without a sign
    RecordingReportPrinter circular(4960);
    ASSERT_TRUE(drawing::PrintReport(circular, state, Tables(3, 4, 3), ','));

    const std::vector<std::string> lines = {
        "Задний угол alfa = 12°",
        "Передний угол gamma = 10°",
        "Допуск на задний угол Talfa = 0,12°",
        "Допуск на передний угол Tgamma = 0,5°",
        "Максимальный радиус резца Rmax = 40,5мм",
        "Высота установки h = 7,033мм",
        "Высота заточки H = 16,062мм",
        "Допуск установки Th = 0,012мм",
        "Допуск заточки TH = 0мм",
    };
    // Both pages have tables of the same size, so their lines start at the same height, and the
    // prismatic page shows the first four lines of the same list.
    for (int count : {4, 9}) {
        SCOPED_TRACE(count);
        const RecordingReportPrinter& printer = count == 4 ? prismatic : circular;
        std::vector<PrinterCall> expected;
        for (int k = 0; k < count; ++k)
            expected.push_back(Text(60, 2218 + 20 * k, lines[k]));
        std::vector<PrinterCall> texts = printer.CallsOf({"TextOut"});
        // Parameter lines are the last texts printed, so everything but the last `count` is
        // dropped.
        texts.erase(texts.begin(), texts.end() - count);
        EXPECT_EQ(texts, expected);
    }
}

TEST_F(Report, TheDesignChecksFollowTheParameterLines)
{
    // a cylinder and a cone: the cone's row and no notes
    state.Dmin = 20;
    // Segments are stored from index 1. The cylinder of diameter 20 joins the cone that rises from
    // 20 to 40 over a length of 10.
    state.SegmentCount = 2;
    state.SegmentLength[1] = state.SegmentLength[2] = 10;
    state.D1[1] = state.D2[1] = state.D1[2] = {20, 0.05, -0.05};
    state.D2[2] = {40, 0.05, -0.05};
    state.Kind[1] = core::SegmentKind::Cylindrical;
    state.Kind[2] = core::SegmentKind::Conical;
    RecordingReportPrinter printer(4960);
    ASSERT_TRUE(drawing::PrintReport(printer, state, Tables(2, 2, 2), ','));

    const std::vector<std::string> checks =
        core::DesignCheckLines(core::DesignCheckTextsOf(state, ','));
    // One heading and one row: the cylinder adds no row of its own.
    ASSERT_EQ(checks.size(), 2u);
    std::vector<PrinterCall> texts = printer.CallsOf({"TextOut"});
    // The last six texts are the four parameter lines of a prismatic cutter and the two check
    // lines, so index 3 is the last parameter and 4 the heading of the checks. They continue in
    // the same steps of 20.
    texts.erase(texts.begin(), texts.end() - 6);
    // three rows in each table: the lower ones start at 1882 + 70 + 72, the lines 50 + 72 below
    const int Y2 = 1882 + 70 + 72 + 50 + 72;
    EXPECT_EQ(texts[3], Text(60, Y2 + 60, "Допуск на передний угол Tgamma = 0,5°"));
    EXPECT_EQ(texts[4], Text(60, Y2 + 80, "Проверки:"));
    EXPECT_EQ(texts[5], Text(60, Y2 + 100, checks[1]));
}

TEST_F(Report, NothingIsPrintedWhenTheJobCannotStart)
{
    RecordingReportPrinter printer(4960, false);
    EXPECT_FALSE(drawing::PrintReport(printer, state, Tables(3, 4, 3)));
    // After a refused start nothing more is sent, not even EndDoc: there is no job to end.
    EXPECT_EQ(printer.Calls(),
              (std::vector<PrinterCall>{{"PageWidth", {}, {}}, {"BeginDoc", {}, {}}}));
}

TEST_F(Report, AFaultInAParameterStopsThePageBeforeItStarts)
{
    // a half-printed page would still come out of the printer
    state.alfa = std::numeric_limits<double>::quiet_NaN();
    RecordingReportPrinter printer(4960);
    EXPECT_THROW(drawing::PrintReport(printer, state, Tables(3, 4, 3)), core::ArithmeticFault);
    // The lines have to be formatted before BeginDoc. If they were formatted while the page was
    // being drawn, the exception would leave a started job behind.
    EXPECT_TRUE(printer.CallsOf({"BeginDoc"}).empty());
}

TEST_F(Report, EveryTableTextHasTheRoomFromItsInsetToTheRightRule)
{
    const ReportTables tables = Tables(3, 4, 3);
    EXPECT_EQ(drawing::TablesRight(tables), 915);
    const std::vector<drawing::TextRoom> rooms = drawing::TableTextRooms(tables);
    // The rooms come table by table, columns times rows each: A 10 * 4, B 4 * 5, C 5 * 4 and D 5 *
    // 4. Table B therefore starts at index 40 and table C at 60.
    ASSERT_EQ(rooms.size(), 40u + 20u + 20u + 20u);
    EXPECT_EQ(rooms.front().text, "A0,0");
    // The width is the column's less the inset: 44 - 2 for A, 100 - 5 for B, 89 - 5 for C and 80 -
    // 5 for D. The height is the row's 24 less the 2 above the text.
    EXPECT_EQ(rooms.front().width, 42);
    EXPECT_EQ(rooms.front().height, 22);
    EXPECT_EQ(rooms[40].text, "B0,0");
    EXPECT_EQ(rooms[40].width, 95);
    EXPECT_EQ(rooms[60].width, 84);
    EXPECT_EQ(rooms.back().text, "D4,3");
    EXPECT_EQ(rooms.back().width, 75);
}

} // namespace

namespace {

// Lines broken by a measure of ten units a byte: the room of a line in bytes is room / 10.
TEST(WrapLines, BreaksAtSpacesWithinTheRoomAndIndentsWhatGoesOn)
{
    // The measure is passed in, so wrapping can be tested without a printer's font. With room 130
    // the 13 bytes of "one two three" fit exactly, and the limit itself is still allowed.
    const auto width = [](std::string_view text) { return static_cast<int>(text.size()) * 10; };
    const struct
    {
        const char* name;
        std::vector<std::string> lines;
        int room;
        std::vector<std::string> wrapped;
    } cases[] = {
        {"a line that fits stays", {"one two three"}, 130, {"one two three"}},
        {"broken at the last space that fits",
         {"one two three four"},
         130,
         {"one two three", "  four"}},
        {"a word wider than the room alone",
         {"a verylongword b"},
         50,
         {"a", "  verylongword", "  b"}},
        {"every line on its own", {"aa bb cc", "dd"}, 50, {"aa bb", "  cc", "dd"}},
        {"no lines", {}, 50, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> wrapped = drawing::WrapLines(c.lines, c.room, width);
        EXPECT_EQ(wrapped, c.wrapped);
        for (const std::string& line : wrapped) {
            // The search starts at position 2 to step over the indent of a continued line. A line
            // with no space after that is left out, because a single word wider than the room is
            // kept whole: "  verylongword" measures 140 in a room of 50.
            if (line.find(' ', 2) != std::string::npos) {
                EXPECT_LE(width(line), c.room) << line;
            }
        }
    }
}

} // namespace
