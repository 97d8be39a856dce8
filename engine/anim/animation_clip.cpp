/*
 * Evaluates one keyframed curve at a clip time: a binary search picks the key in force, and
 * sampling blends that key with the one after it.
 */
#include "engine/anim/animation_clip.hpp"

#include <algorithm>

namespace engine {

std::size_t AnimationCurve::KeyAt(float t) const {
    if (times.empty()) return 0;
    // upper_bound finds the first key after t, so one step back is the last at or before it: times
    // 0, 1, 2 at t = 1 give key 1.
    auto it = std::upper_bound(times.begin(), times.end(), t);
    return it == times.begin() ? 0 : static_cast<std::size_t>(it - times.begin()) - 1;
}

void AnimationCurve::Sample(float t, float* out) const {
    const std::size_t n = times.size();
    const std::size_t c = static_cast<std::size_t>(components);
    if (n == 0) return;
    const std::size_t i = KeyAt(t);
    const float* a = &values[i * c];
    if (i + 1 >= n || t <= times[i] || interpolation == KeyInterpolation::Step) {
        for (std::size_t k = 0; k < c; ++k) out[k] = a[k];
        return;
    }
    const float* b = &values[(i + 1) * c];
    const float span = times[i + 1] - times[i];
    float f = span > 0 ? (t - times[i]) / span : 1.0f;
    f = std::clamp(f, 0.0f, 1.0f);
    // Smoothstep, flat at both keys: a quarter of the way in time gives 0.15625 of the way in
    // value.
    if (interpolation == KeyInterpolation::Smooth) f = f * f * (3 - 2 * f);
    for (std::size_t k = 0; k < c; ++k) out[k] = a[k] + (b[k] - a[k]) * f;
}

}  // namespace engine
