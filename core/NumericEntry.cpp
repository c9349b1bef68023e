#include "core/NumericEntry.h"

#include "core/Arithmetic.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace core {

namespace {

// Far beyond the exponent of any double and far beyond the length of any text, so neither the
// saturation nor the sum with a shift of the point can change what the number converts to.
constexpr long long ExponentLimit = 1'000'000'000'000'000'000LL;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A character of the text is one code point: the bytes after the lead byte of a UTF-8
// sequence are not counted.
std::size_t CharacterCount(std::string_view text)
{
    std::size_t n = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++n;
    return n;
}

// Step 3 of the conversion: remove the first point and append "E-" with the number of
// characters that followed it (characters, not bytes: a pasted "1.5ж" becomes "15жE-2").
std::string RewritePoint(std::string_view text)
{
    std::string s;
    s.reserve(text.size() + 8);
    for (char c : text)
        if (c != ' ')
            s.push_back(c);
    const std::size_t p = s.find('.');
    if (p == std::string::npos)
        return s;
    const std::size_t following = CharacterCount(std::string_view(s).substr(p + 1));
    s.erase(p, 1);
    s += "E-" + std::to_string(following);
    return s;
}

// Every midpoint between two neighbouring long doubles, down to the smallest subnormal, has
// fewer significant decimal digits than this: a mantissa cut to this many digits, with one
// nonzero digit after them standing for whatever nonzero digits were cut, lies between the same
// two midpoints as the whole text and so converts to the same number. The C libraries' own
// readers need not take longer texts: mingw-w64's misreads some of tens of thousands of digits.
constexpr std::size_t SignificantDigits = 11'600;

// Reads sign, digits, separator with digits and exponent; on success fills a canonical text
// (significant digits "e" exponent) that strtold reads with no regard to the C locale's
// separator, and exactly on every system.
bool Canonicalise(const std::string& s, char separator, std::string& out)
{
    std::size_t i = 0;
    out.clear();
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        out.push_back(s[i++]);
    std::string digits;
    std::size_t intDigits = 0;
    while (i < s.size() && IsDigit(s[i])) {
        digits.push_back(s[i++]);
        ++intDigits;
    }
    std::size_t fracDigits = 0;
    if (i < s.size() && s[i] == separator) {
        ++i;
        while (i < s.size() && IsDigit(s[i])) {
            digits.push_back(s[i++]);
            ++fracDigits;
        }
    }
    if (intDigits + fracDigits == 0)
        return false;
    long long exponentShift = -static_cast<long long>(fracDigits);
    std::string exponent;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            exponent.push_back(s[i++]);
        std::size_t expDigits = 0;
        while (i < s.size() && IsDigit(s[i])) {
            exponent.push_back(s[i++]);
            ++expDigits;
        }
        if (expDigits == 0)
            return false;
    }
    if (i != s.size())
        return false;
    // The separator's digits were appended to the mantissa; shift the exponent back, exactly
    // for any length of text: only an exponent far beyond every number (its text alone longer
    // than any shift a text can make) is saturated, where strtold gives 0 or an overflow.
    long long e = 0;
    if (!exponent.empty()) {
        errno = 0;
        e = std::strtoll(exponent.c_str(), nullptr, 10);
        if (errno == ERANGE || e > ExponentLimit || e < -ExponentLimit)
            e = e < 0 ? -ExponentLimit : ExponentLimit;
    }
    e += exponentShift;
    // zeros before the first significant digit change nothing; those after the last one are
    // a power of ten
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) {
        out += "0";
        return true;
    }
    const std::size_t last = digits.find_last_not_of('0');
    e += static_cast<long long>(digits.size() - 1 - last);
    std::string_view significant(digits.data() + first, last + 1 - first);
    if (significant.size() > SignificantDigits) {
        // the last significant digit is nonzero, so something nonzero is always cut
        e += static_cast<long long>(significant.size() - SignificantDigits) - 1;
        out.append(significant.substr(0, SignificantDigits));
        out.push_back('1');
    } else {
        out.append(significant);
    }
    out += "e" + std::to_string(e);
    return true;
}

double RoundTo(double x, long double factor)
{
    const long double scaled = static_cast<long double>(x) * factor;
    const std::int64_t n = RoundToInt64(scaled);
    return static_cast<double>(static_cast<long double>(n) / factor);
}

} // namespace

long double TextToReal(std::string_view text, char decimalSeparator)
{
    const std::string rewritten = RewritePoint(text);
    std::string canonical;
    if (!Canonicalise(rewritten, decimalSeparator, canonical))
        throw ConversionError(rewritten);
    errno = 0;
    const long double value = std::strtold(canonical.c_str(), nullptr);
    // Every caller stores the number into a double: a value that rounds to the largest
    // double still fits, one that rounds beyond it is an overflow.
    if (std::isinf(static_cast<double>(value)))
        throw ArithmeticFault(FaultKind::Overflow);
    return value;
}

double Round3(double x)
{
    return RoundTo(x, 1000.0L);
}
double Round2(double x)
{
    return RoundTo(x, 100.0L);
}

double RoundToPlaces(double x, int places)
{
    long double factor = 1;
    for (int i = 0; i < places; ++i)
        factor *= 10;
    return RoundTo(x, factor);
}

std::string RealToText(double x, char decimalSeparator)
{
    Finite(x);
    if (x == 0)
        return "0";
    // 15 significant digits: d.dddddddddddddde+XXX
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", x);
    std::string digits;
    const char* p = buf;
    const bool negative = *p == '-';
    if (negative)
        ++p;
    for (; *p && *p != 'e'; ++p)
        if (IsDigit(*p))
            digits.push_back(*p);
    const int exponent = std::atoi(p + 1); // of the first significant digit
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string out = negative ? "-" : "";
    if (exponent >= -4 && exponent < 15) {
        if (exponent < 0) {
            out += "0";
            out += decimalSeparator;
            out.append(static_cast<std::size_t>(-exponent - 1), '0');
            out += digits;
        } else {
            const std::size_t intLen = static_cast<std::size_t>(exponent) + 1;
            if (digits.size() <= intLen) {
                out += digits;
                out.append(intLen - digits.size(), '0');
            } else {
                out += digits.substr(0, intLen);
                out += decimalSeparator;
                out += digits.substr(intLen);
            }
        }
    } else {
        out += digits.substr(0, 1);
        if (digits.size() > 1) {
            out += decimalSeparator;
            out += digits.substr(1);
        }
        out += "E" + std::to_string(exponent);
    }
    return out;
}

KeyAction FilterKey(char32_t typed, std::string_view fieldText)
{
    if ((typed >= U'0' && typed <= U'9') || typed == U'+' || typed == U'-' || typed == 8)
        return KeyAction::Insert;
    if (typed == U'.' || typed == U',') {
        if (fieldText.find('.') != std::string_view::npos)
            return KeyAction::Discard;
        return typed == U'.' ? KeyAction::Insert : KeyAction::InsertPoint;
    }
    if (typed == 13)
        return KeyAction::Enter;
    return KeyAction::Discard;
}

} // namespace core
