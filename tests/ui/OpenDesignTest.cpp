#include "TypedDesign.h"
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
#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

using design_texts::GroovedPin;
using design_texts::SteppedShaft;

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

#ifndef _WIN32 // names that are bytes and FIFOs are POSIX's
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
#endif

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
