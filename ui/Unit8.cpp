#include "ui/Unit8.h"

namespace ui {

TForm8::TForm8(core::CalculationState& state, Windows& windows)
    : Form(state, windows, QSize(488, 413))
{
}

void TForm8::PublishResults() {}

void TForm8::PrintReport() {}

} // namespace ui
