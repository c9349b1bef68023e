#pragma once

#include <QLineEdit>

namespace ui {

// A one-line field whose typed characters, from keys and from input methods alike, pass the
// numeric key filter. Navigation and editing keys and shortcuts (Ctrl+C/V/X/A) work as usual,
// and pasted text is not filtered. A typed comma and the keypad's decimal key enter the point.
// Enter is never inserted: it emits enterPressed, once per key
// press.
class NumericEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit NumericEdit(QWidget* parent = nullptr);

signals:
    void enterPressed();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    // The characters of a typed text that the key filter lets in, each judged against the
    // field's text with the ones before it.
    QString Filtered(const QString& typed) const;
};

} // namespace ui
