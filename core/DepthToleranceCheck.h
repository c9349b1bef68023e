#pragma once

#include "core/CalculationState.h"

#include <cstddef>
#include <string>
#include <vector>

// A step whose cutter depth tolerance Tt comes out at or below zero: the angle tolerances take
// the whole of what the part's diameters leave, so no cutter made to these angles holds that
// depth to the part's tolerances. The step table shows Tt as computed; the drawing marks such a
// depth instead of giving it a tolerance, and the checks say what would widen it.
namespace core {

struct DepthWithoutTolerance
{
    int step = 0;                       // its row of the step table, "T" and the number
    double tolerance = 0;               // Tt as computed (mm)
    double angularError = 0;            // what the angle tolerances take of the part's step (mm)
    double neededDiameterTolerance = 0; // es - ei of the step's diameter above which Tt > 0
};

struct DepthToleranceCheck
{
    std::vector<DepthWithoutTolerance> depths; // in table order
    // what the note names: the angle tolerances and the reference node's diameter
    double Talfa = 0, Tgamma = 0, refD = 0, refHalfTol = 0;
};

// Whether a Tt is one the drawing can write: above zero at its 0.001 mm.
bool IsDrawableDepthTolerance(double tolerance);

// The steps whose Tt is not drawable. The steps on the reference diameter (Tt 0 by definition:
// their height is the one the others are measured from) are not among them.
DepthToleranceCheck CheckDepthTolerances(const CalculationState& state);

// The note that names them and what would widen them, over lines of a few steps each so that a
// printed line stays inside its page; empty when there are none.
std::vector<std::string> DepthToleranceNote(const DepthToleranceCheck& check,
                                            char decimalSeparator = '.');

} // namespace core
