/*
 * Bounds a pixel term to the reach on both sides, then rounds it; a NaN skips the bounding.
 */
#include "drawing/Pixels.h"

#include "core/Arithmetic.h"

#include <algorithm>
#include <cmath>

namespace drawing {

namespace {
constexpr double PixelReach = 16777216; // 2^24
}

int RoundPixel(double v)
{
    if (std::isnan(v))
        return core::RoundToInt(v);
    return core::RoundToInt(std::clamp(v, -PixelReach, PixelReach));
}

} // namespace drawing
