/*
 * Turns the window size and a scaling rule into a match value for the canvas scaler. Update and
 * the three named scale methods all go through Apply, which asks WantedMatch for the value.
 */
#include "ui/canvas_scaler_controller.hpp"

#include "engine/render/screen.hpp"
#include "engine/ui/canvas_scaler.hpp"

namespace Misc {

ENGINE_METHODS(CanvasScalerController, ENGINE_M(ScaleWidth), ENGINE_M(ScaleHeight),
               ENGINE_M(ScaleMiddle))

bool CanvasScalerController::WantedMatch(ScaleType rule, float& match) {
    const int w = engine::Screen::width(), h = engine::Screen::height();
    if (h <= 0 || w <= 0) return false;
    currentAspect = static_cast<float>(w) / static_cast<float>(h);
    switch (rule) {
        case ScaleType::Width:
            match = 0;
            break;
        case ScaleType::Height:
            match = 1;
            break;
        case ScaleType::Middle:
            match = 0.5f;
            break;
        // A window of 1080 by 1920 has aspect 0.5625 and gets 1; one of 900 by 2000 has 0.45 and
        // gets 0.
        case ScaleType::AspectRatioDepending:
            // Exactly 0.5 counts as narrow here, where the camera counts it as tall enough.
            match = currentAspect > 0.5f ? 1.0f : 0.0f;
            break;
    }
    return true;
}

void CanvasScalerController::Apply(ScaleType rule) {
    float match = 0;
    if (!WantedMatch(rule, match)) return;
    currentCanvasScale = match;
    // The last value is recorded only once a scaler has received it, so a match chosen without a
    // scaler is still applied later.
    if (match == lastCanvasScale || !canvasScaler) return;
    canvasScaler->SetMatchWidthOrHeight(match);
    lastCanvasScale = match;
}

}  // namespace Misc
