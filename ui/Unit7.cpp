#include "ui/Unit7.h"

namespace ui {

TForm7::TForm7(core::CalculationState& state, Windows& windows)
    : Form(state, windows, QSize(640, 480))
{
}

void TForm7::PrepareAxialTable() {}

void TForm7::Button2Click() {}

} // namespace ui
