/*
 * Runs the portable number conversions side by side with the standard library's and requires the
 * same outcome. Reading is compared on a list of awkward texts, as double and as float; writing is
 * compared on chosen and pseudo-random doubles. The standard result is the reference in both, so
 * no expected values are listed.
 */
#include "engine/core/FloatChars.h"

#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{

// The browser build reads and writes numbers through the portable forms: they must agree with the standard ones
// the native build uses, or a save written by one would read differently in the other.
TEST(FloatChars, PortableReadingAgreesWithFromChars)
{
    const char* cases[] = {"0",
                           "1",
                           "-2.5",
                           "412.4999940395355",
                           "1e3",
                           "1.5e-7",
                           "3.4028235e38",
                           "1e39",
                           "1e-50",
                           "",
                           " 1",
                           "+1",
                           "0x10",
                           "abc",
                           "1.5x",
                           "inf",
                           "nan",
                           "-0",
                           "12.",
                           ".5",
                           "1e",
                           "999999999999999999999999"};
    for (const char* c : cases)
    {
        const char* end = c + std::char_traits<char>::length(c);
        // A start value of 7 shows up a reader that reports success without storing anything.
        double a = 7, b = 7;
        const auto ra = std::from_chars(c, end, a, std::chars_format::general);
        const auto rb = engine::portable::FromChars(c, end, b);
        EXPECT_EQ(ra.ec, rb.ec) << '"' << c << '"';
        // The end pointer matters as much as the value: "1.5x" must stop before the x, and "1e"
        // must read 1 and stop before the e.
        EXPECT_EQ(ra.ptr, rb.ptr) << '"' << c << '"';
        // NaN is left out because it never compares equal, even to itself.
        if (ra.ec == std::errc() && !std::isnan(a))
        {
            EXPECT_EQ(a, b) << c;
        }
        // Float needs its own run as its range is smaller: 1e39 fits a double but is out of range
        // here.
        float fa = 7, fb = 7;
        const auto sa = std::from_chars(c, end, fa, std::chars_format::general);
        const auto sb = engine::portable::FromChars(c, end, fb);
        EXPECT_EQ(sa.ec, sb.ec) << "float " << c;
        if (sa.ec == std::errc() && !std::isnan(fa))
        {
            EXPECT_EQ(fa, fb) << "float " << c;
        }
    }
}

TEST(FloatChars, PortableFixedDigitsAreTheShortestThatReadBack)
{
    engine::Random random;
    // A fixed seed gives the same values in every run, so a failure can be repeated.
    random.Seed(11);
    std::vector<double> values{0.0, 1.0, -2.5, 412.4999940395355, 999.99, 0.1, 1.0 / 3.0, 123456.789, 0.000123};
    // The shift leaves 53 bits, as many as a double holds exactly; scaling by 2^-53 gives a value
    // in [0, 1), then in [0, 1000).
    for (int i = 0; i < 2000; ++i)
        values.push_back(static_cast<double>(random.NextU64() >> 11) * 0x1.0p-53 * 1000.0);
    for (double v : values)
    {
        char a[64], b[64];
        const auto ra = std::to_chars(a, a + sizeof a, v, std::chars_format::fixed);
        const auto rb = engine::portable::ToCharsFixed(b, b + sizeof b, v);
        ASSERT_EQ(rb.ec, std::errc());
        // Neither function writes a terminating zero, so the texts are cut at the returned
        // pointers.
        EXPECT_EQ(std::string(a, ra.ptr), std::string(b, rb.ptr)) << v;
    }
}

} // namespace
