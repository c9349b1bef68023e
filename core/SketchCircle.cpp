/*
 * Places a sketched arc's circle through its left end and measures a point's distance from it.
 */
#include "core/SketchCircle.h"

#include "core/Arithmetic.h"

#include <cmath>

namespace core {

double SketchCircle::Miss(double u, double y) const
{
    return std::abs(Finite(std::hypot(u - extremeAt, y - centreY) - R));
}

SketchCircle SketchCircleOf(double D1, double Dm, double R, bool concave)
{
    const double centreY = concave ? Dm / 2 + R : Dm / 2 - R;
    const double rise = std::abs(D1 / 2 - centreY);
    const double below = Finite(R - rise), above = Finite(R + rise);
    // With D1 20, Dm 30, R 10, convex: factors 5 and 15, giving about 8.66.
    const double extremeAt = below > 0 ? Sqrt(below) * Sqrt(above) : 0.0;
    return {extremeAt, centreY, R, concave};
}

} // namespace core
