#include "game/Core/BigNumber.h"

#include "engine/core/FloatChars.h"

#include <algorithm>
#include <array>
#include <charconv> // from_chars: locale-independent, correctly rounded float reading
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

namespace
{

// 1000^k for the magnitude gaps a sum can bridge. The literals are the correctly rounded values, the same as
// std::pow(1000.0, k) gives; a table keeps pow out of the hit path.
constexpr std::array<double, BigNumber::kIgnoredMagnitudeGap> kPow1000{
    1e0, 1e3, 1e6, 1e9, 1e12, 1e15, 1e18, 1e21, 1e24, 1e27, 1e30, 1e33, 1e36, 1e39, 1e42, 1e45,
};

// "ᵗʰ" in UTF-8: marks a negative magnitude in the text.
constexpr std::string_view kNegativeSuffix = "\xE1\xB5\x97\xCA\xB0";
constexpr std::size_t kMaxNameLetters = 7;

int Sign(double v)
{
    return v > 0.0 ? 1 : (v < 0.0 ? -1 : 0);
}

// Appends text to out[pos..capacity-1), always leaving room for the terminator.
class TextSink
{
public:
    TextSink(char* out, std::size_t capacity) : m_out(out), m_capacity(capacity) {}
    void Put(char c)
    {
        if (m_pos + 1 < m_capacity)
            m_out[m_pos++] = c;
    }
    void Put(std::string_view s)
    {
        for (char c : s)
            Put(c);
    }
    std::size_t Finish()
    {
        if (m_capacity > 0)
            m_out[m_pos] = '\0';
        return m_pos;
    }

private:
    char* m_out;
    std::size_t m_capacity;
    std::size_t m_pos = 0;
};

// value with exactly two decimals, rounded half away from zero on the exact binary value (1.125 gives "1.13",
// 2.675, stored as 2.67499..., gives "2.67").
void PutFixed2(TextSink& sink, double value)
{
    // The exact decimal expansion of a double in the range shown here (|value| < 1e6, and at least 0.00001 unless
    // zero) has fewer than 80 fractional digits, so the digits printed below are exact and the third decimal
    // alone decides the rounding.
    char digits[128];
    const int n = std::snprintf(digits, sizeof digits, "%.80f", std::fabs(value));
    if (n <= 0 || static_cast<std::size_t>(n) >= sizeof digits)
    {
        sink.Put("0.00");
        return;
    }
    const char* dot = std::strchr(digits, '.');
    const std::size_t intLen = static_cast<std::size_t>(dot - digits);
    // Integer digits then two decimals, as one digit string to carry through.
    char kept[64];
    std::size_t keptLen = 0;
    kept[keptLen++] = '0'; // room for a carry out of the top digit
    for (std::size_t i = 0; i < intLen && keptLen < sizeof kept - 2; ++i)
        kept[keptLen++] = digits[i];
    kept[keptLen++] = dot[1];
    kept[keptLen++] = dot[2];
    if (dot[3] >= '5')
    {
        for (std::size_t i = keptLen; i-- > 0;)
        {
            if (kept[i] == '9')
            {
                kept[i] = '0';
                continue;
            }
            ++kept[i];
            break;
        }
    }
    if (value < 0.0)
        sink.Put('-');
    std::size_t start = kept[0] == '0' ? 1 : 0;
    for (std::size_t i = start; i < keptLen - 2; ++i)
        sink.Put(kept[i]);
    sink.Put('.');
    sink.Put(kept[keptLen - 2]);
    sink.Put(kept[keptLen - 1]);
}

void PutMagnitudeName(TextSink& sink, std::int32_t magnitude)
{
    const bool negative = magnitude < 0;
    // Widened so that the lowest magnitude can be negated.
    const std::int64_t m = negative ? -static_cast<std::int64_t>(magnitude) : magnitude;
    static constexpr std::array<char, 5> kShort{'\0', 'K', 'M', 'B', 'T'};
    if (m >= 1 && m <= 4)
    {
        sink.Put(kShort[static_cast<std::size_t>(m)]);
    }
    else if (m >= 5)
    {
        // Bijective base 26, as spreadsheet columns: n = m - 4 gives 1 "a" ... 26 "z", 27 "aa".
        std::int64_t n = m - 4;
        char letters[16];
        std::size_t count = 0;
        while (n > 0 && count < sizeof letters)
        {
            --n;
            letters[count++] = static_cast<char>('a' + n % 26);
            n /= 26;
        }
        while (count > 0)
            sink.Put(letters[--count]);
    }
    if (negative)
        sink.Put(kNegativeSuffix);
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// A number in United States English form: optional sign, digits with "," group separators (only after a digit and
// before the point), optional "." and digits, optional exponent. At least one digit. Read in double precision,
// correctly rounded, so the shortest decimal form of a double reads back to the same bits.
bool ParseUsNumber(std::string_view s, double& out)
{
    // The digits without separators; the callers have capped the length, so this fits.
    char clean[BigNumber::kMaxReadLength + 8];
    std::size_t n = 0;
    auto put = [&](char c) {
        if (n < sizeof clean)
            clean[n++] = c;
    };
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+'))
    {
        negative = s[i] == '-';
        ++i;
    }
    bool anyDigit = false;
    while (i < s.size() && (IsDigit(s[i]) || (s[i] == ',' && anyDigit)))
    {
        if (s[i] != ',')
        {
            put(s[i]);
            anyDigit = true;
        }
        ++i;
    }
    if (i < s.size() && s[i] == '.')
    {
        put('.');
        ++i;
        while (i < s.size() && IsDigit(s[i]))
        {
            put(s[i++]);
            anyDigit = true;
        }
    }
    if (!anyDigit)
        return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E'))
    {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '-' || s[j] == '+'))
            ++j;
        if (j < s.size() && IsDigit(s[j]))
        {
            put('e');
            if (s[i + 1] == '-')
                put('-');
            while (j < s.size() && IsDigit(s[j]))
                put(s[j++]);
            i = j;
        }
    }
    if (i != s.size() || n >= sizeof clean)
        return false;
    double value = 0.0;
    const auto result = engine::FloatFromChars(clean, clean + n, value);
    if (result.ec != std::errc() || result.ptr != clean + n || !std::isfinite(value))
        return false;
    out = negative ? -value : value;
    return true;
}

bool ParseMagnitudeName(std::string_view name, std::int32_t& magnitude)
{
    if (name.empty())
    {
        magnitude = 0;
        return true;
    }
    bool negative = false;
    if (name.ends_with(kNegativeSuffix))
    {
        negative = true;
        name.remove_suffix(kNegativeSuffix.size());
    }
    if (name.empty() || name.size() > kMaxNameLetters)
        return false;
    std::int64_t m = 0;
    if (name.size() == 1 && (name[0] == 'K' || name[0] == 'M' || name[0] == 'B' || name[0] == 'T'))
    {
        m = name[0] == 'K' ? 1 : name[0] == 'M' ? 2 : name[0] == 'B' ? 3 : 4;
    }
    else
    {
        std::int64_t n = 0;
        for (char c : name)
        {
            if (c < 'a' || c > 'z')
                return false;
            n = n * 26 + (c - 'a' + 1);
        }
        m = n - 1 + 5;
    }
    // Seven letters reach past 32 bits; such a name was never written (the lowest magnitude's is one more).
    const std::int64_t top = static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max()) + (negative ? 1 : 0);
    if (m > top)
        return false;
    magnitude = static_cast<std::int32_t>(negative ? -m : m);
    return true;
}

} // namespace

BigNumber::BigNumber(double c, std::int32_t m) : coefficient(c), magnitude(m)
{
    Normalise(m);
}

void BigNumber::Normalise(std::int64_t wideMagnitude)
{
    if (coefficient == 0.0 || !std::isfinite(coefficient))
    {
        coefficient = 0.0;
        magnitude = 0;
        return;
    }
    while (std::fabs(coefficient) < 0.01)
    {
        coefficient *= 1000.0;
        --wideMagnitude;
    }
    while (std::fabs(coefficient) >= 1000.0)
    {
        coefficient /= 1000.0;
        ++wideMagnitude;
    }
    // Products of huge amounts could run past 32 bits; such amounts pin at the end of the range.
    magnitude = static_cast<std::int32_t>(std::clamp<std::int64_t>(
        wideMagnitude, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

double BigNumber::ToDouble() const
{
    if (magnitude == 0 || coefficient == 0.0)
        return coefficient;
    return coefficient * std::pow(1000.0, magnitude);
}

BigNumber BigNumber::operator-() const
{
    BigNumber r;
    r.coefficient = -coefficient;
    r.magnitude = magnitude;
    return r;
}

BigNumber operator+(const BigNumber& a, const BigNumber& b)
{
    // Zero sits at magnitude 0; without these two tests it would swallow a tiny amount or be swallowed wrongly.
    if (a.coefficient == 0.0)
        return b;
    if (b.coefficient == 0.0)
        return a;
    const std::int64_t d = static_cast<std::int64_t>(a.magnitude) - b.magnitude;
    if (d >= BigNumber::kIgnoredMagnitudeGap)
        return a;
    if (d <= -BigNumber::kIgnoredMagnitudeGap)
        return b;
    if (d >= 0)
        return BigNumber(a.coefficient + b.coefficient / kPow1000[static_cast<std::size_t>(d)], a.magnitude);
    return BigNumber(a.coefficient / kPow1000[static_cast<std::size_t>(-d)] + b.coefficient, b.magnitude);
}

BigNumber operator-(const BigNumber& a, const BigNumber& b)
{
    return a + (-b);
}

BigNumber operator*(const BigNumber& a, const BigNumber& b)
{
    BigNumber r;
    r.coefficient = a.coefficient * b.coefficient;
    r.Normalise(static_cast<std::int64_t>(a.magnitude) + b.magnitude);
    return r;
}

BigNumber operator/(const BigNumber& a, const BigNumber& b)
{
    BigNumber r;
    r.coefficient = a.coefficient / b.coefficient;
    r.Normalise(static_cast<std::int64_t>(a.magnitude) - b.magnitude);
    return r;
}

BigNumber operator*(const BigNumber& a, double factor)
{
    BigNumber r;
    r.coefficient = a.coefficient * factor;
    r.Normalise(a.magnitude);
    return r;
}

BigNumber operator/(const BigNumber& a, double divisor)
{
    BigNumber r;
    r.coefficient = a.coefficient / divisor;
    r.Normalise(a.magnitude);
    return r;
}

std::weak_ordering operator<=>(const BigNumber& a, const BigNumber& b)
{
    auto fromSign = [](int s) {
        return s < 0 ? std::weak_ordering::less
                     : (s > 0 ? std::weak_ordering::greater : std::weak_ordering::equivalent);
    };
    if (a.coefficient == 0.0)
        return fromSign(-Sign(b.coefficient));
    if (b.coefficient == 0.0)
        return fromSign(Sign(a.coefficient));
    const std::int64_t d = static_cast<std::int64_t>(a.magnitude) - b.magnitude;
    if (d >= BigNumber::kIgnoredMagnitudeGap)
        return fromSign(Sign(a.coefficient));
    if (d <= -BigNumber::kIgnoredMagnitudeGap)
        return fromSign(-Sign(b.coefficient));
    double x = a.coefficient;
    double y = b.coefficient;
    if (d >= 0)
        y /= kPow1000[static_cast<std::size_t>(d)];
    else
        x /= kPow1000[static_cast<std::size_t>(-d)];
    return fromSign(x < y ? -1 : (x > y ? 1 : 0));
}

std::size_t BigNumber::Format(char* out, std::size_t capacity) const
{
    TextSink sink(out, capacity);
    if (magnitude == 0)
    {
        PutFixed2(sink, coefficient);
        return sink.Finish();
    }
    if ((magnitude == 1 || magnitude == -1) && coefficient < 1.0)
    {
        PutFixed2(sink, magnitude == 1 ? coefficient * 1000.0 : coefficient / 1000.0);
        return sink.Finish();
    }
    const double a = std::fabs(coefficient);
    const double whole = std::trunc(a);
    // Cut, not rounded: 12.999 shows "12.99".
    const auto hundredths = static_cast<std::int64_t>((a - whole) * 100.0);
    if (coefficient < 0.0)
        sink.Put('-');
    char digits[24];
    const auto intEnd = std::to_chars(digits, digits + sizeof digits, static_cast<std::int64_t>(whole)).ptr;
    sink.Put(std::string_view(digits, static_cast<std::size_t>(intEnd - digits)));
    if (hundredths != 0)
    {
        sink.Put('.');
        sink.Put(static_cast<char>('0' + hundredths / 10));
        if (hundredths % 10 != 0)
            sink.Put(static_cast<char>('0' + hundredths % 10));
    }
    PutMagnitudeName(sink, magnitude);
    return sink.Finish();
}

std::string BigNumber::ToString() const
{
    char buffer[kTextCapacity];
    const std::size_t n = Format(buffer, sizeof buffer);
    return std::string(buffer, n);
}

std::size_t BigNumber::FormatSave(char* out, std::size_t capacity) const
{
    char shown[kTextCapacity];
    const std::size_t shownLength = Format(shown, sizeof shown);
    BigNumber back;
    if (TryParse(std::string_view(shown, shownLength), back))
    {
        // Only an amount below 1 at magnitude 1 is shown at another magnitude ("500.00" for 0.5K); its text serves
        // when the two are the same double.
        const bool same = back.magnitude == magnitude
                              ? back.coefficient == coefficient
                              : magnitude == 1 && back.magnitude == 0 && back.coefficient == coefficient * 1000.0 &&
                                    back.coefficient / 1000.0 == coefficient;
        if (same)
        {
            TextSink sink(out, capacity);
            sink.Put(std::string_view(shown, shownLength));
            return sink.Finish();
        }
    }
    TextSink sink(out, capacity);
    // The shortest fixed-point digits that read back to the same double; a normalised coefficient needs no exponent.
    char digits[40];
    const auto written = engine::DoubleToCharsFixed(digits, digits + sizeof digits, coefficient);
    sink.Put(std::string_view(digits, static_cast<std::size_t>(written.ptr - digits)));
    if (magnitude != 0)
        PutMagnitudeName(sink, magnitude);
    return sink.Finish();
}

std::string BigNumber::ToSaveString() const
{
    char buffer[kSaveTextCapacity];
    const std::size_t n = FormatSave(buffer, sizeof buffer);
    return std::string(buffer, n);
}

BigNumber BigNumber::GrownBy(double factor, std::int64_t steps) const
{
    BigNumber result = *this;
    if (steps <= kExactGrowthSteps)
    {
        for (std::int64_t i = 0; i < steps; ++i)
            result *= factor;
        return result;
    }
    BigNumber power(1.0);
    BigNumber square(factor);
    for (std::int64_t n = steps; n > 0; n >>= 1)
    {
        if (n & 1)
            power *= square;
        square *= square;
    }
    return result * power;
}

std::string BigNumber::MagnitudeName(std::int32_t m)
{
    char buffer[kTextCapacity];
    TextSink sink(buffer, sizeof buffer);
    PutMagnitudeName(sink, m);
    const std::size_t n = sink.Finish();
    return std::string(buffer, n);
}

bool BigNumber::TryParse(std::string_view text, BigNumber& out)
{
    out = BigNumber();
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    if (text.empty() || text.size() > kMaxReadLength)
        return false;

    std::string_view number;
    std::string_view name;
    const auto spaces = std::count(text.begin(), text.end(), ' ');
    if (spaces >= 2)
        return false;
    if (spaces == 1)
    {
        const std::size_t at = text.find(' ');
        number = text.substr(0, at);
        name = text.substr(at + 1);
    }
    else
    {
        std::size_t end = 0;
        while (end < text.size() && (IsDigit(text[end]) || text[end] == '.' || text[end] == ',' || text[end] == '-'))
            ++end;
        if (end == 0)
            return false;
        number = text.substr(0, end);
        name = text.substr(end);
    }

    double value = 0.0;
    std::int32_t m = 0;
    if (!ParseUsNumber(number, value) || !ParseMagnitudeName(name, m))
        return false;
    out = BigNumber(value, m);
    return true;
}

BigNumber BigNumber::Parse(std::string_view text)
{
    BigNumber value;
    TryParse(text, value);
    return value;
}
