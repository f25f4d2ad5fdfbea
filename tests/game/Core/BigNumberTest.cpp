/*
 * Pins the behaviour of BigNumber, an amount held as coefficient x 1000^magnitude. The tests go
 * from the normal form that construction produces, through arithmetic, comparison and conversion,
 * to the display text, the parser, the save text and repeated growth. Later groups build on
 * earlier ones: the save tests rely on TryParse reading back what FormatSave wrote, and text
 * expectations depend on the normal form. Most tests are tables of raw coefficient and magnitude
 * pairs, and no mutable state is shared between tests.
 */
#include "game/Core/BigNumber.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace
{

constexpr const char* kTh = "\xE1\xB5\x97\xCA\xB0"; // "ᵗʰ"

// Builds the expected name or text of a negative magnitude, which is that of the positive one
// followed by the suffix.
std::string Th(const std::string& name)
{
    return name + kTh;
}

// Raw and not normalised, so a table can hold inputs such as 1500@0 and spell out the exact form
// expected back. Storing a BigNumber here would hide what the constructor did.
struct Pair
{
    double coefficient;
    int magnitude;
};

} // namespace

TEST(BigNumberNormalForm, BringsTheCoefficientIntoRange)
{
    struct Case
    {
        Pair in;
        Pair out;
    };
    // From 1000 up, the coefficient is divided by 1000 and the magnitude raised; below 0.01 it
    // goes the other way. 2500000@-1 takes two steps up to 2.5@1, and 0.00002@0 stops after one
    // step at 0.02@-1, since that is already in range. Infinity and NaN become plain zero with
    // magnitude 0.
    const std::vector<Case> cases{
        {{0.0, 5}, {0.0, 0}},      {{-0.0, 0}, {0.0, 0}},       {{INFINITY, 2}, {0.0, 0}},  {{-INFINITY, 0}, {0.0, 0}},
        {{NAN, 3}, {0.0, 0}},      {{1500.0, 0}, {1.5, 1}},     {{1000.0, 0}, {1.0, 1}},    {{999.5, 0}, {999.5, 0}},
        {{0.01, 0}, {0.01, 0}},    {{0.5, 1}, {0.5, 1}}, // [0.01, 1) is left alone
        {{0.005, 1}, {5.0, 0}},                          // below 0.01: one step down
        {{-2500.0, 0}, {-2.5, 1}}, {{2500000.0, -1}, {2.5, 1}}, {{0.00002, 0}, {0.02, -1}},
    };
    for (const auto& c : cases)
    {
        const BigNumber n(c.in.coefficient, c.in.magnitude);
        EXPECT_DOUBLE_EQ(n.Coefficient(), c.out.coefficient) << c.in.coefficient << "@" << c.in.magnitude;
        EXPECT_EQ(n.Magnitude(), c.out.magnitude) << c.in.coefficient << "@" << c.in.magnitude;
        // Zero must not keep a minus sign, since -0.0 compares equal to 0.0 and the checks above
        // wouldn't notice it.
        EXPECT_FALSE(std::signbit(n.Coefficient()) && n.IsZero());
    }
}

TEST(BigNumberNormalForm, DividesByThousandStepByStep)
{
    // 31 divisions of 1e93 by 1000 leave 1.0000000000000004, which the text cuts to "1aa".
    const BigNumber n(1e93);
    EXPECT_EQ(n.Magnitude(), 31);
    // Exact equality is intended: the rounding left by the repeated divisions is part of the
    // expected result, and a single division by a power would round differently.
    EXPECT_EQ(n.Coefficient(), 1.0000000000000004);
}

TEST(BigNumberArithmetic, SumsAndDifferencesAlignMagnitudes)
{
    struct Case
    {
        Pair a;
        char op;
        Pair b;
        Pair out;
    };
    // 1000 - 500 gives 0.5@1 and not 500@0, because 0.5 is inside the allowed range and is left as
    // it is. At a gap of 4 the smaller operand still counts, as 1e-12. From a gap of 16 on it is
    // dropped, being 1e48 times smaller and far below double precision. Zero is exempt from that
    // rule, or 0 + 5@-20 would lose the 5.
    const std::vector<Case> cases{
        {{999, 0}, '+', {2, 0}, {1.001, 1}},
        {{1000, 0}, '-', {500, 0}, {0.5, 1}},
        {{1.5, 1}, '-', {1.5, 1}, {0, 0}},
        {{5, 0}, '-', {8, 0}, {-3, 0}},
        {{1, 2}, '+', {500, 0}, {1.0005, 2}},
        {{500, 0}, '+', {1, 2}, {1.0005, 2}},
        {{1, 4}, '+', {1, 0}, {1.000000000001, 4}},
        {{1, 20}, '+', {5, 0}, {1, 20}}, // gap 20: the smaller one is ignored
        {{5, 0}, '+', {1, 16}, {1, 16}}, // gap exactly 16 is ignored too
        {{5, 0}, '-', {1, 16}, {-1, 16}},
        {{0, 0}, '+', {5, -20}, {5, -20}}, // zero never swallows a small amount
        {{5, -20}, '-', {0, 0}, {5, -20}},
    };
    for (const auto& c : cases)
    {
        const BigNumber a(c.a.coefficient, c.a.magnitude);
        const BigNumber b(c.b.coefficient, c.b.magnitude);
        const BigNumber r = c.op == '+' ? a + b : a - b;
        EXPECT_DOUBLE_EQ(r.Coefficient(), c.out.coefficient) << a.ToString() << c.op << b.ToString();
        EXPECT_EQ(r.Magnitude(), c.out.magnitude) << a.ToString() << c.op << b.ToString();
    }
}

TEST(BigNumberArithmetic, ProductsAndQuotientsCombineMagnitudes)
{
    struct Case
    {
        BigNumber result;
        Pair out;
    };
    // Magnitudes add or subtract, then the result is normalised: 500 x 4 = 2000 becomes 2@1, and
    // 2@1 / 400 = 0.005@1 drops below 0.01 and becomes 5@0.
    const std::vector<Case> cases{
        {BigNumber(2, 1) * BigNumber(3, 2), {6, 3}},
        {BigNumber(6, 3) / BigNumber(3, 2), {2, 1}},
        {BigNumber(500, 0) * BigNumber(4, 0), {2, 1}},
        {BigNumber(5, 0) * 400.0, {2, 1}},
        {BigNumber(2, 1) / 4.0, {0.5, 1}},
        {BigNumber(2, 1) / 400.0, {5, 0}},
        {BigNumber(7, 2) / BigNumber(), {0, 0}}, // a quotient by zero is not finite: 0
        {BigNumber(7, 2) * 0.0, {0, 0}},
        {-BigNumber(1.5, 1), {-1.5, 1}},
    };
    for (const auto& c : cases)
    {
        EXPECT_DOUBLE_EQ(c.result.Coefficient(), c.out.coefficient) << c.result.ToString();
        EXPECT_EQ(c.result.Magnitude(), c.out.magnitude) << c.result.ToString();
    }
}

TEST(BigNumberArithmetic, CompoundAssignmentMatchesTheOperators)
{
    BigNumber money(20);
    money += 980;
    EXPECT_EQ(money, BigNumber(1, 1));
    money -= BigNumber(250);
    // 1@1 - 250 is held as 0.75@1, whereas BigNumber(750) is 750@0, so this also shows that
    // equality goes by value and not by the stored pair.
    EXPECT_EQ(money, BigNumber(750));
    money *= 1.5;
    EXPECT_EQ(money, BigNumber(1.125, 1));
    money /= 1.125;
    EXPECT_EQ(money, BigNumber(1, 1));
}

TEST(BigNumberCompare, ComparesByValue)
{
    struct Case
    {
        Pair a;
        Pair b;
        int expected; // sign of a - b
    };
    // A higher magnitude doesn't settle the order by itself. 0.5@1 equals 500@0, a negative amount
    // reverses the order (-1@20 is below 5@0), and zero has magnitude 0 yet is less than 5@-20.
    const std::vector<Case> cases{
        {{0.5, 1}, {500, 0}, 0}, {{1, 1}, {1000, 0}, 0}, {{1.001, 1}, {1, 1}, 1}, {{999, 0}, {1, 1}, -1},
        {{1, 20}, {999, 3}, 1},  {{-1, 20}, {5, 0}, -1}, {{1, 2}, {5, 20}, -1},   {{1, 2}, {-5, 20}, 1},
        {{1, -5}, {1, -30}, 1},  {{0, 0}, {5, -20}, -1}, {{0, 0}, {-5, -20}, 1},  {{0, 0}, {0, 0}, 0},
        {{-3, 0}, {-2, 0}, -1},
    };
    for (const auto& c : cases)
    {
        const BigNumber a(c.a.coefficient, c.a.magnitude);
        const BigNumber b(c.b.coefficient, c.b.magnitude);
        const auto order = a <=> b;
        const int sign = order < 0 ? -1 : (order > 0 ? 1 : 0);
        EXPECT_EQ(sign, c.expected) << a.ToString() << " vs " << b.ToString();
        // Equality has to agree with the three-way order, or a price could be neither equal to,
        // above nor below the money held.
        EXPECT_EQ(a == b, c.expected == 0);
        EXPECT_EQ(a >= b, c.expected >= 0);
    }
}

TEST(BigNumberConversion, ToDoubleScalesByThousands)
{
    EXPECT_DOUBLE_EQ(BigNumber(1.5, 1).ToDouble(), 1500.0);
    EXPECT_DOUBLE_EQ(BigNumber(20).ToDouble(), 20.0);
    EXPECT_DOUBLE_EQ(BigNumber(2, -1).ToDouble(), 0.002);
    EXPECT_DOUBLE_EQ(BigNumber(3.25, 3).ToDouble(), 3.25e9);
    EXPECT_EQ(BigNumber().ToDouble(), 0.0);
}

TEST(BigNumberText, WritesEveryFormOfTheText)
{
    struct Case
    {
        Pair value;
        std::string text;
    };
    // The magnitude and then the coefficient choose the form. At magnitude 1 or -1 a coefficient
    // below 1 is written as a plain number, so 0.0125@1 reads "12.50", but at magnitude 2 the name
    // stays and 0.05@2 reads "0.05M".
    const std::vector<Case> cases{
        // magnitude 0: two decimals, rounded
        {{0, 0}, "0.00"},
        {{20, 0}, "20.00"},
        {{999.5, 0}, "999.50"},
        {{37.5, 0}, "37.50"},
        {{-20, 0}, "-20.00"},
        {{412.4999940395355, 0}, "412.50"},
        {{1.125, 0}, "1.13"},      // an exact tie goes away from zero
        {{2.675, 0}, "2.67"},      // stored below the tie
        {{999.995, 0}, "1000.00"}, // stored just above the tie: the carry reaches a fourth digit
        {{0.01, 0}, "0.01"},
        // magnitude 1 or -1 below 1: written out in full
        {{0.5, 1}, "500.00"},
        {{0.0125, 1}, "12.50"},
        {{0.5, -1}, "0.00"}, // worth 0.0005
        {{-5, 1}, "-5000.00"},
        // the general form: decimals cut, trailing zeros dropped
        {{1.5, 1}, "1.5K"},
        {{1.001, 1}, "1K"},
        {{1.05, 2}, "1.05M"},
        {{12.999, 3}, "12.99B"},
        {{3, 4}, "3T"},
        {{100, 1}, "100K"},
        {{1.1, 1}, "1.1K"},
        {{2.3, 1}, "2.29K"}, // 2.3 is stored below itself and the cut shows it
        {{999.999, 2}, "999.99M"},
        {{0.05, 2}, "0.05M"},
        {{-1.5, 1}, "-1500.00"}, // a negative coefficient is "below 1" as well
        {{-1.5, 2}, "-1.5M"},
        {{-0.5, 2}, "-0.5M"},
        {{1, 5}, "1a"},
        {{649.999976158142, 1}, "649.99K"},
        {{1.5, -2}, Th("1.5M")},
        {{7, -31}, Th("7aa")},
    };
    for (const auto& c : cases)
    {
        const BigNumber n(c.value.coefficient, c.value.magnitude);
        EXPECT_EQ(n.ToString(), c.text) << c.value.coefficient << "@" << c.value.magnitude;
    }
}

TEST(BigNumberText, NamesMagnitudesLikeSpreadsheetColumns)
{
    struct Case
    {
        int magnitude;
        std::string name;
    };
    // Above 4 the letters count like columns without a zero digit, starting at magnitude - 4: 5 is
    // "a", 30 is "z", 31 is "aa" (27 = 1 x 26 + 1) and 707 = 4 + 26 + 676 + 1 is "aaa". The lowest
    // 32-bit magnitude has no positive counterpart in 32 bits, so its name is one letter step past
    // that of the highest.
    const std::vector<Case> cases{
        {0, ""},
        {1, "K"},
        {2, "M"},
        {3, "B"},
        {4, "T"},
        {5, "a"},
        {6, "b"},
        {30, "z"},
        {31, "aa"},
        {32, "ab"},
        {56, "az"},
        {57, "ba"},
        {706, "zz"},
        {707, "aaa"},
        {-1, Th("K")},
        {-4, Th("T")},
        {-31, Th("aa")},
        {2147483647, "fxshrxs"},
        {-2147483647 - 1, Th("fxshrxt")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BigNumber::MagnitudeName(c.magnitude), c.name) << c.magnitude;
}

TEST(BigNumberText, FitsTheFormatBufferAndTruncatesSafely)
{
    // Combines a sign, five digits, a seven-letter name and the suffix, the last from the lowest
    // magnitude there is.
    const BigNumber longest(-999.99, -2147483647 - 1);
    char buffer[BigNumber::kTextCapacity];
    const std::size_t n = longest.Format(buffer, sizeof buffer);
    EXPECT_EQ(std::string(buffer, n), longest.ToString());
    // Strictly less matters: a truncated text would fill the buffer up to the terminator and
    // return exactly sizeof buffer - 1.
    EXPECT_LT(n, sizeof buffer - 1);

    char small[4];
    // "1.5K" needs five bytes with its terminator. Format returns the characters it wrote, 3, and
    // not the length it would have needed as snprintf does.
    EXPECT_EQ(BigNumber(1.5, 1).Format(small, sizeof small), 3u);
    EXPECT_STREQ(small, "1.5");
}

TEST(BigNumberParse, ReadsBackOrFails)
{
    struct Case
    {
        std::string text;
        bool ok;
        Pair value;
    };
    // Commas are accepted as grouping before the decimal point, and a single space may stand
    // before the name. An exponent is read when a space separates it from the name: "1e50 K" is
    // 100@16 raised by K to 100@17, while in "1e6" the "e6" is taken as a name and fails. A name
    // has to fit a 32-bit magnitude, and a suffix without a name is refused.
    const std::vector<Case> cases{
        {"20", true, {20, 0}},
        {"20.00", true, {20, 0}},
        {"  20.00 ", true, {20, 0}},
        {"0.00", true, {0, 0}},
        {"12.34K", true, {12.34, 1}}, // double precision: the digits written are the digits read
        {"1.5 M", true, {1.5, 2}},
        {"1aa", true, {1, 31}},
        {"1zz", true, {1, 706}},
        {"1aaa", true, {1, 707}},
        {"3T", true, {3, 4}},
        {"-1.5K", true, {-1.5, 1}},
        {"1,234.5", true, {1.2345, 1}},
        {"1,234.5K", true, {1.2345, 2}},
        {"500.00", true, {500, 0}},
        {"1500", true, {1.5, 1}},
        {".5K", true, {0.5, 1}},
        {"5.K", true, {5, 1}},
        {Th("1.5K"), true, {1.5, -1}},
        {Th("2aa"), true, {2, -31}},
        {"1k", true, {1, 15}}, // lower-case k is the letter k, not thousands
        {"1abcdefg", true, {1, 334123307}},
        {"", false, {}},
        {"   ", false, {}},
        {"1.5  M", false, {}},
        {"1 5 M", false, {}},
        {"K5", false, {}},
        {"abc", false, {}},
        {"1.5Q", false, {}},
        {"1.5KM", false, {}},
        {"1.5.2K", false, {}},
        {"1-2K", false, {}},
        {"-", false, {}},
        {".", false, {}},
        {",5", false, {}},
        {"1.5,0K", false, {}},
        {"1abcdefgh", false, {}}, // eight letters
        {"1zzzzzzz", false, {}},  // seven letters past the 32-bit range
        {Th("2"), false, {}},
        {"1e50 K", true, {100, 17}},
        {"1e400 K", false, {}}, // beyond double precision
        {"1e6", false, {}},     // "e6" is no magnitude name
        {"+3K", false, {}},
        {"inf", false, {}},
        {"1.5e300K", false, {}},
        {"1234567890123456789012345678901234567890", true, {1.2345678901234568, 13}},
        {std::string(BigNumber::kMaxReadLength + 1, '1'), false, {}},
        {"1.5 Q", false, {}},
    };
    for (const auto& c : cases)
    {
        // Starts from a value that no row expects, so output left untouched by a failed parse is
        // caught by the checks against 0@0.
        BigNumber n(7, 3); // failure must reset it
        EXPECT_EQ(BigNumber::TryParse(c.text, n), c.ok) << "'" << c.text << "'";
        EXPECT_DOUBLE_EQ(n.Coefficient(), c.value.coefficient) << "'" << c.text << "'";
        EXPECT_EQ(n.Magnitude(), c.value.magnitude) << "'" << c.text << "'";
        // Parse reports no failure: for text that TryParse refuses it yields zero, the same as for
        // "0.00".
        EXPECT_EQ(BigNumber::Parse(c.text), n);
    }
}

TEST(BigNumberParse, ReadsEveryWrittenNameBack)
{
    // The range crosses each change of name length up to four letters, as "zzz" is 4 + 26 + 676 +
    // 17576 = 18282, and on the negative side it reaches three letters.
    for (int m = -800; m <= 20000; ++m)
    {
        // Magnitude 0 has no name to read back.
        if (m == 0)
            continue;
        const BigNumber original(1.5, m);
        BigNumber back;
        ASSERT_TRUE(BigNumber::TryParse(original.ToString(), back)) << original.ToString();
        ASSERT_EQ(back.Magnitude(), m) << original.ToString();
        ASSERT_EQ(back.Coefficient(), 1.5) << original.ToString();
    }
}

TEST(BigNumberParse, TheDisplayTextReadsBackAsItsTwoCutDecimals)
{
    struct Case
    {
        Pair saved;
        double reloadedCoefficient;
    };
    // The display text loses precision, by cutting when there is a name (12.999 comes back as
    // 12.99) and by rounding at magnitude 0 (56.256 comes back as 56.26). This is why amounts have
    // a separate save text.
    const std::vector<Case> cases{
        {{1.23456, 2}, 1.23},
        {{12.999, 3}, 12.99},
        {{37.5, 0}, 37.5},
        {{56.256, 0}, 56.26},
    };
    for (const auto& c : cases)
    {
        const BigNumber saved(c.saved.coefficient, c.saved.magnitude);
        const BigNumber back = BigNumber::Parse(saved.ToString());
        EXPECT_EQ(back.Coefficient(), c.reloadedCoefficient) << saved.ToString();
        EXPECT_EQ(back.Magnitude(), c.saved.magnitude) << saved.ToString();
    }
}

namespace
{

// A reader of the display text's form that keeps single precision, as a build that reads amounts as 32-bit floats
// does: the number is the longest prefix of digits, '.', ',' and '-', the rest the magnitude name.
bool ReadsInSinglePrecision(const std::string& text, double& value, int& magnitude)
{
    std::size_t end = 0;
    // The cast is needed because the suffix bytes are above 127, and isdigit is undefined for a
    // negative char.
    while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '.' ||
                                 text[end] == ',' || text[end] == '-'))
        ++end;
    std::string number;
    for (std::size_t i = 0; i < end; ++i)
        if (text[i] != ',')
            number += text[i];
    char* stop = nullptr;
    const float f = std::strtof(number.c_str(), &stop);
    // strtof stops quietly at the first character it can't use, so the end pointer is compared
    // with the end of the text to refuse input such as "1.5.2".
    if (number.empty() || stop != number.c_str() + number.size())
        return false;
    BigNumber name;
    // Putting "1" in front turns the bare name into a parsable amount whose magnitude is the one
    // wanted: "K" becomes "1K", which is 1@1. An empty name gives "1" and magnitude 0.
    if (!BigNumber::TryParse("1" + text.substr(end), name))
        return false;
    value = static_cast<double>(f);
    magnitude = name.Magnitude();
    return true;
}

} // namespace

TEST(BigNumberSave, WritesTheDisplayTextWhenItIsExactAndTheFullCoefficientOtherwise)
{
    struct Case
    {
        Pair value;
        std::string text;
    };
    // The display text is kept when it reads back as the same value. 2.3@1 would show as "2.29K",
    // so the whole coefficient is written instead, and 0.5@-1 would show as "0.00" and lose the
    // amount entirely. 0.5@1 may stay "500.00", since 500@0 is worth the same.
    const std::vector<Case> cases{
        {{20, 0}, "20.00"},
        {{37.5, 0}, "37.50"},
        {{1.5, 1}, "1.5K"},
        {{0.5, 1}, "500.00"},
        {{3, 4}, "3T"},
        {{1.05, 2}, "1.05M"},
        {{1, 31}, "1aa"},
        {{0, 0}, "0.00"},
        {{-1.5, 2}, "-1.5M"},
        {{412.4999940395355, 0}, "412.4999940395355"},
        {{1.0512345, 2}, "1.0512345M"},
        {{2.3, 1}, "2.3K"},   // shown "2.29K"
        {{1.13, 2}, "1.13M"}, // shown "1.12M"
        {{0.123456, 1}, "0.123456K"},
        {{0.5, -1}, Th("0.5K")}, // worth 0.0005, shown "0.00"
        {{-0.25, -1}, Th("-0.25K")},
        {{999.999, 2}, "999.999M"},
    };
    for (const auto& c : cases)
    {
        const BigNumber n(c.value.coefficient, c.value.magnitude);
        EXPECT_EQ(n.ToSaveString(), c.text) << c.value.coefficient << "@" << c.value.magnitude;
    }
}

TEST(BigNumberSave, EverySaveTextReadsBackBitForBitAndInSinglePrecisionToo)
{
    // The fixed seed makes a failing case come up again on the next run with the same library.
    std::mt19937_64 random(15);
    std::uniform_real_distribution<double> coefficient(0.01, 1000.0);
    std::uniform_int_distribution<std::int32_t> magnitude(std::numeric_limits<std::int32_t>::min(),
                                                          std::numeric_limits<std::int32_t>::max());
    std::uniform_int_distribution<std::int32_t> nearMagnitude(-40, 40);
    for (int i = 0; i < 60000; ++i)
    {
        const double c = (i % 7 == 0 ? -1.0 : 1.0) * coefficient(random);
        // A third of the amounts draw from the whole 32-bit range. The rest stay near zero, where
        // the short names and the written-out forms lie, because an even draw over 32 bits would
        // hardly ever land there.
        const BigNumber n(c, i % 3 == 0 ? magnitude(random) : nearMagnitude(random));
        char buffer[BigNumber::kSaveTextCapacity];
        const std::size_t length = n.FormatSave(buffer, sizeof buffer);
        ASSERT_LT(length, sizeof buffer - 1);
        const std::string text(buffer, length);
        ASSERT_EQ(text, n.ToSaveString());

        BigNumber back;
        ASSERT_TRUE(BigNumber::TryParse(text, back)) << text;
        // Compares with == and no tolerance: a load must not shift an amount, or repeated saving
        // and loading would make it drift.
        const bool sameBits = back.Coefficient() == n.Coefficient() && back.Magnitude() == n.Magnitude();
        // The one other form is a magnitude-1 amount below 1 written out ("500.00" for 0.5K), the same double.
        const bool writtenOut = n.Magnitude() == 1 && back.Magnitude() == 0 && back.ToDouble() == n.ToDouble();
        ASSERT_TRUE(sameBits || writtenOut) << text << " from " << n.Coefficient() << "@" << n.Magnitude();
        // Saving what was loaded has to give the same text again, also when the amount came back
        // in its written-out form.
        ASSERT_EQ(back.ToSaveString(), text);

        double single = 0.0;
        int singleMagnitude = 0;
        ASSERT_TRUE(ReadsInSinglePrecision(text, single, singleMagnitude)) << text;
        // Construction normalises the float, so a coefficient that 32-bit rounding carries up to
        // 1000 would become 1 at the next magnitude and fail the check below.
        const BigNumber read(single, singleMagnitude);
        ASSERT_EQ(read.Magnitude(), back.Magnitude()) << text;
        // Rounding to float costs at most about 6e-8 of the value, so 1e-7 leaves room for that
        // one rounding and little else.
        ASSERT_NEAR(read.Coefficient(), back.Coefficient(), std::fabs(back.Coefficient()) * 1e-7) << text;
    }
}

TEST(BigNumberGrowth, FarStepsComeByPowersThatAgreeWithStepByStepProducts)
{
    const BigNumber base(250);
    // The float is widened as in the price code: 250 times it is 412.4999940395355 and not 412.5.
    const double factor = static_cast<double>(1.65f);
    // Step by step up to the limit: the very products the prices have.
    BigNumber stepped = base;
    for (int i = 0; i < 3000; ++i)
    {
        // Up to and including the limit the results must match the repeated products bit for bit.
        // Past it the powers round differently, so the magnitude must still match but the
        // coefficient gets a relative tolerance of 1e-11.
        if (i <= BigNumber::kExactGrowthSteps)
        {
            ASSERT_EQ(base.GrownBy(factor, i).Coefficient(), stepped.Coefficient()) << i;
            ASSERT_EQ(base.GrownBy(factor, i).Magnitude(), stepped.Magnitude()) << i;
        }
        else
        {
            const BigNumber far = base.GrownBy(factor, i);
            ASSERT_EQ(far.Magnitude(), stepped.Magnitude()) << i;
            ASSERT_NEAR(far.Coefficient(), stepped.Coefficient(), stepped.Coefficient() * 1e-11) << i;
        }
        // Multiplied after the checks, so at the top of round i `stepped` holds base x factor^i.
        stepped *= factor;
    }
    EXPECT_EQ(base.GrownBy(factor, 0), base);
    // A negative step count leaves the base unchanged, as zero steps do, and never shrinks it.
    EXPECT_EQ(base.GrownBy(factor, -5), base);

    // 250 x 1.65^199999999: log1000 of it gives the magnitude, its fraction the coefficient.
    const std::int64_t steps = 199999999;
    // The product itself is far beyond the range of a double, so it is predicted through
    // logarithms; dividing log10 by 3 gives log1000, here about 14.5 million.
    const double log1000 = (std::log10(250.0) + static_cast<double>(steps) * std::log10(factor)) / 3.0;
    const BigNumber huge = base.GrownBy(factor, steps);
    // The whole part is the magnitude as long as the coefficient lies in [1, 1000), and the
    // fraction is then log1000 of the coefficient, which the next check compares.
    EXPECT_EQ(huge.Magnitude(), static_cast<std::int32_t>(std::floor(log1000)));
    EXPECT_NEAR(std::log10(huge.Coefficient()) / 3.0, log1000 - std::floor(log1000), 1e-6);
}
