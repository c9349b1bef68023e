/*
 * Checks that exported results say the same as the program's windows and the calculation state
 * behind them. The main fixture types a complete calculation through the windows, which fills the
 * shared state. ExportFiles then turns that state and the published pictures into named byte
 * arrays, and the tests take these apart as JSON, CSV, DXF or PDF. Files write numbers with a
 * point while the windows use the system's form, so window comparisons pass file texts through
 * Local first. WriteExportFolder and the window's export command are tested on temporary folders,
 * for what they write and for what they leave untouched when they fail or are declined.
 */
#include "FinishedCalculation.h"
#include "Poppler.h"
#include "UiFixture.h"
#include "app/Batch.h"
#include "drawing/SheetParts.h"
#include "drawing/TemplateSheets.h"

#include "core/CutterBody.h"
#include "core/ProfileCoordinates.h"
#include "drawing/Dxf.h"
#include "drawing/ResultsPages.h"
#include "files/Numbers.h"
#include "files/ResultsExport.h"
#include "ui/NumericEdit.h"
#include "ui/StringGrid.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit6.h"
#include "ui/Unit7.h"
#include "ui/Unit8.h"
#include "ui/Unit9.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>

#include <cmath>
#include <vector>

namespace {

// The stepped shaft of the user guide typed through every window: a circular cutter, the
// five segments with their inherited deviations, one system of each kind.
class ResultsExport : public UiFixture
{
protected:
    // Walks through the windows in the order a user would, because each step builds on the one
    // before. A fatal assertion in here keeps the test body from running, so the tests can count
    // on a finished calculation.
    void SetUp() override
    {
        UiFixture::SetUp();
        windows->Form9->Button1->click();
        windows->Form4->RadioButton1->setChecked(true);
        windows->Form4->Button1->click();
        // Later tests rely on two of these values: 40 is the cutter radius expected at depth 0,
        // and 60 is the x_part of the last profile point.
        auto& f = *windows->Form6;
        f.Edit1->setText("15");
        f.Edit2->setText("10");
        f.Edit4->setText("40");
        f.Edit5->setText("60");
        f.Edit6->setText("50");
        f.Button1->click();
        ui::TForm3& p = *windows->Form3;
        // The first values of the five segments, 12 + 10 + 14 + 14 + 10, add up to the 60 typed
        // above. The third segment gives no deviations of its own, so it takes fewer entries than
        // the others.
        Segment(p.BitBtn1, {"12", "30", "0", "-0.05"});
        Segment(p.BitBtn2, {"10", "30", "40", "0", "-0.4"});
        Segment(p.BitBtn1, {"14", "40"});
        Segment(p.BitBtn3, {"14", "40", "36", "0", "-0.4", "10", "44", "0", "-0.4"});
        Segment(p.BitBtn1, {"10", "32", "0", "-0.4"});
        ASSERT_FALSE(p.Button1->isHidden()) << "the profile is complete";
        p.Button1->click();
        p.Button2->click();
        ui::TForm7& a = *windows->Form7;
        // Five clicks for five segments. The order matters, since the same button is pressed again
        // for a later choice.
        for (QPushButton* system : {a.BitBtn1, a.BitBtn1, a.BitBtn2, a.BitBtn1, a.BitBtn3})
            system->click();
        a.Button2->click();
        ASSERT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
    }

    // Picks the segment's kind, then feeds the values one after another through the single field
    // Edit1, confirming each with Enter. The number and order of the values must therefore follow
    // what the window asks for with that kind.
    void Segment(QPushButton* kind, std::initializer_list<const char*> values)
    {
        kind->click();
        for (const char* value : values) {
            ui::NumericEdit* field = windows->Form3->Edit1;
            field->clear();
            Type(field, value);
            Enter(field);
        }
    }

    // Finds an exported file by its exact path. A missing file is recorded as a failure and yields
    // empty bytes, so the caller carries on; the fatal ASSERT macros cannot be used in a function
    // that returns a value.
    static QByteArray FileOf(const std::vector<files::ExportedFile>& files, const char* path)
    {
        for (const files::ExportedFile& file : files)
            if (file.path == QLatin1String(path))
                return file.bytes;
        ADD_FAILURE() << "no " << path;
        return {};
    }

    // Makes a new export from the present state on each call. Bytes that do not parse give an
    // empty object rather than an error, which then shows up as mismatches in the caller's
    // comparisons.
    QJsonObject Results() const
    {
        return QJsonDocument::fromJson(
                   FileOf(files::ExportFiles(state, windows->Form8->PublishedReport().pictures),
                          "results.json"))
            .object();
    }

    // Every text of results.json as the windows of the typed calculation show it.
    void ExpectWindowsTexts(const QJsonObject& results)
    {
        // The page keys do not follow the grids' numbers: page "0" belongs to StringGrid4, "2" to
        // StringGrid1, "4" to StringGrid2 and "5" to StringGrid3. Pages "1" and "3" have to be
        // present as nothing but empty lists here.
        const QJsonObject pages = results.value("pages").toObject();
        ui::TForm8& r = *windows->Form8;
        ExpectRowsOfGrid(pages.value("0").toArray(), *r.StringGrid4);
        ExpectRowsOfGrid(pages.value("2").toArray(), *r.StringGrid1);
        ExpectRowsOfGrid(pages.value("4").toArray(), *r.StringGrid2);
        ExpectRowsOfGrid(pages.value("5").toArray(), *r.StringGrid3);
        EXPECT_TRUE(pages.value("1").toArray().isEmpty());
        EXPECT_TRUE(pages.value("3").toArray().isEmpty());
        // Hidden labels are skipped, and the rest must come in the same order as the rows of page
        // "6".
        QStringList visible;
        for (QLabel* label : r.ParameterLabels())
            if (!label->isHidden())
                visible << label->text();
        QStringList lines;
        for (const QJsonValue row : pages.value("6").toArray())
            lines << Local(row.toArray().at(0).toString().toUtf8().constData());
        // The fixed count keeps the next comparison from passing on two empty lists.
        EXPECT_EQ(lines.size(), 9);
        EXPECT_EQ(lines, visible);
        // page "7": the checks' table, then its notes a row each
        const QJsonArray checks = pages.value("7").toArray();
        // The grid's row count marks where the table ends in the page. With 8 grid rows, elements
        // 0 to 7 are compared as the table and the notes start at element 8.
        const int tableRows = r.StringGrid5->rowCount();
        ExpectRowsOfGrid(QJsonArray::fromVariantList(checks.toVariantList().mid(0, tableRows)),
                         *r.StringGrid5);
        QStringList notes;
        for (qsizetype k = tableRows; k < checks.size(); ++k)
            notes << Local(checks.at(k).toArray().at(0).toString().toUtf8().constData());
        // Without this, an empty label and a page without notes would count as equal.
        EXPECT_FALSE(notes.isEmpty());
        EXPECT_EQ(notes.join('\n'), r.Label19->text());
        // the profile window's node grid and the axial window's table as they were left
        ExpectRowsOfGrid(results.value("nodeGrid").toArray(), *windows->Form3->StringGrid1);
        ExpectRowsOfGrid(results.value("axialTable").toArray(), *windows->Form7->StringGrid1);
        // the guide's numbers, with the point
        EXPECT_EQ(pages.value("4").toArray().at(2).toArray().at(3).toString(), "4.505");
        // JSON tables are indexed row first, with the header as row 0, so this is the third data
        // row, fourth column. StringGrid::Cell takes the column first.
        EXPECT_EQ(pages.value("5").toArray().at(3).toArray().at(3).toString(), "0.43");
    }

    // The rows as a grid shows them, header first, in the system's number form.
    static void ExpectRowsOfGrid(const QJsonArray& rows, const ui::StringGrid& grid)
    {
        // A fatal assertion leaves only this helper; the calling test goes on with its next check.
        ASSERT_EQ(rows.size(), grid.rowCount());
        for (int k = 0; k < grid.rowCount(); ++k) {
            const QJsonArray row = rows.at(k).toArray();
            ASSERT_EQ(row.size(), grid.columnCount()) << "row " << k;
            for (int j = 0; j < grid.columnCount(); ++j) {
                const QString text = row.at(j).toString();
                // Headers are compared as they stand, since they are not numbers. Other cells are
                // converted first: "4.505" in the file has to match "4,505" on a system with a
                // decimal comma.
                EXPECT_EQ(k == 0 ? text : Local(text.toUtf8().constData()), grid.Cell(j, k))
                    << "column " << j << " row " << k;
            }
        }
    }
};

TEST_F(ResultsExport, ResultsFileHoldsEveryTextTheWindowsShow)
{
    ExpectWindowsTexts(Results());
}

// The typed calculation serves as the expected result for a run that starts from a file. The
// example file and the values typed in SetUp must describe the same part, so a change to one needs
// the same change in the other.
TEST_F(ResultsExport, BatchRunOfTheGuidesFileGivesTheTypedTexts)
{
    QTemporaryDir dir;
    // Temporary streams take the batch run's output, keeping it out of the test's own; they vanish
    // when closed.
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    const int code =
        app::RunBatch(QStringLiteral(FORMCUTTER_SOURCE_DIR "/examples/stepped-shaft.fcut"),
                      dir.filePath("out"), out, err);
    // Closed before the assertion, because a failing ASSERT returns at once and would leave both
    // streams open.
    std::fclose(out);
    std::fclose(err);
    ASSERT_EQ(code, app::BatchDone);
    QFile file(dir.filePath("out/results.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    ExpectWindowsTexts(QJsonDocument::fromJson(file.readAll()).object());
}
// Compares with EXPECT_EQ and no tolerance, so the file must write enough digits for each double
// to come back exactly. Rounding numbers for looks in this part of results.json would break the
// test.
TEST_F(ResultsExport, ResultsFileNumbersReadBackAsTheSameDoubles)
{
    const QJsonObject numbers = Results().value("numbers").toObject();
    const QJsonArray nodes = numbers.value("nodes").toArray();
    ASSERT_EQ(nodes.size(), state.NodeCount);
    // The state's arrays count from 1 and the JSON arrays from 0, so node i is element i - 1. The
    // steps below follow the same rule.
    for (int i = 1; i <= state.NodeCount; ++i) {
        const QJsonObject node = nodes.at(i - 1).toObject();
        EXPECT_EQ(node.value("D").toDouble(), state.Nodes[i].value);
        EXPECT_EQ(node.value("es").toDouble(), state.Nodes[i].es);
        EXPECT_EQ(node.value("ei").toDouble(), state.Nodes[i].ei);
    }
    const QJsonArray steps = numbers.value("steps").toArray();
    ASSERT_EQ(steps.size(), state.StepCount);
    for (int i = 1; i <= state.StepCount; ++i) {
        const QJsonObject step = steps.at(i - 1).toObject();
        EXPECT_EQ(step.value("tdet").toDouble(), state.PartStepDepth[i]);
        EXPECT_EQ(step.value("Ttdet").toDouble(), state.PartStepTol[i]);
        EXPECT_EQ(step.value("T").toDouble(), state.CutterStepDepth[i]);
        EXPECT_EQ(step.value("Tt").toDouble(), state.CutterStepTol[i]);
        EXPECT_EQ(step.value("P").toDouble(), state.StepP[i]);
    }
    // Several names differ only in case, such as "h" and "H" or "Th" and "TH"; JSON keys are
    // case-sensitive, so they remain separate entries.
    const std::pair<const char*, double> singles[] = {
        {"Talfa", state.Talfa}, {"Tgamma", state.Tgamma}, {"h", state.h},
        {"H", state.H},         {"Th", state.Th},         {"TH", state.TH}};
    for (const auto& [name, value] : singles) {
        // A missing key would read as 0 and pass unnoticed where the state holds 0, hence the
        // check of the type first.
        ASSERT_TRUE(numbers.value(name).isDouble()) << name;
        EXPECT_EQ(numbers.value(name).toDouble(), value) << name;
    }
}

// A small RFC 4180 reader: quoted fields with doubled quotes, CRLF between records.
std::vector<std::vector<QString>> ReadCsv(const QByteArray& bytes)
{
    // Starts with one open record to append to. Bytes are collected raw and decoded only when a
    // field is complete, so a character of several UTF-8 bytes is never cut; the separators are
    // ASCII and cannot occur inside such a character.
    std::vector<std::vector<QString>> rows(1);
    QByteArray field;
    bool quoted = false;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (quoted) {
            // The doubled quote has to be tried before the closing one. In "say ""x""" the pairs
            // around x each give one quote character, and only the last quote ends the quoted
            // part.
            if (c == '"' && i + 1 < bytes.size() && bytes[i + 1] == '"')
                field += bytes[++i];
            else if (c == '"')
                quoted = false;
            else
                field += c;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            rows.back().push_back(QString::fromUtf8(field));
            field.clear();
        } else if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            // Only CR followed by LF ends a record. It closes the current field and opens the next
            // record, and the extra step of i passes over the LF. A lone CR or LF outside quotes
            // is kept as data.
            rows.back().push_back(QString::fromUtf8(field));
            field.clear();
            rows.emplace_back();
            ++i;
        } else {
            field += c;
        }
    }
    // The final CRLF has already opened one more record, which must be empty and is dropped.
    // Reading "a,b" with its CRLF gives {a, b} and an empty record, of which the first is
    // returned. Empty input returns no rows at all, so callers check the size before indexing.
    EXPECT_TRUE(rows.back().empty() && field.isEmpty()) << "the last record ends with CRLF";
    rows.pop_back();
    return rows;
}

TEST_F(ResultsExport, EachResultsTableIsACsvFileOfTheWindowsTexts)
{
    const std::vector<files::ExportedFile> files =
        files::ExportFiles(state, windows->Form8->PublishedReport().pictures);
    // the segments' file names each segment and its kind in front of the page's columns, and
    // names each deviation by its diameter where the page repeats "es" and "ei"; behind them
    // the length and the system the page does not show
    const struct
    {
        // lead and trail count the file's columns in front of and behind those of the grid. The
        // segments' file has 14 columns, 2 + 10 + 2, so grid column 0 is found in file column 2.
        const char* path;
        const ui::StringGrid* grid;
        int lead, trail;
    } tables[] = {{"tables/segments.csv", windows->Form8->StringGrid4, 2, 2},
                  {"tables/symmetric-diameters.csv", windows->Form8->StringGrid1, 0, 0},
                  {"tables/steps.csv", windows->Form8->StringGrid2, 0, 0},
                  {"tables/axial-lengths.csv", windows->Form8->StringGrid3, 0, 0},
                  {"tables/design-checks.csv", windows->Form8->StringGrid5, 0, 0}};
    for (const auto& t : tables) {
        SCOPED_TRACE(t.path);
        const QByteArray bytes = FileOf(files, t.path);
        // The byte order mark is checked and then cut off with mid(3); left in place it would
        // become part of the first header text.
        ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
        const auto rows = ReadCsv(bytes.mid(3));
        ASSERT_EQ(static_cast<int>(rows.size()), t.grid->rowCount());
        for (int k = 0; k < t.grid->rowCount(); ++k) {
            ASSERT_EQ(static_cast<int>(rows[k].size()), t.grid->columnCount() + t.lead + t.trail);
            for (int j = 0; j < t.grid->columnCount(); ++j) {
                if (k == 0 && t.lead > 0)
                    continue; // its own header, below
                // The header branch needs no shift by lead, because a header row only gets here
                // when lead is 0.
                EXPECT_EQ(k == 0 ? rows[k][j] : Local(rows[k][j + t.lead].toUtf8().constData()),
                          t.grid->Cell(j, k));
            }
        }
    }
    const auto segments = ReadCsv(FileOf(files, "tables/segments.csv").mid(3));
    EXPECT_EQ(segments[0],
              (std::vector<QString>{QString::fromUtf8("№"), QString::fromUtf8("вид"), "D1", "es1",
                                    "ei1", "D2", "es2", "ei2", "Dm", "esm", "eim", "R", "L",
                                    QString::fromUtf8("система простановки")}));
    // the page "0" of the window keeps its own header
    EXPECT_EQ(windows->Form8->StringGrid4->Cell(1, 0), "es");
    const QString cylinder = QString::fromUtf8("Цилиндрический");
    // The kinds in the order SetUp typed them: BitBtn1 gives the cylindrical segments, BitBtn2 the
    // conical one and BitBtn3 the convex one.
    const std::vector<QString> kinds{cylinder, QString::fromUtf8("Конический"), cylinder,
                                     QString::fromUtf8("Выгнутый"), cylinder};
    ASSERT_EQ(segments.size(), kinds.size() + 1);
    for (std::size_t k = 1; k < segments.size(); ++k) {
        EXPECT_EQ(segments[k][0], QString::number(k));
        EXPECT_EQ(segments[k][1], kinds[k - 1]) << k;
    }
}

TEST(Csv, QuotesWhatWouldBreakAFieldAndEndsRecordsWithCrLf)
{
    // One field for each reason to quote: a comma, a quote and a line break. The fourth, with a
    // leading space, has to stay unquoted.
    const QByteArray bytes = files::CsvBytes({{"a,b", "say \"x\"", "two\nlines", " -"}, {"±0.1"}});
    // The expected literal is split after \xB1 because a hex escape takes in all hex digits that
    // follow; joined with the next piece, it would swallow the 0 of "0.1".
    EXPECT_EQ(bytes, QByteArray("\xEF\xBB\xBF\"a,b\",\"say \"\"x\"\"\",\"two\nlines\", -\r\n"
                                "\xC2\xB1"
                                "0.1\r\n"));
    const auto rows = ReadCsv(bytes.mid(3));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][1], "say \"x\"");
    EXPECT_EQ(rows[0][2], "two\nlines");
}

TEST_F(ResultsExport, ProfileCsvListsThePointsWithTheCutterRadius)
{
    const auto rows =
        ReadCsv(FileOf(files::ExportFiles(state, windows->Form8->PublishedReport().pictures),
                       "cutter-profile.csv"));
    // Guards the fixed indexes below and makes sure there are points to compare.
    ASSERT_GT(rows.size(), 2u);
    EXPECT_EQ(rows[0], (std::vector<QString>{"segment", "node", "x_part", "part_radius", "x_cutter",
                                             "depth", "cutter_radius"}));
    // the first point: the left end of the journal on the reference diameter, depth 0 exactly
    EXPECT_EQ(rows[1], (std::vector<QString>{"1", "1", "0", "14.9875", "0", "0", "40"}));
    EXPECT_EQ(rows.back()[2], "60");
    // the cutter ends where its own lengths add up to
    double cutterLength = 0;
    // Adds up the cutter's own segment lengths, counted from 1 as elsewhere in the state. The sum
    // carries rounding, so it is compared within 1e-9 and not as text.
    for (int i = 1; i <= state.SegmentCount; ++i)
        cutterLength += core::MidToleranceCutterLength(state, i);
    EXPECT_NEAR(rows.back()[4].toDouble(), cutterLength, 1e-9);
    // where one segment ends and the next begins, the point is written once
    for (std::size_t j = 2; j < rows.size(); ++j)
        EXPECT_FALSE(rows[j][2] == rows[j - 1][2] && rows[j][3] == rows[j - 1][3]) << j;
}

// The cutter's files carry the extra edges beyond the part's ends: one more point at each end,
// at the edge's width and its depth, the part's columns empty; results.json has the body.
TEST_F(ResultsExport, TheCutterFilesCarryTheExtraEdgesAndTheResultsTheBody)
{
    // The state before the change: no extra edges, so the body is as wide as the part, 60.
    EXPECT_TRUE(state.Body.computed) << "typing designs the body with its defaults";
    EXPECT_EQ(state.Body.overallWidth, 60);
    core::DesignBody texts;
    texts.leftEdgeWidth = "2";
    texts.leftEdgeAngle = "30";
    texts.rightEdgeWidth = "1.5";
    // The result tests false when the design succeeds. This call changes state.Body, so it has to
    // come before ExportFiles, which reads the state.
    ASSERT_FALSE(core::DesignCutterBody(state, texts));
    files::ExportParts parts;
    parts.Leave(files::ExportPart::Report);
    // No pictures are passed, and the parts name the report accordingly; the test reads only the
    // profile table, cutter.dxf and results.json.
    const auto files = files::ExportFiles(state, nullptr, parts);
    const auto rows = ReadCsv(FileOf(files, "cutter-profile.csv"));
    const auto plain = core::ProfileCoordinates(state);
    ASSERT_EQ(rows.size(), plain.size() + 3) << "the header, the profile and two edge points";
    const core::CutterBody& b = state.Body;
    const QString first = QString::fromStdString(drawing::DxfNumber(-2));
    // The left edge lies before the profile's zero, so its end is at x = -2, marked as segment 0
    // and node 0. The cutter radius is again 40 minus the depth.
    EXPECT_EQ(rows[1], (std::vector<QString>{
                           "0", "0", "", "", first,
                           QString::fromStdString(drawing::DxfNumber(b.left.endDepth)),
                           QString::fromStdString(drawing::DxfNumber(40 - b.left.endDepth))}));
    // The edge deepens along its width by the tangent of its angle: 2 mm at 30 degrees gives about
    // 1.1547 mm.
    EXPECT_NEAR(b.left.endDepth - b.left.startDepth, 2 * std::tan(30 * M_PI / 180), 1e-12);
    // The right edge is numbered one past the last segment, 5 + 1, and ends 1.5 beyond the last
    // profile point.
    EXPECT_EQ(rows.back()[0], "6");
    EXPECT_NEAR(rows.back()[4].toDouble(), plain.back().cutterX + 1.5, 1e-9);
    EXPECT_EQ(rows.back()[5].toStdString(), drawing::DxfNumber(b.right.endDepth));
    // the outline of cutter.dxf runs through both edges' ends
    const QByteArray dxf = FileOf(files, "cutter.dxf");
    // In DXF, group code 10 stands on a line before an X coordinate. The line breaks on both sides
    // make sure the whole number matches, not the beginning of a longer one.
    EXPECT_TRUE(dxf.contains("\n10\n" + QByteArray::fromStdString(drawing::DxfNumber(-2)) + "\n"))
        << "the left edge's end";
    const QJsonObject body = QJsonDocument::fromJson(FileOf(files, "results.json"))
                                 .object()
                                 .value("numbers")
                                 .toObject()
                                 .value("body")
                                 .toObject();
    // 60 for the part's width plus edges of 2 and 1.5 gives 63.5.
    EXPECT_EQ(body.value("overallWidth").toDouble(), 63.5);
    EXPECT_EQ(body.value("bore").toDouble(), b.circle.bore);
    EXPECT_EQ(body.value("lock").toString(), "serrations");
    EXPECT_EQ(body.value("leftEdge").toObject().value("endDepth").toDouble(), b.left.endDepth);
    EXPECT_FALSE(body.contains("measuringSize")) << "a prismatic cutter's size";
}

// Tests the folder writer on its own with two small files, without windows or a calculation. One
// file sits in a subfolder and one at the top, so both cases are covered.
class ExportFolder : public ::testing::Test
{
protected:
    std::vector<files::ExportedFile> files{{"tables/a.csv", "new a"}, {"b.json", "new b"}};
    QTemporaryDir dir;

    // A file that cannot be opened reads as "(none)", which tells it apart from an empty file and
    // shows up in the failure message.
    static QByteArray Read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
    }
    // Lists hidden entries too, so a temporary file or folder left next to the target would be
    // noticed.
    QStringList Leftovers() const
    {
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
};

TEST_F(ExportFolder, WritesEveryFileAndReplacesOlderOnesLeavingNothingBeside)
{
    const QString out = dir.filePath("out");
    QDir().mkpath(out + "/tables");
    QFile old(out + "/b.json");
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old b");
    // Closing flushes the old text to disk before the export replaces the file.
    old.close();
    QString error;
    ASSERT_TRUE(files::WriteExportFolder(files, out, &error)) << error.toStdString();
    EXPECT_EQ(Read(out + "/tables/a.csv"), "new a");
    EXPECT_EQ(Read(out + "/b.json"), "new b");
    // Has to be checked before the next export, which adds "fresh" to the same directory.
    EXPECT_EQ(Leftovers(), QStringList{"out"});
    // a folder not there yet is made
    ASSERT_TRUE(files::WriteExportFolder(files, dir.filePath("fresh"), &error));
    EXPECT_EQ(Read(dir.filePath("fresh/b.json")), "new b");
}

TEST_F(ExportFolder, AFailedWriteLeavesTheFolderAsItWas)
{
    // "tables" is a file where the export needs a folder: the second file cannot go in
    const QString out = dir.filePath("out");
    QDir().mkpath(out);
    for (const char* name : {"/tables", "/b.json"}) {
        QFile f(out + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    // The order is turned round so that b.json, which can be written, comes before the file that
    // fails. Only then does the old text of b.json show that a failure partway does not leave the
    // folder half replaced.
    std::vector<files::ExportedFile> reversed{files[1], files[0]};
    QString error;
    EXPECT_FALSE(files::WriteExportFolder(reversed, out, &error));
    EXPECT_TRUE(error.contains("tables")) << error.toStdString();
    EXPECT_EQ(Read(out + "/b.json"), "old");
    EXPECT_EQ(Read(out + "/tables"), "old");
    EXPECT_EQ(Leftovers(), QStringList{"out"});
    // a file in the folder's place, and a folder whose parent is missing
    EXPECT_FALSE(files::WriteExportFolder(files, out + "/b.json", &error));
    // Only the last folder of a path is created: "fresh" worked above, while "no/such" fails and
    // must not leave "no" behind.
    EXPECT_FALSE(files::WriteExportFolder(files, dir.filePath("no/such"), &error));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("no")));
}

} // namespace

namespace {

TEST_F(ResultsExport, ThePrintedTablesFromTheStateAreTheWindowsTables)
{
    // Both sides are built with the system's separator, so the cells can be compared directly,
    // without Local.
    const char point = files::SystemDecimalSeparator();
    const drawing::ReportTables fromState =
        drawing::ReportTablesOf(core::BuildResultsPages(state, point));
    const drawing::ReportTables fromWindow = windows->Form8->ReportTables();
    const std::pair<const drawing::ReportTable*, const drawing::ReportTable*> tables[] = {
        {&fromState.A, &fromWindow.A},
        {&fromState.B, &fromWindow.B},
        {&fromState.C, &fromWindow.C},
        {&fromState.D, &fromWindow.D}};
    // Column widths and row heights are compared along with the texts, since they decide how the
    // printed table looks.
    for (const auto& [a, b] : tables) {
        EXPECT_EQ(a->columns, b->columns);
        EXPECT_EQ(a->columnWidth, b->columnWidth);
        EXPECT_EQ(a->rowHeight, b->rowHeight);
        EXPECT_EQ(a->rows, b->rows);
        EXPECT_EQ(a->cells, b->cells);
    }
}

} // namespace

namespace {

TEST_F(ResultsExport, ReportIsThePrintedPageWithItsDrawingsAsLinesAndTexts)
{
    QTemporaryDir dir;
    QString error;
    // The Poppler tools read from disk, so the export has to be written out before the PDF can be
    // examined.
    ASSERT_TRUE(files::WriteExportFolder(
        files::ExportFiles(state, windows->Form8->PublishedReport().pictures), dir.path(), &error))
        << error.toStdString();
    const QString pdf = dir.filePath("report.pdf");
    EXPECT_EQ(PageCount(pdf), 4) << "the page, the drawing, the template, the counter-template";
    // Only the first page is read, so a text found on the drawing or a template would not satisfy
    // the checks below.
    const QString text = Poppler("pdftotext", {"-enc", "UTF-8", "-l", "1", pdf, "-"});
    for (const char* line : {"Ступени детали и инструмента:", "Допуски на длину:",
                             "Допуск заточки TH = ", "Высота установки h = "})
        EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line;
    // the cutter picture's step labels are texts of the page, not pixels of a picture
    EXPECT_TRUE(text.contains("T2")) << text.toStdString();
    // pdfimages -list prints two header lines and then one line per image; exactly two line breaks
    // therefore mean there is none.
    EXPECT_EQ(Poppler("pdfimages", {"-list", pdf}).count('\n'), 2) << "a header, no image";
}

// The drawing's page is its sheet at 100 %: the page measures what the sheet measures, a width
// on it is its length times the scale, and no word the page shows meets a line of the sheet or
// another word.
TEST_F(ResultsExport, TheDrawingsPageIsItsSheetAtItsSizeAndNoWordMeetsALine)
{
    const std::vector<files::ExportedFile> exported =
        files::ExportFiles(state, windows->Form8->PublishedReport().pictures, {}, "shaft.fcut");
    QTemporaryDir dir;
    QString error;
    ASSERT_TRUE(files::WriteExportFolder(exported, dir.path(), &error)) << error.toStdString();
    const QString pdf = dir.filePath("report.pdf");
    // Builds the expected sheet from the same state and the same title as the export, so its lines
    // can be held against the words on the PDF page.
    const drawing::CutterSheet sheet =
        drawing::DrawingSheetsOf(state, core::ProfileCoordinates(state),
                                 {files::TitleOf("shaft.fcut")})
            .front();
    QSizeF size;
    const std::vector<PdfWord> words = PdfWords(pdf, 2, &size);
    // A PDF point is 1/72 inch and an inch is 25.4 mm.
    const double mmPerPoint = 25.4 / 72;
    EXPECT_NEAR(size.width() * mmPerPoint, sheet.width, 0.1);
    EXPECT_NEAR(size.height() * mmPerPoint, sheet.height, 0.1);

    // the first width measured on the page: its two extension lines, 4 mm above the base, in
    // the page drawn at 10 dots a millimetre
    // the base of the depths: the section's first dash-dot line
    const auto axis = std::find_if(sheet.lines.begin(), sheet.lines.end(), [](const auto& line) {
        return line.layer == drawing::SheetLayer::Axis;
    });
    ASSERT_NE(axis, sheet.lines.end());
    const double base = axis->a.y;
    const QString image = dir.filePath("sheet");
    // 254 dots an inch are 10 dots a millimetre. With -singlefile the image is named without a
    // page number, and -gray makes it a .pgm.
    Poppler("pdftoppm", {"-gray", "-r", "254", "-f", "2", "-l", "2", "-singlefile", pdf, image});
    QImage page(image + ".pgm");
    ASSERT_FALSE(page.isNull());
    // Image rows count from the top while the sheet's y runs upwards. On a sheet 297 mm high with
    // the base at 100, the row is (297 - 100 - 4) * 10 = 1930.
    const int row = static_cast<int>(std::lround((sheet.height - base - 4) * 10));
    std::vector<double> lines; // the middles of the dark runs along the row, in mm
    // Starts 1 mm inside the frame, so the frame line itself is not taken for an extension line.
    for (int x = static_cast<int>((drawing::FrameLeft + 1) * 10); x < page.width(); ++x) {
        if (qGray(page.pixel(x, row)) >= 128)
            continue;
        const int start = x;
        while (x < page.width() && qGray(page.pixel(x, row)) < 128)
            ++x;
        // x now stands on the first light pixel after the run. Dark pixels 500 to 502 give start
        // 500 and x 503, so the middle is 501, or 50.1 mm.
        lines.push_back((start + x - 1) / 2.0 / 10);
    }
    ASSERT_GE(lines.size(), 2u);
    const double width = core::MidToleranceCutterLength(state, 1);
    // The tolerance of 0.15 mm is one and a half dots of the image.
    EXPECT_NEAR(lines[1] - lines[0], width * sheet.scale, 0.15)
        << width << " mm at " << sheet.scaleText;

    // no word of the page meets a line of the sheet, another word or the frame
    ASSERT_GT(words.size(), 30u);
    // Holds the words already checked. Comparing each new word with these alone covers each pair
    // once and never sets a word against itself.
    std::vector<drawing::SheetBox> boxes;
    for (const PdfWord& w : words) {
        // in the sheet's millimetres, y upwards; a hair of the boxes' rounding is no meeting
        const drawing::SheetBox b{
            w.box.left() * mmPerPoint + 0.1, sheet.height - w.box.bottom() * mmPerPoint + 0.1,
            w.box.right() * mmPerPoint - 0.1, sheet.height - w.box.top() * mmPerPoint - 0.1};
        EXPECT_GT(b.left, drawing::FrameLeft) << w.text.toStdString();
        EXPECT_LT(b.right, sheet.width - drawing::FrameMargin) << w.text.toStdString();
        for (const drawing::SheetLine& line : sheet.lines)
            EXPECT_FALSE(b.Crossed(line.a, line.b)) << w.text.toStdString();
        // The profile is a chain of points, so it is tested piece by piece from each point to the
        // next.
        for (std::size_t k = 1; k < sheet.profile.size(); ++k)
            EXPECT_FALSE(b.Crossed(sheet.profile[k - 1], sheet.profile[k])) << w.text.toStdString();
        for (const drawing::SheetBox& other : boxes)
            EXPECT_FALSE(b.Overlaps(other)) << w.text.toStdString();
        boxes.push_back(b);
    }
    QStringList texts;
    for (const PdfWord& w : words)
        texts << w.text;
    // QStringList::contains matches whole entries, so each text is sought as a separate word of
    // the page. "shaft" comes from the file name given to the export.
    for (const char* expected : {"Резец", "фасонный", "круглый", "shaft", "Р6М5", "Разраб."})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << expected;
    // and the same sheet for a CAD program
    EXPECT_TRUE(FileOf(exported, "drawing.dxf").contains("\nAC1009\n"));
}

} // namespace

namespace {

TEST_F(ResultsExport, TheResultsWindowExportsThePublishedResultsOrSaysWhyNot)
{
    ui::TForm8& r = *windows->Form8;
    EXPECT_EQ(r.Button3->text(), QString::fromUtf8("Экспорт…"));
    for (QPushButton* other : {r.Button1, r.Button2})
        EXPECT_FALSE(r.Button3->geometry().intersects(other->geometry()));
    QTemporaryDir dir;
    // The folder is passed directly, so no folder dialog is involved here.
    ASSERT_TRUE(r.ExportResults(dir.filePath("out")));
    EXPECT_TRUE(errors.isEmpty());
    QFile results(dir.filePath("out/results.json"));
    ASSERT_TRUE(results.open(QIODevice::ReadOnly));
    ExpectWindowsTexts(QJsonDocument::fromJson(results.readAll()).object());

    // An ordinary file stands where a parent folder would be needed, which makes the second export
    // fail. The list of errors was empty before, so exactly one entry must come from that attempt.
    QFile blocker(dir.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(r.ExportResults(dir.filePath("blocker/out")));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.front().contains("blocker")) << errors.front().toStdString();
}

} // namespace

namespace {

// "Экспорт…" into a folder an earlier export wrote asks before it replaces those files: "Нет"
// leaves the folder as it was, "Да" writes the new results; what was written where is in the
// status line. The folder dialog is the command's first step.
TEST_F(ResultsExport, ExportingOverAnEarlierExportAsksFirstAndSaysWhatItWrote)
{
    ui::TForm8& r = *windows->Form8;
    QTemporaryDir dir;
    const QString folder = dir.filePath("out");
    // Answers the folder dialog with the prepared path, so clicking the button runs the whole
    // command.
    dialogs.folder = [&](const QString&) { return folder; };
    r.Button3->click();
    EXPECT_TRUE(dialogs.questions.isEmpty()) << "nothing to replace yet";
    const QStringList written = QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot);
    ASSERT_FALSE(written.isEmpty());
    const QString confirmation = QString::fromUtf8("Экспорт записан в папку «%1», файлов: ")
                                     .arg(QDir::toNativeSeparators(folder));
    EXPECT_TRUE(r.StatusLine->text().startsWith(confirmation))
        << r.StatusLine->text().toStdString();

    // an earlier file made recognisable, and the designer's own text added to the note
    QFile earlier(QDir(folder).filePath("results.json"));
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier");
    earlier.close();
    QFile edited(QDir(folder).filePath("note.odt"));
    ASSERT_TRUE(edited.open(QIODevice::WriteOnly));
    edited.write("the designer's own note");
    edited.close();
    // Clears the first export's confirmation, which would otherwise still be there after "Нет" and
    // look like a new one.
    r.StatusLine->clear();
    // Declining has to come first: it needs the marked files still in place, and accepting
    // overwrites them.
    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace ? "Да" : "Нет");
        dialogs.questions.clear();
        dialogs.answerQuestion = [&](const QString&) { return replace; };
        r.Button3->click();
        ASSERT_EQ(dialogs.questions.size(), 1);
        const QString& question = dialogs.questions.front();
        EXPECT_TRUE(question.startsWith(QString::fromUtf8("В папке «%1» уже есть результаты "
                                                          "прежнего экспорта: ")
                                            .arg(QDir::toNativeSeparators(folder))))
            << question.toStdString();
        EXPECT_TRUE(question.endsWith(QString::fromUtf8("Заменить их новыми?")));
        EXPECT_TRUE(question.contains("note.odt")) << question.toStdString();
        QFile now(QDir(folder).filePath("results.json"));
        ASSERT_TRUE(now.open(QIODevice::ReadOnly));
        // Both sides are truth values: after "Нет" the marked text must still be there, after "Да"
        // it must be gone.
        EXPECT_EQ(now.readAll() == "earlier", !replace);
        QFile note(QDir(folder).filePath("note.odt"));
        ASSERT_TRUE(note.open(QIODevice::ReadOnly));
        EXPECT_EQ(note.readAll() == "the designer's own note", !replace);
        EXPECT_EQ(r.StatusLine->text().startsWith(confirmation), replace);
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
    // The handlers hold references to local variables of this test, so they are removed before
    // those go out of scope.
    dialogs.folder = {};
    dialogs.answerQuestion = {};
}

} // namespace
