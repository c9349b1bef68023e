#pragma once

#include <QLineEdit>

namespace ui {

// A one-line field whose typed characters pass the numeric key filter. Navigation and editing
// keys and shortcuts (Ctrl+C/V/X/A) work as usual, and pasted text is not filtered. Enter is
// never inserted: it emits enterPressed, once per key press.
class NumericEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit NumericEdit(QWidget* parent = nullptr);

signals:
    void enterPressed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace ui
