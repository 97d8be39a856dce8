/*
 * Compares screen height with width in whole numbers once at start and, on tall screens, stretches
 * only the x scale.
 */
#include "ui/scaler.hpp"

#include "engine/core/game_object.hpp"
#include "engine/render/screen.hpp"

ENGINE_METHODS(Scaler)

bool Scaler::isIphoneXType() {
    const int w = engine::Screen::width(), h = engine::Screen::height();
    if (w <= 0) return false;
    return h / w > 1;  // whole numbers: 2159 / 1080 is 1
}

void Scaler::Start() {
    if (isIphoneXType() && !Scales.empty()) transform().SetLocalScale({Scales.front(), 1, 1});
}
