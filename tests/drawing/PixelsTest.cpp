/*
 * Checks how a computed coordinate becomes a pixel: the nearest integer, ties to even, held within
 * 2^24 = 16777216 either way, so 1e12 gives 16777216, while a NaN throws core::ArithmeticFault
 * instead of giving a pixel.
 */
#include "drawing/Pixels.h"
#include "core/ArithmeticFault.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(RoundPixel, NearestWithTiesToEvenWithinTheReachOfEveryPicture)
{
    struct Case
    {
        long double value;
        int pixels;
    } cases[] = {
        {2.5L, 2},
        {3.5L, 4},
        {-2.5L, -2},
        {0.49L, 0},
        {16777216, 16777216},
        {1e12L, 16777216},
        {-1e300L, -16777216},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<double>(c.value));
        EXPECT_EQ(drawing::RoundPixel(c.value), c.pixels);
    }
    EXPECT_THROW(drawing::RoundPixel(std::numeric_limits<long double>::quiet_NaN()),
                 core::ArithmeticFault);
}

} // namespace
