/*
 * Turns the window's size and a scaling rule into an orthographic size, which Apply hands to the
 * camera only when it has changed.
 */
#include "ui/scale_width_camera.hpp"

#include "engine/core/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/screen.hpp"

namespace Misc {

ENGINE_METHODS(ScaleWidthCamera, ENGINE_M(ScaleWidth), ENGINE_M(ScaleHeight), ENGINE_M(ScaleMiddle))

bool ScaleWidthCamera::WantedSize(ScaleType rule, float& size) {
    const int w = engine::Screen::width(), h = engine::Screen::height();
    if (h <= 0 || w <= 0 || targetHeight <= 0) return false;
    normalAspect = static_cast<float>(targetWidth) / static_cast<float>(targetHeight);
    currentAspect = static_cast<float>(w) / static_cast<float>(h);
    // Keeps the visible width constant: for a 640 by 1280 target in a 500 by 2000 window the
    // aspects are 0.5 and 0.25, so 6.95 becomes 13.9.
    const float byWidth = orthographicSize * normalAspect / currentAspect;
    const float byHeight = orthographicSize;
    switch (rule) {
        case ScaleType::Width:
            size = byWidth;
            break;
        case ScaleType::Height:
            size = byHeight;
            break;
        case ScaleType::Middle:
            size = (byWidth + byHeight) / 2;
            break;
        case ScaleType::AspectRatioDepending:
            size = currentAspect >= 0.5f ? byHeight : byWidth;
            break;
    }
    return true;
}

void ScaleWidthCamera::Apply(ScaleType rule) {
    float size = 0;
    if (!WantedSize(rule, size)) return;
    currentOrthographicSize = size;
    if (size == lastOrthographicSize) return;
    engine::Camera* camera = GetComponent<engine::Camera>();
    if (!camera) return;
    camera->SetOrthographicSize(size);
    // Recorded only once the camera has the size, so while the camera is missing each call tries
    // again.
    lastOrthographicSize = size;
}

}  // namespace Misc
