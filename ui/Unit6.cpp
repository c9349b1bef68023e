#include "ui/Unit6.h"

#include "core/CalculationState.h"
#include "core/CutterParameters.h"
#include "ui/Numbers.h"
#include "ui/NumericEdit.h"

namespace ui {

namespace {
const ParameterDialog::Layout dialogLayout{{299, 270}, 8, 231, {50, 28}, {111, 195, 69, 26}};
}

TForm6::TForm6(core::CalculationState& state, Windows& windows)
    : ParameterDialog(state, windows, dialogLayout,
                      {{"Передний угол резца, °:", 23, 16},
                       {"Задний угол резца, °:", 56, 50},
                       {"Радиус резца Rmax, мм:", 91, 84},
                       {"Длина детали, мм:", 124, 117},
                       {"Максимальный диаметр, мм:", 157, 151}}),
      Edit1(m_fields[0]), Edit2(m_fields[1]), Edit4(m_fields[2]), Edit5(m_fields[3]),
      Edit6(m_fields[4])
{
    SetScreenPosition({237, 138});
}

void TForm6::StoreFields()
{
    m_state.gamma = static_cast<double>(ReadNumber(*Edit1));
    m_state.alfa = static_cast<double>(ReadNumber(*Edit2));
    m_state.Rmax = static_cast<double>(ReadNumber(*Edit4));
    m_state.Lmax = static_cast<double>(ReadNumber(*Edit5));
    m_state.Dmax = static_cast<double>(ReadNumber(*Edit6));
}

void TForm6::AfterSetup()
{
    core::ComputeCutterHeights(m_state);
}

} // namespace ui
