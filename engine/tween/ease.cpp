/*
 * Turns the progress of a tween into an eased value by closed formulas, keeping no state between
 * calls. EvaluateEase() settles both ends and the default parameters first and then picks the
 * formula, so its cases only have to hold strictly between 0 and 1. The longer Elastic and Bounce
 * shapes have helpers, and the In and InOut bounces are mirrored from OutBounce(). EaseName() maps
 * the same enum to text.
 */
#include "engine/tween/ease.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979323846f;

inline float Sq(float x) {
    return x * x;
}
inline float Cube(float x) {
    return x * x * x;
}

// Four parabola arcs, each reaching 1 where it meets the next. n is d squared, so the first gets
// to 1 at t = 1 / d; the second is centred on 1.5 / d with a half width of 0.5 / d, which gives
// 0.25 + 0.75 = 1 at both its edges. Changing one constant alone breaks the joints.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Where the sine starts so the curve meets 0: p / 4 for amplitude 1.
inline float Phase(float a, float p) {
    // asin(1 / a) is NaN for a below 1, so those values take p / 4, which is also what the formula
    // gives at a = 1.
    return a <= 1 ? p / 4 : p / (2 * kPi) * std::asin(1 / a);
}

// Elastic with amplitude a >= 1 and period p; s is where the sine starts so the curve meets 0.
float InElastic(float t, float a, float p) {
    // The formula can still be up to a / 1024 away from 0 at t = 0, so the ends are returned
    // exactly.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    const float s = Phase(a, p);
    t -= 1;
    return -(a * std::exp2(10 * t) * std::sin((t - s) * (2 * kPi) / p));
}

float OutElastic(float t, float a, float p) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    const float s = Phase(a, p);
    return a * std::exp2(-10 * t) * std::sin((t - s) * (2 * kPi) / p) + 1;
}

float InOutElastic(float t, float a, float p) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    const float s = Phase(a, p);
    t = t * 2 - 1;
    // The halves meet at 0.5: where the rescaled t is 0 the sine is -1 / a, so the line below
    // gives -0.5 + 1.
    if (t < 0) return -0.5f * a * std::exp2(10 * t) * std::sin((t - s) * (2 * kPi) / p);
    return a * std::exp2(-10 * t) * std::sin((t - s) * (2 * kPi) / p) * 0.5f + 1;
}

}  // namespace

float EvaluateEase(Ease ease, float t, float overshoot, float period) {
    if (!(t > 0)) return 0;  // also NaN
    if (t >= 1) return 1;
    // NaN is unequal even to itself, so comparing with kEaseDefault would never match.
    const bool byDefault = std::isnan(overshoot);
    // Chosen by the flag, so a default call gives Elastic 1 and not the 1.70158 meant for Back.
    const float amp = byDefault ? kEaseDefaultAmplitude : std::max(overshoot, 1.0f);
    if (byDefault) overshoot = kEaseDefaultOvershoot;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            // -2t + 2 is twice the progress left: at t = 0.75 it is 0.5, giving 1 - 0.25 / 2 =
            // 0.875. The higher InOut powers mirror their second half the same way.
            return t < 0.5f ? 2 * t * t : 1 - Sq(-2 * t + 2) / 2;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - Cube(1 - t);
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - Cube(-2 * t + 2) / 2;
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            return 1 - Sq(Sq(1 - t));
        case Ease::InOutQuart:
            return t < 0.5f ? 8 * t * t * t * t : 1 - Sq(Sq(-2 * t + 2)) / 2;
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint:
            return 1 - Sq(Sq(1 - t)) * (1 - t);
        case Ease::InOutQuint:
            return t < 0.5f ? 16 * t * t * t * t * t : 1 - Sq(Sq(-2 * t + 2)) * (-2 * t + 2) / 2;
        case Ease::InExpo:
            // Close to t = 0 this is about 0.001, not 0; the early return supplies the exact end.
            return std::exp2(10 * t - 10);
        case Ease::OutExpo:
            return 1 - std::exp2(-10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(-20 * t + 10)) / 2;
        case Ease::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc:
            return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                            : (std::sqrt(1 - Sq(-2 * t + 2)) + 1) / 2;
        case Ease::InBack:
            // Dips below 0 first: at t = 0.5 with the default overshoot it is about 0.338 - 0.425
            // = -0.088.
            return (overshoot + 1) * t * t * t - overshoot * t * t;
        case Ease::OutBack: {
            const float u = t - 1;
            return 1 + (overshoot + 1) * u * u * u + overshoot * u * u;
        }
        case Ease::InOutBack: {
            const float s = overshoot * 1.525f;
            if (t < 0.5f) return (Sq(2 * t) * ((s + 1) * 2 * t - s)) / 2;
            return (Sq(2 * t - 2) * ((s + 1) * (t * 2 - 2) + s) + 2) / 2;
        }
        case Ease::InElastic:
            // A zero, negative or NaN period takes the default.
            return InElastic(t, amp, period > 0 ? period : 0.3f);
        case Ease::OutElastic:
            return OutElastic(t, amp, period > 0 ? period : 0.3f);
        case Ease::InOutElastic:
            return InOutElastic(t, amp, period > 0 ? period : 0.45f);
        case Ease::InBounce:
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached by a value cast from outside the enum, which then moves linearly.
    return t;
}

const char* EaseName(Ease ease) {
    // Indexed by the enum value, so the order here must follow the enum.
    static constexpr const char* kNames[] = {
        "Linear",     "InSine",    "OutSine",    "InOutSine",    "InQuad",   "OutQuad",
        "InOutQuad",  "InCubic",   "OutCubic",   "InOutCubic",   "InQuart",  "OutQuart",
        "InOutQuart", "InQuint",   "OutQuint",   "InOutQuint",   "InExpo",   "OutExpo",
        "InOutExpo",  "InCirc",    "OutCirc",    "InOutCirc",    "InBack",   "OutBack",
        "InOutBack",  "InElastic", "OutElastic", "InOutElastic", "InBounce", "OutBounce",
        "InOutBounce"};
    const int i = static_cast<int>(ease);
    return i >= 0 && i < kEaseCount ? kNames[i] : "Unknown";
}

}  // namespace engine
