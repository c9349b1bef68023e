#include "FinishedCalculation.h"
#include "TypedDesign.h"
#include "UiFixture.h"
#include "support/DesignTexts.h"
#include "support/RecordingCanvas.h"

#include "core/DesignEditing.h"
#include "drawing/DrawingRunView.h"
#include "drawing/ResultsPages.h"
#include "drawing/SketchSurface.h"
#include "files/Numbers.h"
#include "ui/DesignEditor.h"
#include "ui/NumericEdit.h"
#include "ui/OpenDesign.h"

#include <QAccessible>
#include <QApplication>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QUndoStack>

namespace {

using design_texts::SteppedShaft;

constexpr int L = 1, D1 = 2, Ei1 = 4;

core::Design Shaft()
{
    return design_texts::WithSeparator(SteppedShaft(), files::SystemDecimalSeparator());
}

QStringList Cells(const QTableWidget& table)
{
    QStringList cells{QString::number(table.rowCount())};
    for (int r = 0; r < table.rowCount(); ++r)
        for (int c = 0; c < table.columnCount(); ++c)
            cells << (table.item(r, c) ? table.item(r, c)->text() : QString());
    return cells;
}

QStringList Cells(const drawing::TextTable& table)
{
    QStringList cells{QString::number(table.size() - 1)};
    for (std::size_t r = 1; r < table.size(); ++r)
        for (const std::string& text : table[r])
            cells << QString::fromStdString(text);
    return cells;
}

// What the node table must show for a design, worked out without any window.
drawing::TextTable NodesOf(const core::Design& design)
{
    core::CalculationState s;
    drawing::CanvasRecording sketch(drawing::SurfaceWidth, drawing::SurfaceHeight);
    drawing::CanvasRecording cutter(drawing::SurfaceWidth, drawing::SurfaceHeight);
    const char separator = files::SystemDecimalSeparator();
    drawing::DrawingRunView view(s, sketch, cutter, separator);
    EXPECT_FALSE(core::RunDesign(design, s, view, separator));
    return core::NodeDepthTable(s, separator);
}

class DesignEditor : public UiFixture
{
protected:
    // The guide's example opened and its results window on the screen.
    void OpenExampleResults()
    {
        ASSERT_TRUE(ui::OpenDesignFile(
            *windows, state, QStringLiteral(FORMCUTTER_SOURCE_DIR "/examples/stepped-shaft.fcut")));
        windows->Form9->Button2->click();
        ASSERT_TRUE(windows->Form8->isVisible());
        windows->Form8->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(windows->Form8.get()));
    }

    ui::DesignEditor& Editor() { return *windows->Editor; }

    // A key as the user presses it: to whatever has the focus in the active window.
    int keys = 0;
    static QWidget* Focus()
    {
        QWidget* focus = QApplication::focusWidget();
        return focus ? focus : QApplication::activeWindow();
    }
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        ++keys;
        QWidget* focus = Focus();
        ASSERT_TRUE(focus);
        QTest::keyClick(focus, key, modifiers);
    }
    void TypeText(const QString& text)
    {
        for (QChar c : text) {
            QWidget* focus = Focus();
            ASSERT_TRUE(focus);
            QTest::keyClicks(focus, QString(c));
        }
    }
    // Ctrl+E in the results window: the editor comes up, active.
    void PressEdit()
    {
        Press(Qt::Key_E, Qt::ControlModifier);
        ASSERT_TRUE(windows->Editor);
        ASSERT_TRUE(QTest::qWaitForWindowActive(windows->Editor.get()));
    }
    // The current cell of the segment table.
    std::pair<int, int> Current() const
    {
        return {windows->Editor->Segments->currentRow(),
                windows->Editor->Segments->currentColumn()};
    }
};

// The worked change of the guide from its results window: Ctrl+E, three keys to ei1 of
// segment 1, the value, Enter. Typing the design again took 109 keys.
TEST_F(DesignEditor, TheWorkedChangeTakesAFewKeysAndShowsTheNewResults)
{
    OpenExampleResults();
    const drawing::TextTable before = NodesOf(Shaft());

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
    const drawing::TextTable after = NodesOf(typed);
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

// A value typing would refuse is marked in its cell, no box; the design keeps its value.
TEST_F(DesignEditor, ARefusedValueIsMarkedInItsCellWithoutABox)
{
    OpenExampleResults();
    ui::DesignEditor& editor = windows->OpenEditor(windows->Form8.get());
    const struct
    {
        const char* typed;
        std::string why;
    } cases[] = {
        {"0.1", "Внимание вы ошиблись: ei не может быть больше или равно es!"},
        {"-0.0x", *core::RefuseText("-0.0x")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const QStringList nodes = Cells(*editor.Nodes);
        EXPECT_FALSE(editor.EditSegmentField(1, Ei1, Local(c.typed)));
        QTableWidgetItem* cell = editor.Segments->item(0, ui::DesignEditor::ColumnOfStep(Ei1));
        const QString why = QString::fromStdString(c.why);
        EXPECT_EQ(cell->text(), Local(c.typed)) << "what was typed stays to be corrected";
        EXPECT_EQ(cell->data(Qt::AccessibleDescriptionRole).toString(), why);
        EXPECT_EQ(editor.statusBar()->currentMessage(), why);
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
TEST_F(DesignEditor, EscCancelsTheCellAndTabLeavesTheTable)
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

} // namespace
