#pragma once

#include "ui/Form.h"

namespace ui {

// The about window. Closing it in any way returns to the main window.
class TForm10 : public Form
{
    Q_OBJECT
public:
    TForm10(core::CalculationState& state, Windows& windows);

    void Names();
    void Button1Click();

protected:
    void FormClose() override;
};

} // namespace ui
