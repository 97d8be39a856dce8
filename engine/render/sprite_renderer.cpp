#include "engine/render/sprite_renderer.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/render/render_system.hpp"

namespace engine {

SpriteRenderer::SpriteRenderer() {
    RenderSystem::Get().Register(this);
}
SpriteRenderer::~SpriteRenderer() {
    if (auto* rs = RenderSystem::Find()) rs->Unregister(this);
}

Rect SpriteRenderer::localBounds() const {
    if (sprite_.empty()) return {};
    Rect r = sprite_.localBounds();
    // A flip mirrors the picture about the object's origin.
    if (flipX_) r.x = -r.xMax();
    if (flipY_) r.y = -r.yMax();
    return r;
}

Rect SpriteRenderer::bounds() const {
    const Transform::Affine m = transform().LocalToWorld();
    if (sprite_.empty()) return {m.tx, m.ty, 0, 0};
    const Rect r = localBounds();
    const Vector3 c[4] = {m.Apply({r.x, r.y, 0}), m.Apply({r.xMax(), r.y, 0}),
                          m.Apply({r.x, r.yMax(), 0}), m.Apply({r.xMax(), r.yMax(), 0})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vector3& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
