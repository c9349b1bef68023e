/*
 * Sets up the common parameter dialog with the five fields of a circular cutter, the radius among
 * them, and carries their texts to a core::DesignCutter and back.
 */
#include "ui/Unit6.h"

#include "core/CalculationState.h"
#include "ui/NumericEdit.h"

namespace ui {

namespace {
const ParameterDialog::Layout dialogLayout{{299, 270}, 8, 231, {50, 28}, {111, 195, 69, 26}};
}

// The names skip Edit3, so from the third field on they part from the index: Edit4 is m_fields[2]
// and Edit6 is m_fields[4].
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

core::DesignCutter TForm6::Typed() const
{
    return {core::CutterKind::Circular,
            TextOf(*Edit1),
            TextOf(*Edit2),
            TextOf(*Edit4),
            TextOf(*Edit5),
            TextOf(*Edit6)};
}

void TForm6::ShowTyped(const core::DesignCutter& typed)
{
    SetText(*Edit1, typed.gamma);
    SetText(*Edit2, typed.alfa);
    // Rmax is optional in the design; without one the field is left empty.
    SetText(*Edit4, typed.Rmax.value_or(""));
    SetText(*Edit5, typed.Lmax);
    SetText(*Edit6, typed.Dmax);
}

} // namespace ui
