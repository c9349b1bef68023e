/*
 * Sets up the common parameter dialog with the four fields of a prismatic cutter and carries their
 * texts to a core::DesignCutter and back.
 */
#include "ui/Unit5.h"

#include "core/CalculationState.h"
#include "ui/NumericEdit.h"

namespace ui {

namespace {
const ParameterDialog::Layout dialogLayout{{320, 228}, 13, 245, {52, 28}, {119, 163, 75, 26}};
}

// The edits are names for the base's m_fields in the order of the captions, so moving a caption
// changes what Typed reads.
TForm5::TForm5(core::CalculationState& state, Windows& windows)
    : ParameterDialog(state, windows, dialogLayout,
                      {{"Передний угол резца, °:", 23, 20},
                       {"Задний угол резца, °:", 59, 56},
                       {"Длина детали, мм:", 94, 92},
                       {"Максимальный диаметр, мм:", 130, 128}}),
      Edit1(m_fields[0]), Edit2(m_fields[1]), Edit3(m_fields[2]), Edit4(m_fields[3])
{}

core::DesignCutter TForm5::Typed() const
{
    // The empty third place is Rmax, the circular cutter's radius.
    return {core::CutterKind::Prismatic,
            TextOf(*Edit1),
            TextOf(*Edit2),
            std::nullopt,
            TextOf(*Edit3),
            TextOf(*Edit4)};
}

void TForm5::ShowTyped(const core::DesignCutter& typed)
{
    SetText(*Edit1, typed.gamma);
    SetText(*Edit2, typed.alfa);
    SetText(*Edit3, typed.Lmax);
    SetText(*Edit4, typed.Dmax);
}

} // namespace ui
