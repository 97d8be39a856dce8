#pragma once
#include <array>
#include <compare>
#include <concepts>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

class Culture;

template <typename T>
concept IntegerNotBool = std::integral<T> && !std::same_as<T, bool>;

// How Round resolves a value; the first two only matter at an exact midpoint.
enum class MidpointRounding {
    ToEven,              // banker's rounding, the default
    AwayFromZero,        // 2.5 -> 3, -2.5 -> -3
    ToZero,              // truncation
    ToNegativeInfinity,  // floor
    ToPositiveInfinity,  // ceiling
};

// A decimal floating-point number: a 96-bit unsigned magnitude m, a scale s in 0..28 and a
// sign, worth (-1)^sign * m / 10^s. The scale is part of the value's identity (3000 and 3000.0
// compare equal but keep different bytes); arithmetic keeps 28 to 29 significant digits,
// rounds half to even where digits must go, and throws OverflowError instead of wrapping.
//
// Coins are kept in this type, so results must match the save data written by other
// implementations to the last digit.
class Decimal {
public:
    static constexpr int kMaxScale = 28;

    static const Decimal Zero;
    static const Decimal One;
    static const Decimal MinusOne;
    static const Decimal MaxValue;  // 79228162514264337593543950335
    static const Decimal MinValue;  // -79228162514264337593543950335

    constexpr Decimal() = default;

    // Every integer converts exactly and implicitly, so integers mix freely with decimals.
    template <IntegerNotBool T>
    constexpr Decimal(T value) {
        if constexpr (std::is_signed_v<T>) {
            const bool neg = value < 0;
            const std::uint64_t mag =
                neg ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
            lo_ = static_cast<std::uint32_t>(mag);
            mid_ = static_cast<std::uint32_t>(mag >> 32);
            flags_ = neg ? kSignBit : 0;
        } else {
            const std::uint64_t mag = value;
            lo_ = static_cast<std::uint32_t>(mag);
            mid_ = static_cast<std::uint32_t>(mag >> 32);
        }
    }

    // Rounds to 15 significant digits (7 for float) and drops trailing zeros, so 0.1 and 0.1f
    // both give exactly 0.1. Throws OverflowError for NaN, infinities and |value| >= 2^96.
    explicit Decimal(double value);
    explicit Decimal(float value);

    // Magnitude words low first, sign, scale; throws ArgumentError when scale > 28.
    Decimal(std::uint32_t lo, std::uint32_t mid, std::uint32_t hi, bool negative, int scale);

    // The 16-byte exchange form: lo, mid, hi, flags, each little-endian; flags hold the scale in
    // bits 16-23 and the sign in bit 31, every other bit zero. Invalid flags give nullopt.
    static std::optional<Decimal> FromBits(std::uint32_t lo, std::uint32_t mid, std::uint32_t hi,
                                           std::uint32_t flags);
    static std::optional<Decimal> FromBytes(std::span<const std::uint8_t, 16> bytes);
    std::array<std::uint8_t, 16> ToBytes() const;

    std::uint32_t Low() const { return lo_; }
    std::uint32_t Mid() const { return mid_; }
    std::uint32_t High() const { return hi_; }
    std::uint32_t Flags() const { return flags_; }
    int Scale() const { return static_cast<int>((flags_ >> 16) & 0xFF); }
    // The sign bit; a negative zero (from -0 or a rounding) is negative here but equals 0.
    bool IsNegative() const { return (flags_ & kSignBit) != 0; }
    bool IsZero() const { return (lo_ | mid_ | hi_) == 0; }

    // Arithmetic. + - * % round to fit; / keeps the natural scale when exact and otherwise as
    // many digits as fit, trailing zeros removed (1/4 = 0.25, 1/3 = 0.333...3 with 28 threes).
    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a, const Decimal& b);
    friend Decimal operator*(const Decimal& a, const Decimal& b);
    friend Decimal operator/(const Decimal& a, const Decimal& b);  // DivideByZeroError
    // Remainder of truncated division; takes the sign of the dividend.
    friend Decimal operator%(const Decimal& a, const Decimal& b);
    Decimal operator-() const {
        Decimal r = *this;
        r.flags_ ^= kSignBit;
        return r;
    }
    Decimal operator+() const { return *this; }
    Decimal& operator+=(const Decimal& o) { return *this = *this + o; }
    Decimal& operator-=(const Decimal& o) { return *this = *this - o; }
    Decimal& operator*=(const Decimal& o) { return *this = *this * o; }
    Decimal& operator/=(const Decimal& o) { return *this = *this / o; }
    Decimal& operator%=(const Decimal& o) { return *this = *this % o; }

    // Saturating forms for running totals: a result beyond the range is held at MaxValue or
    // MinValue, by the sign the exact result would have, instead of throwing. Sign rules of a
    // total (never below zero, magnitudes only) belong to the caller.
    static Decimal SaturatingAdd(const Decimal& a, const Decimal& b);
    static Decimal SaturatingSubtract(const Decimal& a, const Decimal& b);
    static Decimal SaturatingMultiply(const Decimal& a, const Decimal& b);
    // As Decimal(double), but NaN gives 0 and what is beyond the range MaxValue or MinValue.
    static Decimal SaturatingFromDouble(double value);
    // Truncated toward zero, then held at the ends of the integer's range.
    static std::int64_t SaturatingToInt64(const Decimal& d);
    static std::int32_t SaturatingToInt32(const Decimal& d);

    // Compares values, not representations.
    friend bool operator==(const Decimal& a, const Decimal& b);
    friend std::weak_ordering operator<=>(const Decimal& a, const Decimal& b);

    static Decimal Abs(const Decimal& d) {
        Decimal r = d;
        r.flags_ &= ~kSignBit;
        return r;
    }
    static Decimal Floor(const Decimal& d) {
        return Round(d, 0, MidpointRounding::ToNegativeInfinity);
    }
    static Decimal Ceiling(const Decimal& d) {
        return Round(d, 0, MidpointRounding::ToPositiveInfinity);
    }
    static Decimal Truncate(const Decimal& d) { return Round(d, 0, MidpointRounding::ToZero); }
    static Decimal Round(const Decimal& d, MidpointRounding mode = MidpointRounding::ToEven) {
        return Round(d, 0, mode);
    }
    // To at most `decimals` (0..28, else ArgumentError) digits after the point; a value with
    // fewer decimals is returned unchanged.
    static Decimal Round(const Decimal& d, int decimals,
                         MidpointRounding mode = MidpointRounding::ToEven);

    // Integer conversions truncate toward zero and throw OverflowError when out of range.
    std::int32_t ToInt32() const;
    std::int64_t ToInt64() const;
    double ToDouble() const;  // nearest double
    float ToFloat() const;
    explicit operator double() const { return ToDouble(); }
    explicit operator float() const { return ToFloat(); }
    explicit operator std::int32_t() const { return ToInt32(); }
    explicit operator std::int64_t() const { return ToInt64(); }

    // Every digit of the scale ("3000.0", "-0.25"); the current culture's decimal mark and sign,
    // or the given culture's, or '.' and '-'.
    std::string ToString() const;
    std::string ToString(const Culture& culture) const;
    std::string ToInvariantString() const;

    // Leading/trailing white space, one leading sign, digits with the culture's group separator
    // in its grouping positions, one decimal mark; no exponent. Digits beyond what fits are
    // rounded half to even; nullopt for anything else, including values that overflow.
    static std::optional<Decimal> Parse(std::string_view text);  // current culture
    static std::optional<Decimal> Parse(std::string_view text, const Culture& culture);

private:
    static constexpr std::uint32_t kSignBit = 0x80000000u;
    struct Raw {};
    constexpr Decimal(Raw, std::uint32_t lo, std::uint32_t mid, std::uint32_t hi,
                      std::uint32_t flags)
        : lo_(lo), mid_(mid), hi_(hi), flags_(flags) {}
    friend class DecimalAccess;

    std::uint32_t lo_ = 0;
    std::uint32_t mid_ = 0;
    std::uint32_t hi_ = 0;
    std::uint32_t flags_ = 0;
};

inline constexpr Decimal Decimal::Zero{};
inline constexpr Decimal Decimal::One{1};
inline constexpr Decimal Decimal::MinusOne{-1};
inline constexpr Decimal Decimal::MaxValue{Raw{}, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0u};
inline constexpr Decimal Decimal::MinValue{Raw{}, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, kSignBit};

// Test output and logs; invariant form.
std::ostream& operator<<(std::ostream& os, const Decimal& d);

namespace decimal_literals {
// 12.50_m: the literal's digits exactly, scale included (ArgumentError if it is not a plain
// decimal number that fits).
Decimal operator""_m(const char* text);
}  // namespace decimal_literals

}  // namespace engine
