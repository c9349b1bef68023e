#include "ui/Form.h"

#include "ui/Dialogs.h"
#include "ui/ErrorBox.h"
#include "ui/KeyGuard.h"
#include "ui/Windows.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>

namespace ui {

Form::Form(core::CalculationState& state, Windows& windows, QSize size)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_state(state), m_windows(windows)
{
    setWindowTitle(QString::fromUtf8(WindowCaption));
    setFixedSize(size);
    setFont(MakeFont("MS Sans Serif", 11));
    InstallKeyGuard();
}

void Form::PlaceOnScreen()
{
    if (m_position.x() >= 0) {
        move(m_position);
        return;
    }
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
}

void Form::FormClose()
{
    m_windows.dialogs.EndProgram();
}

void Form::showEvent(QShowEvent* event)
{
    // Enter on a focused button presses it, as on every button of the windowing system the
    // program was designed for; Qt does that only for dialogs' default buttons. Done at the
    // first show, when every window has made its buttons.
    if (!m_buttonsTakeEnter) {
        for (QPushButton* button : findChildren<QPushButton*>())
            button->setAutoDefault(true);
        m_buttonsTakeEnter = true;
    }
    QWidget::showEvent(event);
}

void Form::closeEvent(QCloseEvent* event)
{
    if (ClosingEndsProgram() && !m_windows.MayLeaveDesign(this)) {
        event->ignore();
        return;
    }
    event->accept();
    FormClose();
}

QPushButton* MakeCancelButton(Form& window, Windows& windows, QRect place)
{
    auto* button = new QPushButton(QString::fromUtf8("Отмена"), &window);
    button->setGeometry(place);
    button->setToolTip(QString::fromUtf8("Вернуться к прежнему расчету (Esc)"));
    QObject::connect(button, &QPushButton::clicked, &window,
                     [&window, &windows] { windows.CancelInput(window); });
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), &window);
    QObject::connect(escape, &QShortcut::activated, button, &QPushButton::click);
    return button;
}

void SetTextColour(QWidget* control, const QColor& colour)
{
    // through the palette: a style sheet would put the whole style-sheet machinery between the
    // control and the style, to be built at creation and consulted at every paint
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, colour);
    control->setPalette(palette);
}

QFont MakeFont(const char* face, int pixelHeight, bool bold, bool italic)
{
    // "MS Sans Serif" is a Windows face. Without it Linux falls back to its default sans, far
    // wider, which cuts the dialog texts at the edges of their fixed boxes; Liberation Sans
    // (a dependency of the package) has Arial's narrower widths.
    static const bool substituted = [] {
        QFont::insertSubstitution(QStringLiteral("MS Sans Serif"),
                                  QStringLiteral("Liberation Sans"));
        return true;
    }();
    (void)substituted;
    QFont font(QString::fromUtf8(face));
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

} // namespace ui
