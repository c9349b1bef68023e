#include "ui/NumericEdit.h"

#include "core/NumericEntry.h"

#include <QKeyEvent>

namespace ui {

NumericEdit::NumericEdit(QWidget* parent) : QLineEdit(parent) {}

void NumericEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        emit enterPressed();
        return;
    }
    const QString typed = event->text();
    const bool command =
        event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // Only a printable character typed on its own is filtered; everything else (arrows,
    // Home, End, Delete, Backspace, Tab, shortcuts) is the field's usual behaviour.
    if (!command && typed.size() == 1 && typed.at(0).isPrint()) {
        const core::KeyAction action = core::FilterKey(typed.at(0).unicode(), text().toStdString());
        if (action != core::KeyAction::Insert) {
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace ui
