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
    return "Invalid floating point operation";
}

ConversionError::ConversionError(const std::string& rewritten)
    : std::runtime_error("'" + rewritten + "' is not a valid floating point value"),
      m_rewritten(rewritten)
{}

} // namespace core
