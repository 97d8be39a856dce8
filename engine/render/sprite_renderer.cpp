/*
 * Ties a renderer's lifetime to the render system's list and works out its rectangle in the
 * object's space and in world space.
 */
#include "engine/render/sprite_renderer.hpp"

#include "engine/core/game_object.hpp"
#include "engine/render/render_system.hpp"

namespace engine {

SpriteRenderer::SpriteRenderer() {
    RenderSystem::Get().Register(this);
}
SpriteRenderer::~SpriteRenderer() {
    // Find may give null, so a renderer that outlives the system skips this.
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
    return m.TransformBounds(localBounds());
}

}  // namespace engine
