// The one document: what the editor holds is what every save writes, whether it runs or not,
// and what quitting asks about; its unsaved mark follows the undo steps.
#include "EditorFixture.h"

#include "app/Batch.h"
#include "ui/NumericEdit.h"
#include "ui/Unit8.h"
#include "ui/Unit9.h"

#include <QLabel>
#include <QPushButton>

#include <cstdio>

namespace {

using namespace editor_fixture;
using Choice = ui::Dialogs::SaveChoice;

const QString ShortOfLmax =
    QString::fromUtf8("Внимание ошибка: участки не доходят до заданной длины детали Lmax!");

class EditorDocument : public EditorFixture
{
protected:
    // Ctrl+E, Lmax 60 typed over with 64 and Enter: the design no longer runs.
    void LengthenTheShaftByKeys()
    {
        ASSERT_NO_FATAL_FAILURE(PressEdit());
        ui::NumericEdit* lmax = Editor().CutterFields[std::size_t(core::CutterField::Lmax)];
        lmax->setFocus();
        lmax->selectAll();
        ASSERT_NO_FATAL_FAILURE(TypeText("64"));
        Press(Qt::Key_Return);
        ASSERT_EQ(Editor().CurrentDesign().cutter.Lmax, "64");
        ASSERT_TRUE(Editor().ResultsStale());
    }

    int RunBatch(const QString& path, QString* err)
    {
        std::FILE* out = std::tmpfile();
        std::FILE* errors = std::tmpfile();
        const int code = app::RunBatch(path, folder.filePath("out"), out, errors);
        std::rewind(errors);
        QByteArray text;
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, errors)) > 0;)
            text.append(buffer, static_cast<qsizetype>(n));
        std::fclose(out);
        std::fclose(errors);
        *err = QString::fromUtf8(text);
        return code;
    }
};

// The editor closed on a design that does not run, "Завершить работу", "Сохранить": the file
// holds what was typed. Opened again it comes into the editor with the reason where it arises;
// the batch refuses it as it refuses a design short of its length.
TEST_F(EditorDocument, AnEditThatDoesNotRunIsSavedOnQuittingAndOpensInTheEditor)
{
    OpenExampleResults();
    ASSERT_NO_FATAL_FAILURE(LengthenTheShaftByKeys());
    const core::Design typed = Editor().CurrentDesign();
    Editor().close();
    ASSERT_TRUE(windows->Form8->isVisible());
    windows->Form8->Button1->click();
    dialogs.saveChanges = [](const QString&) { return Choice::Save; };
    windows->Form9->Button5->click();
    dialogs.saveChanges = {};
    EXPECT_EQ(dialogs.saveQuestions.size(), 1);
    EXPECT_EQ(programEnds, 1);
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
    EXPECT_EQ(ReadBack(ExamplePath()), typed) << "the file holds Lmax 64";

    // the program started again on that file
    core::CalculationState otherState;
    RecordingDialogs otherDialogs;
    ui::Windows other(otherState, otherDialogs);
    other.ShowMainWindow();
    ASSERT_TRUE(ui::OpenDesignFile(other, otherState, ExamplePath()));
    EXPECT_TRUE(otherDialogs.errors.isEmpty()) << "no box refuses it";
    ASSERT_TRUE(other.Editor);
    EXPECT_TRUE(other.Editor->isVisible());
    EXPECT_FALSE(other.Form9->isVisible()) << "the main window waits for the editor";
    EXPECT_EQ(other.Editor->CurrentDesign(), typed);
    EXPECT_TRUE(other.Editor->ResultsStale());
    const QTableWidgetItem* last =
        other.Editor->Segments->item(4, ui::DesignEditor::ColumnOfStep(L));
    EXPECT_EQ(last->data(Qt::AccessibleDescriptionRole).toString(), ShortOfLmax);
    EXPECT_FALSE(other.Document().modified);
    EXPECT_EQ(other.Document().fileName, "stepped-shaft.fcut");

    QString err;
    EXPECT_EQ(RunBatch(ExamplePath(), &err), app::BatchRefused);
    EXPECT_TRUE(err.contains(ShortOfLmax)) << err.toStdString();
}

// Ctrl+S of the results window writes the editor's design, not the last one that ran; the
// results window says its pages are stale meanwhile; with the design saved, quitting asks
// nothing.
TEST_F(EditorDocument, TheResultsWindowSavesTheEditorsDesignAndSaysItsPagesAreStale)
{
    OpenExampleResults();
    ASSERT_NO_FATAL_FAILURE(LengthenTheShaftByKeys());
    const core::Design typed = Editor().CurrentDesign();
    Editor().close();
    ASSERT_TRUE(windows->Form8->isVisible());
    EXPECT_EQ(windows->Form8->PublishedDesign().cutter.Lmax, "60") << "the pages of Lmax 60";
    EXPECT_TRUE(
        windows->Form8->StatusLine->text().startsWith(QString::fromUtf8("Результаты устарели")))
        << windows->Form8->StatusLine->text().toStdString();
    const QString path = folder.filePath("saved.fcut");
    int asked = 0;
    dialogs.saveFileName = [&](const QString&, const QString&, const QString&) {
        ++asked;
        return path;
    };
    windows->Form8->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(windows->Form8.get()));
    Press(Qt::Key_S, Qt::ControlModifier);
    // the button's shortcut presses it as a click is shown, a moment later
    EXPECT_TRUE(QTest::qWaitFor([&] { return asked > 0; }));
    dialogs.saveFileName = {};
    EXPECT_EQ(ReadBack(path), typed);
    EXPECT_FALSE(windows->Document().modified);

    windows->Form8->Button1->click();
    windows->Form9->Button5->click();
    EXPECT_TRUE(dialogs.saveQuestions.isEmpty()) << "nothing unsaved";
    EXPECT_EQ(programEnds, 1);
}

// One cell changed and undone: no unsaved mark, no question; redone, both come back.
TEST_F(EditorDocument, TheUnsavedMarkFollowsTheUndoSteps)
{
    OpenExampleResults();
    ASSERT_NO_FATAL_FAILURE(PressEdit());
    ASSERT_NO_FATAL_FAILURE(TypeInto(0, ui::DesignEditor::ColumnOfStep(Ei1), Local("-0.03")));
    EXPECT_TRUE(Editor().isWindowModified());
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(Editor().isWindowModified());
    EXPECT_FALSE(windows->Form8->isWindowModified());
    Press(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_TRUE(Editor().isWindowModified());
    Press(Qt::Key_Z, Qt::ControlModifier);
    Editor().close();
    windows->Form8->Button1->click();
    windows->Form9->Button5->click();
    EXPECT_TRUE(dialogs.saveQuestions.isEmpty()) << dialogs.saveQuestions.join("; ").toStdString();
    EXPECT_EQ(programEnds, 1);

    // saved after an edit, the clean point moves there
    ASSERT_NO_FATAL_FAILURE(PressEditFrom(windows->Form9.get()));
    ASSERT_NO_FATAL_FAILURE(TypeInto(0, ui::DesignEditor::ColumnOfStep(Ei1), Local("-0.03")));
    Press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(Editor().isWindowModified());
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(Editor().isWindowModified()) << "the file holds the edit undone now";
}

} // namespace
