#pragma once

#include "core/ArithmeticFault.h"

#include <cmath>
#include <cstdint>

// Checked arithmetic: every formula of the calculation goes through these where it can fault,
// so a division by zero, an invalid operation or an overflow raises an ArithmeticFault at the
// point where it arises instead of travelling on as INF or NaN.
namespace core {

// Raises the fault of a value that is not finite: a NaN is an invalid operation, an infinity
// an overflow. Kept out of line so the checks below stay a compare and a branch.
[[noreturn, gnu::cold]] void RaiseNotFinite(bool isNan);

// Throws for a NaN (invalid operation) or an infinity (overflow).
template <typename Real> inline Real Finite(Real x)
{
    if (!std::isfinite(x)) [[unlikely]]
        RaiseNotFinite(std::isnan(x));
    return x;
}

template <typename Real> Real Div(Real numerator, Real denominator)
{
    if (denominator == 0) {
        if (numerator == 0 || std::isnan(numerator))
            throw ArithmeticFault(FaultKind::InvalidOperation);
        throw ArithmeticFault(FaultKind::DivisionByZero);
    }
    return Finite(Finite(numerator) / denominator);
}

template <typename Real> Real Sqrt(Real x)
{
    if (!(x >= 0))
        throw ArithmeticFault(FaultKind::InvalidOperation);
    return Finite(std::sqrt(x));
}

// Nearest integer, ties to even (the processor's default rounding); a value that fits no
// 32-bit integer is an invalid operation.
std::int32_t RoundToInt(long double x);

// The same into 64 bits, as the rounding of Round3 and Round2 needs.
std::int64_t RoundToInt64(long double x);

} // namespace core
