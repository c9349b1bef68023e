#pragma once

#include "ui/Form.h"

namespace ui {

// The axial tolerance window.
class TForm7 : public Form
{
    Q_OBJECT
public:
    TForm7(core::CalculationState& state, Windows& windows);
};

} // namespace ui
