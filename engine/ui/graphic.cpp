/*
 * Gives drawable elements their common tools: finding their canvas, folding colour, tint and group
 * alpha into one packed value, and turning a local rectangle into a quad in buffer pixels for the
 * raster.
 */
#include "engine/ui/graphic.hpp"

#include "engine/core/game_object.hpp"
#include "engine/render/pixel.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    return dynamic_cast<RectTransform*>(&transform());
}

Canvas* Graphic::canvas() const {
    return GetComponentInParent<Canvas>();
}

float Graphic::canvasScale() const {
    const Canvas* c = canvas();
    return c ? c->rootCanvas()->scaleFactor() : 1.0f;
}

std::uint32_t Graphic::DrawColor(const UIDrawContext& ctx, Color extra) const {
    const Color c = color_;
    // The factors multiply per channel: alpha 0.8 with tint alpha 0.5 in a group at 0.5 draws at
    // 0.2.
    return pixel::FromColor({c.r * tint_.r * extra.r, c.g * tint_.g * extra.g,
                             c.b * tint_.b * extra.b, c.a * tint_.a * extra.a * ctx.alpha});
}

QuadDraw Graphic::MakeQuad(const UIDrawContext& ctx, Rect local, const Texture* texture, Rect src,
                           std::uint32_t tint) {
    // Three corners fix the quad, so rotation and skew carry over. Local y points up, hence yMax
    // is the top edge and axisV runs down from it.
    const Vector3 tl = ctx.toBuffer.Apply({local.x, local.yMax(), 0});
    const Vector3 tr = ctx.toBuffer.Apply({local.xMax(), local.yMax(), 0});
    const Vector3 bl = ctx.toBuffer.Apply({local.x, local.y, 0});
    QuadDraw q;
    q.texture = texture;
    q.src = src;
    q.origin = {tl.x, tl.y};
    q.axisU = {tr.x - tl.x, tr.y - tl.y};
    q.axisV = {bl.x - tl.x, bl.y - tl.y};
    q.tint = tint;
    q.clip = ctx.clip;
    return q;
}

void Graphic::DrawQuad(const UIDrawContext& ctx, Rect local, const Texture* texture, Rect src,
                       std::uint32_t tint, std::uint32_t grey) {
    // Written as negated comparisons so that a NaN size is rejected too.
    if (!ctx.raster || !(local.width > 0) || !(local.height > 0)) return;
    QuadDraw q = MakeQuad(ctx, local, texture, src, tint);
    q.grey = grey;
    ctx.raster->Draw(q);
}

}  // namespace engine
