/*
 * Fades a canvas group one step per frame in a coroutine, easing the progress through SmoothStep.
 */
#include "ui/fading.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/math.hpp"
#include "engine/core/time.hpp"

namespace Misc {

ENGINE_METHODS(Fading)

float Fading::SmoothStep(float t) {
    t = engine::Mathf::Clamp01(t);
    // At t = 0.25 this gives 0.0625 * 2.5, about 0.156, so the fade starts slowly.
    return t * t * (3 - 2 * t);
}

engine::Task Fading::FadeCanvasGroup(engine::Ref<engine::CanvasGroup> group, float duration,
                                     float targetAlpha) {
    if (!group) co_return;
    const float start = group->alpha();
    for (float t = 0; duration > 0 && t < 1;) {
        t += engine::Time::deltaTime() / duration;
        // The group may have been destroyed during the wait for this frame.
        if (!group) co_return;
        group->SetAlpha(engine::Mathf::Lerp(start, targetAlpha, SmoothStep(t)));
        co_await engine::WaitForNextFrame{};
    }
    if (group) group->SetAlpha(targetAlpha);
}

}  // namespace Misc
