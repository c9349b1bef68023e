#include "core/Arithmetic.h"

#include <cfenv>
#include <limits>

namespace core {

namespace {
long double NearestEven(long double x)
{
    Finite(x);
    // rint follows the current rounding mode, which nothing in the program changes from the
    // default round-to-nearest-even; make sure of it all the same. Reading the mode is cheap,
    // setting it is not, and every pixel position comes through here. (rint is nearbyint but
    // for the inexact flag, which nothing reads; nearbyint saves and restores the flags.)
    const int saved = std::fegetround();
    if (saved == FE_TONEAREST)
        return std::rint(x);
    std::fesetround(FE_TONEAREST);
    const long double r = std::rint(x);
    std::fesetround(saved);
    return r;
}
} // namespace

void RaiseNotFinite(bool isNan)
{
    throw ArithmeticFault(isNan ? FaultKind::InvalidOperation : FaultKind::Overflow);
}

std::int32_t RoundToInt(long double x)
{
    const long double r = NearestEven(x);
    if (r < std::numeric_limits<std::int32_t>::min() ||
        r > std::numeric_limits<std::int32_t>::max())
        throw ArithmeticFault(FaultKind::InvalidOperation);
    return static_cast<std::int32_t>(r);
}

std::int64_t RoundToInt64(long double x)
{
    const long double r = NearestEven(x);
    // 2^63 is exactly representable in extended precision; anything at or beyond it fits no int64
    constexpr long double limit = 9223372036854775808.0L;
    if (r >= limit || r < -limit)
        throw ArithmeticFault(FaultKind::InvalidOperation);
    return static_cast<std::int64_t>(r);
}

} // namespace core
