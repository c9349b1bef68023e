#include "core/NumericEntry.h"
#include "core/ArithmeticFault.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using namespace core;

namespace {

struct Accepted
{
    const char* text;
    char separator;
    long double expected;
};

TEST(TextToReal, AcceptsDecimalNumbersWithEitherSystemSeparator)
{
    const Accepted cases[] = {
        {"12.345", '.', 12.345L}, {"12.345", ',', 12.345L}, {"007", '.', 7},
        {"+3", '.', 3},           {"-0.5", '.', -0.5L},     {"3.", '.', 3},
        {".25", '.', 0.25L},      {" 1.5 ", '.', 1.5L},     {"1 000", '.', 1000},
        {"1e5", '.', 1e5L},       {"1E5", ',', 1e5L},       {"0", '.', 0},
        {"1.2.3", '.', 0.0123L},  {"1,5", ',', 1.5L},       {"1e-400", '.', 0},
    };
    for (const Accepted& c : cases) {
        SCOPED_TRACE(std::string("text '") + c.text + "' separator " + c.separator);
        // the rewritten text is parsed exactly, so compare with the literal to the last bit
        // the double conversion keeps
        EXPECT_EQ(static_cast<double>(TextToReal(c.text, c.separator)),
                  static_cast<double>(c.expected));
    }
}

TEST(TextToReal, ConvertsInExtendedPrecision)
{
    // 0.1 in extended precision differs from 0.1 in double
    EXPECT_NE(TextToReal("0.1"), static_cast<long double>(0.1));
    EXPECT_EQ(TextToReal("0.1"), 0.1L);
}

struct Refused
{
    const char* text;
    char separator;
    const char* rewritten;
};

TEST(TextToReal, RefusesWhatIsNotANumberWithTheRewrittenText)
{
    const Refused cases[] = {
        {"", '.', ""},
        {".", '.', "E-0"},
        {"+", '.', "+"},
        {"-", '.', "-"},
        {"--1", '.', "--1"},
        {"1-", '.', "1-"},
        {"+-1", '.', "+-1"},
        {"nan", '.', "nan"},
        {"inf", '.', "inf"},
        {"0x10", '.', "0x10"},
        {"1.2.3", ',', "12.3E-3"},
        {"1,5", '.', "1,5"},
        {"   ", '.', ""},
        {"1e", '.', "1e"},
        {"e5", '.', "e5"},
        {"1,000.5", '.', "1,0005E-1"},
        {"12a", '.', "12a"},
        // the characters after the point are counted, not the bytes of their encoding
        {"1.5ж", '.', "15жE-2"},
        {"ж.жж", '.', "жжжE-2"},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(std::string("text '") + c.text + "'");
        try {
            TextToReal(c.text, c.separator);
            ADD_FAILURE() << "converted";
        } catch (const ConversionError& e) {
            EXPECT_EQ(e.RewrittenText(), c.rewritten);
            EXPECT_EQ(std::string(e.what()),
                      std::string("'") + c.rewritten + "' is not a valid floating point value");
        }
    }
}

TEST(TextToReal, ANumberBeyondADoubleIsAnOverflow)
{
    const std::string huge(400, '9');
    // 1797693134862316E293 lies beyond the largest double by more than half its last step
    for (const std::string& text :
         {huge, std::string("1e400"), std::string("-1e99999999999999999999"),
          std::string("1797693134862316E293")}) {
        SCOPED_TRACE(text.substr(0, 30));
        try {
            TextToReal(text);
            ADD_FAILURE() << "converted";
        } catch (const ArithmeticFault& f) {
            EXPECT_EQ(f.Kind(), FaultKind::Overflow);
            EXPECT_STREQ(f.what(), "Floating point overflow");
        }
    }
}

// The point becomes an exponent of as many places as characters follow it: that shift is
// exact however long the text, also where it cancels a long integer part or an exponent.
TEST(TextToReal, TheShiftOfThePointIsExactForAnyLengthOfText)
{
    const std::string zeros(100'001, '0');
    const struct
    {
        std::string text;
        char separator;
        long double expected;
    } cases[] = {
        {"1." + zeros, '.', 1},
        {"12.5" + zeros + zeros, '.', 12.5L},
        {"-0." + zeros + "7", '.', 0},
        {"1" + zeros + "." + zeros, '.', std::numeric_limits<long double>::infinity()},
        // a pasted number with the system's separator and an exponent of its own
        {"0," + zeros + "3E100002", ',', 3},
        {"0,00" + zeros + "4E100004", ',', 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.size());
        if (std::isinf(c.expected))
            EXPECT_THROW(TextToReal(c.text, c.separator), ArithmeticFault);
        else
            EXPECT_EQ(static_cast<double>(TextToReal(c.text, c.separator)),
                      static_cast<double>(c.expected));
    }
}

// However many significant digits a text has, it converts to the long double nearest to it, as
// its shortest form would: the reading does not depend on how a C library copes with long texts.
TEST(TextToReal, LongMantissasRoundToTheNearestLongDouble)
{
    static_assert(std::numeric_limits<long double>::digits == 64, "x87 extended precision");
    // 1 + 2^-64, halfway between 1 and the long double after it
    const std::string midpoint =
        "1.0000000000000000000542101086242752217003726400434970855712890625";
    const long double one = 1;
    const long double next = std::nextafter(one, 2.0L);
    const struct
    {
        std::string text;
        long double expected;
    } cases[] = {
        {"1" + std::string(20'000, '0') + "e-20000", 1},
        {"1" + std::string(20'000, '3') + "e-20000", 4.0L / 3.0L},
        {std::string(30'000, '6') + "e-29999", 20.0L / 3.0L},
        // a tie goes to the even neighbour; the least excess beyond it, however far, goes up
        {midpoint, one},
        {midpoint + std::string(20'000, '0'), one},
        {midpoint + std::string(20'000, '0') + "1", next},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40) + "... of " + std::to_string(c.text.size()));
        EXPECT_EQ(TextToReal(c.text), c.expected);
    }
}

TEST(TextToReal, ANumberThatRoundsToTheLargestDoubleStillFits)
{
    EXPECT_EQ(static_cast<double>(TextToReal("17976931348623158E292")),
              std::numeric_limits<double>::max());
    EXPECT_EQ(static_cast<double>(TextToReal("-17976931348623158E292")),
              -std::numeric_limits<double>::max());
}

TEST(Rounding, TiesGoToTheEvenNeighbour)
{
    EXPECT_EQ(Round3(0.0625), 0.062);
    EXPECT_EQ(Round2(0.125), 0.12);
    EXPECT_EQ(Round2(0.375), 0.38);
    EXPECT_EQ(Round2(2.375), 2.38);
    EXPECT_EQ(Round3(2.0004), 2);
    EXPECT_EQ(Round3(2.0006), 2.001);
    EXPECT_EQ(Round3(-0.0004), 0);
    EXPECT_EQ(Round3(1.0005), 1.0); // 1.0005 lies below the tie in binary
    // negative ties go to the even neighbour too, not away from zero nor towards +inf
    EXPECT_EQ(Round3(-0.0625), -0.062);
    EXPECT_EQ(Round2(-0.125), -0.12);
    EXPECT_EQ(Round2(-0.375), -0.38);
    EXPECT_EQ(Round3(-0.1875), -0.188);
    EXPECT_EQ(Round3(-0.3125), -0.312);
}

TEST(Rounding, AValueBeyondTheIntegerRangeIsAnInvalidOperation)
{
    EXPECT_THROW(Round3(1e300), ArithmeticFault);
    try {
        Round2(1e17);
        ADD_FAILURE();
    } catch (const ArithmeticFault& f) {
        EXPECT_EQ(f.Kind(), FaultKind::InvalidOperation);
    }
}

struct Shown
{
    double value;
    const char* point;
    const char* comma;
};

TEST(RealToText, GeneralFormatWithFifteenDigits)
{
    const Shown cases[] = {
        {0, "0", "0"},
        {-0.0, "0", "0"},
        {0.062, "0.062", "0,062"},
        {39.9, "39.9", "39,9"},
        {-0.1, "-0.1", "-0,1"},
        {100, "100", "100"},
        {0.0000015, "1.5E-6", "1,5E-6"},
        {0.00005, "5E-5", "5E-5"},
        {0.0001, "0.0001", "0,0001"},
        {1.0 / 3, "0.333333333333333", "0,333333333333333"},
        {2.0 / 3, "0.666666666666667", "0,666666666666667"},
        {123456789012345.0, "123456789012345", "123456789012345"},
        {1234567890123456.0, "1.23456789012346E15", "1,23456789012346E15"},
        {1e20, "1E20", "1E20"},
        {0.1 + 0.2, "0.3", "0,3"},
        {-2.5e-10, "-2.5E-10", "-2,5E-10"},
        {50.413, "50.413", "50,413"},
        // the boundaries, where rounding to 15 digits carries into a new digit
        {999999999999999.0, "999999999999999", "999999999999999"},
        {999999999999999.4, "999999999999999", "999999999999999"},
        {9.999999999999999e14, "1E15", "1E15"},
        {-1e15, "-1E15", "-1E15"},
        {9.999999999999995e-5, "0.0001", "0,0001"},
        {9.99999999999999e-5, "9.99999999999999E-5", "9,99999999999999E-5"},
        {-0.0001, "-0.0001", "-0,0001"},
        {0.00012, "0.00012", "0,00012"},
        {1e-5, "1E-5", "1E-5"},
        {99.99999999999999, "100", "100"},
        {std::numeric_limits<double>::max(), "1.79769313486232E308", "1,79769313486232E308"},
        {std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324",
         "4,94065645841247E-324"},
    };
    for (const Shown& c : cases) {
        SCOPED_TRACE(c.point);
        EXPECT_EQ(RealToText(c.value, '.'), c.point);
        EXPECT_EQ(RealToText(c.value, ','), c.comma);
    }
}

TEST(RealToText, NeverShowsNanOrInfinity)
{
    EXPECT_THROW(RealToText(std::numeric_limits<double>::quiet_NaN()), ArithmeticFault);
    EXPECT_THROW(RealToText(std::numeric_limits<double>::infinity()), ArithmeticFault);
}

TEST(KeyFilter, LetsOnlyTheCharactersOfADecimalNumberIn)
{
    struct Key
    {
        char32_t typed;
        const char* field;
        KeyAction action;
    };
    const Key cases[] = {
        {U'0', "", KeyAction::Insert},     {U'9', "12", KeyAction::Insert},
        {U'+', "12", KeyAction::Insert},   {U'-', "1", KeyAction::Insert},
        {8, "1", KeyAction::Insert},       {U'.', "1", KeyAction::Insert},
        {U'.', "1.2", KeyAction::Discard}, {U',', "1", KeyAction::InsertPoint},
        {U',', "1.2", KeyAction::Discard}, {U',', "", KeyAction::InsertPoint},
        {U'e', "1", KeyAction::Discard},   {U' ', "", KeyAction::Discard},
        {U'ж', "", KeyAction::Discard},    {13, "1", KeyAction::Enter},
    };
    for (const Key& k : cases) {
        SCOPED_TRACE(static_cast<int>(k.typed));
        EXPECT_EQ(FilterKey(k.typed, k.field), k.action);
    }
}

} // namespace
