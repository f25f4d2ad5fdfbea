#pragma once
// A large amount: coefficient x 1000^magnitude. Money, black bricks, prices, rewards and boss hit points use it.
//
// Normal form: zero and non-finite values are (0, 0); otherwise the coefficient is brought into [0.01, 1000) by
// steps of 1000 (coefficients in [0.01, 1) stay: 0.5 at magnitude 1 is worth 500 and stays so).
//
// Arithmetic and comparison never allocate: every ball hit adds money through here. Text is made only when an
// amount is shown or saved; saved games hold that text, so its exact form ("1.5K", "20.00", "1aa") must not change.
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

    // The display and save text: "20.00" at magnitude 0, "500.00" for 0.5 at magnitude 1, otherwise the integer
    // part, up to two decimals cut (not rounded) with trailing zeros dropped, and the magnitude name ("1.05M").
    std::string ToString() const;
    // Writes the text and a terminator into out; returns the text length. Truncates if capacity is too small.
    std::size_t Format(char* out, std::size_t capacity) const;
    // Magnitude names: 1..4 "K" "M" "B" "T", from 5 on "a".."z", "aa".."zz", "aaa"...; negative ones add "ᵗʰ".
    static std::string MagnitudeName(std::int32_t magnitude);

    // Reads a text written by ToString (also "1.5 M" with one space, and "," group separators in the number).
    // On failure out becomes 0 and false is returned.
    static bool TryParse(std::string_view text, BigNumber& out);
    // TryParse that gives 0 for a text that does not read back.
    static BigNumber Parse(std::string_view text);

private:
    void Normalise(std::int64_t wideMagnitude);

    double coefficient = 0.0;
    std::int32_t magnitude = 0;
};
