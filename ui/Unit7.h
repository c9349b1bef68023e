#pragma once

#include "ui/Form.h"

namespace ui {

// The axial tolerance window.
class TForm7 : public Form
{
    Q_OBJECT
public:
    TForm7(core::CalculationState& state, Windows& windows);

    // Headers and first row of the table, and a copy of the part sketch.
    void PrepareAxialTable();
    // "Далее": publishes the results and brings the main window back.
    void Button2Click();
};

} // namespace ui
