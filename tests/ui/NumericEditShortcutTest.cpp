// Whether the numeric field claims a key from the window's shortcuts: it answers as a plain
// line edit does, for Enter (which it answers without matching the standard key sequences)
// and for the keys it leaves to the line edit.
#include "ui/NumericEdit.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

bool Claims(QLineEdit& field, int key, Qt::KeyboardModifiers modifiers, bool acceptedBefore)
{
    QKeyEvent event(QEvent::ShortcutOverride, key, modifiers, key == Qt::Key_C ? "c" : "\r");
    event.setAccepted(acceptedBefore);
    QCoreApplication::sendEvent(&field, &event);
    return event.isAccepted();
}

TEST(NumericEditShortcuts, ClaimsTheKeysAPlainLineEditClaims)
{
    ui::NumericEdit numeric;
    QLineEdit plain;
    const Qt::KeyboardModifiers modifiers[] = {
        Qt::NoModifier,      Qt::ShiftModifier, Qt::KeypadModifier,
        Qt::ControlModifier, Qt::AltModifier,   Qt::ControlModifier | Qt::ShiftModifier,
    };
    bool someClaimed = false;
    for (int key : {int(Qt::Key_Return), int(Qt::Key_Enter), int(Qt::Key_C), int(Qt::Key_Left)})
        for (Qt::KeyboardModifiers m : modifiers)
            for (bool acceptedBefore : {false, true}) {
                SCOPED_TRACE(testing::Message() << "key " << std::hex << key << " modifiers "
                                                << m.toInt() << " accepted " << acceptedBefore);
                const bool expected = Claims(plain, key, m, acceptedBefore);
                EXPECT_EQ(Claims(numeric, key, m, acceptedBefore), expected);
                someClaimed = someClaimed || (expected && !acceptedBefore);
            }
    // the table holds keys a line edit claims (Ctrl+C, Left), so the comparison can tell
    EXPECT_TRUE(someClaimed);
}

} // namespace
