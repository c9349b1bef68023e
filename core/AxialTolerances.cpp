#include "core/AxialTolerances.h"

#include "core/Arithmetic.h"
#include "core/Iso286Tables.h"

#include <stdexcept>

namespace core {

namespace {

// IT14 in the row of grades of iso286::GradeRow: IT01, IT0, IT1 ... IT14
constexpr int It14Place = 15;

double It14Of(const iso286::GradeRow& row)
{
    return *row.grades[It14Place] / 1000;
}

} // namespace

double It14Tolerance(double length)
{
    Finite(length);
    // A length far outside the table would not fit the integer rounding; it takes the
    // outside value whatever its whole millimetre is.
    const double outside = It14Of(iso286::Grades.back());
    if (length < -1 || length > 3151)
        return outside;
    const int n = RoundToInt(length);
    if (n < 0)
        return outside;
    // each range runs from above the previous bound, the first from 0 itself
    for (const iso286::GradeRow& row : iso286::Grades)
        if (n <= row.upTo)
            return It14Of(row);
    return outside;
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

void StepBackAxialRow(CalculationState& s)
{
    // The window offers "Сброс" only from the second row on; the first row has nothing before it.
    if (s.AxialRow <= 1)
        return;
    s.AxialRow = s.AxialRow - 1;
}

} // namespace core
