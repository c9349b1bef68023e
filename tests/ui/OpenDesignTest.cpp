#include "UiFixture.h"
#include "support/DesignTexts.h"

#include "core/SegmentInput.h"
#include "files/Numbers.h"
#include "ui/NumericEdit.h"
#include "ui/OpenDesign.h"
#include "ui/PictureBox.h"
#include "ui/StringGrid.h"
#include "ui/Unit10.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"
#include "ui/Unit6.h"
#include "ui/Unit7.h"
#include "ui/Unit8.h"
#include "ui/Unit9.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <cstdio>
#include <sys/stat.h>

namespace {

using design_texts::GroovedPin;
using design_texts::SteppedShaft;

// A design typed in as the user types it: the dialogs' fields, a kind button per segment, its
// fields in the order the input asks, Enter after each; the axial systems; every "Далее".
void TypeDesign(ui::Windows& w, const core::Design& d)
{
    w.Form9->Button1->click();
    const bool circular = d.cutter.kind == core::CutterKind::Circular;
    (circular ? w.Form4->RadioButton1 : w.Form4->RadioButton2)->setChecked(true);
    w.Form4->Button1->click();
    if (circular) {
        ui::TForm6& f = *w.Form6;
        f.Edit1->setText(QString::fromStdString(d.cutter.gamma));
        f.Edit2->setText(QString::fromStdString(d.cutter.alfa));
        f.Edit4->setText(QString::fromStdString(d.cutter.Rmax.value_or("")));
        f.Edit5->setText(QString::fromStdString(d.cutter.Lmax));
        f.Edit6->setText(QString::fromStdString(d.cutter.Dmax));
        f.Button1->click();
    } else {
        ui::TForm5& f = *w.Form5;
        f.Edit1->setText(QString::fromStdString(d.cutter.gamma));
        f.Edit2->setText(QString::fromStdString(d.cutter.alfa));
        f.Edit3->setText(QString::fromStdString(d.cutter.Lmax));
        f.Edit4->setText(QString::fromStdString(d.cutter.Dmax));
        f.Button1->click();
    }
    ui::TForm3& p = *w.Form3;
    for (const core::DesignSegment& s : d.segments) {
        switch (s.kind) {
        case core::SegmentKind::Cylindrical:
            p.BitBtn1->click();
            break;
        case core::SegmentKind::Conical:
            p.BitBtn2->click();
            break;
        case core::SegmentKind::ConcaveArc:
            p.BitBtn4->click();
            break;
        default:
            p.BitBtn3->click();
            break;
        }
        for (int step = 1; step <= core::LastInputStep; ++step)
            if (const auto& text = s.*core::FieldOfStep(step).text) {
                p.Edit1->setText(QString::fromStdString(*text));
                QTest::keyClick(p.Edit1, Qt::Key_Return);
            }
    }
    p.Button1->click();
    p.Button2->click();
    if (!w.Form7->isVisible())
        return; // the calculation stopped on a fault
    QPushButton* systems[] = {w.Form7->BitBtn1, w.Form7->BitBtn2, w.Form7->BitBtn3};
    for (core::DimensioningSystem system : d.axial)
        systems[static_cast<int>(system)]->click();
    w.Form7->Button2->click();
}

QStringList Cells(const ui::StringGrid& grid)
{
    QStringList cells{QString::number(grid.rowCount())};
    for (int k = 0; k < grid.rowCount(); ++k)
        for (int j = 0; j < grid.columnCount(); ++j)
            cells << grid.Cell(j, k);
    return cells;
}

// Everything a user can see of the windows after a calculation, and the next one's dialogs.
struct Seen
{
    core::CalculationState state;
    core::Design record;
    QImage sketch, cutter, axialSketch, resultsSketch, resultsCutter;
    QStringList grids, texts;
    QList<bool> flags;

    friend bool operator==(const Seen&, const Seen&) = default;
};

Seen SeenIn(const ui::Windows& w, const core::CalculationState& state)
{
    Seen s;
    s.state = state;
    s.record = w.Record;
    s.sketch = w.Form3->SketchSurface();
    s.cutter = w.Form3->CutterSurface();
    s.axialSketch = w.Form7->Image1->Picture();
    s.resultsSketch = w.Form8->Image1->Picture();
    s.resultsCutter = w.Form8->Image2->Picture();
    for (const ui::StringGrid* g :
         {w.Form3->StringGrid1, w.Form7->StringGrid1, w.Form8->StringGrid1, w.Form8->StringGrid2,
          w.Form8->StringGrid3, w.Form8->StringGrid4})
        s.grids << Cells(*g);
    for (const QLabel* l : w.Form8->ParameterLabels()) {
        s.texts << l->text();
        s.flags << l->isVisibleTo(w.Form8.get());
    }
    s.texts << w.Form3->Label1->text();
    for (const QLineEdit* e :
         {w.Form5->Edit1, w.Form5->Edit2, w.Form5->Edit3, w.Form5->Edit4, w.Form6->Edit1,
          w.Form6->Edit2, w.Form6->Edit4, w.Form6->Edit5, w.Form6->Edit6})
        s.texts << e->text();
    const QWidget* windows[] = {w.Form9.get(), w.Form4.get(), w.Form5.get(), w.Form6.get(),
                                w.Form3.get(), w.Form7.get(), w.Form8.get(), w.Form10.get()};
    for (const QWidget* window : windows)
        s.flags << window->isVisible();
    const QWidget* controls[] = {w.Form9->Button2,     w.Form9->Button3, w.Form3->BitBtn1,
                                 w.Form3->BitBtn5,     w.Form3->Edit1,   w.Form3->Button1,
                                 w.Form7->BitBtn1,     w.Form7->Button1, w.Form7->Button2,
                                 w.Form4->RadioButton1};
    for (const QWidget* c : controls)
        s.flags << c->isEnabled() << c->isVisibleTo(c->window());
    return s;
}

class OpenDesign : public UiFixture
{
protected:
    // A second program beside the fixture's, for the typed road; its boxes recorded with the
    // fixture's.
    struct Program
    {
        explicit Program(RecordingDialogs& dialogs) : windows{state, dialogs} {}
        core::CalculationState state;
        ui::Windows windows;
    };
};

TEST_F(OpenDesign, LeavesTheWindowsAsTypingTheDesignDoes)
{
    const char separator = files::SystemDecimalSeparator();
    for (const core::Design& design : {design_texts::WithSeparator(SteppedShaft(), separator),
                                       design_texts::WithSeparator(GroovedPin(), separator)}) {
        SCOPED_TRACE(design.cutter.kind == core::CutterKind::Circular ? "circular" : "prismatic");
        Program typed{dialogs};
        typed.windows.ShowMainWindow();
        TypeDesign(typed.windows, design);
        ASSERT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
        ASSERT_TRUE(typed.windows.Form9->Button2->isEnabled()) << "the typed road finished";

        Program opened{dialogs};
        opened.windows.ShowMainWindow();
        ASSERT_TRUE(ui::OpenDesign(opened.windows, opened.state, design));
        EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();

        const Seen fromFile = SeenIn(opened.windows, opened.state);
        const Seen fromKeys = SeenIn(typed.windows, typed.state);
        EXPECT_EQ(fromFile.state, fromKeys.state);
        EXPECT_EQ(fromFile.record, design) << "what typing would record: the design itself";
        EXPECT_EQ(fromFile.record, fromKeys.record);
        EXPECT_EQ(fromFile.grids, fromKeys.grids);
        EXPECT_EQ(fromFile.texts, fromKeys.texts);
        EXPECT_EQ(fromFile.flags.mid(9), fromKeys.flags.mid(9)) << "windows and controls";
        EXPECT_TRUE(fromFile.sketch == fromKeys.sketch) << "the part sketch";
        EXPECT_TRUE(fromFile.cutter == fromKeys.cutter) << "the cutter picture";
        EXPECT_TRUE(fromFile.axialSketch == fromKeys.axialSketch);
        EXPECT_TRUE(fromFile.resultsSketch == fromKeys.resultsSketch);
        EXPECT_TRUE(fromFile.resultsCutter == fromKeys.resultsCutter);
        EXPECT_EQ(opened.windows.Form8->PublishedDesign(), design) << "what saving writes";
    }
}

// The next "Ввод исходных данных" starts from the opened design's texts, as after typing it.
TEST_F(OpenDesign, TheNextCalculationStartsWithTheDesignsTexts)
{
    const core::Design design =
        design_texts::WithSeparator(SteppedShaft(), files::SystemDecimalSeparator());
    ASSERT_TRUE(ui::OpenDesign(*windows, state, design));
    windows->Form9->Button1->click();
    EXPECT_TRUE(windows->Form4->RadioButton1->isChecked()) << "the circular cutter";
    windows->Form4->Button1->click();
    const ui::TForm6& f = *windows->Form6;
    EXPECT_EQ((QStringList{f.Edit1->text(), f.Edit2->text(), f.Edit4->text(), f.Edit5->text(),
                           f.Edit6->text()}),
              (QStringList{"15", "10", "40", "60", "50"}));
    EXPECT_TRUE(windows->Record.segments.empty()) << "a new calculation records anew";
}

// A refused design shows one error box naming the file, the segment and the field, and leaves
// the state and every window as they were: here after a finished calculation.
TEST_F(OpenDesign, ARefusedDesignChangesNothing)
{
    const char separator = files::SystemDecimalSeparator();
    TypeDesign(*windows, design_texts::WithSeparator(GroovedPin(), separator));
    ASSERT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
    const Seen before = SeenIn(*windows, state);

    core::Design contradicting = design_texts::WithSeparator(SteppedShaft(), separator);
    contradicting.segments[2].es1 = "0.1"; // the cone's end continues with es 0
    core::Design faulting = design_texts::WithSeparator(SteppedShaft(), separator);
    faulting.segments[0].ei1 = "0"; // ei equal to es
    core::Design rightAngle = design_texts::WithSeparator(SteppedShaft(), separator);
    rightAngle.cutter.gamma = "45";
    rightAngle.cutter.alfa = "45"; // the dialog refuses it on "Ok" with the same text
    core::Design classed = design_texts::ClassedShaft();
    classed.segments[0].ei1 = "-0.05"; // h9 at 30 mm is -0.052
    classed = design_texts::WithSeparator(classed, separator);
    const std::string sep(1, separator);
    struct Case
    {
        const char* name;
        core::Design design;
        QString box;
    } cases[] = {
        {"a field against what was inherited", contradicting,
         QString::fromUtf8("Внимание: файл расчета «вал.fcut» не открыт.\nУчасток 3, поле «es1»: "
                           "Внимание ошибка: значение не "
                           "совпадает с тем, что ввод взял у предыдущего участка!")},
        {"a refusal of the input itself", faulting,
         QString::fromUtf8("Внимание: файл расчета «вал.fcut» не открыт.\nУчасток 1, поле «ei1»: "
                           "Внимание вы ошиблись: ei не "
                           "может быть больше или равно es!")},
        {"angles that leave the cutter no edge", rightAngle,
         QString::fromUtf8("Внимание: файл расчета «вал.fcut» не открыт.\nПоле «alfa»: Внимание "
                           "ошибка: сумма заднего угла alfa и переднего угла gamma должна быть "
                           "меньше 90°: такой резец не режет!")},
        {"a deviation against its class", classed,
         QString::fromStdString(
             "Внимание: файл расчета «вал.fcut» не открыт.\nУчасток 1, поле "
             "«ei1»: Внимание ошибка: ei -0" +
             sep + "05 расходится с классом h9: для диаметра 30 мм он дает ei -0" + sep + "052!")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        errors.clear();
        EXPECT_FALSE(ui::OpenDesign(*windows, state, c.design, QString::fromUtf8("вал.fcut")));
        EXPECT_EQ(errors, QStringList{c.box});
        EXPECT_TRUE(SeenIn(*windows, state) == before) << "nothing of the state or windows";
    }
}

// A calculation that faults refuses the design with the fault's own text, the one typing the
// same design shows when its second "Далее" stops; nothing changes. The fault comes from a table
// the windows write: a first length of 1e20 mm cannot be shown to 0.001 mm in the axial table.
TEST_F(OpenDesign, AFaultIsTheTextTypingShows)
{
    core::Design endless;
    endless.cutter = {core::CutterKind::Prismatic, "10", "12", std::nullopt, "1e20", "50"};
    endless.segments = {
        design_texts::Segment(core::SegmentKind::Cylindrical,
                              {{"L", "1e20"}, {"D1", "20"}, {"es1", "0"}, {"ei1", "-0.2"}})};
    endless.axial = {core::DimensioningSystem::Open};

    errors.clear();
    {
        Program typed{dialogs};
        TypeDesign(typed.windows, endless);
    }
    ASSERT_EQ(errors.size(), 1) << "typing stops once, at the second Далее";
    const QString fault = errors.takeFirst();

    const Seen before = SeenIn(*windows, state);
    EXPECT_FALSE(ui::OpenDesign(*windows, state, endless, QString::fromUtf8("вал.fcut")));
    EXPECT_EQ(errors, QStringList{fault});
    EXPECT_TRUE(SeenIn(*windows, state) == before);
}

// "Открыть расчет…" asks for a file; cancelling it changes nothing and shows nothing.
TEST_F(OpenDesign, TheOpenCommandAsksForAFile)
{
    int asked = 0;
    dialogs.openFileName = [&](const QString&) {
        ++asked;
        return QString();
    };
    const Seen before = SeenIn(*windows, state);
    windows->Form9->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(windows->Form9.get()));
    QTest::keySequence(windows->Form9.get(), QKeySequence::Open);
    // a button's shortcut presses it as a click shown on screen, which ends a moment later
    for (int waited = 0; asked == 0 && waited < 2000; waited += 50)
        QTest::qWait(50);
    EXPECT_EQ(asked, 1) << "Ctrl+O";
    windows->Form9->Button6->click();
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_TRUE(SeenIn(*windows, state) == before);
}

// "Сохранить расчет…" asks where to write the published calculation; cancelling writes nothing.
TEST_F(OpenDesign, TheSaveCommandAsksForAFile)
{
    ASSERT_TRUE(
        ui::OpenDesign(*windows, state,
                       design_texts::WithSeparator(GroovedPin(), files::SystemDecimalSeparator())));
    windows->Form9->Button2->click();
    ui::TForm8& results = *windows->Form8;
    ASSERT_TRUE(results.isVisible());
    QStringList asked;
    dialogs.saveFileName = [&](const QString& title, const QString&, const QString&) {
        asked << title;
        return QString();
    };
    results.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&results));
    QTest::keySequence(&results, QKeySequence::Save);
    for (int waited = 0; asked.isEmpty() && waited < 2000; waited += 50)
        QTest::qWait(50);
    EXPECT_EQ(asked, QStringList{QString::fromUtf8("Сохранить расчет")}) << "Ctrl+S";
    results.Button2->click();
    EXPECT_EQ(asked.size(), 2);
    EXPECT_TRUE(errors.isEmpty());
}

// The command line's name is the system's bytes; a FIFO named is refused at once, not waited on.
TEST_F(OpenDesign, OpensANameThatIsNotUtf8AndRefusesAFifoWithoutWaiting)
{
    QTemporaryDir dir;
    const QByteArray folder = QFile::encodeName(dir.path());
    QFile example(QStringLiteral(FORMCUTTER_SOURCE_DIR "/examples/stepped-shaft.fcut"));
    ASSERT_TRUE(example.open(QIODevice::ReadOnly));
    const QByteArray bytes = example.readAll();
    const QByteArray name = folder + "/\xff.fcut";
    FILE* file = std::fopen(name.constData(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), file);
    std::fclose(file);
    EXPECT_TRUE(ui::OpenDesignFile(*windows, state, name));
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
    EXPECT_TRUE(windows->Form9->Button2->isEnabled()) << "the results are published";

    const QByteArray fifo = folder + "/pipe.fcut";
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    const Seen before = SeenIn(*windows, state);
    EXPECT_FALSE(ui::OpenDesignFile(*windows, state, QFile::decodeName(fifo)));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(
        errors[0].endsWith(QString::fromUtf8("pipe.fcut» не открыт.\nЭто не обычный файл.")))
        << errors[0].toStdString();
    EXPECT_TRUE(SeenIn(*windows, state) == before);
}

} // namespace

// "formcutter FILE.fcut" opens the design as soon as the event loop runs, which may be before
// the main window has painted and so before the hidden windows exist.
TEST_F(OpenDesign, OpensBeforeTheMainWindowHasPainted)
{
    core::CalculationState started;
    ui::Windows program(started, dialogs, ui::Windows::Start::HiddenWindowsAfterFirstPaint);
    program.ShowMainWindow();
    ASSERT_EQ(program.Form8, nullptr) << "the hidden windows are not made yet";
    const core::Design design =
        design_texts::WithSeparator(SteppedShaft(), files::SystemDecimalSeparator());
    ASSERT_TRUE(ui::OpenDesign(program, started, design));
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
    EXPECT_TRUE(program.Form9->Button2->isEnabled()) << "the results are published";
    EXPECT_EQ(program.Form8->PublishedDesign(), design);
}
