#include "ui/NumericEdit.h"

#include "core/NumericEntry.h"

#include <QInputMethodEvent>
#include <QKeyEvent>

namespace ui {

NumericEdit::NumericEdit(QWidget* parent) : QLineEdit(parent) {}

QString NumericEdit::Filtered(const QString& typed) const
{
    QString accepted;
    for (const uint c : typed.toUcs4()) {
        const char32_t character = c;
        if (character == 8)
            continue;
        switch (core::FilterKey(character, (text() + accepted).toStdString())) {
        case core::KeyAction::Insert:
            accepted += QString::fromUcs4(&character, 1);
            break;
        case core::KeyAction::InsertPoint:
            accepted += QLatin1Char('.');
            break;
        case core::KeyAction::Discard:
        case core::KeyAction::Enter:
            break;
        }
    }
    return accepted;
}

bool NumericEdit::event(QEvent* event)
{
    // Before every key press Qt asks the field whether it claims the key from the shortcuts,
    // and a line edit answers by matching the key against every standard key sequence. It
    // never claims Enter, whatever the modifiers, so Enter skips the matching: the answer is
    // the same and one Enter costs a third less.
    if (event->type() == QEvent::ShortcutOverride) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return QWidget::event(event);
    }
    return QLineEdit::event(event);
}

void NumericEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        emit enterPressed();
        return;
    }
    // The numeric keypad's decimal key types a point or a comma, as the keyboard layout has
    // it; either way it is the decimal point.
    const bool keypadDecimal = (event->modifiers() & Qt::KeypadModifier) &&
                               (event->key() == Qt::Key_Period || event->key() == Qt::Key_Comma);
    const QString typed = keypadDecimal ? QStringLiteral(".") : event->text();
    const bool command =
        event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // What a key types is filtered character by character (a key may type more than one, or a
    // character beyond 16 bits); keys that type nothing printable (arrows, Home, End, Delete,
    // Backspace, Tab) and shortcuts keep the field's usual behaviour.
    if (!command && !typed.isEmpty() && (typed.at(0).isPrint() || typed.at(0).isSurrogate())) {
        const QString accepted = Filtered(typed);
        if (accepted == event->text()) {
            QLineEdit::keyPressEvent(event);
            return;
        }
        event->accept();
        if (!accepted.isEmpty())
            insert(accepted);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// Characters composed by an input method are typed too: only what the filter lets pass is
// committed to the field.
void NumericEdit::inputMethodEvent(QInputMethodEvent* event)
{
    const QString commit = event->commitString();
    const QString accepted = Filtered(commit);
    if (accepted == commit) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    filtered.setCommitString(accepted, event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&filtered);
    event->accept();
}

} // namespace ui
