#pragma once
#include <limits>

namespace engine {

// The easing curves of tweens: the Penner set, each as In, Out and InOut, plus Linear.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The overshoot of the Back curves and the amplitude of the Elastic curves when none is given.
inline constexpr float kEaseDefaultOvershoot = 1.70158f;
inline constexpr float kEaseDefaultAmplitude = 1.0f;
// "Whatever the curve takes by default" for the overshoot argument below.
inline constexpr float kEaseDefault = std::numeric_limits<float>::quiet_NaN();

// The eased value of progress t (clamped to 0..1). `overshoot` tunes the Back curves (InOutBack
// scales it by 1.525) and is the amplitude of the Elastic ones (values below 1 count as 1);
// kEaseDefault means 1.70158 for Back and 1 for Elastic. `period` is the Elastic period, 0 meaning
// 0.3 (0.45 for InOutElastic). Every curve gives 0 at t = 0 and 1 at t = 1.
float EvaluateEase(Ease ease, float t, float overshoot = kEaseDefault, float period = 0);

// "OutQuad" and so on; "Unknown" past the end.
const char* EaseName(Ease ease);
inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

}  // namespace engine
