/*
 * Rewrites a byte string for display one code point at a time. DecodeUtf8 reads a sequence,
 * Visible chooses how to show it, and the append helpers write the chosen form. VisibleText and
 * EchoedValue share that loop and differ only in the limit they pass.
 */
#include "core/EchoedText.h"

#include <cstdint>

namespace core {

namespace {

// The pictures follow the order of the C0 codes, so adding the code finds the picture: 0x0A gives
// U+240A. DEL lies outside that run and needs its own constant.
constexpr char32_t ControlPictures = 0x2400; // ␀
constexpr char32_t DeletePicture = 0x2421;   // ␡

// Expects a valid code point, as DecodeUtf8 returns. U+2026, for example, becomes E2 80 A6.
void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

void AppendHex(std::string& out, const char* prefix, std::uint32_t value, int digits)
{
    static constexpr char Digits[] = "0123456789ABCDEF";
    out += prefix;
    // Highest digit first: 0x202E with four digits is read at shifts 12, 8, 4 and 0. Digits above
    // the requested width would be lost, so the width must fit the value.
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
        out += Digits[(value >> shift) & 0xF];
}

// The code point at i and its length in bytes; length 0 for bytes that are no UTF-8.

// The separators of lines and paragraphs, the marks of direction and the invisible joiners and
// spaces: each changes how the rest of a line reads without showing itself.
bool ActsUnseen(char32_t c)
{
    return c == 0x061C || (c >= 0x200B && c <= 0x200F) || (c >= 0x2028 && c <= 0x202E) ||
           (c >= 0x2060 && c <= 0x2069) || c == 0xFEFF;
}

std::string Visible(std::string_view s, std::size_t limit)
{
    std::string out;
    std::size_t shown = 0;
    for (std::size_t i = 0; i < s.size(); ++shown) {
        // Tested before the next character is read, so a value of exactly limit characters gets no
        // "…". An escape such as \x85 counts as one character, so the output can be longer than
        // limit.
        if (shown == limit)
            return out + "…";
        const auto [c, length] = DecodeUtf8(s, i);
        if (length == 0) {
            // Only the one bad byte is consumed, so a valid sequence starting right after it is
            // still decoded.
            AppendHex(out, "\\x", static_cast<unsigned char>(s[i]), 2);
            ++i;
            continue;
        }
        i += length;
        if (c < 0x20)
            AppendUtf8(out, ControlPictures + c);
        else if (c == 0x7F)
            AppendUtf8(out, DeletePicture);
        else if (c >= 0x80 && c < 0xA0)
            AppendHex(out, "\\x", c, 2);
        else if (ActsUnseen(c))
            AppendHex(out, "\\u", c, 4);
        else
            AppendUtf8(out, c);
    }
    return out;
}

} // namespace

// The caller must keep i below s.size(), since the first byte is read without a check.
std::pair<char32_t, std::size_t> DecodeUtf8(std::string_view s, std::size_t i)
{
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char first = at(i);
    if (first < 0x80)
        return {first, 1};
    std::size_t length = 0;
    char32_t least = 0;
    // C0 and C1 could only start overlong forms, and F5 upwards would exceed U+10FFFF, so neither
    // is accepted as a first byte.
    if (first >= 0xC2 && first <= 0xDF) {
        length = 2;
        least = 0x80;
    } else if (first >= 0xE0 && first <= 0xEF) {
        length = 3;
        least = 0x800;
    } else if (first >= 0xF0 && first <= 0xF4) {
        length = 4;
        least = 0x10000;
    } else {
        return {0, 0};
    }
    if (i + length > s.size())
        return {0, 0};
    // The mask keeps the payload bits of the first byte: 0x1F, 0x0F or 0x07 for lengths 2, 3 and
    // 4.
    char32_t code = first & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        if ((at(i + k) & 0xC0) != 0x80)
            return {0, 0};
        code = (code << 6) | (at(i + k) & 0x3F);
    }
    // Refuses overlong forms (E0 80 AF would give 0x2F, below 0x800), surrogates and codes past
    // the Unicode range.
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return {0, 0};
    return {code, length};
}

std::string VisibleText(std::string_view utf8)
{
    return Visible(utf8, std::string_view::npos);
}

std::string EchoedValue(std::string_view utf8)
{
    return Visible(utf8, EchoedLength);
}

} // namespace core
