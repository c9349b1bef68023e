/*
 * Gives each arithmetic fault its fixed message and puts a rejected text into a quoted one, ready
 * for the exception classes to carry.
 */
#include "core/ArithmeticFault.h"

namespace core {

const char* FaultText(FaultKind kind)
{
    switch (kind) {
    case FaultKind::DivisionByZero:
        return "Floating point division by zero";
    case FaultKind::InvalidOperation:
        return "Invalid floating point operation";
    case FaultKind::Overflow:
        return "Floating point overflow";
    }
    // Reached just by a value outside the enumerators; it reads as an invalid operation.
    return "Invalid floating point operation";
}

std::string ConversionMessage(const std::string& text)
{
    return "'" + text + "' is not a valid floating point value";
}

ConversionError::ConversionError(const std::string& rewritten)
    : std::runtime_error(ConversionMessage(rewritten)), m_rewritten(rewritten),
      m_message(ConversionMessage(rewritten))
{}

} // namespace core
