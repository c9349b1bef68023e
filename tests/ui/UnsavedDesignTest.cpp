/*
 * Drives the whole set of windows through the life of a design that is published, saved, changed
 * and reopened, and checks the titles, the question before leaving, the proposed file names and
 * the status line. The tests use the forms' buttons and calls, while the recording dialogs supply
 * answers and collect questions, so no box blocks a run. The last two tests open real Qt message
 * boxes instead and answer them from a timer. Handlers given to the recorder refer to a test's
 * locals, so the tests that set them clear them at their end.
 */
#include "UiFixture.h"
#include "support/DesignTexts.h"

#include "files/Numbers.h"
#include "ui/OpenDesign.h"
#include "ui/QtDialogs.h"
#include "ui/Unit10.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"
#include "ui/Unit6.h"
#include "ui/Unit7.h"
#include "ui/Unit8.h"
#include "ui/Unit9.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

namespace {

using Choice = ui::Dialogs::SaveChoice;

const QString Caption = QString::fromUtf8("Расчет фасонных резцов");

// A design held by the windows: published, then saved or not, reopened or not.
class UnsavedDesign : public UiFixture
{
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
    }

    // A calculation published, in no file yet, as typing it ends.
    void Publish()
    {
        // The sample text is rewritten with this system's decimal separator before it is opened.
        // No path is passed, which leaves the design without a name and marked as changed. A
        // failed assertion here ends this helper but not the test that called it.
        ASSERT_TRUE(ui::OpenDesign(*windows, state,
                                   design_texts::WithSeparator(design_texts::GroovedPin(),
                                                               files::SystemDecimalSeparator())));
    }

    // The seven windows whose titles follow the design. Form10 is left out because it keeps the
    // bare caption.
    QList<QWidget*> TitledWindows() const
    {
        return {windows->Form9.get(), windows->Form4.get(), windows->Form5.get(),
                windows->Form6.get(), windows->Form3.get(), windows->Form7.get(),
                windows->Form8.get()};
    }

    void ExpectTitles(const QString& title, bool modified)
    {
        for (QWidget* w : TitledWindows()) {
            // windowTitle() returns the text with its "[*]" placeholder unexpanded, so the title
            // is the same for a saved and a changed design, and the mark has to be checked through
            // isWindowModified().
            EXPECT_EQ(w->windowTitle(), title) << w->metaObject()->className();
            EXPECT_EQ(w->isWindowModified(), modified) << w->metaObject()->className();
        }
        EXPECT_EQ(windows->Form10->windowTitle(), Caption) << "the rim keeps the caption";
    }

    QTemporaryDir folder;
};

TEST_F(UnsavedDesign, TheTitlesCarryTheFileNameAndTheModifiedMark)
{
    ExpectTitles(Caption, false);
    Publish();
    ExpectTitles(Caption + "[*]", true);

    const QString path = folder.filePath(QString::fromUtf8("вал.fcut"));
    ASSERT_TRUE(windows->Form8->SaveDesign(path));
    const QString named = QString::fromUtf8("вал.fcut[*] — ") + Caption;
    ExpectTitles(named, false);

    windows->DesignChanged(); // as the editor reports a change
    ExpectTitles(named, true);

    // reopened from its file, in a program of its own
    core::CalculationState other;
    RecordingDialogs otherDialogs;
    // Separate state and dialogs keep this second set of windows apart from the fixture's, so the
    // name it shows comes from opening the file. The windows are declared last and so are
    // destroyed first.
    ui::Windows reopened(other, otherDialogs);
    ASSERT_TRUE(ui::OpenDesignFile(reopened, other, path));
    for (QWidget* w : {static_cast<QWidget*>(reopened.Form9.get()),
                       static_cast<QWidget*>(reopened.Form8.get())}) {
        EXPECT_EQ(w->windowTitle(), named);
        EXPECT_FALSE(w->isWindowModified());
    }
}

// Every way out of the design asks when it changed since it was saved; "Отмена" stays, "Не
// сохранять" goes on, "Сохранить" writes the design first and goes on only when it was written.
TEST_F(UnsavedDesign, LeavingAChangedDesignAsksFirst)
{
    struct Way
    {
        const char* name;
        // to the window the way starts from (a new input asked and answered "Не сохранять")
        std::function<void(ui::Windows&)> prepare;
        std::function<void(ui::Windows&)> leave;
        // whether the program ended or the new input started
        std::function<bool(ui::Windows&, int programEnds)> left;
    };
    const auto none = [](ui::Windows&) {};
    // The first four ways count as left when one program end was recorded; the three close boxes
    // also need their window hidden. Starting a new input must end nothing and show Form4 instead.
    const Way ways[] = {
        {"Завершить работу", none, [](ui::Windows& w) { w.Form9->Button5->click(); },
         [](ui::Windows&, int ends) { return ends == 1; }},
        {"the main window's close box", none, [](ui::Windows& w) { w.Form9->close(); },
         [](ui::Windows& w, int ends) { return ends == 1 && !w.Form9->isVisible(); }},
        {"the results window's close box", [](ui::Windows& w) { w.Form9->Button2->click(); },
         [](ui::Windows& w) { w.Form8->close(); },
         [](ui::Windows& w, int ends) { return ends == 1 && !w.Form8->isVisible(); }},
        {"a calculation window's close box", [](ui::Windows& w) { w.Form9->Button1->click(); },
         [](ui::Windows& w) { w.Form4->close(); },
         [](ui::Windows& w, int ends) { return ends == 1 && !w.Form4->isVisible(); }},
        {"Ввод исходных данных", none, [](ui::Windows& w) { w.Form9->Button1->click(); },
         [](ui::Windows& w, int ends) { return ends == 0 && w.Form4->isVisible(); }},
    };
    struct Answer
    {
        const char* name;
        Choice choice;
        // What the save dialog would return if it were opened. It is true for Cancel and Discard
        // too, so a dialog opened there by mistake would write the file and be noticed.
        bool saveDialogGivesAName;
        bool goesOn;
    };
    // Each way meets each answer, 5 x 4 = 20 rounds. Choosing to save and then cancelling the file
    // dialog must count as staying.
    const Answer answers[] = {{"Отмена", Choice::Cancel, true, false},
                              {"Не сохранять", Choice::Discard, true, true},
                              {"Сохранить", Choice::Save, true, true},
                              {"Сохранить, the save dialog cancelled", Choice::Save, false, false}};
    const QString written = folder.filePath("saved.fcut");
    for (const Way& way : ways) {
        for (const Answer& answer : answers) {
            SCOPED_TRACE(std::string(way.name) + ": " + answer.name);
            // The old windows go before the state they were built on is replaced, and new ones are
            // made over the blank state, so no round inherits a design from the one before.
            windows.reset();
            state = core::CalculationState{};
            windows = std::make_unique<ui::Windows>(state, dialogs);
            windows->ShowMainWindow();
            // A file left by a saving round would make the existence check of the next round
            // meaningless.
            QFile::remove(written);
            programEnds = 0;
            // The handlers of the previous round hold references to variables of its loop body,
            // which are gone by now, while the steps below may already ask.
            dialogs.saveChanges = {};
            dialogs.saveFileName = {};
            Publish();
            way.prepare(*windows);
            // A preparation that clicks Button1 of Form9 starts a new input over a changed design
            // and so asks once. That question is dropped, and the check below counts those of the
            // leaving step alone.
            dialogs.saveQuestions.clear();

            const Choice choice = answer.choice;
            dialogs.saveChanges = [&](const QString&) { return choice; };
            QStringList saveDialogs;
            const bool named = answer.saveDialogGivesAName;
            dialogs.saveFileName = [&](const QString& title, const QString&, const QString&) {
                saveDialogs << title;
                return named ? written : QString();
            };
            way.leave(*windows);

            EXPECT_EQ(dialogs.saveQuestions,
                      QStringList{QString::fromUtf8("Сохранить изменения в расчете «Без имени»?")});
            EXPECT_EQ(way.left(*windows, programEnds), answer.goesOn);
            // The file appears for one answer of the four: save chosen and a name given. The
            // dialog opens for both saving answers, so its count is 1 even when it is cancelled.
            EXPECT_EQ(QFile::exists(written), choice == Choice::Save && named);
            EXPECT_EQ(saveDialogs.size(), choice == Choice::Save ? 1 : 0);
            EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
        }
    }
    dialogs.saveChanges = {};
    dialogs.saveFileName = {};
}

TEST_F(UnsavedDesign, ASavedOrUnchangedDesignLeavesWithoutAQuestion)
{
    windows->Form9->Button5->click();
    EXPECT_EQ(programEnds, 1) << "no design yet";

    Publish();
    const QString path = folder.filePath("vala.fcut");
    ASSERT_TRUE(windows->Form8->SaveDesign(path));
    // Button1 starts a new input and closing Form4 then ends the program, which brings the count
    // from 1 to 2. No question may have been recorded up to here.
    windows->Form9->Button1->click();
    EXPECT_TRUE(windows->Form4->isVisible());
    windows->Form4->close();
    EXPECT_EQ(programEnds, 2);
    EXPECT_TRUE(dialogs.saveQuestions.isEmpty()) << dialogs.saveQuestions.join("; ").toStdString();

    // "Сохранить" for a design with its file writes it there without a dialog
    windows->DesignChanged();
    dialogs.saveChanges = [](const QString&) { return Choice::Save; };
    int saveDialogs = 0;
    dialogs.saveFileName = [&](const QString&, const QString&, const QString&) {
        ++saveDialogs;
        return QString();
    };
    // Removing the earlier copy makes the file's existence afterwards proof of a new write.
    QFile::remove(path);
    windows->Form9->Button5->click();
    EXPECT_EQ(dialogs.saveQuestions,
              QStringList{QString::fromUtf8("Сохранить изменения в расчете «vala.fcut»?")});
    EXPECT_EQ(saveDialogs, 0);
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(programEnds, 3);
    dialogs.saveChanges = {};
    dialogs.saveFileName = {};
}

// "Сохранить расчет…" proposes the file the design came from; the status line says what was
// written where, for the design shown only.
TEST_F(UnsavedDesign, SavingProposesTheDesignsFileAndConfirmsWhatItWrote)
{
    Publish();
    QStringList proposed;
    QString answer = folder.filePath("first"); // typed without its suffix
    // The handler reads answer by reference, so changing the variable later changes what the next
    // dialog returns.
    dialogs.saveFileName = [&](const QString&, const QString& name, const QString&) {
        proposed << name;
        return answer;
    };
    windows->Form9->Button2->click();
    ui::TForm8& results = *windows->Form8;
    results.Button2->click();
    const QString first = folder.filePath("first.fcut");
    ASSERT_TRUE(QFile::exists(first));
    EXPECT_EQ(results.StatusLine->text(),
              QString::fromUtf8("Расчет сохранен в файл «%1».").arg(first));

    answer.clear(); // cancelled: nothing written, the status line as it was
    results.Button2->click();
    EXPECT_EQ(results.StatusLine->text(),
              QString::fromUtf8("Расчет сохранен в файл «%1».").arg(first));

    // another design shown: nothing of it is written yet, and the line must not say otherwise
    const QString opened = folder.filePath("opened.fcut");
    // The copy holds the same design under another path, so the status line and the next proposal
    // have to follow the path and not the content.
    ASSERT_TRUE(QFile::copy(first, opened));
    ASSERT_TRUE(ui::OpenDesignFile(*windows, state, opened));
    EXPECT_EQ(results.StatusLine->text(), QString());
    results.Button2->click();
    // Three dialogs gave three proposals: the default name while the design has no file, then the
    // file just saved, then the file opened. The last dialog was cancelled too, as answer is still
    // empty.
    EXPECT_EQ(proposed, (QStringList{QString::fromUtf8("расчет.fcut"), first, opened}));
    EXPECT_EQ(results.StatusLine->text(), QString());
    dialogs.saveFileName = {};
}

// Esc closes the results window; Ctrl+O there opens another design and shows its results
// where the command was given.
TEST_F(UnsavedDesign, TheResultsWindowClosesOnEscAndOpensOnCtrlO)
{
    Publish();
    const QString path = folder.filePath("other.fcut");
    ASSERT_TRUE(windows->Form8->SaveDesign(path));
    windows->Form9->Button2->click();
    ui::TForm8& results = *windows->Form8;
    results.activateWindow();
    // Activation is asynchronous and window shortcuts are matched in the active window, so the
    // keys have to wait for it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&results));
    QTest::keyClick(&results, Qt::Key_Escape);
    EXPECT_EQ(VisibleWindows(), QList<QWidget*>{windows->Form9.get()});

    windows->Form9->Button2->click();
    results.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&results));
    int asked = 0;
    dialogs.openFileName = [&](const QString&) {
        ++asked;
        return path;
    };
    QTest::keySequence(&results, QKeySequence::Open);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(VisibleWindows(), QList<QWidget*>{&results});
    EXPECT_EQ(results.windowTitle(), QString::fromUtf8("other.fcut[*] — ") + Caption);
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
    dialogs.openFileName = {};
}

// Qt's own question box: its three buttons by their texts, Esc for "Отмена".
TEST_F(UnsavedDesign, TheQuestionBoxOffersSaveDiscardAndCancel)
{
    struct Press
    {
        const char* name;
        std::function<void(QMessageBox&)> press;
        Choice expected;
    };
    const Press presses[] = {
        {"Esc", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }, Choice::Cancel},
        {"Не сохранять", [](QMessageBox& box) { box.button(QMessageBox::Discard)->click(); },
         Choice::Discard},
        {"Enter", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); }, Choice::Save},
    };
    for (const Press& p : presses) {
        SCOPED_TRACE(p.name);
        QStringList buttons;
        QString text;
        // AskSaveChanges blocks until its box closes, so the press is queued beforehand: the zero
        // timer fires inside the box's event loop, when the box is the active modal widget. The
        // texts are read before the press closes it.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) {
                ADD_FAILURE() << "no question box";
                return;
            }
            text = box->text();
            for (QAbstractButton* b : box->buttons())
                buttons << b->text();
            p.press(*box);
        });
        const Choice got = ui::QtDialogs().AskSaveChanges(QString::fromUtf8("Сохранить изменения?"),
                                                          windows->Form9.get());
        EXPECT_EQ(got, p.expected);
        EXPECT_EQ(text, QString::fromUtf8("Сохранить изменения?"));
        // The order of the buttons differs between platforms, so the texts are sorted before they
        // are compared.
        buttons.sort();
        EXPECT_EQ(buttons,
                  (QStringList{QString::fromUtf8("Не сохранять"), QString::fromUtf8("Отмена"),
                               QString::fromUtf8("Сохранить")}));
    }
}

} // namespace

namespace {

// Qt's own question before files are replaced: "Нет" unless "Да" is chosen, Enter and Esc
// included.
TEST_F(UnsavedDesign, TheReplaceQuestionKeepsTheFilesUnlessToldOtherwise)
{
    // Enter gives false here although it gives Save in the box above, so the default button has to
    // be the refusing one.
    const struct
    {
        const char* name;
        std::function<void(QMessageBox&)> press;
        bool expected;
    } presses[] = {
        {"Esc", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }, false},
        {"Enter", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); }, false},
        {"Да", [](QMessageBox& box) { box.button(QMessageBox::Yes)->click(); }, true},
    };
    for (const auto& p : presses) {
        SCOPED_TRACE(p.name);
        QStringList buttons;
        // Queued before the blocking call, as for the save question, because nothing after that
        // call runs until the box is closed.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) {
                ADD_FAILURE() << "no question box";
                return;
            }
            for (QAbstractButton* b : box->buttons())
                buttons << b->text();
            p.press(*box);
        });
        EXPECT_EQ(ui::QtDialogs().AskQuestion(QString::fromUtf8("Заменить?"), windows->Form9.get()),
                  p.expected);
        buttons.sort();
        EXPECT_EQ(buttons, (QStringList{QString::fromUtf8("Да"), QString::fromUtf8("Нет")}));
    }
}

} // namespace
