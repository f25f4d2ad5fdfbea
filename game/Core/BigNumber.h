#pragma once
// A large amount: coefficient x 1000^magnitude. Money, black bricks, prices, rewards and boss hit points use it.
//
// Normal form: zero and non-finite values are (0, 0); otherwise the coefficient is brought into [0.01, 1000) by
// steps of 1000 (coefficients in [0.01, 1) stay: 0.5 at magnitude 1 is worth 500 and stays so).
//
// Arithmetic and comparison never allocate: every ball hit adds money through here. Text is made only when an
// amount is shown or saved. The display text ("1.5K", "20.00", "1aa") cuts digits, so a save writes it only when it
// reads back to the same amount, and otherwise the coefficient in full ("1.0512345M"); every build reads both.
#include <compare>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class BigNumber
{
public:
    // Room Format needs, terminator included. The longest texts are a magnitude-1 amount below 1 written out
    // ("-999999.99") and a general one ("-999.99" + seven letters + "ᵗʰ").
    static constexpr std::size_t kTextCapacity = 32;
    // Room FormatSave needs, terminator included: "-0.0" and 17 digits, seven letters and "ᵗʰ".
    static constexpr std::size_t kSaveTextCapacity = 48;
    // Texts longer than this are no amount TryParse reads (no written amount comes near it).
    static constexpr std::size_t kMaxReadLength = 400;
    // Growth steps GrownBy takes one product at a time.
    static constexpr std::int64_t kExactGrowthSteps = 1000;
    // Operands whose magnitudes differ by this much or more do not affect each other in a sum.
    static constexpr int kIgnoredMagnitudeGap = 16;

    constexpr BigNumber() = default;
    BigNumber(double coefficient, std::int32_t magnitude = 0);
    BigNumber(int value) : BigNumber(static_cast<double>(value)) {}

    double Coefficient() const { return coefficient; }
    std::int32_t Magnitude() const { return magnitude; }
    bool IsZero() const { return coefficient == 0.0; }
    // coefficient x 1000^magnitude as a plain double (infinite when it does not fit).
    double ToDouble() const;

    BigNumber operator-() const;
    friend BigNumber operator+(const BigNumber& a, const BigNumber& b);
    friend BigNumber operator-(const BigNumber& a, const BigNumber& b);
    // Product and quotient of two amounts: coefficients multiplied (divided), magnitudes added (subtracted).
    friend BigNumber operator*(const BigNumber& a, const BigNumber& b);
    friend BigNumber operator/(const BigNumber& a, const BigNumber& b);
    // Scaling by a plain number works on the coefficient and keeps the magnitude until normalised.
    friend BigNumber operator*(const BigNumber& a, double factor);
    friend BigNumber operator*(double factor, const BigNumber& a) { return a * factor; }
    friend BigNumber operator/(const BigNumber& a, double divisor);
    BigNumber& operator+=(const BigNumber& b) { return *this = *this + b; }
    BigNumber& operator-=(const BigNumber& b) { return *this = *this - b; }
    BigNumber& operator*=(double factor) { return *this = *this * factor; }
    BigNumber& operator*=(const BigNumber& b) { return *this = *this * b; }
    BigNumber& operator/=(double divisor) { return *this = *this / divisor; }

    // By value: 0.5 at magnitude 1 equals 500 at magnitude 0.
    friend std::weak_ordering operator<=>(const BigNumber& a, const BigNumber& b);
    friend bool operator==(const BigNumber& a, const BigNumber& b) { return (a <=> b) == 0; }

    // This amount times factor^steps (unchanged for steps <= 0). Up to kExactGrowthSteps steps it is one normalised
    // product per step: that rounding is in every price shown in play and decides its cut digits. Beyond, the
    // power comes by squaring, so a far level costs no more time than a near one.
    BigNumber GrownBy(double factor, std::int64_t steps) const;

    // The display text: "20.00" at magnitude 0, "500.00" for 0.5 at magnitude 1 (0.5 at magnitude -1, worth 0.0005,
    // is "0.00"), otherwise the integer part, up to two decimals cut (not rounded) with trailing zeros dropped, and
    // the magnitude name ("1.05M").
    std::string ToString() const;
    // Writes the text and a terminator into out; returns the text length. Truncates if capacity is too small.
    std::size_t Format(char* out, std::size_t capacity) const;
    // The save text: the display text when it reads back to exactly this amount ("1.5K", "20.00"), else the
    // coefficient in its shortest exact decimal form and the magnitude name ("1.0512345M", "412.4999940395355").
    // TryParse reads it back bit for bit; a reader of the display text's form reads it too.
    std::string ToSaveString() const;
    std::size_t FormatSave(char* out, std::size_t capacity) const;
    // Magnitude names: 1..4 "K" "M" "B" "T", from 5 on "a".."z", "aa".."zz", "aaa"...; negative ones add "ᵗʰ".
    static std::string MagnitudeName(std::int32_t magnitude);

    // Reads a text written by ToString or ToSaveString (also "1.5 M" with one space, and "," group separators in the
    // number). The number is read in double precision. On failure out becomes 0 and false is returned.
    static bool TryParse(std::string_view text, BigNumber& out);
    // TryParse that gives 0 for a text that does not read back.
    static BigNumber Parse(std::string_view text);

private:
    void Normalise(std::int64_t wideMagnitude);

    double coefficient = 0.0;
    std::int32_t magnitude = 0;
};
