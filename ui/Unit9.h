#pragma once

#include "ui/Form.h"

class QLabel;
class QPushButton;

namespace ui {

// The main window: starts a calculation, shows and prints its results, shows the about window
// and ends the program.
class TForm9 : public Form
{
    Q_OBJECT
public:
    TForm9(core::CalculationState& state, Windows& windows);

    QLabel* Label1;
    QPushButton* Button1; // "Ввод исходных данных"
    QPushButton* Button2; // "Вывод результатов"
    QPushButton* Button3; // "Вывод на печать"
    QPushButton* Button4; // "О программе"
    QPushButton* Button5; // "Завершить работу"
    QPushButton* Button6; // "Открыть расчет…"
    QPushButton* Button7; // "Изменить расчет…"
    QPushButton* Button8; // «Импорт профиля из DXF…»

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    // "Открыть расчет…" (Ctrl+O): a design file chosen in a file dialog, run in the windows.
    void Button6Click();

    // "Изменить расчет…" (Ctrl+E): the design editor on the published calculation.
    void Button7Click();

    // «Импорт профиля из DXF…»: a part's drawing read into the design editor.
    void Button8Click();

    // Results published: the two result commands become available for the rest of the run.
    void EnableResultCommands();
};

} // namespace ui
