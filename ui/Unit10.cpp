#include "ui/Unit10.h"

#include "ui/Unit9.h"
#include "ui/Windows.h"

namespace ui {

TForm10::TForm10(core::CalculationState& state, Windows& windows)
    : Form(state, windows, QSize(371, 371))
{
}

void TForm10::Names() {}

void TForm10::Button1Click()
{
    hide();
    m_windows.Form9->show();
}

void TForm10::FormClose() { Button1Click(); }

} // namespace ui
