/*
 * Computes the offsets that OscillationTrack adds to its base value: a list of swings drawn in
 * advance for a shake, a formula of progress for a punch. Both start and end at zero.
 */
#include "engine/tween/shake_track.hpp"

#include <algorithm>

namespace engine {

std::vector<Vector3> MakeShakeOffsets(Vector3 strength, int swings, float randomness, bool fadeOut,
                                      RandomGenerator& random) {
    swings = std::clamp(swings, 1, 10000);
    randomness = std::clamp(std::isfinite(randomness) ? randomness : 0.0f, 0.0f, 180.0f);
    std::vector<Vector3> out;
    out.reserve(static_cast<std::size_t>(swings) + 2);
    out.push_back({});
    auto axis = [&](float s, float side, float fade) {
        const float a =
            randomness > 0 ? random.Range(-randomness, randomness) * Mathf::Deg2Rad : 0.0f;
        return s * side * std::cos(a) * fade;
    };
    for (int k = 0; k < swings; ++k) {
        const float side = (k % 2 == 0) ? 1.0f : -1.0f;
        // With 4 swings the fades are 1, 0.75, 0.5 and 0.25.
        const float fade =
            fadeOut ? 1.0f - static_cast<float>(k) / static_cast<float>(swings) : 1.0f;
        // Braces fix the order of the random draws as x, y, z, so a given seed repeats the same
        // shake.
        out.push_back({axis(strength.x, side, fade), axis(strength.y, side, fade),
                       axis(strength.z, side, fade)});
    }
    out.push_back({});
    return out;
}

Vector3 PunchOffset(Vector3 punch, int vibrato, float elasticity, float e) {
    if (!(e > 0) || e >= 1) return {};
    const float halfSwings = static_cast<float>(std::max(1, vibrato));
    // With 2 half swings, e = 0.25 gives 0.75 of the punch and e = 0.75 gives -0.25 times
    // elasticity.
    float s = std::sin(Mathf::PI * halfSwings * e);
    if (s < 0) s *= std::clamp(elasticity, 0.0f, 1.0f);
    return punch * ((1 - e) * s);
}

}  // namespace engine
