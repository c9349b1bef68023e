// The words of the working drawing typed where the user works: the signers once for every
// design (the program's settings), the designation, material and requirements in the design.
#include "EditorFixture.h"
#include "Poppler.h"

#include "core/DrawingTexts.h"
#include "files/DocumentPeopleSettings.h"
#include "ui/DrawingDialogs.h"
#include "ui/Unit8.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>

#include <functional>

namespace {

using namespace editor_fixture;

class DrawingWords : public EditorFixture
{
protected:
    // the program's settings in a folder of the test's own
    void SetUp() override
    {
        EditorFixture::SetUp();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    }
    void TearDown() override
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
        EditorFixture::TearDown();
    }

    // The editor's menu command, and `act` on the dialog it brings up, as the user acts on it.
    template <class Dialog> void OnDialog(QAction* command, const std::function<void(Dialog&)>& act)
    {
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            ASSERT_TRUE(dialog);
            seen = true;
            act(*dialog);
            if (dialog->isVisible())
                dialog->reject(); // a failed check leaves no dialog on the screen
        });
        command->trigger();
        EXPECT_TRUE(seen);
    }
    // keys into the field itself: a dialog shown offscreen need not take the focus
    static void TypeInto(QWidget* field, const QString& text)
    {
        for (QChar c : text) {
            const auto key = Qt::Key(c.toUpper().unicode());
            QTest::sendKeyEvent(QTest::Press, field, key, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, field, key, QString(c), Qt::NoModifier);
        }
    }
    static void TypeOver(QWidget* field, const QString& text)
    {
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Delete);
        TypeInto(field, text);
    }
    static void Click(QDialogButtonBox* buttons, QDialogButtonBox::StandardButton which)
    {
        buttons->button(which)->click();
    }

    // what the export writes for the results shown: page 2 of report.pdf and note.pdf
    std::pair<QString, QString> ExportedDrawingAndNote()
    {
        const QString out = folder.filePath(QStringLiteral("out"));
        EXPECT_TRUE(windows->Form8->ExportResults(out));
        return {
            Poppler("pdftotext", {"-enc", "UTF-8", "-f", "2", "-l", "2", out + "/report.pdf", "-"}),
            PdfText(out + "/note.pdf")};
    }

    QTemporaryDir settings;
};

const core::DocumentPeople Earlier{"Earlier", "Checker", "", "", "", "Plant", ""};
const core::DocumentPeople Typed{"Иванов",  "Петров",    "Сидоров", "Кузнецов",
                                 "Смирнов", "ООО Резец", "2031"};

// OK keeps what the dialog shows for every design; Отмена and Escape keep the names saved before.
TEST_F(DrawingWords, TheSignersTypedAreSavedOnlyByOk)
{
    ASSERT_NO_FATAL_FAILURE(OpenExampleResults());
    ASSERT_NO_FATAL_FAILURE(PressEdit());
    const struct
    {
        const char* how;
        std::function<void(ui::DocumentPeopleDialog&)> close;
        core::DocumentPeople saved;
    } cases[] = {
        {"Отмена", [](auto& d) { Click(d.Buttons, QDialogButtonBox::Cancel); }, Earlier},
        {"Escape", [](auto& d) { QTest::keyClick(&d, Qt::Key_Escape); }, Earlier},
        {"OK", [](auto& d) { Click(d.Buttons, QDialogButtonBox::Ok); }, Typed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        files::SaveDocumentPeople(Earlier);
        OnDialog<ui::DocumentPeopleDialog>(Editor().PeopleAction, [&](auto& dialog) {
            EXPECT_EQ(dialog.People(), Earlier); // the dialog opens on the saved names
            const std::string core::DocumentPeople::*order[] = {
                &core::DocumentPeople::developer,   &core::DocumentPeople::checker,
                &core::DocumentPeople::techControl, &core::DocumentPeople::normControl,
                &core::DocumentPeople::approver,    &core::DocumentPeople::organisation,
                &core::DocumentPeople::year};
            for (std::size_t k = 0; k < dialog.Fields.size(); ++k)
                TypeOver(dialog.Fields[k], QString::fromStdString(Typed.*order[k]));
            EXPECT_EQ(dialog.People(), Typed);
            c.close(dialog);
        });
        EXPECT_EQ(files::SavedDocumentPeople(), c.saved);
    }
    // no design changed for it: the names are the program's, not the design's
    EXPECT_EQ(Editor().UndoStack().count(), 0);
}

// The names saved sign the working drawing's title block and the calculation note's title sheet,
// printed or exported.
TEST_F(DrawingWords, TheSavedSignersSignTheExportedDrawingAndTheNote)
{
    files::SaveDocumentPeople(Typed);
    ASSERT_NO_FATAL_FAILURE(OpenExampleResults());
    EXPECT_EQ(windows->Form8->PublishedNote().title.people, Typed);
    const auto [drawing, note] = ExportedDrawingAndNote();
    ASSERT_FALSE(drawing.isEmpty());
    ASSERT_FALSE(note.isEmpty());
    for (const std::string& name : {Typed.developer, Typed.checker, Typed.techControl,
                                    Typed.normControl, Typed.approver, Typed.organisation}) {
        EXPECT_TRUE(drawing.contains(QString::fromStdString(name))) << name;
        EXPECT_TRUE(note.contains(QString::fromStdString(name))) << name;
    }
    EXPECT_TRUE(note.contains(QString::fromStdString(Typed.year)));
}

// The drawing's own words are the design's: an edit is an undo step, the file keeps it, the
// drawing writes it.
TEST_F(DrawingWords, TheDrawingsWordsAreAnUndoStepOfTheDesignAndReachTheSheet)
{
    ASSERT_NO_FATAL_FAILURE(OpenExampleResults());
    ASSERT_NO_FATAL_FAILURE(PressEdit());
    ASSERT_EQ(Editor().CurrentDesign().drawing, core::DrawingTexts{});
    // both commands in the editor's edit menu
    for (QAction* command : {Editor().DrawingTextsAction, Editor().PeopleAction})
        EXPECT_TRUE(Editor().EditMenu->actions().contains(command))
            << command->text().toStdString();
    const core::DrawingTexts wanted{
        "ФР-017", "Р18", {"Клеймить обозначение.", "Заточку вести по передней грани."}};

    // the defaults in grey, as the drawing takes them; Отмена changes nothing
    OnDialog<ui::DrawingTextsDialog>(Editor().DrawingTextsAction, [&](auto& dialog) {
        const core::DrawingTexts defaults =
            core::DrawingTextsOrDefaults({}, QFileInfo(ExamplePath()).fileName().toStdString());
        EXPECT_EQ(dialog.Designation->placeholderText().toStdString(), defaults.designation);
        EXPECT_EQ(dialog.Material->placeholderText().toStdString(), defaults.material);
        EXPECT_TRUE(dialog.Requirements->placeholderText().contains(
            QString::fromStdString(defaults.requirements.front())));
        TypeOver(dialog.Material, "Р18");
        // the material's requirement follows the material typed
        EXPECT_TRUE(dialog.Requirements->placeholderText().contains(
            QString::fromStdString(core::DefaultRequirements("Р18").front())));
        Click(dialog.Buttons, QDialogButtonBox::Cancel);
    });
    EXPECT_EQ(Editor().UndoStack().count(), 0);
    EXPECT_EQ(Editor().CurrentDesign().drawing, core::DrawingTexts{});

    OnDialog<ui::DrawingTextsDialog>(Editor().DrawingTextsAction, [&](auto& dialog) {
        TypeOver(dialog.Designation, "ФР-017");
        TypeOver(dialog.Material, "Р18");
        // typed numbered, with a blank line: the sheet numbers them itself
        TypeInto(dialog.Requirements, "1. Клеймить обозначение.");
        QTest::keyClick(dialog.Requirements, Qt::Key_Return);
        QTest::keyClick(dialog.Requirements, Qt::Key_Return);
        TypeInto(dialog.Requirements, "2) Заточку вести по передней грани.");
        Click(dialog.Buttons, QDialogButtonBox::Ok);
    });
    ASSERT_EQ(Editor().UndoStack().count(), 1);
    EXPECT_EQ(Editor().UndoStack().text(0).toStdString(), core::NameOfDrawingTextsEdit);
    EXPECT_EQ(Editor().CurrentDesign().drawing, wanted);
    Editor().UndoAction->trigger();
    EXPECT_EQ(Editor().CurrentDesign().drawing, core::DrawingTexts{});
    Editor().RedoAction->trigger();
    EXPECT_EQ(Editor().CurrentDesign().drawing, wanted);
    // the dialog opens again on the design's words, one requirement to a line
    OnDialog<ui::DrawingTextsDialog>(Editor().DrawingTextsAction, [&](auto& dialog) {
        EXPECT_EQ(dialog.Texts(), wanted);
        Click(dialog.Buttons, QDialogButtonBox::Ok);
    });
    EXPECT_EQ(Editor().UndoStack().count(), 1);

    ASSERT_TRUE(Editor().SaveCommand());
    EXPECT_EQ(ReadBack(ExamplePath()).drawing, wanted);
    const QString drawing = ExportedDrawingAndNote().first;
    for (const QString& text : {QString::fromUtf8("ФР-017"), QString::fromUtf8("Р18"),
                                QString::fromUtf8("1. Клеймить обозначение."),
                                QString::fromUtf8("2. Заточку вести по передней грани.")})
        EXPECT_TRUE(drawing.contains(text)) << text.toStdString();
    EXPECT_FALSE(drawing.contains(QString::fromStdString(core::DefaultRequirements("Р18")[1])));
}

// What a requirements' field holds, as the design keeps it.
TEST(DrawingRequirements, AreReadOneToALineWithoutTheNumbersTyped)
{
    const struct
    {
        const char* text;
        std::vector<std::string> requirements;
    } cases[] = {
        {"", {}},
        {"  \n\t\n", {}},
        {"Один.\nДва.", {"Один.", "Два."}},
        {"1. Один.\r\n\n 2) Два. ", {"Один.", "Два."}},
        {"1.5 мм фаска.\n12.Без пробела", {"1.5 мм фаска.", "12.Без пробела"}},
        {"3.", {"3."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(core::RequirementsOfText(c.text), c.requirements);
        // written back one to a line, read as the same
        EXPECT_EQ(core::RequirementsOfText(core::TextOfRequirements(c.requirements)),
                  c.requirements);
    }
}

} // namespace
