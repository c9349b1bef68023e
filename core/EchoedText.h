#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

// Texts from a file or a paste, echoed back in a message. A character that acts instead of
// showing (a control such as a line feed, a line or paragraph separator, a mark that turns the
// direction of what follows) would split the message or make it read as something else; such a
// character is shown by a visible symbol instead: the control pictures for C0 and DEL (␊, ␀,
// ␡), \xHH for C1 and for a byte that is no UTF-8, \uHHHH for the others.
namespace core {

std::string VisibleText(std::string_view utf8);

// A value is echoed to be recognised, not to be copied back: past this many characters it is
// cut, and «…» says so.
constexpr std::size_t EchoedLength = 40;

// VisibleText of the value, cut after EchoedLength characters.
std::string EchoedValue(std::string_view utf8);

// The code point of the UTF-8 sequence at i and its length in bytes; a length of 0 where the
// bytes there are not one whole, shortest, valid sequence.
std::pair<char32_t, std::size_t> DecodeUtf8(std::string_view s, std::size_t i);

} // namespace core
