#pragma once

#include "core/CalculationState.h"

#include <optional>
#include <vector>

namespace core {

// Pixels per mm of both drawings: the part fits 400 pixels of length and 250 of diameter.
double SketchScaleFor(double Dmax, double Lmax);

// Sharpening height H = Rmax sin(alfa + gamma), then setting height h = Rmax sin(alfa) of a
// circular cutter, with the angle sum and the conversion to radians in extended precision.
void ComputeCutterHeights(CalculationState& state);

// The refusal text for limits no cutter or part can have (alfa + gamma of 90° or more; zero or
// negative Lmax, Dmax, and Rmax of a circular cutter), or nullptr when the limits are usable.
// Checked in the order of the fields.
const char* RefusePartLimits(const CalculationState& state);

// The same refusal with the name of the field it is about ("alfa", "Rmax", "Lmax", "Dmax").
struct LimitRefusal
{
    const char* field;
    const char* text;
};
std::optional<LimitRefusal> RefuseLimit(const CalculationState& state);

// The fields of a cutter dialog, in the order it asks and converts them.
std::vector<const char*> CutterFieldOrder(CutterKind kind);

} // namespace core
