// The commands a desktop editor has: copy and paste of blocks, the file's commands, the guide.
#include "EditorFixture.h"

#include "app/Batch.h"
#include "drawing/PartSketch.h"
#include "ui/NumericEdit.h"
#include "ui/Windows.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QTextBrowser>

namespace {

using namespace editor_fixture;

class EditorCommands : public EditorFixture
{
protected:
    void OpenTwentySegments()
    {
        const QString path = folder.filePath("twenty.fcut");
        ASSERT_TRUE(QFile::copy(
            QStringLiteral(FORMCUTTER_SOURCE_DIR "/examples/twenty-segments.fcut"), path));
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        ASSERT_TRUE(ui::OpenDesignFile(*windows, state, path));
        ASSERT_NO_FATAL_FAILURE(PressEditFrom(windows->Form9.get()));
    }
};

// The whole table copied by keys, every segment deleted, and pasted back into the empty
// design: the same design, the same results, in one undo step.
TEST_F(EditorCommands, WholeRowsCopiedAndPastedIntoAnEmptyDesignGiveTheSameResults)
{
    OpenTwentySegments();
    ui::DesignEditor& editor = Editor();
    editor.LmaxPinned->setChecked(true);
    const core::Design original = editor.CurrentDesign();
    ASSERT_EQ(original.segments.size(), 20u);
    const QStringList nodes = Cells(*editor.Nodes);
    editor.Segments->setFocus();
    Press(Qt::Key_A, Qt::ControlModifier);
    Press(Qt::Key_C, Qt::ControlModifier);
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(copied.startsWith(QString::fromUtf8("№\tвид\tL\tD1\tes1\tei1\tкласс1")))
        << "whole rows carry their column names";
    EXPECT_EQ(copied.count('\n'), 21);
    while (!editor.CurrentDesign().segments.empty())
        Press(Qt::Key_Delete, Qt::ControlModifier);
    const int steps = editor.UndoStack().count();
    Press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(editor.UndoStack().count(), steps + 1);
    EXPECT_EQ(editor.UndoStack().undoText(), QString::fromUtf8("Вставить из буфера обмена"));
    EXPECT_EQ(editor.CurrentDesign(), original);
    EXPECT_FALSE(editor.ResultsStale()) << editor.Stale->text().toStdString();
    EXPECT_EQ(Cells(*editor.Nodes), nodes);
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
}

// The segments' table the batch exports, pasted under its header into the emptied design by
// Ctrl+V: as the file's own text (a comma-separated CSV, with its byte order mark, every field
// quoted or not) and as a spreadsheet that opened it puts it on the clipboard (tab-separated,
// a point or a decimal comma): the design and every page of its results come back.
TEST_F(EditorCommands, TheExportedSegmentsTablePastedIntoAnEmptyDesignGivesTheSameResults)
{
    const QString out = folder.filePath("out");
    ASSERT_EQ(app::RunBatch(QStringLiteral(FORMCUTTER_SOURCE_DIR "/examples/twenty-segments.fcut"),
                            out, stdout, stderr),
              app::BatchDone);
    QFile csv(out + "/tables/segments.csv");
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QByteArray file = csv.readAll();
    ASSERT_TRUE(file.startsWith("\xEF\xBB\xBF"));
    const QString text = QString::fromUtf8(file.mid(3));
    // no field needs quoting, so its commas are exactly the separators a spreadsheet reads
    ASSERT_FALSE(text.contains('"'));
    EXPECT_EQ(text.count('\n'), 21);
    QString tabbed = text;
    tabbed.replace(',', '\t');
    QString commas = tabbed;
    commas.replace('.', ',');
    QStringList quotedLines;
    for (const QString& line : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        quotedLines << '"' + line.split(',').join(QStringLiteral("\",\"")) + '"';
    const struct
    {
        const char* name;
        QString clipboard;
    } cases[] = {
        {"the file's bytes", QString::fromUtf8(file)},
        {"every field quoted", quotedLines.join(QStringLiteral("\r\n"))},
        {"a spreadsheet's cells", tabbed},
        {"a spreadsheet's cells with decimal commas", commas},
    };

    OpenTwentySegments();
    ui::DesignEditor& editor = Editor();
    editor.LmaxPinned->setChecked(true);
    const core::Design original = editor.CurrentDesign();
    const QStringList nodes = Cells(*editor.Nodes);
    // the windows behind the editor follow once the edit's events are through
    const auto pages = [&] {
        QCoreApplication::processEvents();
        QStringList grids;
        for (const ui::StringGrid* grid :
             {windows->Form8->StringGrid4, windows->Form8->StringGrid1, windows->Form8->StringGrid2,
              windows->Form8->StringGrid3, windows->Form8->StringGrid5})
            grids << Cells(*grid);
        return grids;
    };
    const QStringList results = pages();
    editor.Segments->setFocus();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        editor.Segments->setFocus();
        editor.Segments->setCurrentCell(0, ui::DesignEditor::KindColumn);
        for (int k = 0; k < 20; ++k)
            Press(Qt::Key_Delete, Qt::ControlModifier);
        ASSERT_TRUE(editor.CurrentDesign().segments.empty());
        ASSERT_TRUE(editor.ResultsStale());
        editor.Segments->setCurrentCell(0, ui::DesignEditor::KindColumn);
        QGuiApplication::clipboard()->setText(c.clipboard);
        Press(Qt::Key_V, Qt::ControlModifier);
        // the table gives every value, the file leaves out those the input takes: the design
        // differs there, its results do not
        EXPECT_EQ(editor.CurrentDesign().segments.size(), original.segments.size())
            << editor.statusBar()->currentMessage().toStdString();
        EXPECT_EQ(editor.CurrentDesign().axial, original.axial);
        EXPECT_EQ(editor.CurrentDesign().cutter, original.cutter);
        EXPECT_FALSE(editor.ResultsStale()) << editor.Stale->text().toStdString();
        EXPECT_EQ(Cells(*editor.Nodes), nodes);
        EXPECT_EQ(pages(), results);
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
}

// Cells of a spreadsheet, semicolon- or tab-separated with a comma or a point, fill the cells
// from the current one; a value not taken names its row and column, and nothing is pasted.
TEST_F(EditorCommands, ASpreadsheetsCellsFillTheCellsFromTheCurrentOne)
{
    OpenExampleResults();
    ASSERT_NO_FATAL_FAILURE(PressEdit());
    ui::DesignEditor& editor = Editor();
    editor.LmaxPinned->setChecked(true);
    const int l = ui::DesignEditor::ColumnOfStep(L);
    const struct
    {
        const char* text;
        const char* l1; // L of segments 1 and 2 afterwards
        const char* l2;
        const char* why; // the refusal, or none
    } cases[] = {
        {"12,5;30\r\n9;30\r\n", "12.5", "9", nullptr},
        {"11.5\t30\n", "11.5", "9", nullptr},
        {"12;30\n8;3x", "11.5", "9",
         "Строка 2, столбец D1: знак «x» в число не вводится: только цифры, «+», «-» и один "
         "десятичный разделитель"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        editor.Segments->setCurrentCell(0, l);
        const int steps = editor.UndoStack().count();
        EXPECT_EQ(editor.Paste(QString::fromUtf8(c.text)), !c.why);
        EXPECT_EQ(editor.UndoStack().count(), steps + (c.why ? 0 : 1));
        EXPECT_EQ(QString::fromStdString(*editor.CurrentDesign().segments[0].L), Local(c.l1));
        EXPECT_EQ(QString::fromStdString(*editor.CurrentDesign().segments[1].L), Local(c.l2));
        if (c.why) {
            EXPECT_EQ(editor.statusBar()->currentMessage().toStdString(), c.why);
        }
    }
}

// Every column and cutter field says what it holds and in what unit; the context menu holds
// the table's commands; F1 opens the guide at the editor's section.
TEST_F(EditorCommands, TheTableExplainsItselfAndF1OpensTheGuide)
{
    OpenExampleResults();
    ASSERT_NO_FATAL_FAILURE(PressEdit());
    ui::DesignEditor& editor = Editor();
    const struct
    {
        int column;
        const char* says;
    } columns[] = {
        {ui::DesignEditor::ColumnOfStep(L), "длина участка, мм"},
        {ui::DesignEditor::ColumnOfStep(11), "нижнее отклонение Dm, мм"},
        {ui::DesignEditor::ColumnOfClass(1), "класс допуска D2"},
        {ui::DesignEditor::KindColumn, "2 конический"},
    };
    for (const auto& c : columns)
        EXPECT_TRUE(editor.Segments->horizontalHeaderItem(c.column)->toolTip().contains(
            QString::fromUtf8(c.says)))
            << c.says;
    for (int column = 0; column < editor.Segments->columnCount(); ++column)
        EXPECT_FALSE(editor.Segments->horizontalHeaderItem(column)->toolTip().isEmpty()) << column;
    EXPECT_TRUE(editor.CutterFields[std::size_t(core::CutterField::Gamma)]->toolTip().contains(
        QString::fromUtf8("°")));
    for (QAction* command : {editor.InsertAction, editor.DeleteAction, editor.MoveUpAction,
                             editor.CopyAction, editor.PasteAction})
        EXPECT_TRUE(editor.Segments->actions().contains(command)) << command->text().toStdString();
    EXPECT_EQ(editor.Segments->contextMenuPolicy(), Qt::ActionsContextMenu);

    Press(Qt::Key_F1);
    auto* guide = qobject_cast<QTextBrowser*>(editor.GuideWindow());
    ASSERT_TRUE(guide);
    EXPECT_TRUE(guide->isVisible());
    EXPECT_TRUE(guide->textCursor().selectedText().startsWith(QString::fromUtf8("5. Редактор")));
}

// «Вернуть сохраненный» reads the design's file again after a question, and the design is as
// saved; "Нет" keeps the edit.
TEST_F(EditorCommands, RevertReadsTheFileAgainAfterAQuestion)
{
    OpenExampleResults();
    ASSERT_NO_FATAL_FAILURE(PressEdit());
    ui::DesignEditor& editor = Editor();
    ASSERT_TRUE(editor.EditSegmentField(1, Ei1, Local("-0.03")));
    QStringList asked;
    bool yes = false;
    dialogs.answerQuestion = [&](const QString& text) {
        asked << text;
        return yes;
    };
    EXPECT_FALSE(editor.RevertCommand());
    EXPECT_NE(editor.CurrentDesign(), Shaft());
    yes = true;
    EXPECT_TRUE(editor.RevertCommand());
    dialogs.answerQuestion = {};
    ASSERT_EQ(asked.size(), 2);
    EXPECT_TRUE(asked.front().contains("stepped-shaft.fcut"));
    EXPECT_EQ(editor.CurrentDesign(), Shaft());
    EXPECT_FALSE(windows->Document().modified);
    EXPECT_TRUE(editor.isVisible());
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
}

// At the default size the node table shows every node of the stepped shaft; the width a
// larger window gives goes to the values' columns and the pictures, not to the system column.
TEST_F(EditorCommands, TheLayoutGivesRoomToTheValuesAndThePictures)
{
    OpenExampleResults();
    ASSERT_NO_FATAL_FAILURE(PressEdit());
    ui::DesignEditor& editor = Editor();
    QCoreApplication::processEvents();
    const QTableWidget& nodes = *editor.Nodes;
    ASSERT_EQ(nodes.rowCount(), 5);
    EXPECT_LE(nodes.rowViewportPosition(4) + nodes.rowHeight(4), nodes.viewport()->height())
        << "the last node in sight";
    const int system = editor.Segments->columnWidth(ui::DesignEditor::SystemColumn);
    const int length = editor.Segments->columnWidth(ui::DesignEditor::ColumnOfStep(L));
    const int sketch = editor.Sketch->width();
    editor.resize(1800, 1000);
    QCoreApplication::processEvents();
    EXPECT_EQ(editor.Segments->columnWidth(ui::DesignEditor::SystemColumn), system);
    EXPECT_GT(editor.Segments->columnWidth(ui::DesignEditor::ColumnOfStep(L)), length + 20);
    EXPECT_GT(editor.Sketch->width(), sketch + 150);
}

// The current row's segment is marked in both pictures; a click on a segment in a picture
// selects its row.
TEST_F(EditorCommands, ThePicturesShowTheCurrentSegmentAndAClickSelectsOne)
{
    OpenExampleResults();
    ASSERT_NO_FATAL_FAILURE(PressEdit());
    ui::DesignEditor& editor = Editor();
    const std::vector<std::pair<int, int>> spans = drawing::SegmentSpans(state);
    using Span = std::pair<double, double>;
    const auto span = [&](std::size_t k) { return Span(spans[k].first, spans[k].second); };
    ASSERT_EQ(spans.size(), 5u);
    editor.Segments->setCurrentCell(2, ui::DesignEditor::ColumnOfStep(D1));
    for (const ui::ZoomedPicture* picture : {editor.Sketch, editor.Cutter})
        EXPECT_EQ(picture->Highlight(), span(2));
    QWidget* surface = editor.Sketch->widget();
    const double middle = (spans[3].first + spans[3].second) / 2.0;
    QTest::mouseClick(
        surface, Qt::LeftButton, {},
        QPoint(int(middle * surface->width() / drawing::SurfaceWidth), surface->height() / 2));
    EXPECT_EQ(editor.Segments->currentRow(), 3);
    EXPECT_EQ(editor.Sketch->Highlight(), span(3));
}

// Labels that would overlap at the scale shown are left out and come back as the user zooms in;
// the recording itself, which the results window and the page draw, keeps them all.
TEST_F(EditorCommands, OverlappingLabelsAreThinnedOutUntilZoomedIn)
{
    OpenTwentySegments();
    const drawing::CanvasRecording& sketch = Editor().Sketch->Recording();
    const auto texts = [](const drawing::CanvasRecording& recording) {
        return std::count_if(recording.Commands().begin(), recording.Commands().end(),
                             [](const drawing::CanvasCommand& command) {
                                 return std::holds_alternative<drawing::recorded::TextOut>(command);
                             });
    };
    const auto all = texts(sketch);
    ASSERT_GT(all, 40) << "the twenty segments' dimensions";
    const auto fitted = texts(ui::ThinnedForScale(sketch, 0.75));
    const auto closer = texts(ui::ThinnedForScale(sketch, 3));
    EXPECT_LT(fitted, all);
    EXPECT_LE(fitted, closer);
    EXPECT_EQ(texts(ui::ThinnedForScale(sketch, 16)), all) << "zoomed in, every label";
}

} // namespace
