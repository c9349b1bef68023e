/*
 * Lets the user choose between a prismatic and a circular cutter, stores the choice in the shared
 * calculation state and hands over to the parameter dialog of that kind, Form5 or Form6.
 */
#include "ui/Unit4.h"

#include "core/CalculationState.h"
#include "ui/Unit5.h"
#include "ui/Unit6.h"
#include "ui/Windows.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace ui {

TForm4::TForm4(core::CalculationState& state, Windows& windows)
    : Form(state, windows, QSize(298, 185))
{
    const QFont font = MakeFont("MS Sans Serif", 19);
    Button1 = new QPushButton("Ok", this);
    Button1->setGeometry(106, 116, 78, 25);
    Label1 = new QLabel(QString::fromUtf8("Выберите резец:"), this);
    Label1->setGeometry(68, 11, 154, 24);
    RadioButton2 = new QRadioButton(QString::fromUtf8("Фасонный призматический"), this);
    RadioButton2->setGeometry(7, 44, 275, 21);
    RadioButton2->setChecked(true);
    RadioButton1 = new QRadioButton(QString::fromUtf8("Фасонный круглый"), this);
    RadioButton1->setGeometry(8, 72, 275, 25);
    Button2 = MakeCancelButton(*this, windows, {192, 116, 90, 25});
    // The casts give the braced list a single element type, which the loop needs because the
    // widgets are of different classes.
    for (QWidget* w : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(RadioButton2),
                       static_cast<QWidget*>(RadioButton1), static_cast<QWidget*>(Button1),
                       static_cast<QWidget*>(Button2)})
        w->setFont(font);
    setTabOrder(Button1, RadioButton2);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &TForm4::Button1Click);
}

void TForm4::Button1Click()
{
    Form* next = nullptr;
    // Radio buttons under one parent exclude each other, and the constructor checks one of them,
    // so testing this one alone settles the kind.
    if (RadioButton2->isChecked()) {
        m_state.CutterKind = core::CutterKind::Prismatic;
        next = m_windows.Form5.get();
    } else {
        m_state.CutterKind = core::CutterKind::Circular;
        next = m_windows.Form6.get();
    }
    hide();
    next->PlaceOnScreen();
    next->show();
    next->setEnabled(true);
}

} // namespace ui
