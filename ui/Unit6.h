#pragma once

#include "ui/ParameterDialog.h"

namespace ui {

// The circular cutter dialog: the angles, the cutter's outer radius and the part's limits.
class TForm6 : public ParameterDialog
{
    Q_OBJECT
public:
    TForm6(core::CalculationState& state, Windows& windows);

    NumericEdit* Edit1; // gamma
    NumericEdit* Edit2; // alfa
    NumericEdit* Edit4; // Rmax
    NumericEdit* Edit5; // Lmax
    NumericEdit* Edit6; // Dmax

    core::DesignCutter Typed() const override;
    void ShowTyped(const core::DesignCutter& typed) override;
};

} // namespace ui
