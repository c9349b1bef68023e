#include "EditorFixture.h"
#include "support/RecordingCanvas.h"

#include "core/ToleranceClasses.h"
#include "ui/NumericEdit.h"

#include <QAccessible>

namespace {

using namespace editor_fixture;
using DesignEditor = EditorFixture;

// The worked change of the guide from its results window: Ctrl+E, three keys to ei1 of
// segment 1, the value, Enter. Typing the design again took 109 keys.
TEST_F(DesignEditor, TheWorkedChangeTakesAFewKeysAndShowsTheNewResults)
{
    OpenExampleResults();
    const core::TextTable before = NodesOf(Shaft());

    ASSERT_NO_FATAL_FAILURE(PressEdit());
    ASSERT_TRUE(Editor().isVisible());
    EXPECT_FALSE(windows->Document().modified);
    EXPECT_FALSE(windows->Form8->isVisible()) << "the results window waits for the editor";
    EXPECT_EQ(Cells(*Editor().Nodes), Cells(before));
    keys = 0;
    while (Current() != std::pair(0, ui::DesignEditor::ColumnOfStep(Ei1)) && keys < 4)
        Press(Qt::Key_Right);
    ASSERT_EQ(Current(), std::pair(0, ui::DesignEditor::ColumnOfStep(Ei1)));
    EXPECT_LE(keys, 4);

    TypeText(QString::fromUtf8("-0,03"));
    Press(Qt::Key_Return);
    EXPECT_EQ(Current(), std::pair(1, ui::DesignEditor::ColumnOfStep(Ei1))) << "Enter moves down";

    core::Design typed = Shaft();
    typed.segments[0].ei1 = Local("-0.03").toStdString();
    EXPECT_EQ(Editor().CurrentDesign(), typed);
    EXPECT_FALSE(Editor().ResultsStale());
    const core::TextTable after = NodesOf(typed);
    ASSERT_NE(Cells(after), Cells(before));
    EXPECT_EQ(Cells(*Editor().Nodes), Cells(after)) << "the new results on screen";
    EXPECT_EQ(Editor().Segments->item(0, ui::DesignEditor::ColumnOfStep(Ei1))->text(),
              Local("-0.03"));
    EXPECT_EQ(Editor().UndoStack().undoText(), QString::fromUtf8("Изменить ei1 участка 1"));
    EXPECT_TRUE(windows->Document().modified) << "the opened file no longer holds the design";
    EXPECT_TRUE(Editor().isWindowModified());
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();

    // the results window comes back with the edited design
    Editor().close();
    EXPECT_TRUE(windows->Form8->isVisible());
    EXPECT_EQ(windows->Form8->PublishedDesign(), typed);
}

// Undo and redo walk the steps back and forth, each run through core again.
TEST_F(DesignEditor, UndoAndRedoEveryStep)
{
    OpenExampleResults();
    ui::DesignEditor& editor = windows->OpenEditor(windows->Form8.get());
    const QStringList original = Cells(*editor.Nodes);
    ASSERT_TRUE(editor.EditSegmentField(1, Ei1, Local("-0.03")));
    ASSERT_TRUE(editor.EditSegmentField(5, D1, QStringLiteral("33")));
    const core::Design edited = editor.CurrentDesign();
    const QStringList twice = Cells(*editor.Nodes);
    ASSERT_NE(twice, original);
    int changes = 0;
    QObject::connect(&editor, &ui::DesignEditor::designChanged, [&] { ++changes; });

    editor.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
    EXPECT_EQ(editor.UndoAction->text(), QString::fromUtf8("Отменить Изменить D1 участка 5"));
    QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor.CurrentDesign(), Shaft());
    EXPECT_EQ(Cells(*editor.Nodes), original);
    QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(&editor, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(editor.CurrentDesign(), edited);
    EXPECT_EQ(Cells(*editor.Nodes), twice);
    EXPECT_EQ(changes, 4) << "every step tells that the design changed";
}

// A value typing would refuse, or a text the entry rules of a numeric field would not take as
// it stands, is marked where it was typed, no box, in Russian and naming that cell; the design
// keeps its value. The two orders of es and ei behave alike.
TEST_F(DesignEditor, ARefusedValueIsMarkedInItsCellWithoutABox)
{
    OpenExampleResults();
    ui::DesignEditor& editor = windows->OpenEditor(windows->Form8.get());
    const std::string eiAboveEs = "Внимание вы ошиблись: ei не может быть больше или равно es!";
    const std::string oneSeparator =
        "в числе уже есть десятичный разделитель «,»: второй не вводится";
    const std::string notAKey =
        "» в число не вводится: только цифры, «+», «-» и один десятичный разделитель";
    const struct
    {
        int segment; // 0: a cutter field
        int step;    // or the cutter field
        const char* typed;
        std::string why;
    } cases[] = {
        {1, Ei1, "0.1", "Участок 1, ei1: " + eiAboveEs},
        {1, 3, "-0.1", "Участок 1, es1: " + eiAboveEs},
        {2, L, "", "Участок 2, L: пустое значение: введите число"},
        {1, L, "1,2,3", "Участок 1, L: " + oneSeparator},
        {1, D1, "1e308", "Участок 1, D1: знак «e" + notAKey},
        {3, D1, "4ф0", "Участок 3, D1: знак «ф" + notAKey},
        {1, L, "+", "Участок 1, L: «+» — не число"},
        {0, int(core::CutterField::Gamma), "95",
         "γ: Внимание ошибка: сумма заднего угла alfa и переднего угла gamma должна быть меньше "
         "90°: такой резец не режет!"},
        {0, int(core::CutterField::Lmax), "", "Lmax: пустое значение: введите число"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const QStringList nodes = Cells(*editor.Nodes);
        const QString typed = QString::fromUtf8(c.typed);
        const QString why = QString::fromStdString(c.why);
        if (c.segment > 0) {
            EXPECT_FALSE(editor.EditSegmentField(c.segment, c.step, typed));
            const QTableWidgetItem* cell =
                editor.Segments->item(c.segment - 1, ui::DesignEditor::ColumnOfStep(c.step));
            EXPECT_EQ(cell->text(), typed) << "what was typed stays to be corrected";
            EXPECT_EQ(cell->data(Qt::AccessibleDescriptionRole).toString().toStdString(), c.why);
        } else {
            const auto field = core::CutterField(c.step);
            EXPECT_FALSE(editor.EditCutterField(field, typed));
            const ui::NumericEdit* shown = editor.CutterFields[std::size_t(c.step)];
            EXPECT_EQ(shown->text(), typed);
            EXPECT_EQ(shown->accessibleDescription().toStdString(), c.why);
        }
        EXPECT_EQ(editor.statusBar()->currentMessage().toStdString(), c.why);
        EXPECT_EQ(editor.CurrentDesign(), Shaft());
        EXPECT_EQ(Cells(*editor.Nodes), nodes);
        EXPECT_EQ(editor.UndoStack().count(), 0);
        EXPECT_TRUE(errors.isEmpty()) << "no modal box";
    }
}

// A design the road refuses as it stands keeps the last results, marked stale, and the other
// windows keep the calculation that ran.
TEST_F(DesignEditor, ADesignNotFinishedKeepsTheLastResultsMarkedStale)
{
    OpenExampleResults();
    ui::DesignEditor& editor = windows->OpenEditor(windows->Form8.get());
    editor.LmaxPinned->setChecked(true);
    const QStringList nodes = Cells(*editor.Nodes);
    ASSERT_TRUE(editor.EditSegmentField(5, L, QStringLiteral("8")));
    EXPECT_EQ(editor.CurrentDesign().segments[4].L, "8") << "the edit is kept";
    EXPECT_TRUE(editor.ResultsStale());
    EXPECT_TRUE(editor.Stale->isVisibleTo(&editor));
    EXPECT_TRUE(editor.Sketch->Stale());
    EXPECT_FALSE(editor.Nodes->isEnabled());
    EXPECT_EQ(Cells(*editor.Nodes), nodes);
    const QTableWidgetItem* cell = editor.Segments->item(4, ui::DesignEditor::ColumnOfStep(L));
    EXPECT_EQ(
        cell->data(Qt::AccessibleDescriptionRole).toString(),
        QString::fromUtf8("Внимание ошибка: участки не доходят до заданной длины детали Lmax!"));
    QCoreApplication::processEvents();
    EXPECT_EQ(windows->Form8->PublishedDesign(), Shaft());

    // one more segment finishes the profile: fresh results, the windows follow
    ASSERT_TRUE(editor.InsertSegment(6));
    ASSERT_TRUE(editor.EditSegmentField(6, L, QStringLiteral("2")));
    ASSERT_TRUE(editor.EditSegmentField(6, D1, QStringLiteral("30")));
    ASSERT_TRUE(editor.EditSegmentField(6, 3, QStringLiteral("0")));
    ASSERT_TRUE(editor.EditSegmentField(6, Ei1, Local("-0.1")));
    EXPECT_FALSE(editor.ResultsStale()) << editor.Stale->text().toStdString();
    EXPECT_FALSE(editor.Stale->isVisibleTo(&editor));
    QCoreApplication::processEvents();
    EXPECT_EQ(windows->Form8->PublishedDesign(), editor.CurrentDesign());
    EXPECT_EQ(state.SegmentCount, 6);
}

// Esc gives the cell back as it was; Tab leaves the table.
TEST_F(DesignEditor, EscCancelsTheCellAndTabGoesAlongTheRowThenLeaves)
{
    OpenExampleResults();
    ASSERT_NO_FATAL_FAILURE(PressEdit());
    Press(Qt::Key_Right);
    TypeText(QStringLiteral("99"));
    Press(Qt::Key_Escape);
    EXPECT_EQ(Editor().CurrentDesign(), Shaft());
    EXPECT_EQ(Editor().Segments->item(0, ui::DesignEditor::ColumnOfStep(D1))->text(), "30");
    EXPECT_EQ(QApplication::focusWidget(), Editor().Segments);
    Press(Qt::Key_Tab);
    EXPECT_EQ(Current(), std::pair(0, ui::DesignEditor::ColumnOfStep(3))) << "on to es1";
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Current(), std::pair(0, ui::DesignEditor::ColumnOfStep(D1)));
    // past the last field of the last segment, Tab leaves the table
    Editor().Segments->setCurrentCell(4, ui::DesignEditor::ColumnOfStep(Ei1));
    Press(Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), Editor().Segments);
    EXPECT_FALSE(Editor().Segments->isAncestorOf(QApplication::focusWidget()));
}

// Inherited values are shown in their cells as taken, not editable; fields a kind does not
// have are empty and not editable.
TEST_F(DesignEditor, TakenAndAbsentCellsAreShownButNotEditable)
{
    OpenExampleResults();
    ui::DesignEditor& editor = windows->OpenEditor(windows->Form8.get());
    const QTableWidgetItem* taken = editor.Segments->item(2, ui::DesignEditor::ColumnOfStep(Ei1));
    EXPECT_EQ(taken->text(), Local("-0.4"));
    EXPECT_FALSE(taken->flags() & Qt::ItemIsEditable);
    EXPECT_EQ(taken->data(Qt::AccessibleDescriptionRole).toString(),
              QString::fromUtf8("взято у участка 2"));
    const QTableWidgetItem* absent = editor.Segments->item(0, ui::DesignEditor::ColumnOfStep(5));
    EXPECT_TRUE(absent->text().isEmpty());
    EXPECT_FALSE(absent->flags() & Qt::ItemIsEditable);
    // the source changes: the taken value follows
    ASSERT_TRUE(editor.EditSegmentField(2, 7, Local("-0.3")));
    EXPECT_EQ(editor.Segments->item(2, ui::DesignEditor::ColumnOfStep(Ei1))->text(), Local("-0.3"));
}

// The pictures are drawn from the run's recordings at their boxes' size, and zoom.
TEST_F(DesignEditor, PicturesGrowWithTheWindowAndZoom)
{
    OpenExampleResults();
    ui::DesignEditor& editor = windows->OpenEditor(windows->Form8.get());
    // the profile window's drawings, after the state its canvas was in when they began
    for (const auto& [shown, picture] : {std::pair(editor.Sketch, core::Picture::PartSketch),
                                         std::pair(editor.Cutter, core::Picture::CutterProfile)}) {
        const auto own = testing_support::CallsOf(shown->Recording());
        const auto window = testing_support::CallsOf(*ui::ProfileRecording(*windows, picture));
        ASSERT_GT(own.size(), 100u);
        ASSERT_GE(window.size(), own.size());
        EXPECT_TRUE(std::equal(own.rbegin(), own.rend(), window.rbegin()));
    }
    const QSize small = editor.Sketch->widget()->size();
    editor.resize(editor.size() * 1.5);
    QCoreApplication::processEvents();
    const QSize large = editor.Sketch->widget()->size();
    EXPECT_GT(large.width(), small.width());
    QWheelEvent wheel(QPointF(10, 10), editor.Sketch->mapToGlobal(QPointF(10, 10)), {}, {0, 240},
                      Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(editor.Sketch->viewport(), &wheel);
    EXPECT_GT(editor.Sketch->Zoom(), 1.4);
    EXPECT_GT(editor.Sketch->widget()->width(), large.width());
    editor.Sketch->Fit();
    EXPECT_EQ(editor.Sketch->widget()->size(), large);
}

// An editor-made design, saved and opened again, leaves the windows as typing it does.
TEST_F(DesignEditor, AnEditedDesignSavedAndReopenedEqualsTheDesignTyped)
{
    OpenExampleResults();
    ui::DesignEditor& editor = windows->OpenEditor(windows->Form8.get());
    // a segment taken out and put back elsewhere, a kind changed and its fields given, a value
    ASSERT_TRUE(editor.MoveSegment(5, 1));
    ASSERT_TRUE(editor.EditSegmentField(1, Ei1, Local("-0.03")));
    ASSERT_TRUE(editor.EditSegmentKind(5, core::SegmentKind::Conical));
    ASSERT_FALSE(editor.ResultsStale()) << editor.Stale->text().toStdString();
    editor.close();
    const core::Design made = editor.CurrentDesign();
    QTemporaryDir folder;
    const QString path = folder.filePath("edited.fcut");
    ASSERT_TRUE(windows->Form8->SaveDesign(path));

    struct Program
    {
        explicit Program(RecordingDialogs& dialogs) : windows{state, dialogs} {}
        core::CalculationState state;
        ui::Windows windows;
    };
    Program reopened(dialogs);
    reopened.windows.ShowMainWindow();
    ASSERT_TRUE(ui::OpenDesignFile(reopened.windows, reopened.state, path));
    Program typed(dialogs);
    typed.windows.ShowMainWindow();
    TypeDesign(typed.windows, made);
    ASSERT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();

    const Seen fromFile = SeenIn(reopened.windows, reopened.state);
    const Seen fromKeys = SeenIn(typed.windows, typed.state);
    EXPECT_EQ(fromFile.state, fromKeys.state);
    EXPECT_EQ(fromFile.record, made);
    EXPECT_EQ(fromKeys.record, made) << "typing records the design the editor made";
    EXPECT_EQ(fromFile.grids, fromKeys.grids);
    EXPECT_EQ(fromFile.texts, fromKeys.texts);
    EXPECT_TRUE(fromFile.resultsSketch == fromKeys.resultsSketch) << "the part sketch";
    EXPECT_TRUE(fromFile.resultsCutter == fromKeys.resultsCutter) << "the cutter picture";
    // and the editor's windows showed the same
    const Seen edited = SeenIn(*windows, state);
    EXPECT_EQ(edited.grids, fromKeys.grids);
    EXPECT_TRUE(edited.resultsCutter == fromKeys.resultsCutter);
}

// The class cells: one after each diameter's ei, locked where the kind has no such diameter.
TEST_F(DesignEditor, EachDiameterHasItsClassCellAfterItsDeviations)
{
    OpenExampleResults();
    ui::DesignEditor& editor = windows->OpenEditor(windows->Form8.get());
    const struct
    {
        int diameter;
        int eiStep;
        const char* header;
    } cells[] = {{0, 4, "класс1"}, {1, 7, "класс2"}, {2, 11, "классm"}};
    for (const auto& c : cells) {
        SCOPED_TRACE(c.header);
        const int column = ui::DesignEditor::ColumnOfClass(c.diameter);
        EXPECT_EQ(column, ui::DesignEditor::ColumnOfStep(c.eiStep) + 1);
        EXPECT_EQ(editor.Segments->horizontalHeaderItem(column)->text(),
                  QString::fromUtf8(c.header));
        EXPECT_EQ(editor.Segments->horizontalHeaderItem(column - 1)->text(),
                  QString::fromUtf8(core::FieldOfStep(c.eiStep).name));
    }
    EXPECT_EQ(editor.Segments->horizontalHeaderItem(ui::DesignEditor::ColumnOfStep(5))->text(),
              "D2");
    // segment 1 is a cylinder: no D2, no Dm, so no classes of theirs
    for (int diameter : {1, 2}) {
        const QTableWidgetItem* absent =
            editor.Segments->item(0, ui::DesignEditor::ColumnOfClass(diameter));
        EXPECT_TRUE(absent->text().isEmpty());
        EXPECT_FALSE(absent->flags() & Qt::ItemIsEditable);
    }
    EXPECT_TRUE(editor.Segments->item(0, ui::DesignEditor::ColumnOfClass(0))->flags() &
                Qt::ItemIsEditable);
}

// "р9" typed with the Russian layout is h9: es and ei of D1 for 30 mm, the class shown and
// taken by the next segment with the deviations; ei typed by hand drops it; undo brings it
// back, and then the design as it was.
TEST_F(DesignEditor, AClassTypedGivesItsDeviationsUntilTheyAreTypedByHand)
{
    OpenExampleResults();
    ASSERT_NO_FATAL_FAILURE(PressEdit());
    ui::DesignEditor& editor = Editor();
    const int fit1 = ui::DesignEditor::ColumnOfClass(0);
    const int es1 = ui::DesignEditor::ColumnOfStep(3), ei1 = ui::DesignEditor::ColumnOfStep(Ei1);
    ASSERT_NO_FATAL_FAILURE(TypeInto(0, fit1, QString::fromUtf8("р9")));

    EXPECT_EQ(CellText(0, fit1), "h9");
    EXPECT_EQ(CellText(0, es1), "0");
    EXPECT_EQ(CellText(0, ei1), Local("-0.052")) << "IT9 of 18..30 mm is 52 µm";
    EXPECT_EQ(editor.CurrentDesign().segments[0].fit1, "h9");
    EXPECT_EQ(editor.CurrentDesign().segments[0].ei1, Local("-0.052").toStdString());
    EXPECT_FALSE(editor.ResultsStale()) << editor.Stale->text().toStdString();
    QCoreApplication::processEvents();
    EXPECT_EQ(windows->Form8->PublishedDesign(), editor.CurrentDesign()) << "the windows follow";
    EXPECT_EQ(editor.UndoAction->text(), QString::fromUtf8("Отменить Изменить класс D1 участка 1"));
    // segment 2 starts on D1's diameter: its deviations and their class are taken, greyed
    const QTableWidgetItem* taken = editor.Segments->item(1, fit1);
    EXPECT_EQ(taken->text(), "h9");
    EXPECT_EQ(CellText(1, ei1), Local("-0.052"));
    EXPECT_FALSE(taken->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(taken->font().italic());
    EXPECT_EQ(taken->data(Qt::AccessibleDescriptionRole).toString(),
              QString::fromUtf8("взято у участка 1"));
    const core::Design classed = editor.CurrentDesign();

    ASSERT_NO_FATAL_FAILURE(TypeInto(0, ei1, Local("-0.04")));
    EXPECT_EQ(CellText(0, fit1), "");
    EXPECT_EQ(CellText(1, fit1), "") << "the taken class follows its source";
    EXPECT_EQ(CellText(0, ei1), Local("-0.04"));
    EXPECT_FALSE(editor.CurrentDesign().segments[0].fit1);
    EXPECT_EQ(editor.UndoAction->text(), QString::fromUtf8("Отменить Изменить ei1 участка 1"));

    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor.CurrentDesign(), classed);
    EXPECT_EQ(CellText(0, fit1), "h9");
    EXPECT_EQ(CellText(1, fit1), "h9");
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor.CurrentDesign(), Shaft());
    EXPECT_EQ(CellText(0, fit1), "");
    EXPECT_EQ(CellText(0, ei1), Local("-0.05"));
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
}

// A diameter of a class changed into another size range takes the class's deviations there,
// in the one undo step of the diameter.
TEST_F(DesignEditor, ANewDiameterTakesItsClassDeviationsInTheSameStep)
{
    OpenExampleResults();
    ASSERT_NO_FATAL_FAILURE(PressEdit());
    ui::DesignEditor& editor = Editor();
    const int fit1 = ui::DesignEditor::ColumnOfClass(0);
    const int ei1 = ui::DesignEditor::ColumnOfStep(Ei1);
    ASSERT_NO_FATAL_FAILURE(TypeInto(4, fit1, QStringLiteral("h9")));
    EXPECT_EQ(CellText(4, ei1), Local("-0.062")) << "IT9 of 30..50 mm";
    const core::Design before = editor.CurrentDesign();
    const int steps = editor.UndoStack().count();

    ASSERT_NO_FATAL_FAILURE(TypeInto(4, ui::DesignEditor::ColumnOfStep(D1), "28"));
    EXPECT_EQ(CellText(4, fit1), "h9");
    EXPECT_EQ(CellText(4, ei1), Local("-0.052")) << "IT9 of 18..30 mm";
    EXPECT_EQ(editor.CurrentDesign().segments[4].ei1, Local("-0.052").toStdString());
    EXPECT_EQ(editor.UndoStack().count(), steps + 1);
    EXPECT_EQ(editor.UndoAction->text(), QString::fromUtf8("Отменить Изменить D1 участка 5"));
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor.CurrentDesign(), before);
    EXPECT_EQ(CellText(4, ei1), Local("-0.062"));
}

// A class the standard does not define there, or no class at all, is marked in its cell with
// the reason, in the status line too; the design keeps its deviations, no box.
TEST_F(DesignEditor, ARefusedClassIsMarkedInItsCell)
{
    OpenExampleResults();
    ASSERT_NO_FATAL_FAILURE(PressEdit());
    ui::DesignEditor& editor = Editor();
    // a diameter of 20 mm, for which t7 is not defined; the design stops at segment 2 then
    ASSERT_TRUE(editor.EditSegmentField(1, D1, QStringLiteral("20")));
    const core::Design design = editor.CurrentDesign();
    const int steps = editor.UndoStack().count();
    const int fit1 = ui::DesignEditor::ColumnOfClass(0);
    const struct
    {
        const char* typed;
        std::string why;
    } cases[] = {
        {"t7", "Внимание ошибка: класс t7 не определен для диаметров до 24 мм!"},
        {"H9", core::ReadToleranceClass("H9").refusal},
        {"h", core::ReadToleranceClass("h").refusal},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ASSERT_FALSE(c.why.empty());
        ASSERT_NO_FATAL_FAILURE(TypeInto(0, fit1, QString::fromUtf8(c.typed)));
        const QTableWidgetItem* cell = editor.Segments->item(0, fit1);
        const QString why =
            QString::fromUtf8("Участок 1, класс1: ") + QString::fromStdString(c.why);
        EXPECT_EQ(cell->text(), QString::fromUtf8(c.typed)) << "kept to be corrected";
        EXPECT_EQ(cell->data(Qt::AccessibleDescriptionRole).toString(), why);
        EXPECT_EQ(cell->background().color(), QColor(255, 205, 205));
        EXPECT_EQ(editor.statusBar()->currentMessage(), why);
        EXPECT_EQ(editor.CurrentDesign(), design);
        EXPECT_EQ(editor.UndoStack().count(), steps);
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
}

// A quarter arc takes its extreme diameter from an end: its class too, as the next segment
// takes the arc's right end with its class.
TEST_F(DesignEditor, AQuarterArcsExtremeTakesTheClassOfItsEnd)
{
    windows->ShowMainWindow();
    ASSERT_TRUE(ui::OpenDesign(
        *windows, state,
        design_texts::WithSeparator(design_texts::GroovedPin(), files::SystemDecimalSeparator()),
        QStringLiteral("pin.fcut")));
    ui::DesignEditor& editor = windows->OpenEditor(windows->Form9.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
    const int fit1 = ui::DesignEditor::ColumnOfClass(0), fit2 = ui::DesignEditor::ColumnOfClass(1),
              fitm = ui::DesignEditor::ColumnOfClass(2);
    ASSERT_NO_FATAL_FAILURE(TypeInto(3, fit2, QStringLiteral("h11")));
    ASSERT_FALSE(editor.ResultsStale()) << editor.Stale->text().toStdString();
    EXPECT_EQ(CellText(3, ui::DesignEditor::ColumnOfStep(7)), Local("-0.16")) << "IT11, 30..50";
    const struct
    {
        int row, column;
        const char* text;
        const char* from;
    } taken[] = {
        {3, fitm, "h11", "взято у участка 4"}, // the extreme is the right end
        {4, fit1, "h11", "взято у участка 4"}, // the cylinder continues it
        {3, fit1, "", "взято у участка 3"},    // the cone's end had no class
    };
    for (const auto& t : taken) {
        SCOPED_TRACE(t.row * 100 + t.column);
        const QTableWidgetItem* cell = editor.Segments->item(t.row, t.column);
        EXPECT_EQ(cell->text(), QString::fromUtf8(t.text));
        EXPECT_FALSE(cell->flags() & Qt::ItemIsEditable);
        EXPECT_EQ(cell->data(Qt::AccessibleDescriptionRole).toString(), QString::fromUtf8(t.from));
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
}

// A diameter moved to a size its class is not defined for: the change is kept, the design does
// not run, and the class cell says why.
TEST_F(DesignEditor, ADiameterOutsideItsClassMarksTheClass)
{
    OpenExampleResults();
    ASSERT_NO_FATAL_FAILURE(PressEdit());
    ui::DesignEditor& editor = Editor();
    const int fit1 = ui::DesignEditor::ColumnOfClass(0);
    ASSERT_NO_FATAL_FAILURE(TypeInto(4, fit1, QStringLiteral("t7")));
    ASSERT_FALSE(editor.ResultsStale()) << editor.Stale->text().toStdString();
    ASSERT_NO_FATAL_FAILURE(TypeInto(4, ui::DesignEditor::ColumnOfStep(D1), "20"));
    EXPECT_EQ(editor.CurrentDesign().segments[4].D1, "20");
    EXPECT_EQ(editor.CurrentDesign().segments[4].fit1, "t7");
    EXPECT_TRUE(editor.ResultsStale());
    const QTableWidgetItem* cell = editor.Segments->item(4, fit1);
    EXPECT_EQ(cell->text(), "t7");
    EXPECT_EQ(cell->data(Qt::AccessibleDescriptionRole).toString(),
              QString::fromUtf8("Внимание ошибка: класс t7 не определен для диаметров до 24 мм!"));
    EXPECT_EQ(cell->background().color(), QColor(255, 205, 205));
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
}

// A segment with a class of its own that comes to start on the previous end's diameter takes
// that end's deviations: its own class gives way with its own deviations.
TEST_F(DesignEditor, AClassGivesWayWhenItsDeviationsBecomeTaken)
{
    OpenExampleResults();
    ASSERT_NO_FATAL_FAILURE(PressEdit());
    ui::DesignEditor& editor = Editor();
    const int fit1 = ui::DesignEditor::ColumnOfClass(0);
    ASSERT_NO_FATAL_FAILURE(TypeInto(4, fit1, QStringLiteral("f7")));
    ASSERT_EQ(editor.CurrentDesign().segments[4].fit1, "f7");
    // the arc before it now ends on 32 mm
    ASSERT_NO_FATAL_FAILURE(TypeInto(3, ui::DesignEditor::ColumnOfStep(5), "32"));
    EXPECT_FALSE(editor.ResultsStale()) << editor.Stale->text().toStdString();
    EXPECT_FALSE(editor.CurrentDesign().segments[4].fit1);
    EXPECT_FALSE(editor.CurrentDesign().segments[4].es1);
    const QTableWidgetItem* cell = editor.Segments->item(4, fit1);
    EXPECT_EQ(cell->text(), "");
    EXPECT_EQ(cell->data(Qt::AccessibleDescriptionRole).toString(),
              QString::fromUtf8("взято у участка 4"));
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor.CurrentDesign().segments[4].fit1, "f7") << "undo gives it back";
}

// Ctrl+S writes the editor's design with its class into the design's own file, no dialog;
// Ctrl+Shift+S asks for a name, proposing that file. The file opens to the same design. Ctrl+O
// asks about the unsaved change first, then shows the opened design in the editor.
TEST_F(DesignEditor, CtrlSSavesTheEditorsDesignAndCtrlOOpensOne)
{
    OpenExampleResults();
    ASSERT_NO_FATAL_FAILURE(PressEdit());
    ui::DesignEditor& editor = Editor();
    ASSERT_NO_FATAL_FAILURE(TypeInto(0, ui::DesignEditor::ColumnOfClass(0), "h9"));
    ASSERT_FALSE(editor.ResultsStale());
    QStringList proposed;
    QString chosen;
    dialogs.saveFileName = [&](const QString&, const QString& suggested, const QString&) {
        proposed << suggested;
        return chosen;
    };
    Press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(proposed.isEmpty()) << "the design's own file, without a dialog";
    ASSERT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
    EXPECT_EQ(ReadBack(ExamplePath()), editor.CurrentDesign());
    EXPECT_FALSE(windows->Document().modified);
    EXPECT_TRUE(editor.statusBar()->currentMessage().contains("stepped-shaft.fcut"));

    chosen = folder.filePath("classed.fcut");
    Press(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    dialogs.saveFileName = {};
    ASSERT_EQ(proposed.size(), 1);
    EXPECT_EQ(proposed.front(), ExamplePath()) << "the design's own file proposed";
    QFile file(chosen);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("\"fit1\": \"h9\""));
    file.close();
    EXPECT_EQ(ReadBack(chosen), editor.CurrentDesign());
    EXPECT_TRUE(windows->Document().fileName == "classed.fcut");

    // a change not saved, then Ctrl+O: the question, then the example opened in the editor
    ASSERT_NO_FATAL_FAILURE(TypeInto(0, ui::DesignEditor::ColumnOfStep(Ei1), Local("-0.04")));
    ASSERT_TRUE(windows->Document().modified);
    const QString again = folder.filePath("again.fcut");
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(FORMCUTTER_SOURCE_DIR "/examples/stepped-shaft.fcut"), again));
    dialogs.openFileName = [&](const QString&) { return again; };
    Press(Qt::Key_O, Qt::ControlModifier);
    dialogs.openFileName = {};
    EXPECT_EQ(dialogs.saveQuestions.size(), 1);
    EXPECT_EQ(editor.CurrentDesign(), Shaft());
    EXPECT_EQ(CellText(0, ui::DesignEditor::ColumnOfClass(0)), "");
    EXPECT_EQ(editor.UndoStack().count(), 0) << "no step back into the other file";
    EXPECT_TRUE(editor.isVisible());
    EXPECT_FALSE(windows->Form9->isVisible());
    EXPECT_EQ(windows->Form8->PublishedDesign(), Shaft());
    EXPECT_FALSE(windows->Document().modified);
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
}

// Ctrl+S while a cell is still being typed in saves what is on screen, as Enter would take it.
TEST_F(DesignEditor, CtrlSTakesTheCellBeingTypedIn)
{
    OpenExampleResults();
    ASSERT_NO_FATAL_FAILURE(PressEdit());
    ui::DesignEditor& editor = Editor();
    editor.Segments->setFocus();
    editor.Segments->setCurrentCell(0, ui::DesignEditor::ColumnOfStep(Ei1));
    ASSERT_NO_FATAL_FAILURE(TypeText(Local("-0.03")));
    ASSERT_EQ(editor.CurrentDesign().segments[0].ei1, Local("-0.05").toStdString())
        << "the cell is still open";
    Press(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
    EXPECT_EQ(editor.CurrentDesign().segments[0].ei1, Local("-0.03").toStdString());
    EXPECT_EQ(ReadBack(ExamplePath()), editor.CurrentDesign());
    EXPECT_EQ(editor.Segments->currentRow(), 0) << "the current cell stays";
}

} // namespace
