/*
 * Computes a canvas scale from a screen size, falling back to 1 where the inputs give no usable
 * one.
 */
#include "engine/ui/canvas_scaler.hpp"

#include <cmath>

namespace engine {

float CanvasScaler::ScaleWithScreen(Vector2 screen, Vector2 reference, float match) {
    if (!(screen.x > 0 && screen.y > 0 && reference.x > 0 && reference.y > 0)) return 1;
    const float lw = std::log2(screen.x / reference.x);
    const float lh = std::log2(screen.y / reference.y);
    const float m = Mathf::Clamp01(std::isfinite(match) ? match : 0);
    // Twice the reference width and half its height give logs 1 and -1, which at match 0.5 cancel
    // to a scale of 1.
    const float s = std::exp2(lw + (lh - lw) * m);
    return std::isfinite(s) && s > 0 ? s : 1;
}

float CanvasScaler::ScaleFor(Vector2 screen) const {
    if (mode_ == ScaleMode::ConstantPixelSize)
        return std::isfinite(constant_) && constant_ > 0 ? constant_ : 1;
    return ScaleWithScreen(screen, reference_, match_);
}

}  // namespace engine
