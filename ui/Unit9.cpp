/*
 * Builds a window with a column of eight buttons and turns each click into a call on the shared
 * windows object or on one of the forms it holds. Three buttons start disabled and are switched on
 * together by EnableResultCommands, which other code calls. Handlers that reach for another form
 * call CreateHiddenWindows first, and those that move the user to another window hide this one
 * before showing the next. Starting a calculation and ending the program both depend on
 * MayLeaveDesign returning true.
 */
#include "ui/Unit9.h"

#include "core/CalculationSequence.h"
#include "core/CalculationState.h"
#include "ui/Dialogs.h"
#include "ui/ErrorBox.h"
#include "ui/OpenDesign.h"
#include "ui/ProfileImportDialog.h"

#include "ui/Unit10.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit8.h"
#include "ui/Windows.h"

#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>

namespace ui {

namespace {
// The five buttons of the calculation stand 40 pixels apart in a window of 338, 73 below the
// last; the two of design files and the import add three rows.
constexpr int MainWindowHeight = 338 + 3 * 40;

// The parent owns the button, so nothing here deletes it. The caption must be UTF-8, as it is
// decoded with fromUtf8.
QPushButton* MakeButton(QWidget* parent, const char* caption, QRect place)
{
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setGeometry(place);
    button->setFont(MakeFont("Times New Roman", 16));
    return button;
}
} // namespace

TForm9::TForm9(core::CalculationState& state, Windows& windows)
    : Form(state, windows, QSize(400, MainWindowHeight))
{
    Label1 = new QLabel(QString::fromUtf8(WindowCaption), this);
    Label1->setGeometry(63, 16, 267, 28);
    Label1->setFont(MakeFont("Times New Roman", 24, true, true));
    SetTextColour(Label1, QColor(0, 0, 128)); // navy

    Button1 = MakeButton(this, "Ввод исходных данных", {66, 80, 261, 25});
    Button2 = MakeButton(this, "Вывод результатов", {67, 120, 261, 25});
    Button3 = MakeButton(this, "Вывод на печать", {67, 160, 261, 25});
    Button4 = MakeButton(this, "О программе", {68, 200, 260, 25});
    Button5 = MakeButton(this, "Завершить работу", {68, 240, 260, 25});
    // the commands of design files and the import continue the column at its pitch; the window
    // grows by as much, keeping its margin below the last button
    Button6 = MakeButton(this, "Открыть расчет…", {68, 280, 260, 25});
    // The shortcut belongs to the button, so the key goes through the same clicked signal as the
    // mouse.
    Button6->setShortcut(QKeySequence::Open);
    Button6->setToolTip(QString::fromUtf8("Открыть сохраненный расчет (Ctrl+O)"));
    Button7 = MakeButton(this, "Изменить расчет…", {68, 320, 260, 25});
    Button7->setToolTip(QString::fromUtf8("Изменить значения расчета на месте (Ctrl+E)"));
    auto* edit = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_E), this);
    // This shortcut belongs to the window, not to Button7, so disabling the button does not
    // silence the key. The check keeps Ctrl+E without effect until EnableResultCommands has run.
    connect(edit, &QShortcut::activated, this, [this] {
        if (Button7->isEnabled())
            Button7Click();
    });
    // The last button ends at 360 + 25 = 385, which leaves 73 of the window's 458 pixels below it.
    // Another row needs the height constant raised too.
    Button8 = MakeButton(this, "Импорт профиля из DXF…", {68, 360, 260, 25});
    Button8->setToolTip(QString::fromUtf8("Профиль детали из ее чертежа DXF в редактор расчета"));
    Button2->setEnabled(false);
    Button3->setEnabled(false);
    Button7->setEnabled(false);

    connect(Button1, &QPushButton::clicked, this, &TForm9::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm9::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm9::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm9::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TForm9::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &TForm9::Button6Click);
    connect(Button7, &QPushButton::clicked, this, &TForm9::Button7Click);
    connect(Button8, &QPushButton::clicked, this, &TForm9::Button8Click);
}

void TForm9::Button1Click()
{
    m_windows.CreateHiddenWindows();
    // A refusal returns before anything is hidden or started, so this window stays as it was.
    if (!m_windows.MayLeaveDesign(this))
        return;
    // Has to come before StartCalculation, which is handed the state to work on.
    m_windows.KeepForCancel();
    hide();
    m_windows.Form4->PlaceOnScreen();
    m_windows.Form4->show();
    core::StartCalculation(m_state, &m_windows.Record);
    m_windows.Form3->ClearDrawingSurfaces();
}

void TForm9::Button2Click()
{
    m_windows.CreateHiddenWindows();
    hide();
    m_windows.Form8->PlaceOnScreen();
    m_windows.Form8->show();
}

void TForm9::Button3Click()
{
    // Unlike the handlers that switch windows, this one leaves the main window visible, and Form8
    // prints without being shown.
    m_windows.CreateHiddenWindows();
    // the questions of printing stand over this window, the one the user sees
    m_windows.Form8->PrintReport(this);
}

void TForm9::Button4Click()
{
    m_windows.CreateHiddenWindows();
    hide();
    m_windows.Form10->PlaceOnScreen();
    m_windows.Form10->show();
    m_windows.Form10->Names();
}

void TForm9::Button5Click()
{
    // EndProgram is reached only on a true answer; otherwise the click has no further effect here.
    if (m_windows.MayLeaveDesign(this))
        m_windows.dialogs.EndProgram();
}

void TForm9::Button6Click()
{
    m_windows.CreateHiddenWindows();
    AskAndOpenDesignFile(m_windows, m_state, this);
}

void TForm9::Button7Click()
{
    m_windows.OpenEditor(this);
}

void TForm9::Button8Click()
{
    m_windows.CreateHiddenWindows();
    ImportProfileFromDxf(m_windows, this);
}

void TForm9::EnableResultCommands()
{
    // Nothing in this class disables these again, so repeated calls are harmless.
    Button2->setEnabled(true);
    Button3->setEnabled(true);
    Button7->setEnabled(true);
}

} // namespace ui
