#pragma once

#include <QPoint>
#include <QWidget>

class QPushButton;

namespace core {
struct CalculationState;
}

namespace ui {

struct Windows;

// A top-level window of the program: the common caption, a system menu with minimise and
// close boxes and no maximise box, a fixed size, centred or placed at a given point.
class Form : public QWidget
{
    Q_OBJECT
public:
    Form(core::CalculationState& state, Windows& windows, QSize size);

    // Puts the window at its place on the screen; centred unless a position was set.
    void PlaceOnScreen();
    void SetScreenPosition(QPoint topLeft) { m_position = topLeft; }

protected:
    // What the window does when the user closes it; the default ends the program.
    virtual void FormClose();
    // Whether closing the window ends the program, and so first asks about unsaved changes.
    virtual bool ClosingEndsProgram() const { return true; }
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

    core::CalculationState& m_state;
    Windows& m_windows;

private:
    QPoint m_position{-1, -1};
    bool m_buttonsTakeEnter = false;
};

QFont MakeFont(const char* face, int pixelHeight, bool bold = false, bool italic = false);

// "Отмена" of a window of the input (the kind, parameter and profile windows), with Esc for it:
// the input given up, the main window back with the design and results as they were.
QPushButton* MakeCancelButton(Form& window, Windows& windows, QRect place);

// The colour of a control's text, in every state of the window.
void SetTextColour(QWidget* control, const QColor& colour);

} // namespace ui
