#pragma once

#include "ui/Form.h"

class QLabel;
class QPushButton;
class QRadioButton;

namespace ui {

// The cutter kind dialog.
class TForm4 : public Form
{
    Q_OBJECT
public:
    TForm4(core::CalculationState& state, Windows& windows);

    QLabel* Label1;
    QRadioButton* RadioButton2; // "Фасонный призматический", the default
    QRadioButton* RadioButton1; // "Фасонный круглый"
    QPushButton* Button1;       // "Ok"
    QPushButton* Button2;       // "Отмена"

    void Button1Click();
};

} // namespace ui
