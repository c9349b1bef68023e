#pragma once

#include "ui/ParameterDialog.h"

namespace ui {

// The prismatic cutter dialog: rake and clearance angles, the part's length and diameter.
class TForm5 : public ParameterDialog
{
    Q_OBJECT
public:
    TForm5(core::CalculationState& state, Windows& windows);

    NumericEdit* Edit1; // gamma
    NumericEdit* Edit2; // alfa
    NumericEdit* Edit3; // Lmax
    NumericEdit* Edit4; // Dmax

    core::DesignCutter Typed() const override;
    void ShowTyped(const core::DesignCutter& typed) override;
};

} // namespace ui
