#pragma once

#include "ui/Form.h"

namespace ui {

// The results window.
class TForm8 : public Form
{
    Q_OBJECT
public:
    TForm8(core::CalculationState& state, Windows& windows);

    // Writes the pictures, the four tables and the parameter lines from the state.
    void PublishResults();
    // Prints the report of the published results.
    void PrintReport();
};

} // namespace ui
