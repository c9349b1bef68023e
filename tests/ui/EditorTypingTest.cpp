// The segment table typed as a spreadsheet is: along the row, by keys alone.
#include "EditorFixture.h"

#include "ui/NumericEdit.h"

#include <QCheckBox>
#include <QStatusBar>

#include <functional>
#include <iostream>

namespace {

using namespace editor_fixture;
using core::SegmentKind;

constexpr int Es1 = 3, D2 = 5, Es2 = 6, Ei2 = 7;

class EditorTyping : public EditorFixture
{
protected:
    void Type(const char* text) { TypeText(Local(text)); }
    void Tab() { Press(Qt::Key_Tab); }
};

core::DesignSegment Segment(SegmentKind kind,
                            std::initializer_list<std::pair<int, const char*>> fields)
{
    core::DesignSegment s;
    s.kind = kind;
    for (const auto& [step, text] : fields)
        s.*core::FieldOfStep(step).text = Local(text).toStdString();
    return s;
}

// A task typed from the results window, counting its keys (Ctrl+E the first): it ends in a
// design that runs, with the results of that design as typed from scratch.
class TypedTask : public EditorTyping
{
protected:
    void Expect(const std::function<void()>& type, const core::Design& made, int most,
                const char* name)
    {
        OpenExampleResults();
        keys = 0;
        ASSERT_NO_FATAL_FAILURE(PressEdit());
        type();
        RecordProperty("keys", keys);
        std::cout << "[ keys     ] " << name << ": " << keys << "\n";
        EXPECT_LE(keys, most);
        EXPECT_EQ(Editor().CurrentDesign(), made);
        EXPECT_FALSE(Editor().ResultsStale()) << Editor().Stale->text().toStdString();
        EXPECT_EQ(Cells(*Editor().Nodes), Cells(NodesOf(made)));
        EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
    }
};

// A cone inserted between segments 2 and 3: L 4, D2 42, es2 0, ei2 -0.1, in at most 20 keys.
TEST_F(TypedTask, AConeInsertedBetweenTwoSegments)
{
    core::Design cone = Shaft();
    cone.segments.insert(cone.segments.begin() + 2,
                         Segment(SegmentKind::Conical,
                                 {{L, "4"}, {D1, "40"}, {D2, "42"}, {Es2, "0"}, {Ei2, "-0.1"}}));
    cone.axial.insert(cone.axial.begin() + 2, core::DimensioningSystem::Open);
    // the cylinder after it no longer continues the cone's end: it keeps the deviations it had
    cone.segments[3].es1 = "0";
    cone.segments[3].ei1 = Local("-0.4").toStdString();
    cone.cutter.Lmax = "64"; // the profile's new length
    Expect(
        [&] {
            Press(Qt::Key_Down);
            Press(Qt::Key_Down);
            Press(Qt::Key_Insert, Qt::ControlModifier);
            Type("2"); // the kind: a cone; on to its first empty field, L
            Type("4");
            Tab(); // D1, where the cone before ends
            Tab();
            Type("42");
            Tab();
            Type("0");
            Tab();
            Type("-0.1");
            Press(Qt::Key_Return);
        },
        cone, 20, "a cone inserted");
}

// Cylinder 3 made a concave arc with its seven values, in at most 30 keys.
TEST_F(TypedTask, ACylinderMadeAConcaveArc)
{
    core::Design concave = Shaft();
    concave.segments[2] = Segment(SegmentKind::ConcaveArc, {{L, "14"},
                                                            {D1, "40"},
                                                            {D2, "40"},
                                                            {Es2, "0"},
                                                            {Ei2, "-0.4"},
                                                            {8, "25"},
                                                            {9, "38"},
                                                            {10, "0"},
                                                            {11, "-0.4"}});
    Expect(
        [&] {
            Press(Qt::Key_Down);
            Press(Qt::Key_Down);
            Press(Qt::Key_Left);
            Type("3"); // the kind: concave; on to D2
            for (const char* value : {"40", "0", "-0.4", "25", "38", "0"}) {
                Type(value);
                Tab();
            }
            Type("-0.4");
            Press(Qt::Key_Return);
        },
        concave, 30, "a cylinder made a concave arc");
}

// Keys typed on a value the input takes itself change nothing anywhere: the cell says where the
// value comes from, and Enter goes there. The class of segment 2 taken from segment 1, and its
// ei1, typed at as the user typed at them.
TEST_F(EditorTyping, TypingIntoATakenValueSaysWhereItComesFromAndEnterGoesThere)
{
    OpenExampleResults();
    ASSERT_NO_FATAL_FAILURE(PressEdit());
    const QString from = QString::fromUtf8("взято у участка 1: измените его там");
    const struct
    {
        int column, sourceColumn;
        const char* typed;
    } cells[] = {
        {ui::DesignEditor::ColumnOfClass(0), ui::DesignEditor::ColumnOfClass(0), "h9"},
        {ui::DesignEditor::ColumnOfStep(Ei1), ui::DesignEditor::ColumnOfStep(Ei1), "-0.03"},
    };
    for (const auto& c : cells) {
        SCOPED_TRACE(c.typed);
        Editor().Segments->setFocus();
        Editor().Segments->setCurrentCell(1, c.column);
        Type(c.typed);
        EXPECT_EQ(Current(), std::pair(1, c.column)) << "the cursor stays";
        EXPECT_EQ(Editor().CurrentDesign(), Shaft());
        EXPECT_EQ(CellText(0, ui::DesignEditor::ColumnOfStep(Ei1)), Local("-0.05"));
        EXPECT_EQ(Editor().statusBar()->currentMessage(), from);
        EXPECT_EQ(Editor().Segments->item(1, c.column)->data(Qt::AccessibleDescriptionRole), from);
        Press(Qt::Key_Return);
        EXPECT_EQ(Current(), std::pair(0, c.sourceColumn));
    }
    // F2 on segment 3's es1 goes to the cone's es2 it continues
    Editor().Segments->setCurrentCell(2, ui::DesignEditor::ColumnOfStep(Es1));
    Press(Qt::Key_F2);
    EXPECT_EQ(Current(), std::pair(1, ui::DesignEditor::ColumnOfStep(Es2)));
    EXPECT_EQ(Editor().UndoStack().count(), 0);
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
}

// While the design does not run, a new segment still shows what it takes from its neighbour:
// the deviations of the end it starts on.
TEST_F(EditorTyping, ANewSegmentShowsWhatItTakesWhileTheDesignDoesNotRun)
{
    OpenExampleResults();
    ASSERT_NO_FATAL_FAILURE(PressEdit());
    ASSERT_TRUE(Editor().InsertSegment(6));
    ASSERT_TRUE(Editor().ResultsStale()) << "no length yet";
    for (const auto& [step, text] : {std::pair(Es1, "0"), std::pair(Ei1, "-0.4")}) {
        const QTableWidgetItem* cell =
            Editor().Segments->item(5, ui::DesignEditor::ColumnOfStep(step));
        EXPECT_EQ(cell->text(), Local(text));
        EXPECT_FALSE(cell->flags() & Qt::ItemIsEditable);
        EXPECT_EQ(cell->data(Qt::AccessibleDescriptionRole).toString(),
                  QString::fromUtf8("взято у участка 5"));
    }
    EXPECT_FALSE(Editor().CurrentDesign().segments[5].es1) << "taken, not the user's";
    EXPECT_EQ(Editor().CurrentDesign().segments[5].D1, "32") << "where segment 5 ends";
}

// Every insert, delete, duplicate or length keeps the design running: Lmax follows the sum of
// the lengths in the same undo step, unless it is pinned.
TEST_F(EditorTyping, LmaxFollowsTheProfileUnlessPinned)
{
    OpenExampleResults();
    ASSERT_NO_FATAL_FAILURE(PressEdit());
    ui::DesignEditor& editor = Editor();
    const struct
    {
        const char* name;
        std::function<bool()> edit;
        const char* lmax;
    } edits[] = {
        {"a length", [&] { return editor.EditSegmentField(5, L, "8"); }, "58"},
        {"a duplicate", [&] { return editor.DuplicateSegment(1); }, "70"},
        {"a delete", [&] { return editor.DeleteSegment(3); }, "60"},
        {"an insert with its length",
         [&] { return editor.InsertSegment(2) && editor.EditSegmentField(2, L, Local("2.5")); },
         "62.5"},
    };
    for (const auto& e : edits) {
        SCOPED_TRACE(e.name);
        const int steps = editor.UndoStack().count();
        ASSERT_TRUE(e.edit());
        EXPECT_EQ(QString::fromStdString(editor.CurrentDesign().cutter.Lmax), Local(e.lmax));
        EXPECT_EQ(editor.CutterFields[std::size_t(core::CutterField::Lmax)]->text(), Local(e.lmax));
        EXPECT_FALSE(editor.ResultsStale()) << editor.Stale->text().toStdString();
        EXPECT_LE(editor.UndoStack().count(), steps + 2);
    }
    // one undo takes the length back with the edit
    editor.UndoStack().undo();
    EXPECT_EQ(QString::fromStdString(editor.CurrentDesign().cutter.Lmax), QString("60"));

    // Lmax typed by hand pins it; pinned, it stays
    ASSERT_TRUE(editor.EditCutterField(core::CutterField::Lmax, "70"));
    EXPECT_TRUE(editor.LmaxPinned->isChecked());
    ASSERT_TRUE(editor.EditSegmentField(1, L, "20"));
    EXPECT_EQ(editor.CurrentDesign().cutter.Lmax, "70");
}

} // namespace
