/*
 * Draws a sprite, or a plain coloured rectangle, into an interface rectangle. Draw works out the
 * tint, grey level and aspect, then picks one route: a single quad, nine slices, or a partial
 * fill. Straight fills of a sprite first try DrawFilledCut, which narrows the clip, and fall back
 * to trimming the rectangle and its texels together; radial fills hand the raster a centre, a
 * start angle and a sweep. Local y points up while texel rows count downwards, so vertical source
 * coordinates run opposite to the rectangle's.
 */
#include "engine/ui/image.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/render/pixel.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

namespace {
constexpr float kDeg = Mathf::Deg2Rad;
}

void Image::SetSprite(Sprite s) {
    // Compared before the move empties s. Setting an equal sprite again does not trigger a new
    // layout.
    const bool same = s == sprite_;
    sprite_ = std::move(s);  // the name too
    if (!same) transform().MarkLayoutDirty();
}

Vector2 Image::NativeSize() const {
    if (sprite_.empty()) return {0, 0};
    const Canvas* c = canvas();
    const float ref = c ? c->rootCanvas()->referencePixelsPerUnit() : 100.0f;
    // A sprite 200 pixels wide at 100 pixels per unit, with a reference of 100 and a multiplier of
    // 2, has k = 0.5 and is 100 units wide.
    const float k = ref / (sprite_.pixelsPerUnit() * ppuMultiplier_);
    return {sprite_.rect().width * k, sprite_.rect().height * k};
}

float Image::preferredWidth() const {
    return NativeSize().x;
}
float Image::preferredHeight() const {
    return NativeSize().y;
}

void Image::SetNativeSize() {
    // An empty sprite leaves the rectangle alone, where its native size of zero would collapse it.
    if (RectTransform* rt = rectTransform(); rt && !sprite_.empty()) {
        const Vector2 n = NativeSize();
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, n.x);
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, n.y);
    }
}

void Image::Draw(const UIDrawContext& ctx) {
    Rect r = ctx.rect;
    if (!(r.width > 0 && r.height > 0)) return;
    if (sprite_ && sprite_.empty()) return;  // a sprite without pixels draws nothing
    const std::uint32_t tint = DrawColor(ctx);
    if (pixel::A(tint) == 0) return;
    // Maps 0..1 to 0..256 with rounding: 0.5 becomes 128 and 1 becomes 256.
    const std::uint32_t grey = static_cast<std::uint32_t>(greyAmount_ * 256.0f + 0.5f);
    if (preserveAspect_ && sprite_ && type_ != Type::Sliced) {
        const float aspect = sprite_.rect().width / sprite_.rect().height;
        // The picture is fitted inside and centred: a square sprite in a 200 by 100 rectangle gets
        // a width of 100 and moves right by 50.
        if (r.width / r.height > aspect) {
            const float w = r.height * aspect;
            r.x += (r.width - w) / 2;
            r.width = w;
        } else {
            const float h = r.width / aspect;
            r.y += (r.height - h) / 2;
            r.height = h;
        }
    }
    if (type_ == Type::Filled) return DrawFilled(ctx, r, tint, grey);
    // A sliced image without a border falls through to the single stretched quad.
    if (type_ == Type::Sliced && sprite_ && !sprite_.border().empty())
        return DrawSliced(ctx, r, tint, grey);
    DrawQuad(ctx, r, sprite_.texture(), sprite_.rect(), tint, grey);
}

void Image::DrawSliced(const UIDrawContext& ctx, Rect r, std::uint32_t tint,
                       std::uint32_t grey) const {
    const SpriteBorder b = sprite_.border();
    const Rect s = sprite_.rect();
    const Canvas* c = canvas();
    const float ref = c ? c->rootCanvas()->referencePixelsPerUnit() : 100.0f;
    const float k = ref / (sprite_.pixelsPerUnit() * ppuMultiplier_);
    float l = b.left * k, rr = b.right * k, bt = b.bottom * k, tp = b.top * k;
    // Borders too wide for the panel shrink in proportion: 30 + 30 in a width of 40 gives f = 2/3
    // and 20 each. The middle column then has no width.
    if (l + rr > r.width && l + rr > 0) {
        const float f = r.width / (l + rr);
        l *= f;
        rr *= f;
    }
    if (bt + tp > r.height && bt + tp > 0) {
        const float f = r.height / (bt + tp);
        bt *= f;
        tp *= f;
    }
    const float xs[4] = {r.x, r.x + l, r.xMax() - rr, r.xMax()};
    const float ys[4] = {r.y, r.y + bt, r.yMax() - tp, r.yMax()};  // up
    // Source edges use the unscaled border, so a squeezed corner still shows its whole picture.
    const float us[4] = {s.x, s.x + b.left, s.xMax() - b.right, s.xMax()};
    const float vs[4] = {s.yMax(), s.yMax() - b.bottom, s.y + b.top, s.y};  // texel rows for ys
    // Unturned, the slice edges go to whole frame pixels (those whose centres the panel covers),
    // so neighbouring slices share an edge exactly: no pixel twice, none left out.
    const Transform::Affine& m = ctx.toBuffer;
    // Holds when the cross terms are negligible beside the scale; a turned or skewed panel goes
    // through DrawQuad slice by slice.
    const bool snap = std::fabs(m.b) <= 1e-4f * std::fabs(m.a) &&
                      std::fabs(m.c) <= 1e-4f * std::fabs(m.d) && m.a != 0 && m.d != 0;
    float bx[4], by[4];
    for (int k = 0; k < 4; ++k) {
        // Gives the first pixel whose centre is at or beyond the edge: 10.3 becomes 10 and 10.6
        // becomes 11. The clamp bounds extreme coordinates.
        bx[k] = std::ceil(std::clamp(m.a * xs[k] + m.tx, -1e8f, 1e8f) - 0.5f);
        by[k] = std::ceil(std::clamp(m.d * ys[k] + m.ty, -1e8f, 1e8f) - 0.5f);
    }
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            const Rect local{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            const Rect src{us[i], vs[j + 1], us[i + 1] - us[i], vs[j] - vs[j + 1]};
            if (local.width <= 0 || local.height <= 0 || src.width <= 0 || src.height <= 0)
                continue;
            if (!snap) {
                DrawQuad(ctx, local, sprite_.texture(), src, tint, grey);
                continue;
            }
            // A slice too thin to cover a pixel centre rounds to equal edges and is left out.
            if (bx[i + 1] == bx[i] || by[j + 1] == by[j] || !ctx.raster) continue;
            QuadDraw q;
            q.texture = sprite_.texture();
            q.src = src;
            q.origin = {bx[i], by[j + 1]};  // the slice's top-left corner
            q.axisU = {bx[i + 1] - bx[i], 0};
            q.axisV = {0, by[j] - by[j + 1]};
            q.tint = tint;
            q.clip = ctx.clip;
            q.grey = grey;
            ctx.raster->Draw(q);
        }
    }
}

// An unturned straight fill is the whole picture cut at the fill's edge: drawn so, it samples
// the same picture at every amount, which the raster keeps between frames, instead of a new
// picture of the part each time the amount moves.
bool Image::DrawFilledCut(const UIDrawContext& ctx, Rect r, std::uint32_t tint,
                          std::uint32_t grey) const {
    const Transform::Affine& m = ctx.toBuffer;
    const bool unturned = std::fabs(m.b) <= 1e-4f * std::fabs(m.a) &&
                          std::fabs(m.c) <= 1e-4f * std::fabs(m.d) && m.a != 0 && m.d != 0;
    // False means nothing was drawn and the caller must draw the fill another way.
    if (!unturned || !ctx.raster) return false;
    const float a = fillAmount_;
    const bool horizontal = fillMethod_ == FillMethod::Horizontal;
    // The cut and the far side of the shown part, along the fill's axis in local units.
    float cut = 0, far = 0;
    if (horizontal) {
        // With r.x at 0, a width of 200 and an amount of 0.25, a left origin gives cut 50 and far
        // 0; a right origin gives cut 150 and far 200.
        cut = fillOrigin_ == Right ? r.xMax() - r.width * a : r.x + r.width * a;
        far = fillOrigin_ == Right ? r.xMax() : r.x;
    } else {
        cut = fillOrigin_ == Top ? r.yMax() - r.height * a : r.y + r.height * a;
        far = fillOrigin_ == Top ? r.yMax() : r.y;
    }
    // In frame pixels: the shown part holds the pixels whose centres lie on the far side.
    const float bufCut = horizontal ? m.a * cut + m.tx : m.d * cut + m.ty;
    const float bufFar = horizontal ? m.a * far + m.tx : m.d * far + m.ty;
    const int edge = static_cast<int>(std::ceil(std::clamp(bufCut, -1e8f, 1e8f) - 0.5f));
    QuadDraw q = MakeQuad(ctx, r, sprite_.texture(), sprite_.rect(), tint);
    q.grey = grey;
    // These refer to the quad's own copy of the clip, so ctx.clip stays as it was.
    int& lo = horizontal ? q.clip.x0 : q.clip.y0;
    int& hi = horizontal ? q.clip.x1 : q.clip.y1;
    // Compared in buffer pixels because the transform may reverse the axis, as it does when local
    // up becomes buffer down.
    if (bufFar > bufCut) {
        lo = std::max(lo, edge);
    } else {
        hi = std::min(hi, edge);
    }
    if (!q.clip.empty()) ctx.raster->Draw(q);
    return true;
}

void Image::DrawFilled(const UIDrawContext& ctx, Rect r, std::uint32_t tint,
                       std::uint32_t grey) const {
    if (fillAmount_ <= 0) return;
    // Without a sprite the source stays empty, and DrawFilledCut is skipped as well.
    Rect s = sprite_ ? sprite_.rect() : Rect{};
    const float a = fillAmount_;
    const bool straight =
        fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical;
    if (straight && sprite_ && a < 1 && DrawFilledCut(ctx, r, tint, grey)) return;
    switch (fillMethod_) {
        case FillMethod::Horizontal: {
            if (fillOrigin_ == Right) {
                // Rectangle and source move by the same share, so the picture is cut and not
                // squeezed: at 0.25 a width of 200 starts 150 further right and is 50 wide.
                r.x += r.width * (1 - a);
                s.x += s.width * (1 - a);
            }
            r.width *= a;
            s.width *= a;
            return DrawQuad(ctx, r, sprite_.texture(), s, tint, grey);
        }
        case FillMethod::Vertical: {
            // From the top, the rectangle moves up and the source keeps its first rows.
            if (fillOrigin_ == Top) {
                r.y += r.height * (1 - a);
            } else {
                s.y += s.height * (1 - a);  // the bottom rows of the picture
            }
            r.height *= a;
            s.height *= a;
            return DrawQuad(ctx, r, sprite_.texture(), s, tint, grey);
        }
        default:
            break;
    }
    // Radial: an arc around a centre, in the rectangle's own proportions. Angles counter-
    // clockwise from +x (y up); each range is [low, low + span].
    Vector2 centre{0.5f, 0.5f};
    float low = 0, span = 360;
    const int o = fillOrigin_;
    if (fillMethod_ == FillMethod::Radial90) {
        // Centres are fractions of the rectangle with y downwards, so {0, 1} is the bottom-left
        // corner. Its quarter spans 0 to 90 degrees, pointing into the rectangle.
        static const Vector2 corners[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
        static const float lows[4] = {0, -90, 180, 90};
        // SetFillOrigin masks the origin to 0..3, which keeps these table lookups in range.
        centre = corners[o];
        low = lows[o];
        span = 90;
    } else if (fillMethod_ == FillMethod::Radial180) {
        static const Vector2 edges[4] = {{0.5f, 1}, {0, 0.5f}, {0.5f, 0}, {1, 0.5f}};
        static const float lows[4] = {0, -90, 180, 90};
        centre = edges[o];
        low = lows[o];
        span = 180;
    } else {
        static const float starts[4] = {-90, 0, 90, 180};  // bottom, right, top, left
        low = starts[o];
        span = 360;
    }
    QuadDraw q = MakeQuad(ctx, r, sprite_.texture(), s, tint);
    q.grey = grey;
    q.radial = true;
    q.radialCenter = centre;
    q.aspect = r.height > 0 ? r.width / r.height : 1;
    if (fillMethod_ == FillMethod::Radial360) {
        // A full circle starts at the same angle in both directions; the sign of the sweep alone
        // sets the direction.
        q.startAngle = low * kDeg;
        q.sweep = (fillClockwise_ ? -a : a) * span * kDeg;
    } else if (fillClockwise_) {
        // Clockwise starts from the high end of the range: a bottom-left quarter at 0.5 runs from
        // 90 down to 45 degrees, and counter-clockwise from 0 up to 45.
        q.startAngle = (low + span) * kDeg;
        q.sweep = -a * span * kDeg;
    } else {
        q.startAngle = low * kDeg;
        q.sweep = a * span * kDeg;
    }
    if (ctx.raster) ctx.raster->Draw(q);
}

}  // namespace engine
