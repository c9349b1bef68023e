#pragma once

#include <string>
#include <string_view>

// Typed numbers in, displayed numbers out. Texts are UTF-8; only ASCII can pass the key filter.
namespace core {

// Converts a typed (or pasted) text: spaces are removed, the first point becomes an exponent
// (12.345 -> 12345E-3), then the text must read: optional sign, digits, optional
// decimalSeparator with digits, optional exponent. Computed in extended precision.
// Throws ConversionError with the rewritten text when it is not a number, and
// ArithmeticFault(Overflow) when the number does not fit a double.
long double TextToReal(std::string_view text, char decimalSeparator = '.');

// x rounded to 0.001 and to 0.01, ties to even, in extended precision.
double Round3(double x);
double Round2(double x);
// x rounded to `places` decimals (0..12) the same way: Round3 is RoundToPlaces(x, 3).
double RoundToPlaces(double x, int places);

// The display form of a real: 15 significant digits, fixed-point for 0 and for magnitudes
// from 0.0001 with at most 15 digits before the separator, else scientific (1.5E-6); trailing
// zeros dropped; never "-0". A NaN or an infinity is a fault, never a text.
std::string RealToText(double x, char decimalSeparator = '.');

enum class KeyAction
{
    Insert,      // let the character into the field
    InsertPoint, // a decimal point goes into the field in place of the typed character
    Discard,     // drop it
    Enter,       // not inserted; the window reacts to Enter
};

// The key filter of every numeric field, for one typed character. A comma is the decimal key
// of a Russian keyboard: it enters the point, as the point does, while the field has none.
KeyAction FilterKey(char32_t typed, std::string_view fieldText);

} // namespace core
