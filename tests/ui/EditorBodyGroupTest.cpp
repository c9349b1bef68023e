/*
 * Types into the editor's body fields and, after each entry, compares the design with the expected
 * one, reading the field's description and the undo stack beside it. The steps share one editor
 * and build on each other: the refused bore must leave the stack empty, since the later counts and
 * the two closing undos start from there.
 */
#include "EditorFixture.h"

#include "core/CutterBody.h"
#include "core/NumericEntry.h"
#include "ui/CutterBodyGroup.h"
#include "ui/NumericEdit.h"

#include <QComboBox>

namespace {

using namespace editor_fixture;
using DesignEditor = EditorFixture;

// "Корпус резца": the circular cutter's fields show their defaults in grey; a body value typed
// is an undo step of the design, one that cannot be made is marked at its field, and the lock
// is chosen from its list.
TEST_F(DesignEditor, TheBodyGroupEditsTheBodyAsEveryOtherValue)
{
    OpenExampleResults();
    ui::DesignEditor& editor = windows->OpenEditor(windows->Form8.get());
    ui::CutterBodyGroup& body = *editor.Body;
    EXPECT_EQ(body.title(), QString::fromUtf8("Корпус резца"));
    ui::NumericEdit* bore = body.Field("bore");
    ASSERT_TRUE(bore);
    EXPECT_TRUE(bore->isVisibleTo(&editor));
    EXPECT_FALSE(body.Field("dovetailAngle")->isVisibleTo(&editor)) << "a prismatic field";
    EXPECT_TRUE(bore->text().isEmpty());
    EXPECT_EQ(bore->placeholderText(), Local(core::RealToText(state.Body.circle.bore).c_str()));
    EXPECT_FALSE(body.Field("pinDiameter")->isEnabled()) << "serrations need no pin";

    // Qt gives keyboard focus only within an active window, so the keys wait for activation.
    editor.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
    bore->setFocus();
    TypeText(QStringLiteral("79"));
    Press(Qt::Key_Return);
    EXPECT_EQ(editor.CurrentDesign(), Shaft()) << "a bore that leaves no wall is refused";
    EXPECT_EQ(bore->text(), QStringLiteral("79"));
    EXPECT_TRUE(bore->accessibleDescription().contains(
        QString::fromUtf8("Внимание ошибка: отверстие d = 79 мм не оставляет стенки")))
        << bore->accessibleDescription().toStdString();
    EXPECT_EQ(editor.UndoStack().count(), 0);

    // The refused 79 is still in the field; without selecting it, the new digits would join it
    // instead of replacing it.
    bore->selectAll();
    TypeText(QStringLiteral("22"));
    Press(Qt::Key_Return);
    core::Design typed = Shaft();
    typed.body.bore = "22";
    EXPECT_EQ(editor.CurrentDesign(), typed);
    EXPECT_TRUE(bore->accessibleDescription().isEmpty());
    EXPECT_EQ(editor.UndoStack().count(), 1);
    EXPECT_EQ(editor.UndoStack().undoText(), QString::fromUtf8("Изменить bore"));

    // setCurrentIndex does not emit activated, which Qt keeps for the user's choice, so the signal
    // is sent by hand once the index is set.
    body.Lock->setCurrentIndex(1);
    emit body.Lock->activated(1);
    typed.body.lock = core::BodyLock::PinHole;
    EXPECT_EQ(editor.CurrentDesign(), typed);
    EXPECT_TRUE(body.Field("pinDiameter")->isEnabled());
    // One undo takes back the lock, the other the bore.
    editor.UndoStack().undo();
    editor.UndoStack().undo();
    EXPECT_EQ(editor.CurrentDesign(), Shaft());
    EXPECT_TRUE(bore->text().isEmpty());
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
}

} // namespace
