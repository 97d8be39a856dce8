/*
 * Advances the enabled animators of one world by the frame's time step, scaled or unscaled as each
 * animator's update mode asks.
 */
#include "engine/anim/animator_system.hpp"

#include "engine/anim/animator.hpp"
#include "engine/core/guard.hpp"
#include "engine/core/world.hpp"

namespace engine {

// The world is looked up once, here; with none current the pointer stays null and Animators() does
// nothing.
AnimatorSystem::AnimatorSystem() : world_(World::HasCurrent() ? &World::Current() : nullptr) {}

AnimatorSystem& AnimatorSystem::Instance() {
    return World::Current().RequireSubsystem<AnimatorSystem>();
}

void AnimatorSystem::Animators() {
    if (!world_) return;
    const float scaled = static_cast<float>(world_->time().delta);
    const float unscaled = static_cast<float>(world_->time().unscaledDelta);
    animators_.ForEach([&](Animator* a) {
        if (!a->isActiveAndEnabled()) return;
        Guarded(a, "Animator", [&] {
            a->Advance(a->updateMode() == AnimatorUpdateMode::UnscaledTime ? unscaled : scaled);
        });
    });
}

}  // namespace engine
