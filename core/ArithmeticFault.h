#pragma once

#include <stdexcept>
#include <string>

namespace core {

enum class FaultKind
{
    DivisionByZero,   // a finite non-zero number divided by zero
    InvalidOperation, // 0/0, square root of a negative, a NaN, a rounding that fits no integer
    Overflow,         // a result beyond the range of a double
};

// The text the standard error box shows for a fault.
const char* FaultText(FaultKind kind);

// Raised where an arithmetic fault arises, so that the running handler stops right there and
// keeps what it stored before.
class ArithmeticFault : public std::runtime_error
{
public:
    explicit ArithmeticFault(FaultKind kind) : std::runtime_error(FaultText(kind)), m_kind(kind) {}
    FaultKind Kind() const { return m_kind; }

private:
    FaultKind m_kind;
};

// Raised by TextToReal for a text that is not a number; carries the text as rewritten by the
// conversion (the point already turned into an exponent).
// "'%s' is not a valid floating point value" for the text given.
std::string ConversionMessage(const std::string& text);

class ConversionError : public std::runtime_error
{
public:
    explicit ConversionError(const std::string& rewritten);
    const std::string& RewrittenText() const { return m_rewritten; }
    // The message whole: what() ends at a NUL that the typed or pasted text may hold.
    const std::string& Message() const { return m_message; }

private:
    std::string m_rewritten;
    std::string m_message;
};

} // namespace core
