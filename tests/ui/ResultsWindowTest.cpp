/*
 * Publishes finished calculations to the results window and compares what its grids, labels,
 * pictures and report content then hold with fixed tables or with the texts core builds from the
 * same state. The usual path is to fill the shared state, mark the profile window's two pictures,
 * call PublishResults and read the widgets back through the fixture's helpers. A test with special
 * input alters the state between the filling and the publication. Expected numbers are written
 * with a point and go through Local, so they follow the system's decimal separator.
 */
#include "FinishedCalculation.h"
#include "UiFixture.h"

#include "core/BodyChecks.h"
#include "core/CutterBody.h"
#include "core/DepthToleranceCheck.h"
#include "core/DesignCheckTexts.h"
#include "core/ToleranceClasses.h"
#include "drawing/Report.h"
#include "files/Numbers.h"
#include "support/RecordingReportPrinter.h"
#include "ui/PictureBox.h"
#include "ui/StringGrid.h"
#include "ui/Unit3.h"
#include "ui/Unit8.h"
#include "ui/Unit9.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::vector<const char*>>;

// The state and the windows come from UiFixture. The helpers work on that one state, so what they
// expect or publish depends on what the test last wrote there.
class ResultsWindow : public UiFixture
{
protected:
    ui::TForm8& form() { return *windows->Form8; }

    // Fills the state anew before publishing. A test with its own values calls
    // FillFinishedCalculation, makes its changes and then calls PublishAsFilled instead, or the
    // filling would come after them.
    void Publish(core::CutterKind kind)
    {
        FillFinishedCalculation(state, kind);
        PublishAsFilled();
    }

    // Publishes the state as it stands. The two pictures are redrawn first, each with a black
    // square in a different place, so that a test can tell one from the other.
    void PublishAsFilled()
    {
        QImage& sketch = windows->Form3->SketchSurface();
        QImage& cutter = windows->Form3->CutterSurface();
        sketch.fill(Qt::white);
        cutter.fill(Qt::white);
        // The squares cover pixels 10 to 29 both ways in the sketch, and 200 to 219 across by 100
        // to 119 down in the cutter's picture; the picture test probes inside them. Each painter
        // is a temporary that ends with its statement, so the drawing is finished before the
        // results are published.
        QPainter(&sketch).fillRect(10, 10, 20, 20, Qt::black);
        QPainter(&cutter).fillRect(200, 100, 20, 20, Qt::black);
        state.PartSketchBitmap = core::Picture::PartSketch;
        state.CutterBitmap = core::Picture::CutterProfile;
        form().PublishResults();
    }

    // Rows are indexed by row and then column, while Cell takes the column first. Each expected
    // row has to list as many texts as the grid has columns, because the grid's column count
    // bounds the inner loop.
    static void ExpectGrid(const ui::StringGrid& grid, const Rows& rows)
    {
        // A different row count ends the helper here, before the loop could index past the
        // expected rows. The calling test itself goes on.
        ASSERT_EQ(grid.rowCount(), static_cast<int>(rows.size()));
        for (int k = 0; k < grid.rowCount(); ++k)
            for (int j = 0; j < grid.columnCount(); ++j) {
                SCOPED_TRACE(testing::Message() << "column " << j << " row " << k);
                // the header row holds names, the other rows numbers in the system's form
                const QString expected = k == 0 ? QString::fromUtf8(rows[k][j]) : Local(rows[k][j]);
                EXPECT_EQ(grid.Cell(j, k), expected);
            }
    }

    // The lines page "6" shows, top to bottom, and the tops they stand at.
    struct ShownLines
    {
        std::vector<std::string> texts;
        std::vector<int> tops;
    };
    // Reads the labels as a user would see them: the hidden ones are dropped and the rest ordered
    // by height, so the result does not depend on the order in which ParameterLabels lists them.
    ShownLines PageSix()
    {
        std::vector<const QLabel*> shown;
        // isHidden() tells whether the label itself was hidden. isVisible() would be false for all
        // of them while the window is closed or another page is in front.
        for (const QLabel* label : form().ParameterLabels()) {
            EXPECT_EQ(label->parentWidget(), form().TabbedNotebook1->widget(6));
            if (!label->isHidden())
                shown.push_back(label);
        }
        std::sort(shown.begin(), shown.end(),
                  [](const QLabel* a, const QLabel* b) { return a->y() < b->y(); });
        ShownLines lines;
        for (const QLabel* label : shown) {
            EXPECT_EQ(label->x(), 10);
            lines.texts.push_back(label->text().toStdString());
            lines.tops.push_back(label->y());
        }
        return lines;
    }

    // Built from the state at the moment of the call, so it matches the page only while the state
    // has not changed since the publication.
    std::vector<std::string> CoreLines()
    {
        return core::CutterParameterLines(state, files::SystemDecimalSeparator());
    }
};

// a prismatic cutter's four lines stand two places apart, a circular cutter's nine one apart
const std::vector<int> PrismaticTops{5, 61, 117, 173};
// A place is 28 pixels high: the ninth line stands at 5 + 28 * 8 = 229, and the prismatic lines
// step by 2 * 28 = 56.
const std::vector<int> CircularTops{5, 33, 61, 89, 117, 145, 173, 201, 229};

// The diameters of Entered with their deviations made symmetric: 30 with 0 and -0.1 has its middle
// at 30 - 0.05 = 29.95 and becomes 29.95 ±0.05, and 36 with 0 and -0.2 becomes 35.9 ±0.1. A
// diameter that is symmetric already, such as 42.5, keeps its numbers.
const Rows Nodes = {
    {"№п/п", "D", "es", "ei"},      {"1", "29.95", "0.05", "-0.05"}, {"2", "40", "0.1", "-0.1"},
    {"3", "42.5", "0.05", "-0.05"}, {"4", "35.9", "0.1", "-0.1"},
};
// depths rounded to 0.001 with ties to even (0.0625 gives 0.062), tolerances with "±"; P the
// depth from the base beside the step T from the reference node
const Rows Steps = {
    {"№п/п", "tдет", "Ttдет", "T", "Tt", "P"},
    {"1", "5.025", "±0.071", "4.618", "±0.012", "7.062"},
    {"2", "1.25", "±0.062", "1.148", "±0.01", "0.5"},
    {"3", "3.299", "±0.1", "3.031", "±0", "2.346"},
};
// open, enveloping and enveloped: "±" only where both tolerances are positive
const Rows Lengths = {
    {"№п/п", "Lдет", "Lин", "Tlдет", "Tlин"},
    {"1", "10", "10", "±0.18", "±0.06"},
    {"2", "15", "15.287", "0.43", "-0.143"},
    {"3", "12", "11.713", "-0.43", "0.143"},
};
// a cylinder, a cone, an arc with different end diameters
const Rows Entered = {
    {"D1", "es", "ei", "D2", "es", "ei", "Dm", "es", "ei", "R"},
    {"30", "0", "-0.1", " -", " -", " -", " -", " -", " -", " -"},
    {"30", "0", "-0.1", "40", "0.1", "-0.1", " -", " -", " -", " -"},
    {"40", "0.1", "-0.1", "36", "0", "-0.2", "42.5", "0.05", "-0.05", "8"},
};

// Publishes nothing, so it describes the window as it is before any results.
TEST_F(ResultsWindow, HasEightPagesWithTheirTitlesTablesAndLegends)
{
    ui::TForm8& f = form();
    EXPECT_EQ(f.size(), QSize(488, 413));
    ASSERT_EQ(f.TabbedNotebook1->count(), 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(f.TabbedNotebook1->tabText(i), QString::number(i));
    EXPECT_EQ(f.TabbedNotebook1->currentIndex(), 0);
    EXPECT_EQ(f.Button1->text(), "Ok");
    EXPECT_EQ(f.Button1->geometry(), QRect(202, 348, 75, 25));

    // Pages 1, 3 and 6 are not in the list: the first two hold pictures and the last the parameter
    // labels.
    const struct
    {
        ui::StringGrid* grid;
        int page, columns, width, height;
    } grids[] = {{f.StringGrid4, 0, 10, 44, 167},
                 {f.StringGrid1, 2, 4, 100, 263},
                 {f.StringGrid2, 4, 6, 74, 263},
                 {f.StringGrid3, 5, 5, 80, 263},
                 {f.StringGrid5, 7, 6, 78, 167}};
    for (const auto& g : grids) {
        SCOPED_TRACE(g.page);
        EXPECT_EQ(g.grid->parentWidget(), f.TabbedNotebook1->widget(g.page));
        // On page "0" the table ends at 50 + 167 = 217, which leaves room for the legends that
        // start at 224.
        EXPECT_EQ(g.grid->geometry(), QRect(0, 50, 473, g.height));
        EXPECT_EQ(g.grid->columnCount(), g.columns);
        // The width is compared for the last column only.
        EXPECT_EQ(g.grid->columnWidth(g.columns - 1), g.width);
    }
    EXPECT_EQ(f.Label13->text(), QString::fromUtf8("Исходные данные:"));
    EXPECT_EQ(f.Label1->text(), QString::fromUtf8("Пересчет диаметров на симметричные: "));
    EXPECT_EQ(f.Label2->text(), QString::fromUtf8("Ступени детали и инструмента:"));
    EXPECT_EQ(f.Label3->text(), QString::fromUtf8("Допуски на длину:"));
    EXPECT_EQ(f.Label18->text(), QString::fromUtf8("Проверки:"));
    // The tab shows just a digit, so the page's name is kept as accessible text on both the tab
    // and the page.
    EXPECT_EQ(f.TabbedNotebook1->tabBar()->accessibleTabName(7), QString::fromUtf8("Проверки"));
    EXPECT_EQ(f.TabbedNotebook1->widget(7)->accessibleName(), QString::fromUtf8("Проверки"));
    EXPECT_EQ(f.Label14->text(),
              QString::fromUtf8("D1-Левый диаметр участка или диаметр цилиндрического участка"));
    EXPECT_EQ(f.Label17->text(), QString::fromUtf8("R-радиус выпуклых/вогнутых участков"));
    EXPECT_EQ(f.Label17->pos(), QPoint(4, 284));
    EXPECT_EQ(f.Image1->parentWidget(), f.TabbedNotebook1->widget(1));
    EXPECT_EQ(f.Image2->parentWidget(), f.TabbedNotebook1->widget(3));
    // The nine places exist from the start and are empty until a calculation is published.
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(f.ParameterLabels()[i]->pos(), QPoint(10, 5 + 28 * i));
        EXPECT_TRUE(f.ParameterLabels()[i]->text().isEmpty());
    }
}

TEST_F(ResultsWindow, TheTextsHaveTheirFacesSizesAndColours)
{
    ui::TForm8& f = form();
    // Qt polishes a widget at the latest when it is first shown, and polishing may change its font
    // and palette, so both are read after this.
    f.show();
    const QColor navy(0, 0, 128);
    struct Text
    {
        const char* what;
        QWidget* control;
        const char* face;
        int pixels;
        QColor colour;
    };
    // An empty colour is an invalid QColor and means that the text's colour is not compared.
    std::vector<Text> texts = {
        {"tabs", f.TabbedNotebook1->tabBar(), "MS Sans Serif", 11, {}},
        {"Ok", f.Button1, "Times New Roman", 16, {}},
        {"Label13", f.Label13, "Times New Roman", 21, navy},
        {"Label1", f.Label1, "Times New Roman", 21, navy},
        {"Label2", f.Label2, "Times New Roman", 21, navy},
        {"Label3", f.Label3, "Times New Roman", 21, navy},
        {"Label14", f.Label14, "MS Sans Serif", 11, {}},
        {"Label15", f.Label15, "MS Sans Serif", 11, {}},
        {"Label16", f.Label16, "MS Sans Serif", 11, {}},
        {"Label17", f.Label17, "MS Sans Serif", 11, {}},
    };
    for (QLabel* line : f.ParameterLabels())
        texts.push_back({"page 6", line, "Times New Roman", 19, navy});
    for (const Text& t : texts) {
        SCOPED_TRACE(t.what);
        EXPECT_EQ(t.control->font().family(), QString::fromUtf8(t.face));
        EXPECT_EQ(t.control->font().pixelSize(), t.pixels);
        if (t.colour.isValid()) {
            EXPECT_EQ(t.control->palette().color(QPalette::WindowText), t.colour);
        }
    }
    const struct
    {
        QLabel* label;
        QPoint at;
    } places[] = {{f.Label13, {153, 12}}, {f.Label1, {61, 8}},   {f.Label2, {101, 8}},
                  {f.Label3, {154, 12}},  {f.Label14, {4, 224}}, {f.Label15, {4, 244}},
                  {f.Label16, {4, 264}}};
    for (const auto& p : places)
        EXPECT_EQ(p.label->pos(), p.at) << p.label->text().toStdString();
    EXPECT_EQ(f.Label15->text(), QString::fromUtf8("D2-Правый диаметр участка"));
    EXPECT_EQ(f.Label16->text(),
              QString::fromUtf8("Dm-max/min диаметр участка (для выпуклых/вогнутых участков)"));
    EXPECT_EQ(f.Image1->geometry(), QRect(0, 0, 470, 312));
    EXPECT_EQ(f.Image2->geometry(), QRect(0, 0, 470, 312));
    EXPECT_EQ(f.TabbedNotebook1->geometry(), QRect(0, 0, 480, 341));
}

// The four tables are the same for both kinds of cutter; page "6" is where the kinds differ, in
// the number of lines and their spacing.
TEST_F(ResultsWindow, EveryCellOfAPrismaticCalculation)
{
    Publish(core::CutterKind::Prismatic);
    ExpectGrid(*form().StringGrid1, Nodes);
    ExpectGrid(*form().StringGrid2, Steps);
    ExpectGrid(*form().StringGrid3, Lengths);
    ExpectGrid(*form().StringGrid4, Entered);
    const ShownLines lines = PageSix();
    EXPECT_EQ(lines.texts, CoreLines());
    EXPECT_EQ(lines.tops, PrismaticTops);
}

// The extra edges and the cutter's width stand under page "5"'s table, which gives them its
// last line; without extra edges the page is as it always was.
TEST_F(ResultsWindow, PageFiveNotesTheExtraEdgesUnderItsTable)
{
    FillFinishedCalculation(state, core::CutterKind::Prismatic);
    core::DesignBody body;
    body.leftEdgeWidth = "2";
    body.rightEdgeWidth = "1";
    body.rightEdgeAngle = "20";
    // The typed texts take effect through this call, so it comes before the publication; a result
    // that tests true ends the test.
    ASSERT_FALSE(core::DesignCutterBody(state, body));
    PublishAsFilled();
    ui::TForm8& f = form();
    // The window is never shown in this test, so isHidden() is asked rather than isVisible().
    EXPECT_FALSE(f.Label20->isHidden());
    EXPECT_EQ(f.Label20->text().toStdString(),
              core::ExtraEdgesNote(state.Body, files::SystemDecimalSeparator()));
    EXPECT_TRUE(f.Label20->text().startsWith(QString::fromUtf8("Дополнительные кромки: слева 2")));
    // At its full height the table's last row of pixels is 50 + 263 - 1 = 312; it has to end
    // higher when the note stands below it.
    EXPECT_LE(f.StringGrid3->geometry().bottom(), f.Label20->geometry().top())
        << "the note is not over the table";
    ExpectGrid(*f.StringGrid3, Lengths);

    // Zero widths are enough to drop the note, though the right edge's angle stays set. Publishing
    // to the same window again shows that the table also gets its full height back.
    state.Body.left.width = state.Body.right.width = 0;
    PublishAsFilled();
    EXPECT_TRUE(f.Label20->isHidden());
    EXPECT_EQ(f.StringGrid3->geometry(), QRect(0, 50, 473, 263));
}

TEST_F(ResultsWindow, EveryCellOfACircularCalculation)
{
    Publish(core::CutterKind::Circular);
    ExpectGrid(*form().StringGrid1, Nodes);
    ExpectGrid(*form().StringGrid2, Steps);
    ExpectGrid(*form().StringGrid3, Lengths);
    ExpectGrid(*form().StringGrid4, Entered);
    const ShownLines lines = PageSix();
    EXPECT_EQ(lines.texts, CoreLines());
    EXPECT_EQ(lines.tops, CircularTops);
}

// A diameter typed with its class, and the longest numbers the texts take (fifteen digits,
// exponents), stand whole in page "0"'s columns, in the window's own font.
TEST_F(ResultsWindow, EveryTextOfTheEnteredSegmentsIsWhole)
{
    FillFinishedCalculation(state, core::CutterKind::Prismatic);
    // Index 1 is the first segment and grid row 1, as row 0 is the header. All three diameters are
    // given so that each of the row's value columns has to hold the long text.
    state.EnteredD1[1] = state.EnteredD2[1] = state.EnteredDm[1] = {140.125, 0.125, -0.125};
    state.Fit1[1] = state.Fit2[1] = state.Fitm[1] = core::ReadToleranceClass("js11").fit;
    // Fifteen significant digits in the value, and deviations small enough to be written with an
    // exponent.
    state.EnteredD2[2] = {499.999999999999, 0.0000123456789, -0.0000123456789};
    state.Fit2[2] = core::ReadToleranceClass("zc11").fit;
    state.EnteredD1[3] = {125.5, 0.2, -0.2};
    state.Fit1[3] = core::ReadToleranceClass("js12").fit;
    PublishAsFilled();
    const ui::StringGrid& grid = *form().StringGrid4;
    // Makes sure the class is really joined to the number; without it the widths below would be
    // tried on a shorter text.
    ASSERT_EQ(grid.Cell(0, 1), Local("140.125") + QString::fromUtf8(" js11"));
    const QFontMetrics metrics(grid.font());
    for (int k = 0; k < grid.rowCount(); ++k)
        for (int j = 0; j < grid.columnCount(); ++j) {
            SCOPED_TRACE(grid.Cell(j, k).toStdString());
            // The text has to leave at least 4 pixels of its column free.
            EXPECT_LE(metrics.horizontalAdvance(grid.Cell(j, k)), grid.columnWidth(j) - 4);
        }
    // a later calculation of short texts gets the narrow columns back
    Publish(core::CutterKind::Prismatic);
    for (int j = 0; j < grid.columnCount(); ++j)
        EXPECT_EQ(grid.columnWidth(j), 44) << j;
}

TEST_F(ResultsWindow, TheChecksPageShowsEachConeAndArcAndTheNotesAsTheReportDoes)
{
    FillFinishedCalculation(state, core::CutterKind::Prismatic);
    // a shoulder before the cone, and a cone end far tighter than its straight-edge error
    state.D1[1] = state.D2[1] = state.Dm[1] = {28, 0.05, -0.05};
    // The cone's left end now has a tolerance of 0.0005 - (-0.0005) = 0.001, the number expected
    // in its row below.
    state.D1[2].es = 0.0005;
    state.D1[2].ei = -0.0005;
    PublishAsFilled();

    const ui::StringGrid& grid = *form().StringGrid5;
    const core::DesignCheckTexts texts =
        core::DesignCheckTextsOf(state, files::SystemDecimalSeparator());
    // The first segment, a cylinder, gets no row; the cone and the arc give two, and the header
    // makes the grid's third.
    ASSERT_EQ(texts.rows.size(), 2u);
    ASSERT_EQ(grid.rowCount(), 3);
    EXPECT_EQ(grid.Cell(0, 0), QString::fromUtf8("Участок"));
    EXPECT_EQ(grid.Cell(5, 0), QString::fromUtf8("αN, °"));
    for (int k = 1; k <= 2; ++k)
        for (int j = 0; j < 6; ++j) {
            SCOPED_TRACE(testing::Message() << "column " << j << " row " << k);
            EXPECT_EQ(grid.Cell(j, k), QString::fromStdString(texts.rows[k - 1].Cells()[j]));
        }
    // Fixed texts beside the comparison with core, so that a change in core's own wording is
    // noticed too.
    EXPECT_EQ(grid.Cell(0, 1), QString::fromUtf8("2 конус"));
    EXPECT_EQ(grid.Cell(3, 1), Local("0.001"));
    EXPECT_EQ(grid.Cell(4, 1), QString::fromUtf8("вне допуска"));
    EXPECT_EQ(grid.Cell(0, 2), QString::fromUtf8("3 дуга"));
    EXPECT_EQ(grid.Cell(4, 2), " -");
    // the depths this filled state leaves without a tolerance, in the checks' own words, last
    std::string depths;
    const std::vector<std::string> depthNote = core::DepthToleranceNote(
        core::CheckDepthTolerances(state), files::SystemDecimalSeparator());
    // Each line brings its own line break in front, so an empty note adds nothing to the expected
    // text.
    for (const std::string& line : depthNote)
        depths += "\n" + line;
    // the notes in the order of the table of checks
    EXPECT_EQ(form().Label19->text().toStdString(),
              "Вне допуска участок 2: изготовьте профиль резца по точкам\nТочки резца на его "
              "длинах (x_cutter): cutter-profile.csv и cutter.dxf, «Экспорт…»\nПрофиль дуги "
              "отходит от окружности эскиза (через левый конец, вершина на Dm, радиус R), "
              "наибольшее расстояние: участок 3 (" +
                  Local("1.433").toStdString() +
                  "мм); концы дуги, Dm и R не лежат на одной окружности\nТорец между участками 1 "
                  "и 2 без заднего угла; предусмотрите поднутрение 2–3°" +
                  depths);

    // the printed page takes the same lines, below the parameters, as they were published
    testing_support::RecordingReportPrinter printer(4960);
    // A copy held by the test, which the later check compares with what the window gives after the
    // state has changed.
    const files::ReportContent published = form().PublishedReport();
    // The lines may be absent, so they are tested before they are dereferenced.
    ASSERT_TRUE(published.lines);
    drawing::PrintReport(printer, published.state, published.tables, *published.lines);
    std::vector<std::string> printed;
    for (const testing_support::PrinterCall& call : printer.CallsOf({"TextOut"}))
        printed.push_back(call.text);
    const std::vector<std::string> lines = core::DesignCheckLines(texts);
    // Signed, because it is subtracted from iterators below.
    const auto count = static_cast<std::ptrdiff_t>(7 + depthNote.size());
    ASSERT_EQ(static_cast<std::ptrdiff_t>(lines.size()), count);
    // The range taken below starts count + 4 places before the end, so that many texts must have
    // been printed.
    ASSERT_GE(printed.size(), lines.size() + 4);
    // The four texts just before the checks, of which the last is compared. With 7 check lines,
    // that is the eighth text from the end.
    EXPECT_EQ(std::vector<std::string>(printed.end() - count - 4, printed.end() - count).back(),
              "Допуск на передний угол Tgamma = " + Local("0.24").toStdString() + "°");
    EXPECT_EQ(std::vector<std::string>(printed.end() - count, printed.end()), lines);

    // a state changed after the publication changes the checks, not the published page
    state.D1[2].es = 0.05;
    state.D1[2].ei = -0.05;
    // Proves that the change does alter the lines; otherwise the equality that follows would hold
    // even if the window rebuilt them from the live state.
    ASSERT_NE(drawing::ReportLines(state, files::SystemDecimalSeparator()), *published.lines);
    EXPECT_EQ(form().PublishedReport().lines, published.lines);
}

// Counted from 0, the prismatic lines use places 0, 2, 4 and 6, so places 1, 3, 5, 7 and 8 have to
// be hidden when the same window was filled by a circular cutter before.
TEST_F(ResultsWindow, APrismaticCalculationAfterACircularOneHidesTheFiveCircularLines)
{
    Publish(core::CutterKind::Circular);
    Publish(core::CutterKind::Prismatic);
    EXPECT_EQ(PageSix().texts, CoreLines());
    EXPECT_EQ(PageSix().tops, PrismaticTops);
    // and a circular one after that brings them back
    Publish(core::CutterKind::Circular);
    EXPECT_EQ(PageSix().texts, CoreLines());
    EXPECT_EQ(PageSix().tops, CircularTops);
}

// A line core forms past the page's nine places takes a place of its own below them.
TEST_F(ResultsWindow, MoreLinesThanPlacesEachTakeAPlaceBelowTheOthers)
{
    Publish(core::CutterKind::Circular);
    // The pages are built here and handed to PublishResults directly, which lets the test add
    // lines that the state alone would not give.
    core::ResultsPages pages = core::BuildResultsPages(state, files::SystemDecimalSeparator());
    pages.parameterLines.push_back("Одиннадцатая строка");
    // Goes in as the sixth line and moves the later ones down a place, so the last line becomes
    // the eleventh and the texts of the existing places have to shift.
    pages.parameterLines.insert(pages.parameterLines.begin() + 5, "Шестая строка");
    form().PublishResults(pages);
    const ShownLines lines = PageSix();
    EXPECT_EQ(lines.texts, pages.parameterLines);
    std::vector<int> tops = CircularTops;
    // The two added places keep the same step: 229 + 28 = 257 and 257 + 28 = 285.
    tops.push_back(257);
    tops.push_back(285);
    EXPECT_EQ(lines.tops, tops);
    // the prismatic cutter's lines after them hide every other place
    Publish(core::CutterKind::Prismatic);
    EXPECT_EQ(PageSix().texts, CoreLines());
}

// A D2 or Dm cell shows " -" when its diameter equals D1. The comparison is made on the numbers
// themselves and not on their printed form, so a neighbouring double is still shown although it
// prints as "30".
TEST_F(ResultsWindow, EqualityWithTheLeftDiameterIsExact)
{
    FillFinishedCalculation(state, core::CutterKind::Prismatic);
    // the same 15 significant digits, but not the same number
    state.EnteredD2[1].value = std::nextafter(30.0, 31.0);
    state.EnteredDm[2].value = std::nextafter(30.0, 29.0);
    // The pictures play no part here, so the results are published without redrawing them.
    form().PublishResults();
    const ui::StringGrid& g = *form().StringGrid4;
    EXPECT_EQ(g.Cell(3, 1), "30");
    EXPECT_EQ(g.Cell(4, 1), "0");
    EXPECT_EQ(g.Cell(5, 1), Local("-0.1"));
    // Dm of the first segment was left equal to D1 and keeps its dash, beside the D2 that was
    // changed.
    EXPECT_EQ(g.Cell(6, 1), " -");
    EXPECT_EQ(g.Cell(6, 2), "30");
}

TEST_F(ResultsWindow, PublishingCopiesThePicturesAndKeepsTheChosenPage)
{
    // Chosen before the publication, which must not turn the notebook back to its first page.
    form().TabbedNotebook1->setCurrentIndex(4);
    Publish(core::CutterKind::Prismatic);
    EXPECT_EQ(form().TabbedNotebook1->currentIndex(), 4);
    EXPECT_EQ(form().Image1->Picture(), windows->Form3->SketchSurface());
    EXPECT_EQ(form().Image2->Picture(), windows->Form3->CutterSurface());
    // Clears the sources after the publication. The results must still hold the black squares,
    // which the two probes at (15, 15) and (205, 105) look for.
    windows->Form3->SketchSurface().fill(Qt::white);
    windows->Form3->CutterSurface().fill(Qt::white);
    EXPECT_EQ(form().Image1->Picture().pixelColor(15, 15), QColor(Qt::black));
    EXPECT_EQ(form().Image2->Picture().pixelColor(205, 105), QColor(Qt::black));
}

TEST_F(ResultsWindow, ASmallerCalculationLeavesNoRowOfTheLastOne)
{
    Publish(core::CutterKind::Prismatic);
    // Only the counts are lowered; the entries past them stay in the state, so the tables must go
    // by the counts.
    state.SegmentCount = 1;
    state.NodeCount = 1;
    state.StepCount = 1;
    form().PublishResults();
    // One row for the header and one for the single entry.
    EXPECT_EQ(form().StringGrid1->rowCount(), 2);
    EXPECT_EQ(form().StringGrid2->rowCount(), 2);
    EXPECT_EQ(form().StringGrid3->rowCount(), 2);
    EXPECT_EQ(form().StringGrid4->rowCount(), 2);
    EXPECT_EQ(form().StringGrid3->Cell(4, 1), Local("±0.06"));
}

TEST_F(ResultsWindow, OkGoesBackToTheMainWindowAndTheResultsCanBeShownAgain)
{
    Publish(core::CutterKind::Prismatic);
    // click() does nothing on a disabled button, so the result commands are enabled before Button2
    // is used.
    windows->Form9->EnableResultCommands();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        windows->Form9->Button2->click();
        // The whole list is compared, so the main window has to be gone while the results show,
        // and the results gone after "Ok".
        EXPECT_EQ(VisibleWindows(), QList<QWidget*>{windows->Form8.get()});
        form().Button1->click();
        EXPECT_EQ(VisibleWindows(), QList<QWidget*>{windows->Form9.get()});
        // Closing the window must not empty it: the second round shows the same results without a
        // new publication.
        EXPECT_EQ(form().StringGrid3->Cell(2, 2), Local("15.287"));
    }
}

} // namespace

namespace {

// The results window grows: the notebook and the tables with it, the legends and the buttons
// keep to its bottom, the pictures keep their size. Back at its default size all is as it was.
TEST_F(ResultsWindow, TheTablesAndPagesGrowWithTheWindow)
{
    Publish(core::CutterKind::Circular);
    ui::TForm8& f = form();
    f.show();
    ui::StringGrid* grids[] = {f.StringGrid1, f.StringGrid2, f.StringGrid3, f.StringGrid4,
                               f.StringGrid5};
    QWidget* bottom[] = {f.Button1, f.Button2, f.Button3, f.Label14, f.Label17, f.StatusLine};
    // Holds the grids' places first and the bottom controls' after them. One index runs on through
    // both loops below, so their order must stay the same as here.
    QList<QRect> before;
    for (QWidget* w : grids)
        before << w->geometry();
    for (QWidget* w : bottom)
        before << w->geometry();
    const QRect notebook = f.TabbedNotebook1->geometry();
    const QSize picture = f.Image1->size();

    f.resize(f.width() + 300, f.height() + 200);
    EXPECT_EQ(f.TabbedNotebook1->size(), notebook.size() + QSize(300, 200));
    int i = 0;
    for (QWidget* w : grids) {
        SCOPED_TRACE(w->objectName().toStdString() + std::to_string(i));
        // Only the right and bottom edges move, also for the grids on pages that are not in front.
        EXPECT_EQ(w->geometry(), before[i++].adjusted(0, 0, 300, 200));
    }
    for (QWidget* w : bottom) {
        SCOPED_TRACE(i);
        EXPECT_EQ(w->pos(), before[i++].topLeft() + QPoint(0, 200));
    }
    // The status line is last in the list, so back() is its old place; unlike the other bottom
    // controls it has to grow in width.
    EXPECT_EQ(f.StatusLine->width(), before.back().width() + 300);
    EXPECT_EQ(f.Image1->size(), picture);
    EXPECT_TRUE(f.rect().contains(f.Button1->geometry()));

    // The minimum size is the default one, so every table has to return to the place noted before
    // the growth.
    f.resize(f.minimumSize());
    i = 0;
    for (QWidget* w : grids)
        EXPECT_EQ(w->geometry(), before[i++]);
    f.hide();
}

// Page "7" scrolled sideways keeps its first column, the segment, in sight over the others.
TEST_F(ResultsWindow, PageSevenKeepsTheSegmentInSightWhenScrolledSideways)
{
    Publish(core::CutterKind::Prismatic);
    ui::TForm8& f = form();
    f.show();
    // The page has to be in front, or the frozen column could not be visible.
    f.TabbedNotebook1->setCurrentIndex(7);
    ui::StringGrid& grid = *f.StringGrid5;
    ASSERT_GE(grid.rowCount(), 2);
    // narrower than its columns, so that it scrolls
    grid.resize(200, grid.height());
    // Lets the events that the resizing queued be handled before the scroll bar's range is read.
    QCoreApplication::processEvents();
    QScrollBar* across = grid.horizontalScrollBar();
    ASSERT_GT(across->maximum(), 0);
    across->setValue(across->maximum());
    QCoreApplication::processEvents();
    EXPECT_LT(grid.columnViewportPosition(0), 0) << "the grid's own first column scrolled away";

    // Found by its object name, so the name has to stay the same in the grid.
    auto* frozen = grid.findChild<QTableView*>(QStringLiteral("frozenColumn"));
    ASSERT_NE(frozen, nullptr);
    EXPECT_TRUE(frozen->isVisible());
    // It starts just inside the grid's frame, exactly over the place of the first column.
    EXPECT_EQ(frozen->geometry().left(), grid.frameWidth());
    EXPECT_EQ(frozen->width(), grid.columnWidth(0));
    EXPECT_EQ(frozen->columnViewportPosition(0), 0);
    for (int c = 1; c < grid.columnCount(); ++c)
        EXPECT_TRUE(frozen->isColumnHidden(c));
    // what it shows there are the grid's own segment cells
    const QModelIndex first = frozen->indexAt(QPoint(4, 4));
    ASSERT_TRUE(first.isValid());
    EXPECT_EQ(first.column(), 0);
    // Cell counts the header as row 0 and the model does not, so model row 0 is the grid's row 1.
    EXPECT_EQ(first.data().toString(), grid.Cell(0, first.row() + 1));
    f.hide();
}

} // namespace

namespace {

// The tabs keep their digits and say their pages' names as tooltips; page "7"'s headers say
// what their columns hold.
TEST_F(ResultsWindow, TheTabsAndThePageSevenHeadersExplainThemselves)
{
    ui::TForm8& f = form();
    for (int i = 0; i < f.TabbedNotebook1->count(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(f.TabbedNotebook1->tabText(i), QString::number(i));
        EXPECT_FALSE(f.TabbedNotebook1->tabToolTip(i).isEmpty());
        // The tooltip and the name a screen reader speaks have to be the same text.
        EXPECT_EQ(f.TabbedNotebook1->tabToolTip(i),
                  f.TabbedNotebook1->tabBar()->accessibleTabName(i));
    }
    Publish(core::CutterKind::Prismatic);
    const std::vector<std::string> hints = core::DesignCheckHeaderHints();
    for (int j = 0; j < f.StringGrid5->columnCount(); ++j) {
        SCOPED_TRACE(j);
        const QTableWidgetItem* header = f.StringGrid5->horizontalHeaderItem(j);
        // A column without a header item gives a null pointer, so the test stops before reading
        // its tooltip.
        ASSERT_NE(header, nullptr);
        EXPECT_EQ(header->toolTip(), QString::fromStdString(hints[static_cast<std::size_t>(j)]));
    }
}

} // namespace
