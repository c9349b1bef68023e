#pragma once

#include "core/CalculationState.h"

// Tolerances of the axial lengths of part and cutter, one dimensioning system per segment.
namespace core {

enum class DimensioningSystem
{
    Open,       // "Открытая"
    Enveloping, // "Охватывающая"
    Enveloped,  // "Охватываемая"
};

// The IT14 tolerance (mm) of ISO 286-1 for a length rounded to a whole mm, ties to even.
double It14Tolerance(double length);

// Computes PartLengthTol, CutterLengthTol and CutterLength of row AxialRow by the system,
// then advances AxialRow. Only rows 1..SegmentCount can be computed (std::out_of_range
// otherwise); the window offers the system buttons only while such a row is next.
void ApplyDimensioningSystem(CalculationState& state, DimensioningSystem system);

// AxialRow one row back; the stored results of that row stay until it is computed again.
// Row 1 has no row before it and stays.
void StepBackAxialRow(CalculationState& state);

} // namespace core
