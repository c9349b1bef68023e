#include "ui/Unit7.h"

namespace ui {

TForm7::TForm7(core::CalculationState& state, Windows& windows)
    : Form(state, windows, QSize(640, 480))
{
}

} // namespace ui
