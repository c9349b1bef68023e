/*
 * Runs one table of texts through both VisibleText, which swaps control, invisible and invalid
 * bytes for readable marks, and EchoedValue, which also shortens long values.
 */
#include "core/EchoedText.h"

#include <gtest/gtest.h>

using namespace core;

namespace {

TEST(EchoedText, ShowsWhatWouldActInsteadOfShowingAndCutsALongValue)
{
    struct Case
    {
        const char* name;
        std::string text, visible, echoed;
    };
    // Forty characters is the longest value echoed whole; a forty-first is replaced by an ellipsis
    // that comes on top of the forty.
    const std::string forty(40, '9');
    // Literals are split after a hex escape because it would swallow a following hex digit such as
    // b; the NUL case passes length 4, or the string would end at "a".
    const Case cases[] = {
        {"plain Cyrillic and symbols", "Ø40 js12 ±0,1°", "Ø40 js12 ±0,1°", "Ø40 js12 ±0,1°"},
        {"a line feed, a tab, a carriage return", "1\n2\t3\r", "1␊2␉3␍", "1␊2␉3␍"},
        {"a NUL and DEL", std::string("a\0b\x7F", 4), "a␀b␡", "a␀b␡"},
        {"a C1 control",
         "a\xC2\x85"
         "b",
         "a\\x85b", "a\\x85b"},
        {"a right-to-left override",
         "0\xE2\x80\xAE"
         "5",
         "0\\u202E5", "0\\u202E5"},
        {"a line separator", "e\xE2\x80\xA8s", "e\\u2028s", "e\\u2028s"},
        {"a byte order mark", "\xEF\xBB\xBFx", "\\uFEFFx", "\\uFEFFx"},
        {"a byte that is no UTF-8",
         "a\xFF"
         "b",
         "a\\xFFb", "a\\xFFb"},
        {"exactly forty characters", forty, forty, forty},
        {"forty-one", forty + "1", forty + "1", forty + "…"},
        {"forty Cyrillic and more", std::string(40, ' ') + "ДД", std::string(40, ' ') + "ДД",
         std::string(40, ' ') + "…"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(VisibleText(c.text), c.visible);
        EXPECT_EQ(EchoedValue(c.text), c.echoed);
    }
}

} // namespace
