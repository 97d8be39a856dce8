/*
 * Builds sprites from a texture and a rectangle, replacing bad numbers with usable ones so that
 * size and bounds can be computed without checks. FromTexture passes the full texture rectangle to
 * Create, and localBounds works from the values stored there.
 */
#include "engine/render/sprite.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
float Finite(float v, float fallback) {
    return std::isfinite(v) ? v : fallback;
}
}  // namespace

Sprite Sprite::Create(std::shared_ptr<const Texture> texture, Rect rect, Vector2 pivot,
                      float pixelsPerUnit, SpriteBorder border) {
    Sprite s;
    if (!texture) return s;
    const float tw = static_cast<float>(texture->width()),
                th = static_cast<float>(texture->height());
    const float x0 = std::clamp(Finite(rect.x, 0), 0.0f, tw),
                y0 = std::clamp(Finite(rect.y, 0), 0.0f, th);
    // The far edge is held between the near edge and the texture's, so the size is never negative:
    // x 90 and width 50 on a 100 pixel texture leave 90 to 100.
    const float x1 = std::clamp(Finite(rect.x + rect.width, 0), x0, tw);
    const float y1 = std::clamp(Finite(rect.y + rect.height, 0), y0, th);
    s.rect_ = {x0, y0, x1 - x0, y1 - y0};
    s.pivot_ = {Finite(pivot.x, 0.5f), Finite(pivot.y, 0.5f)};
    s.ppu_ = (std::isfinite(pixelsPerUnit) && pixelsPerUnit > 0) ? pixelsPerUnit : 100;
    auto clampB = [](float v, float max) { return std::clamp(Finite(v, 0), 0.0f, max); };
    s.border_ = {clampB(border.left, s.rect_.width), clampB(border.bottom, s.rect_.height),
                 clampB(border.right, s.rect_.width), clampB(border.top, s.rect_.height)};
    s.name_ = texture->name();
    s.texture_ = std::move(texture);
    return s;
}

Sprite Sprite::FromTexture(std::shared_ptr<const Texture> texture, Vector2 pivot,
                           float pixelsPerUnit, SpriteBorder border) {
    if (!texture) return {};
    // The size must be read before the pointer is moved away below.
    const Rect r{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return Create(std::move(texture), r, pivot, pixelsPerUnit, border);
}

Rect Sprite::localBounds() const {
    const Vector2 s = size();
    // A 200 by 100 sprite at 100 pixels per unit with a centred pivot gives -1, -0.5, 2, 1.
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

}  // namespace engine
