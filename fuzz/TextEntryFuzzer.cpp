// Arbitrary bytes through the key filter and the number conversion. The first byte picks the
// system decimal separator; the rest is both typed (through the filter) and pasted (as is).
// Checks: nothing crashes; every accepted text matches the number grammar by a matcher written
// independently here; every result is a finite double or a reported fault.
#include "core/ArithmeticFault.h"
#include "core/NumericEntry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <regex>
#include <string>

namespace {

[[noreturn]] void Fail(const char* what, const std::string& text)
{
    std::fprintf(stderr, "%s: '%s'\n", what, text.c_str());
    std::abort();
}

// The same rewrite in other words: drop the spaces, then move the first point into an
// exponent of as many places as characters follow it; a character is a UTF-8 lead byte (or a
// stray byte), its continuation bytes are part of it.
std::string Rewritten(const std::string& text)
{
    std::string s;
    for (char c : text)
        if (c != ' ')
            s += c;
    const auto p = s.find('.');
    if (p == std::string::npos)
        return s;
    const std::string tail = s.substr(p + 1);
    const auto characters = std::count_if(
        tail.begin(), tail.end(), [](char c) { return (static_cast<unsigned char>(c) >> 6) != 2; });
    return s.substr(0, p) + tail + "E-" + std::to_string(characters);
}

bool MatchesGrammar(const std::string& rewritten, char separator)
{
    static const std::regex withPoint("[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)([eE][+-]?[0-9]+)?");
    static const std::regex withComma("[+-]?([0-9]+(,[0-9]*)?|,[0-9]+)([eE][+-]?[0-9]+)?");
    return std::regex_match(rewritten, separator == '.' ? withPoint : withComma);
}

void Check(const std::string& text, char separator)
{
    const std::string rewritten = Rewritten(text);
    const bool grammatical = MatchesGrammar(rewritten, separator);
    try {
        const long double value = core::TextToReal(text, separator);
        if (!grammatical)
            Fail("accepted a text outside the grammar", text);
        if (!std::isfinite(static_cast<double>(value)))
            Fail("accepted a value that is not a finite double", text);
        // the display form of any accepted value is a text, never a fault
        const std::string shown = core::RealToText(static_cast<double>(value), separator);
        if (shown.find_first_of("nNiI") != std::string::npos)
            Fail("shown as NaN or INF", text);
    } catch (const core::ConversionError& e) {
        if (grammatical)
            Fail("refused a grammatical text", text);
        if (e.RewrittenText() != rewritten)
            Fail("reported another rewritten text", text);
    } catch (const core::ArithmeticFault& f) {
        if (!grammatical || f.Kind() != core::FaultKind::Overflow)
            Fail("unexpected fault", text);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0 || size > 128)
        return 0;
    const char separator = data[0] & 1 ? ',' : '.';
    const std::string pasted(reinterpret_cast<const char*>(data + 1), size - 1);

    std::string typed;
    for (unsigned char c : pasted) {
        switch (core::FilterKey(c, typed)) {
        case core::KeyAction::Insert:
            if (c == 8) {
                if (!typed.empty())
                    typed.pop_back();
            } else {
                typed += static_cast<char>(c);
            }
            break;
        case core::KeyAction::InsertPoint:
            typed += '.';
            break;
        case core::KeyAction::Enter:
            Check(typed, separator);
            break;
        case core::KeyAction::Discard:
            break;
        }
    }
    if (typed.find_first_not_of("0123456789+-.") != std::string::npos ||
        typed.find('.') != typed.rfind('.'))
        Fail("the filter let in a character it must discard", typed);
    Check(typed, separator);
    Check(pasted, separator);
    return 0;
}
