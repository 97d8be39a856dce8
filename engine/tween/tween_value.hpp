#pragma once
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/math.hpp"
#include "engine/sys/decimal.hpp"

namespace engine {

// How a tween moves a value of type T from a start towards an end. Specialise it for a new
// value type: Change (end - start), At (the value `progress` changes past start, where progress
// counts whole loops for incremental loops: start + change * progress) and Distance (the size of
// a change, for speed-based durations).
template <class T>
struct TweenValue {
    static T Change(const T& start, const T& end) { return end - start; }
    static T At(const T& start, const T& change, double progress) {
        return start + change * static_cast<float>(progress);
    }
    static double Distance(const T& change) {
        if constexpr (requires { change.magnitude(); }) {
            return change.magnitude();
        } else {
            return std::fabs(static_cast<double>(change));
        }
    }
};

template <>
struct TweenValue<double> {
    static double Change(double start, double end) { return end - start; }
    static double At(double start, double change, double progress) {
        return start + change * progress;
    }
    static double Distance(double change) { return std::fabs(change); }
};

// Whole numbers round to the nearest step, so a count-up shows every value it passes; the end
// value comes out exactly.
template <class I>
struct IntegerTweenValue {
    static I Change(I start, I end) {
        return static_cast<I>(static_cast<std::uint64_t>(end) - static_cast<std::uint64_t>(start));
    }
    static I At(I start, I change, double progress) {
        const double whole = std::floor(progress);
        const double frac = progress - whole;
        const double step = std::round(static_cast<double>(change) * frac);
        std::uint64_t v = static_cast<std::uint64_t>(start);
        if (whole != 0)
            v += static_cast<std::uint64_t>(change) *
                 static_cast<std::uint64_t>(static_cast<std::int64_t>(whole));
        if (std::fabs(step) < 9.2e18)
            v += static_cast<std::uint64_t>(static_cast<std::int64_t>(step));
        return static_cast<I>(v);
    }
    static double Distance(I change) { return std::fabs(static_cast<double>(change)); }
};
template <>
struct TweenValue<std::int32_t> : IntegerTweenValue<std::int32_t> {};
template <>
struct TweenValue<std::int64_t> : IntegerTweenValue<std::int64_t> {};

// Decimal count-ups keep decimal arithmetic; an overflow ends the tween (the manager logs it).
template <>
struct TweenValue<Decimal> {
    static Decimal Change(const Decimal& start, const Decimal& end) { return end - start; }
    static Decimal At(const Decimal& start, const Decimal& change, double progress) {
        if (progress == 1.0) return start + change;
        if (progress == 0.0) return start;
        return start + change * Decimal(progress);
    }
    static double Distance(const Decimal& change) { return std::fabs(change.ToDouble()); }
};

template <>
struct TweenValue<Color> {
    static Color Change(const Color& s, const Color& e) {
        return {e.r - s.r, e.g - s.g, e.b - s.b, e.a - s.a};
    }
    static Color At(const Color& s, const Color& c, double progress) {
        const float p = static_cast<float>(progress);
        return {s.r + c.r * p, s.g + c.g * p, s.b + c.b * p, s.a + c.a * p};
    }
    // A colour change counts as one unit whatever its size: a speed of 8 recolours in 1/8 s.
    static double Distance(const Color&) { return 1; }
};

}  // namespace engine
