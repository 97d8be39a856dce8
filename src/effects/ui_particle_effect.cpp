/*
 * Animates an interface object from elapsed time alone. Each activation records the start position
 * and draws a direction; each frame then turns time into a progress from 0 to 1, which Apply maps
 * to scale, position, rotation and alpha. At 1 the effect sends its message and deactivates.
 */
#include "effects/ui_particle_effect.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"

namespace {
// Fast at first, slow at the end: 0.5 gives 1 - 0.125 = 0.875.
float EaseOutCubic(float t) {
    const float u = 1 - t;
    return 1 - u * u * u;
}
}  // namespace

void UIParticleEffect::OnEnable() {
    elapsed_ = 0;
    // Placed before it is switched on.
    start_ = transform().localPosition();
    const float angle = engine::Random::Range(0.0f, 6.2831853f);
    direction_ = {std::cos(angle), std::sin(angle)};
    // With a pop share above zero this sets the scale to 0, so a reused object does not show its
    // last size.
    Apply(0);
}

void UIParticleEffect::Update() {
    elapsed_ += static_cast<float>(engine::Time::deltaTime());
    // A duration of zero or less finishes on the first update.
    const float t = duration > 0 ? std::min(elapsed_ / duration, 1.0f) : 1.0f;
    Apply(t);
    if (t < 1) return;
    if (!finishedMessage.empty()) gameObject().SendMessage(engine::Name(finishedMessage));
    gameObject().SetActive(false);
}

void UIParticleEffect::Apply(float t) {
    engine::Transform& tr = transform();
    const float pop = popShare > 0 ? std::min(t / popShare, 1.0f) : 1.0f;
    // With the default shares, t = 0.575 gives 0.5, so the scale is halfway from 1.2 to 0.8.
    const float after = popShare < 1 ? std::max(0.0f, (t - popShare) / (1 - popShare)) : 1.0f;
    const float scale =
        t < popShare ? peakScale * EaseOutCubic(pop) : peakScale + (endScale - peakScale) * after;
    tr.SetLocalScale({scale, scale, 1});
    if (t > 0) {
        const float e = EaseOutCubic(t);
        engine::Vector3 p{start_.x + direction_.x * burstDistance * e + rise.x * t,
                          start_.y + direction_.y * burstDistance * e + rise.y * t, start_.z};
        // Homing goes in after the pop, so the effect is first seen where it appeared.
        if (homeToParentOrigin) {
            // Reaches 1 at the end, which cancels x and y whatever the burst and rise added.
            const float h = after * after;
            p = {p.x * (1 - h), p.y * (1 - h), p.z};
        }
        tr.SetLocalPosition(p);
    }
    tr.SetLocalEulerAngles({0, 0, spinDegrees * t});
    if (group) {
        // With a share of 0.3 alpha holds at 1 until t = 0.7 and is 0.5 at 0.85.
        const float fadeFrom = 1 - fadeShare;
        group->SetAlpha(fadeShare > 0 && t > fadeFrom ? (1 - t) / fadeShare : 1.0f);
    }
}
