#pragma once

#include "core/CalculationState.h"

#include <cmath>

// The sines, cosines and tangents of the cutter's angles. An angle goes to radians in extended
// precision (pi in full) and the function value comes back as a double: the formulas around
// them are double arithmetic.
namespace core {

inline constexpr long double Pi = 3.14159265358979323846L;

inline double SinDeg(double degrees)
{
    return static_cast<double>(std::sin(degrees * Pi / 180));
}

inline double CosDeg(double degrees)
{
    return static_cast<double>(std::cos(degrees * Pi / 180));
}

inline double TanDeg(double degrees)
{
    return static_cast<double>(std::tan(degrees * Pi / 180));
}

// The functions of the rake angle gamma and of the angle sum alfa + gamma that every
// C-distance and profile depth uses. A calculation evaluates them once and hands them to each
// point instead of evaluating the same few angles for every diameter: an extended-precision
// sine costs hundreds of instructions, beyond 45 degrees a thousand.
struct ProfileAngles
{
    double sinGamma = 0;
    double cosGamma = 0;
    double sinSum = 0;
    double cosSum = 0;
};

inline ProfileAngles ProfileAnglesOf(const CalculationState& s)
{
    const double sum = s.alfa + s.gamma;
    return {SinDeg(s.gamma), CosDeg(s.gamma), SinDeg(sum), CosDeg(sum)};
}

} // namespace core
