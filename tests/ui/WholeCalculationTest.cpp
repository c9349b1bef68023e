#include "FinishedCalculation.h"
#include "UiFixture.h"

#include "core/NumericEntry.h"
#include "support/RecordingCanvas.h"
#include "ui/NumericEdit.h"
#include "ui/PictureBox.h"
#include "ui/StringGrid.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"
#include "ui/Unit6.h"
#include "ui/Unit7.h"
#include "ui/Unit8.h"
#include "ui/Unit9.h"

#include <QLabel>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::vector<const char*>>;

// One calculation from "Ввод исходных данных" to the results, through every window, with the
// part: a cylinder 50 long of 40 (0, -0.2), then a cone 50 long from 40 (its deviations
// continued from the cylinder) to 30 (+0.1, -0.1); Lmax 100, Dmax 50, gamma 10, alfa 12.
class WholeCalculation : public UiFixture
{
protected:
    void Run(core::CutterKind kind)
    {
        windows->Form9->Button1->click();
        if (kind == core::CutterKind::Circular) {
            windows->Form4->RadioButton1->setChecked(true);
            windows->Form4->Button1->click();
            auto& f = *windows->Form6;
            f.Edit1->setText("10");
            f.Edit2->setText("12");
            f.Edit4->setText("60");
            f.Edit5->setText("100");
            f.Edit6->setText("50");
            f.Button1->click();
        } else {
            windows->Form4->RadioButton2->setChecked(true);
            windows->Form4->Button1->click();
            auto& f = *windows->Form5;
            f.Edit1->setText("10");
            f.Edit2->setText("12");
            f.Edit3->setText("100");
            f.Edit4->setText("50");
            f.Button1->click();
        }
        ui::TForm3& p = *windows->Form3;
        ASSERT_EQ(VisibleWindows(), QList<QWidget*>{&p});
        p.BitBtn1->click();
        for (const char* value : {"50", "40", "0", "-0.2"})
            Submit(value);
        p.BitBtn2->click();
        for (const char* value : {"50", "40", "30", "0.1", "-0.1"})
            Submit(value);
        ASSERT_FALSE(p.Button1->isHidden()) << "the profile is complete";
        p.Button1->click();
        p.Button2->click();
        ASSERT_EQ(VisibleWindows(), QList<QWidget*>{windows->Form7.get()});
        windows->Form7->BitBtn1->click();
        windows->Form7->BitBtn2->click();
        windows->Form7->Button2->click();
        ASSERT_EQ(VisibleWindows(), QList<QWidget*>{windows->Form9.get()});
        ASSERT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
    }

    void Submit(const char* value)
    {
        ui::NumericEdit* field = windows->Form3->Edit1;
        field->clear();
        Type(field, value);
        Enter(field);
    }

    static void ExpectGrid(const ui::StringGrid& grid, const Rows& rows)
    {
        ASSERT_EQ(grid.rowCount(), static_cast<int>(rows.size()));
        for (int k = 0; k < grid.rowCount(); ++k)
            for (int j = 0; j < grid.columnCount(); ++j) {
                SCOPED_TRACE(testing::Message() << "column " << j << " row " << k);
                EXPECT_EQ(grid.Cell(j, k),
                          k == 0 ? QString::fromUtf8(rows[k][j]) : Local(rows[k][j]));
            }
    }

    static QString R3(double x) { return files::ShowNumber(core::Round3(x)); }
    static QString R2(double x) { return files::ShowNumber(core::Round2(x)); }

    // Page "4" shows the steps the calculation left in the state, in their text forms; their
    // values are the cutter calculation's own business.
    void ExpectSteps()
    {
        const ui::StringGrid& g = *windows->Form8->StringGrid2;
        ASSERT_EQ(g.rowCount(), state.StepCount + 1);
        ASSERT_GE(state.StepCount, 1);
        for (int i = 1; i <= state.StepCount; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(g.Cell(0, i), QString::number(i));
            EXPECT_EQ(g.Cell(1, i), R3(state.PartStepDepth[i]));
            EXPECT_EQ(g.Cell(2, i), QString::fromUtf8("±") + R3(state.PartStepTol[i]));
            EXPECT_EQ(g.Cell(3, i), R3(state.CutterStepDepth[i]));
            EXPECT_EQ(g.Cell(4, i), QString::fromUtf8("±") + R3(state.CutterStepTol[i]));
        }
    }

    void ExpectInputTables()
    {
        ui::TForm8& f = *windows->Form8;
        ExpectGrid(*f.StringGrid4,
                   {{"D1", "es", "ei", "D2", "es", "ei", "Dm", "es", "ei", "R"},
                    {"40", "0", "-0.2", " -", " -", " -", " -", " -", " -", " -"},
                    {"40", "0", "-0.2", "30", "0.1", "-0.1", " -", " -", " -", " -"}});
        // 40 (0, -0.2) becomes 39.9 +-0.1; the cone's start is the same diameter
        ExpectGrid(
            *f.StringGrid1,
            {{"№п/п", "D", "es", "ei"}, {"1", "39.9", "0.1", "-0.1"}, {"2", "30", "0.1", "-0.1"}});
        // 50 mm: I = 0.62; the first open, the second enveloping
        ExpectGrid(*f.StringGrid3, {{"№п/п", "Lдет", "Lин", "Tlдет", "Tlин"},
                                    {"1", "50", "50", "±0.31", "±0.103"},
                                    {"2", "50", "50.413", "0.62", "-0.207"}});
        ExpectSteps();
        EXPECT_EQ(f.Image1->Picture(), windows->Form3->SketchSurface());
        EXPECT_EQ(f.Image2->Picture(), windows->Form3->CutterSurface());
    }

    // The lines page "6" shows, top to bottom.
    std::vector<std::string> ShownLines()
    {
        std::vector<const QLabel*> shown;
        for (const QLabel* label : windows->Form8->ParameterLabels())
            if (!label->isHidden())
                shown.push_back(label);
        std::sort(shown.begin(), shown.end(),
                  [](const QLabel* a, const QLabel* b) { return a->y() < b->y(); });
        std::vector<std::string> texts;
        for (const QLabel* label : shown)
            texts.push_back(label->text().toStdString());
        return texts;
    }

    std::vector<std::string> CoreLines()
    {
        return core::CutterParameterLines(state, files::SystemDecimalSeparator());
    }
};

TEST_F(WholeCalculation, APrismaticCalculationFillsEveryPage)
{
    Run(core::CutterKind::Prismatic);
    ExpectInputTables();
    EXPECT_EQ(ShownLines(), CoreLines());
    EXPECT_TRUE(windows->Form9->Button2->isEnabled());
    EXPECT_TRUE(windows->Form9->Button3->isEnabled());
}

TEST_F(WholeCalculation, ACircularOneShowsNineLinesAndAPrismaticOneAfterItHidesFive)
{
    Run(core::CutterKind::Circular);
    ExpectInputTables();
    EXPECT_EQ(ShownLines(), CoreLines());
    // h = 60 sin 12°, H = 60 sin 22°
    EXPECT_EQ(R3(state.h), Local("12.475"));
    EXPECT_EQ(R3(state.H), Local("22.476"));

    // the user looks at page "5", then runs the next calculation
    windows->Form9->Button2->click();
    windows->Form8->TabbedNotebook1->setCurrentIndex(5);
    windows->Form8->Button1->click();
    Run(core::CutterKind::Prismatic);
    ExpectInputTables();
    EXPECT_EQ(ShownLines(), CoreLines());
    EXPECT_EQ(windows->Form8->TabbedNotebook1->currentIndex(), 5);
}

// The next step after a calculation is "Вывод результатов": the focus is there, and Enter shows
// the results instead of starting a new input over them.
TEST_F(WholeCalculation, TheFocusWaitsOnTheResultsCommandAfterACalculation)
{
    for (const core::CutterKind kind : {core::CutterKind::Prismatic, core::CutterKind::Circular}) {
        Run(kind);
        ui::TForm9& main = *windows->Form9;
        ASSERT_EQ(main.focusWidget(), main.Button2);
        Enter(main.focusWidget());
        EXPECT_EQ(VisibleWindows(), QList<QWidget*>{windows->Form8.get()});
        windows->Form8->Button1->click();
    }
}

// Every calculation of a run, not only the first, starts the profile with its first prompt and
// the kind buttons waiting.
TEST_F(WholeCalculation, EveryCalculationStartsTheProfileWithItsFirstPrompt)
{
    const QString first = QString::fromUtf8("Выберите форму");
    ui::TForm3& p = *windows->Form3;
    for (const core::CutterKind kind :
         {core::CutterKind::Prismatic, core::CutterKind::Circular, core::CutterKind::Prismatic}) {
        Run(kind);
        windows->Form9->Button1->click();
        windows->Form4->RadioButton2->setChecked(true);
        windows->Form4->Button1->click();
        auto& f = *windows->Form5;
        f.Edit1->setText("10");
        f.Edit2->setText("12");
        f.Edit3->setText("100");
        f.Edit4->setText("50");
        f.Button1->click();
        ASSERT_EQ(VisibleWindows(), QList<QWidget*>{&p});
        EXPECT_EQ(p.Label1->text(), first);
        EXPECT_TRUE(p.BitBtn1->isEnabled());
        EXPECT_FALSE(p.Edit1->isEnabled()) << "the field opens with a kind";
        EXPECT_TRUE(p.Button1->isHidden());
        p.BitBtn1->click();
        EXPECT_FALSE(p.Label1->text().isEmpty());
        // back to the main window for the next round, as the program's end would
        p.hide();
        windows->Form9->show();
    }
}

TEST_F(WholeCalculation, PrintingChangesNothingAndCanBeRepeated)
{
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "this system has a printer; the page would go to it";
    Run(core::CutterKind::Prismatic);
    QTemporaryDir folder;
    int saved = 0;
    dialogs.answer = [](const QString&) { return true; };
    dialogs.saveFileName = [&](const QString&, const QString&, const QString&) {
        return folder.filePath(QString::number(++saved) + ".pdf");
    };
    const QString lengthBefore = windows->Form8->StringGrid3->Cell(2, 2);
    windows->Form9->Button3->click();
    windows->Form9->Button3->click();
    dialogs.answer = {};
    dialogs.saveFileName = {};

    EXPECT_TRUE(QFile::exists(folder.filePath("1.pdf")));
    EXPECT_TRUE(QFile::exists(folder.filePath("2.pdf")));
    EXPECT_EQ(VisibleWindows(), QList<QWidget*>{windows->Form9.get()});
    EXPECT_EQ(windows->Form8->StringGrid3->Cell(2, 2), lengthBefore);
    EXPECT_EQ(state.AxialRow, 3);
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
}

// A later calculation that stops on a fault brings the main window back with the earlier
// results; its values and its half-finished pictures are in the state and on the profile
// window's surfaces then, and must not get onto the printed page of the earlier results.
TEST_F(WholeCalculation, AFaultInALaterCalculationLeavesThePrintedPageOfTheEarlierOne)
{
    Run(core::CutterKind::Circular);
    const std::vector<std::string> published =
        core::CutterParameterLines(state, files::SystemDecimalSeparator());
    const QImage publishedCutter = windows->Form3->CutterSurface().copy();
    const std::vector<testing_support::CanvasCall> publishedDrawing =
        testing_support::CallsOf(windows->Form3->CutterRecording());

    // a prismatic cutter for a part of one cylinder 1e20 mm long: the cutter is drawn, then its
    // length cannot be shown to 0.001 mm in the axial table
    windows->Form9->Button1->click();
    windows->Form4->RadioButton2->setChecked(true);
    windows->Form4->Button1->click();
    auto& f = *windows->Form5;
    f.Edit1->setText("15");
    f.Edit2->setText("10");
    const char* const length = "100000000000000000000";
    f.Edit3->setText(length);
    f.Edit4->setText("50");
    f.Button1->click();
    windows->Form3->BitBtn1->click();
    for (const char* value : {length, "20", "0", "-0.2"})
        Submit(value);
    windows->Form3->Button1->click();
    windows->Form3->Button2->click();
    ASSERT_EQ(errors, QStringList{"Invalid floating point operation"});
    ASSERT_EQ(VisibleWindows(), QList<QWidget*>{windows->Form9.get()});
    ASSERT_TRUE(windows->Form9->Button3->isEnabled());
    ASSERT_NE(windows->Form3->CutterSurface(), publishedCutter) << "the new picture was drawn";
    ASSERT_NE(testing_support::CallsOf(windows->Form3->CutterRecording()), publishedDrawing);

    const files::ReportContent page = windows->Form8->PublishedReport();
    EXPECT_EQ(core::CutterParameterLines(page.state, files::SystemDecimalSeparator()), published);
    const drawing::CanvasRecording* cutter = page.pictures(page.state.CutterBitmap);
    ASSERT_NE(cutter, nullptr);
    EXPECT_EQ(testing_support::CallsOf(*cutter), publishedDrawing);
    EXPECT_EQ(page.state.CutterKind, core::CutterKind::Circular);
    EXPECT_EQ(state.CutterKind, core::CutterKind::Prismatic);
}

} // namespace
