#include "ui/Unit5.h"

#include "core/CalculationState.h"
#include "ui/Numbers.h"
#include "ui/NumericEdit.h"

namespace ui {

namespace {
const ParameterDialog::Layout dialogLayout{{320, 228}, 13, 245, {52, 28}, {119, 163, 75, 26}};
}

TForm5::TForm5(core::CalculationState& state, Windows& windows)
    : ParameterDialog(state, windows, dialogLayout,
                      {{"Передний угол резца, °:", 23, 20},
                       {"Задний угол резца, °:", 59, 56},
                       {"Длина детали, мм:", 94, 92},
                       {"Максимальный диаметр, мм:", 130, 128}}),
      Edit1(m_fields[0]), Edit2(m_fields[1]), Edit3(m_fields[2]), Edit4(m_fields[3])
{}

void TForm5::StoreFields()
{
    m_state.gamma = static_cast<double>(ReadNumber(*Edit1));
    m_state.alfa = static_cast<double>(ReadNumber(*Edit2));
    m_state.Lmax = static_cast<double>(ReadNumber(*Edit3));
    m_state.Dmax = static_cast<double>(ReadNumber(*Edit4));
}

} // namespace ui
