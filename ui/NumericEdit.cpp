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
    // What a key types is filtered character by character (a key may type more than one, or a
    // character beyond 16 bits); keys that type nothing printable (arrows, Home, End, Delete,
    // Backspace, Tab) and shortcuts keep the field's usual behaviour.
    if (!command && !typed.isEmpty() && (typed.at(0).isPrint() || typed.at(0).isSurrogate())) {
        const QList<uint> characters = typed.toUcs4();
        if (characters.size() == 1 &&
            core::FilterKey(characters.front(), text().toStdString()) == core::KeyAction::Insert) {
            QLineEdit::keyPressEvent(event);
            return;
        }
        event->accept();
        // Of several characters, the ones the filter lets pass go in, each judged against the
        // text as it stands with the ones before it.
        if (characters.size() > 1)
            for (const uint c : characters) {
                const char32_t character = c;
                if (character != 8 &&
                    core::FilterKey(character, text().toStdString()) == core::KeyAction::Insert)
                    insert(QString::fromUcs4(&character, 1));
            }
        return;
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace ui
