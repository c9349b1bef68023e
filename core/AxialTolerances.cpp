#include "core/AxialTolerances.h"

#include "core/Arithmetic.h"

#include <stdexcept>

namespace core {

namespace {

struct It14Range
{
    int upTo; // whole mm, the range's upper bound, included
    double tolerance;
};

// ISO 286-1, grade IT14; each range runs from above the previous bound, the first from 0
constexpr It14Range It14Ranges[] = {
    {3, 0.25},   {6, 0.30},    {10, 0.36},   {18, 0.43},   {30, 0.52},   {50, 0.62},   {80, 0.74},
    {120, 0.87}, {180, 1.00},  {250, 1.15},  {315, 1.30},  {400, 1.40},  {500, 1.55},  {630, 1.75},
    {800, 2.00}, {1000, 2.30}, {1250, 2.60}, {1600, 3.10}, {2000, 3.70}, {2500, 4.40}, {3150, 5.40},
};
constexpr double OutsideTheTable = 5.40;

} // namespace

double It14Tolerance(double length)
{
    Finite(length);
    // A length far outside the table would not fit the integer rounding; it takes the
    // outside value whatever its whole millimetre is.
    if (length < -1 || length > 3151)
        return OutsideTheTable;
    const int n = RoundToInt(length);
    if (n < 0)
        return OutsideTheTable;
    for (const It14Range& range : It14Ranges)
        if (n <= range.upTo)
            return range.tolerance;
    return OutsideTheTable;
}

void ApplyDimensioningSystem(CalculationState& s, DimensioningSystem system)
{
    const int r = s.AxialRow;
    if (r < 1 || r > s.SegmentCount)
        throw std::out_of_range("no axial row left to compute");
    const double L = s.SegmentLength[r];
    const double I = It14Tolerance(L);
    double T = 0;
    double cutterTol = 0;
    double cutterLength = 0;
    // The cutter's zone is the middle third of the part's: [L - I/6, L + I/6] for the open
    // system, [L + I/3, L + 2I/3] enveloping, [L - 2I/3, L - I/3] enveloped. The grouping of
    // the operations is kept as the tables were always computed, so the last digit agrees.
    switch (system) {
    case DimensioningSystem::Open:
        T = I / 2;
        cutterTol = T / 3;
        cutterLength = L;
        break;
    case DimensioningSystem::Enveloping:
        T = I;
        cutterTol = (-T) / 3;
        cutterLength = T * 2 / 3 + L;
        break;
    case DimensioningSystem::Enveloped:
        T = -I;
        cutterTol = (-T) / 3;
        cutterLength = T * 2 / 3 + L;
        break;
    }
    s.PartLengthTol[r] = T;
    s.CutterLengthTol[r] = cutterTol;
    s.CutterLength[r] = Finite(cutterLength);
    s.AxialRow = r + 1;
}

DimensioningSystem SystemOfRow(const CalculationState& s, int r)
{
    if (s.PartLengthTol[r] > 0 && s.CutterLengthTol[r] > 0)
        return DimensioningSystem::Open;
    return s.PartLengthTol[r] < 0 ? DimensioningSystem::Enveloped : DimensioningSystem::Enveloping;
}

void StepBackAxialRow(CalculationState& s)
{
    // The window offers "Сброс" only from the second row on; the first row has nothing before it.
    if (s.AxialRow <= 1)
        return;
    s.AxialRow = s.AxialRow - 1;
}

} // namespace core
