/*
 * Checks the conversion of preference values to and from text: strict parsing of ints and floats,
 * float formatting, and quoting with escapes. Most tests walk a table of inputs and expected
 * results, where std::nullopt stands for refused text. Formatting and quoting are also checked by
 * feeding text back through the matching reader, so a change to one side of a pair has to keep the
 * other in step. The tests share no state and can run in any order.
 */
#include "engine/prefs/PrefsValueText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

namespace
{
using engine::PrefsValueText;

TEST(PrefsValueText, ParsesWholeIntsInRangeOnly)
{
    struct Case
    {
        const char* text;
        std::optional<int> expected;
    };
    // The lowest int is written as -2147483647 - 1 because the literal 2147483648 does not fit an
    // int before the minus is applied.
    const Case cases[] = {
        {"0", 0},
        {"12", 12},
        {"-7", -7},
        {"+7", 7},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"", std::nullopt},
        {"+", std::nullopt},
        {"12x", std::nullopt},
        {" 12", std::nullopt},
        {"12 ", std::nullopt},
        {"1.0", std::nullopt},
        {"1e3", std::nullopt},
        {"+-1", std::nullopt},
        {"0x10", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PrefsValueText::ParseInt(c.text), c.expected) << '"' << c.text << '"';
}

TEST(PrefsValueText, ParsesFiniteFloatsThatFitOnly)
{
    struct Case
    {
        const char* text;
        std::optional<float> expected;
    };
    // The limits matter here: 3.4028235e+38 is the largest finite float and 1e-45 rounds to the
    // smallest subnormal, so both are accepted, while 1e39 overflows and is refused.
    const Case cases[] = {
        {"0.5", 0.5f},
        {"-2", -2.f},
        {"+1.25", 1.25f},
        {"1e-3", 1e-3f},
        {"3.4028235e+38", 3.4028235e+38f},
        {"1e-45", 1e-45f},
        {".5", 0.5f},
        {"1e39", std::nullopt},
        {"nan", std::nullopt},
        {"inf", std::nullopt},
        {"-infinity", std::nullopt},
        {"", std::nullopt},
        {"0.5f", std::nullopt},
        {"1,5", std::nullopt},
        {"1e", std::nullopt},
        {"abc", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PrefsValueText::ParseFloat(c.text), c.expected) << '"' << c.text << '"';
}

TEST(PrefsValueText, FloatTextReadsBackToTheSameBits)
{
    std::mt19937 rng(20240601);
    int checked = 0;
    for (int i = 0; i < 20000; ++i)
    {
        const std::uint32_t bits = rng();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        // Infinities and NaNs are skipped because ParseFloat refuses them. They are about 1 in 256
        // bit patterns, roughly 78 of 20000, so the count stays well above 19000.
        if (!std::isfinite(f))
            continue;
        const std::string text = PrefsValueText::FormatFloat(f);
        const std::optional<float> back = PrefsValueText::ParseFloat(text);
        ASSERT_TRUE(back.has_value()) << text;
        std::uint32_t backBits;
        std::memcpy(&backBits, &*back, sizeof backBits);
        // Comparing bits rather than floats also catches a lost sign on zero, since -0.f == 0.f.
        ASSERT_EQ(backBits, bits) << text;
        ++checked;
    }
    EXPECT_GT(checked, 19000);
    EXPECT_EQ(PrefsValueText::FormatFloat(0.1f), "0.1");
    EXPECT_EQ(PrefsValueText::FormatFloat(-0.f), "-0");
}

TEST(PrefsValueText, QuoteAndUnquoteRoundTrip)
{
    struct Case
    {
        std::string text;
        const char* quoted;
    };
    // The control-character case passes its length, 3, because the leading NUL would otherwise end
    // the string at once.
    const Case cases[] = {
        {"", R"("")"},
        {"1.5K", R"("1.5K")"},
        {"say \"hi\"", R"("say \"hi\"")"},
        {"a\\b", R"("a\\b")"},
        {"two\nlines\r\tend", R"("two\nlines\r\tend")"},
        {std::string("\0\x01\x7f", 3), R"("\x00\x01\x7F")"},
        {"日本 🎉", "\"日本 🎉\""},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(PrefsValueText::Quote(c.text), c.quoted);
        std::size_t pos = 0;
        std::string error;
        // The tail proves that Unquote stops at the closing quote and leaves pos just past it.
        const std::string quoted = std::string(c.quoted) + " rest";
        EXPECT_EQ(PrefsValueText::Unquote(quoted, pos, error), c.text) << error;
        EXPECT_EQ(quoted.substr(pos), " rest");
    }
}

TEST(PrefsValueText, UnquoteNamesWhatIsWrong)
{
    struct Case
    {
        const char* text;
        const char* error;
    };
    // In the second case the backslash escapes the last quote, so the text never closes.
    const Case cases[] = {
        {R"("open)", "closing double quote is missing"},
        {R"("ends in backslash\)", "closing double quote is missing"},
        {R"("bad \q escape")", "unknown escape \\q"},
        {R"("\x4")", "two hex digits"},
        {R"("\xZZ")", "two hex digits"},
        {"bare", "double quotes"},
    };
    for (const Case& c : cases)
    {
        std::size_t pos = 0;
        std::string error;
        EXPECT_EQ(PrefsValueText::Unquote(c.text, pos, error), std::nullopt) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " gave: " << error;
    }
}

} // namespace
