/*
 * Fades a full-screen image with one coroutine at a time: each request stops the running fade and
 * starts another from the alpha the image has at that moment, so a reversal midway doesn't jump.
 */
#include "ui/gui_fade_manager.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/math.hpp"
#include "engine/core/time.hpp"
#include "ui/fading.hpp"

namespace Misc::GUI {

ENGINE_METHODS(GUIFadeManager)

void GUIFadeManager::FaderOn(bool state, float duration) {
    if (!fader) return;
    fader->gameObject().SetActive(true);
    StopAllCoroutines();
    StartCoroutine(Fade(duration, state ? 1.0f : 0.0f));
}

engine::Task GUIFadeManager::Fade(float duration, float targetAlpha) {
    const float start = fader ? fader->color().a : 0;
    for (float t = 0; duration > 0 && t < 1;) {
        t += engine::Time::deltaTime() / duration;
        if (!fader) co_return;
        fader->SetColor({0, 0, 0, engine::Mathf::Lerp(start, targetAlpha, Fading::SmoothStep(t))});
        co_await engine::WaitForNextFrame{};
    }
    // Lands on the exact target; with a zero or negative duration the loop is skipped and this is
    // the whole fade.
    if (fader) fader->SetColor({0, 0, 0, targetAlpha});
}

}  // namespace Misc::GUI
