/*
 * Draws the cameras, their sprites and the render layer's items into one frame texture, repainting
 * just the parts that changed where it can. RenderFrame runs DrawScene with the raster recording,
 * compares the recorded calls with those of the previous frame, and replays them clipped to each
 * damaged rectangle. That rests on lastOps_ describing what the frame texture holds, which
 * lastValid_ states; a resize or a direct redraw after recording drops it. Damage also piles up
 * over frames until TakeDamage collects it.
 */
#include "engine/render/render_system.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/core/world.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/pixel.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/sprite_renderer.hpp"

namespace engine {

namespace {

// Removes the first match and keeps the order of the rest, which decides ties between equal
// cameras and sprites. A pointer that is not in the list changes nothing.
template <class T>
void EraseOne(std::vector<T*>& v, T* p) {
    auto it = std::find(v.begin(), v.end(), p);
    if (it != v.end()) v.erase(it);
}
}  // namespace

// The frame starts at 0 by 0, so the first RenderFrame with a real screen size resizes it.
RenderSystem::RenderSystem() : frame_(Texture::Create(0, 0, "frame")), raster_(*frame_) {
    raster_.SetCaching(true);
    raster_.SetDeferredClears(true);  // a clear under an opaque background is left out
}

RenderSystem::~RenderSystem() = default;

// May be null when the world has no such layer, so DrawScene tests it before use.
RenderLayer* RenderSystem::Layer() const {
    return World::Current().GetSubsystem<RenderLayer>();
}

RenderSystem& RenderSystem::Get() {
    return World::Current().RequireSubsystem<RenderSystem>();
}
// Unlike Get, which needs a current world holding this system, this gives null when there is no
// world.
RenderSystem* RenderSystem::Find() {
    return World::HasCurrent() ? World::Current().GetSubsystem<RenderSystem>() : nullptr;
}

void RenderSystem::Unregister(Camera* c) {
    EraseOne(cameras_, c);
}
void RenderSystem::Unregister(SpriteRenderer* r) {
    EraseOne(sprites_, r);
}

// With everyFrame_ off nothing is drawn here, and frame() draws when the picture is asked for.
void RenderSystem::Render() {
    if (everyFrame_) RenderFrame();
}

// Rebuilds sortedCameras_ in place and returns that shared list, so a later call overwrites it.
// Lower depth comes first and is drawn under the rest.
const std::vector<Camera*>& RenderSystem::SortedCameras() {
    sortedCameras_.clear();
    for (Camera* c : cameras_)
        if (c->isActiveAndEnabled()) sortedCameras_.push_back(c);
    // Insertion sort: stable, in place, no allocation.
    for (std::size_t i = 1; i < sortedCameras_.size(); ++i) {
        Camera* c = sortedCameras_[i];
        std::size_t j = i;
        // The strict comparison keeps cameras of equal depth in the order of cameras_.
        while (j > 0 && sortedCameras_[j - 1]->depth() > c->depth()) {
            sortedCameras_[j] = sortedCameras_[j - 1];
            --j;
        }
        sortedCameras_[j] = c;
    }
    return sortedCameras_;
}

// Builds the map from world to buffer pixels; a null camera gives just the flip from screen to
// buffer over the whole screen. Example: a 600 pixel high view with orthographic size 5 has k =
// 600 / 10 = 60, so a point one unit above the camera lands at screen y 300 + 60 = 360, which the
// flip turns into buffer y 240.
ViewTransform RenderSystem::ViewOf(const Camera* cam) {
    ViewTransform v;
    const int w = std::max(0, Screen::width()), h = std::max(0, Screen::height());
    v.bufferHeight = h;
    v.camera = cam;
    // Screen (y up) to buffer (y down).
    Transform::Affine flip;
    flip.d = -1;
    flip.ty = static_cast<float>(h);
    if (!cam) {
        v.worldToBuffer = flip;
        v.viewport = {0, 0, w, h};
        return v;
    }
    const Rect pr = cam->pixelRect();
    // The floor of 1e-6 keeps a zero or negative size from dividing by zero or mirroring the view.
    const float k = pr.height > 0 ? pr.height / (2 * std::max(1e-6f, cam->orthographicSize())) : 0;
    const Vector3 c = cam->transform().position();
    Transform::Affine s;
    s.a = k;
    s.d = k;
    s.tx = pr.x + pr.width / 2 - c.x * k;
    s.ty = pr.y + pr.height / 2 - c.y * k;
    s.tz = -c.z;
    v.worldToBuffer = flip * s;
    auto px = [](float f) { return static_cast<int>(std::lround(f)); };
    // The flip swaps the vertical edges: the lower half of a 600 pixel screen, y 0 to 300, becomes
    // buffer rows 300 to 600. The cut to the screen may leave the rectangle empty, and DrawScene
    // then skips the camera.
    v.viewport = PixelRect{px(pr.x), px(static_cast<float>(h) - pr.yMax()), px(pr.xMax()),
                           px(static_cast<float>(h) - pr.y)}
                     .Intersect({0, 0, w, h});
    return v;
}

void RenderSystem::DrawSprite(const SpriteRenderer& r, const ViewTransform& view) {
    const Sprite& sp = r.sprite();
    const Rect lb = sp.localBounds();
    float x0 = lb.x, x1 = lb.xMax(), yTop = lb.yMax(), yBottom = lb.y;
    // Negating both edges mirrors about the local origin, not the sprite's middle: edges -1 and 3
    // become 1 and -3. axisU then runs the other way, and that alone mirrors the picture.
    if (r.flipX()) {
        x0 = -x0;
        x1 = -x1;
    }
    if (r.flipY()) {
        yTop = -yTop;
        yBottom = -yBottom;
    }
    const Transform::Affine m = view.worldToBuffer * r.transform().LocalToWorld();
    // Three corners are enough, since an affine map turns the rectangle into a parallelogram and
    // the fourth follows from the two axes.
    const Vector3 tl = m.Apply({x0, yTop, 0}), tr = m.Apply({x1, yTop, 0}),
                  bl = m.Apply({x0, yBottom, 0});
    QuadDraw q;
    q.texture = sp.texture();
    q.src = sp.rect();
    q.origin = {tl.x, tl.y};
    q.axisU = {tr.x - tl.x, tr.y - tl.y};
    q.axisV = {bl.x - tl.x, bl.y - tl.y};
    q.tint = pixel::FromColor(r.color());
    q.clip = view.viewport;
    raster_.Draw(q);
}

void RenderSystem::RenderFrame() {
    const int w = std::max(0, Screen::width()), h = std::max(0, Screen::height());
    ++framesRendered_;
    // Lets frame() see that this time step's picture has been drawn already.
    renderedAtFrame_ = World::Current().time().frameCount;
    if (frame_->width() != w || frame_->height() != h) {
        // A failed resize falls back to an empty frame, which the size test below ends early.
        if (!frame_->Resize(w, h)) frame_->Resize(0, 0);
        lastValid_ = false;
    }
    damage_.clear();
    if (frame_->width() == 0 || frame_->height() == 0) {
        lastValid_ = false;
        NoteDamage(true);
        return;
    }
    const PixelRect all{0, 0, w, h};
    if (fullRedraw_) {
        DrawScene(w, h);
        damage_.push_back(all);
        NoteDamage(true);
        return;
    }
    // While recording, DrawScene only fills ops_; the frame's pixels stay as the last frame left
    // them.
    ops_.clear();
    raster_.SetRecording(&ops_);
    DrawScene(w, h);
    raster_.SetRecording(nullptr);
    // Bounds are found when needed: a frame in which nothing changed needs those of its clears.
    frameRect_ = all;
    bounds_.assign(ops_.size(), kUnknownBounds);
    bool replayable = true;
    for (std::size_t i = 0; i < ops_.size(); ++i) {
        const Texture* t = ops_[i].kind == RasterOp::Kind::Draw ? ops_[i].quad.texture : nullptr;
        // A picture changed after it was drawn in this frame: what was recorded is gone.
        if (t && t->version() != ops_[i].textureVersion) replayable = false;
    }
    // Drawing directly uses each picture as it is at the moment of its call. The recorded lists
    // are not kept, so lastValid_ is dropped and the next recorded frame is redrawn whole.
    if (!replayable) {
        DrawScene(w, h);
        lastValid_ = false;
        damage_.push_back(all);
        NoteDamage(true);
        return;
    }
    // Pixels no clear resets keep what earlier frames left there, so only a full redraw gives
    // what drawing everything again gives.
    const bool incremental = lastValid_ && ClearsCover(w, h);
    if (incremental) {
        FindDamage(w, h);
    } else {
        damage_.push_back(all);
    }
    // The replay below reads bounds_ directly, so none may still be unknown. With no damage they
    // can stay unknown, and BoundsOf finds them next frame if needed.
    if (!damage_.empty())
        for (std::size_t i = 0; i < ops_.size(); ++i) BoundsOf(ops_, bounds_, i);
    // Calls are replayed in recorded order, since blending depends on it. The flush finishes a
    // waiting clear before the clip moves to the next rectangle.
    for (const PixelRect& r : damage_) {
        raster_.SetClip(r);
        for (std::size_t i = 0; i < ops_.size(); ++i)
            if (!bounds_[i].Intersect(r).empty()) raster_.Replay(ops_[i]);
        raster_.Flush();
    }
    raster_.SetClip(Raster::kNoClip);
    NoteDamage(!incremental);
    // This frame's calls become the next one's comparison, and the old lists' storage is reused.
    std::swap(ops_, lastOps_);
    std::swap(bounds_, lastBounds_);
    lastValid_ = true;
}

// Serves both for recording and for drawing directly. The layer's BeginDraw has to come before its
// collecting calls, and the overlay comes after every camera.
void RenderSystem::DrawScene(int w, int h) {
    raster_.SetTarget(*frame_);
    raster_.BeginFrame();
    RenderLayer* layer = Layer();
    if (layer) layer->BeginDraw();
    SortedCameras();
    // With no camera nothing else would reset the frame, so old pixels would remain.
    if (sortedCameras_.empty()) raster_.Clear({0, 0, w, h}, pixel::Pack(0, 0, 0, 255));
    // Breaks ties in the sorts below, as std::sort is not stable. It runs on through all cameras
    // and the overlay.
    std::uint32_t seq = 0;
    for (Camera* cam : sortedCameras_) {
        const ViewTransform view = ViewOf(cam);
        if (view.viewport.empty()) continue;
        if (cam->clearsBackground()) {
            Color bg = cam->backgroundColor();
            // A background is drawn opaque whatever alpha the camera's colour has.
            bg.a = 1;
            raster_.Clear(view.viewport, pixel::FromColor(bg));
        }
        items_.clear();
        const float camZ = cam->transform().position().z;
        for (SpriteRenderer* r : sprites_) {
            ++seq;
            if (!r->visible() ||
                !RenderLayer::InCullingMask(cam->cullingMask(), r->gameObject().layer()))
                continue;
            items_.push_back({r->sortingLayer(), r->sortingOrder(),
                              RenderLayer::SortDistance(r->transform().position().z - camZ), seq, r,
                              false});
        }
        if (layer) {
            // Layer items are numbered after the sprites, so at equal layer, order and distance
            // they are drawn over them.
            layerItems_.clear();
            layer->CollectForCamera(*cam, camZ, layerItems_);
            AddLayerItems(seq);
        }
        std::sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
            if (a.layer != b.layer) return a.layer < b.layer;
            if (a.order != b.order) return a.order < b.order;
            if (a.distance != b.distance) return a.distance > b.distance;
            return a.seq < b.seq;
        });
        for (const DrawItem& it : items_) {
            if (it.layered) {
                layer->Draw(it.ptr, raster_, view);
            } else {
                DrawSprite(*static_cast<SpriteRenderer*>(it.ptr), view);
            }
        }
    }
    // The layer's overlay over everything, by sorting order.
    if (!layer) {
        raster_.Flush();
        return;
    }
    items_.clear();
    layerItems_.clear();
    layer->CollectOverlay(layerItems_);
    AddLayerItems(seq);
    // Distance plays no part in the overlay: at equal layer and order the collecting order
    // decides.
    std::sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.seq < b.seq;
    });
    const ViewTransform screen = ViewOf(nullptr);
    for (const DrawItem& it : items_) layer->Draw(it.ptr, raster_, screen);
    raster_.Flush();
}

void RenderSystem::AddLayerItems(std::uint32_t& seq) {
    for (const RenderLayer::Item& i : layerItems_)
        items_.push_back({i.layer, i.order, i.distance, ++seq, i.ptr, true});
}

// --- what changed ------------------------------------------------------------------------------

namespace {

// Bounds the damage list, and so the number of replay passes over the calls.
constexpr std::size_t kMaxRects = 8;
// How many old calls FindDamage searches for a match, so a heavily changed frame does not compare
// every pair.
constexpr std::size_t kLookAhead = 64;

// The empty test matters: an inverted rectangle of -2 by -3 would otherwise count as 6 pixels. The
// product is taken in 64 bits.
long long Area(const PixelRect& r) {
    return r.empty() ? 0 : static_cast<long long>(r.x1 - r.x0) * (r.y1 - r.y0);
}
// The smallest rectangle around both, which may hold pixels of neither. An empty one is ignored,
// or its coordinates would stretch the result.
PixelRect Union(const PixelRect& a, const PixelRect& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}
bool Overlap(const PixelRect& a, const PixelRect& b) {
    return !a.Intersect(b).empty();
}

// Compares exactly, as a tiny shift can change sampled pixels. The radial values count only for
// radial quads; the texture is left to SameOp.
bool SameQuad(const QuadDraw& a, const QuadDraw& b) {
    return a.src.x == b.src.x && a.src.y == b.src.y && a.src.width == b.src.width &&
           a.src.height == b.src.height && a.origin.x == b.origin.x && a.origin.y == b.origin.y &&
           a.axisU.x == b.axisU.x && a.axisU.y == b.axisU.y && a.axisV.x == b.axisV.x &&
           a.axisV.y == b.axisV.y && a.tint == b.tint && a.clip == b.clip && a.grey == b.grey &&
           a.radial == b.radial &&
           (!a.radial ||
            (a.radialCenter.x == b.radialCenter.x && a.radialCenter.y == b.radialCenter.y &&
             a.startAngle == b.startAngle && a.sweep == b.sweep && a.aspect == b.aspect));
}

bool SameOp(const RasterOp& a, const RasterOp& b) {
    if (a.kind != b.kind) return false;
    if (a.kind != RasterOp::Kind::Draw) return a.rect == b.rect && a.colour == b.colour;
    // Pictures are compared by id and version, so new pixels in the same texture count as a
    // change. A texture with id 0 never matches, so its quad is redrawn.
    return a.textureId == b.textureId && a.textureVersion == b.textureVersion &&
           (a.textureId != 0 || a.quad.texture == nullptr) && SameQuad(a.quad, b.quad);
}

// False for NaN and infinities too, as the magnitude test fails for them.
bool Whole(float f) {
    return std::fabs(f) < 1e6f && f == std::floor(f);
}

// Whether a quad gives each pixel the same value wherever its rows are cut: a straight solid
// fill, a straight picture at exactly its own size on whole pixels (texel = pixel + a constant),
// or a straight picture clearly scaled (sampled by columns of the whole picture). Others (turned
// quads, radial fills, pictures at nearly their own size) step along a row from its first pixel.
bool RowStartFree(const QuadDraw& q) {
    if (q.radial || q.axisU.y != 0 || q.axisV.x != 0 || q.axisU.x == 0 || q.axisV.y == 0)
        return false;
    if (!q.texture) return true;
    const float kx = std::fabs(q.src.width / q.axisU.x), ky = std::fabs(q.src.height / q.axisV.y);
    // Example: 100 texels over 150 pixels give a ratio of 0.667, clearly scaled. Over 100.1 pixels
    // it is 0.999, inside the band, and the exact test below then refuses it.
    if (std::fabs(kx - 1) >= 2e-3f || std::fabs(ky - 1) >= 2e-3f) return true;
    return q.src.width == std::fabs(q.axisU.x) && q.src.height == std::fabs(q.axisV.y) &&
           Whole(q.origin.x) && Whole(q.origin.y) && Whole(q.src.x) && Whole(q.src.y);
}

// The clamp keeps the cast within int range. NaN passes through it, so callers must rule that out
// first, as OpBounds does.
int Floor(float f) {
    return static_cast<int>(std::floor(std::clamp(f, -1e8f, 1e8f)));
}
int Ceil(float f) {
    return static_cast<int>(std::ceil(std::clamp(f, -1e8f, 1e8f)));
}

}  // namespace

// Every pixel a call may touch, with a margin (the rows a quad is drawn in, for the quads whose
// rows must be drawn whole).
PixelRect RenderSystem::OpBounds(const RasterOp& op, PixelRect frame) {
    if (op.kind != RasterOp::Kind::Draw) return op.rect.Intersect(frame);
    const QuadDraw& q = op.quad;
    if (pixel::A(q.tint) == 0) return {};
    const Vector2 o = q.origin, u = q.axisU, v = q.axisV;
    const float xs[4] = {o.x, o.x + u.x, o.x + v.x, o.x + u.x + v.x};
    const float ys[4] = {o.y, o.y + u.y, o.y + v.y, o.y + u.y + v.y};
    for (int i = 0; i < 4; ++i)
        if (!std::isfinite(xs[i]) || !std::isfinite(ys[i])) return {};
    // Example: x from 10.3 to 20.6 gives 10 - 1 = 9 and 21 + 2 = 23, so columns 9 to 22, as the
    // right edge is exclusive.
    return PixelRect{
        Floor(*std::min_element(xs, xs + 4)) - 1, Floor(*std::min_element(ys, ys + 4)) - 1,
        Ceil(*std::max_element(xs, xs + 4)) + 2, Ceil(*std::max_element(ys, ys + 4)) + 2}
        .Intersect(q.clip)
        .Intersect(frame);
}

// Works out a call's bounds on first use and keeps them. The old frame's calls may be measured
// against the current frameRect_, because a change of size drops lastValid_ before any comparison.
const PixelRect& RenderSystem::BoundsOf(const std::vector<RasterOp>& ops,
                                        std::vector<PixelRect>& bounds, std::size_t i) const {
    if (bounds[i] == kUnknownBounds) bounds[i] = OpBounds(ops[i], frameRect_);
    return bounds[i];
}

// Tells whether the frame's clears together reset every pixel. Fills do not count, since they
// blend with what is there. Giving up past 16 partial clears is harmless: a false answer only
// costs a full redraw.
bool RenderSystem::ClearsCover(int w, int h) const {
    const PixelRect all{0, 0, w, h};
    std::vector<PixelRect>& clears = scratchRects_;
    clears.clear();
    for (std::size_t i = 0; i < ops_.size(); ++i) {
        if (ops_[i].kind != RasterOp::Kind::Clear) continue;
        const PixelRect b = ops_[i].rect.Intersect(all);
        if (b.empty()) continue;
        if (b == all) return true;
        if (clears.size() == 16) return false;
        clears.push_back(b);
    }
    if (clears.empty()) return false;
    // The cells between the clears' edges: each must lie in one of them.
    std::vector<int> xs{0, w}, ys{0, h};
    for (const PixelRect& c : clears) {
        xs.insert(xs.end(), {c.x0, c.x1});
        ys.insert(ys.end(), {c.y0, c.y1});
    }
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    for (std::size_t i = 0; i + 1 < xs.size(); ++i)
        for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
            const PixelRect cell{xs[i], ys[j], xs[i + 1], ys[j + 1]};
            if (cell.empty()) continue;
            bool in = false;
            for (const PixelRect& c : clears) in = in || cell.Intersect(c) == cell;
            if (!in) return false;
        }
    return true;
}

// Keeps at most kMaxRects rectangles that together hold all damage. They may still overlap here;
// SettleDamage merges them.
void RenderSystem::AddDamage(PixelRect r) {
    if (r.empty()) return;
    for (PixelRect& d : damage_)
        if (Union(d, r) == d) return;
    if (damage_.size() < kMaxRects) {
        damage_.push_back(r);
        return;
    }
    // Too many: into the one that grows least.
    std::size_t best = 0;
    // Marks that no candidate has been seen, since real growth is never negative.
    long long bestGrowth = -1;
    for (std::size_t i = 0; i < damage_.size(); ++i) {
        const long long g = Area(Union(damage_[i], r)) - Area(damage_[i]);
        if (bestGrowth < 0 || g < bestGrowth) {
            bestGrowth = g;
            best = i;
        }
    }
    damage_[best] = Union(damage_[best], r);
}

// Example: from A B C D to A C D X, A matches, C is found one further on so B's old bounds are
// damaged, D matches, and X is damaged as new. Every old call left unmatched is damaged too, so a
// failed search only adds damage.
void RenderSystem::FindDamage(int w, int h) {
    // Calls kept in the same order in both frames draw the same pixels the same way; what was
    // added, removed, changed or reordered damages its old and new bounds.
    std::size_t j = 0;
    for (std::size_t i = 0; i < ops_.size(); ++i) {
        if (j < lastOps_.size() && SameOp(ops_[i], lastOps_[j])) {
            ++j;
            continue;
        }
        const std::size_t end = std::min(lastOps_.size(), j + kLookAhead);
        std::size_t k = j;
        while (k < end && !SameOp(ops_[i], lastOps_[k])) ++k;
        if (k < end) {
            for (; j < k; ++j) AddDamage(BoundsOf(lastOps_, lastBounds_, j));
            ++j;
        } else {
            AddDamage(BoundsOf(ops_, bounds_, i));
        }
    }
    for (; j < lastOps_.size(); ++j) AddDamage(BoundsOf(lastOps_, lastBounds_, j));
    if (damage_.empty()) return;
    // SettleDamage reads bounds_ and rowFree_ by index, so both must be filled for every call
    // first.
    for (std::size_t i = 0; i < ops_.size(); ++i) BoundsOf(ops_, bounds_, i);
    rowFree_.resize(ops_.size());
    for (std::size_t i = 0; i < ops_.size(); ++i)
        rowFree_[i] = ops_[i].kind == RasterOp::Kind::Draw && RowStartFree(ops_[i].quad);
    SettleDamage(w, h);
}

// Widens the damage to whole rows of every quad drawn into it that needs them and merges what
// overlaps, so each pixel is drawn once and every quad's rows start where they do in a full redraw.
void RenderSystem::SettleDamage(int w, int h) {
    // Widening can reach another quad and merging can create new overlaps, so both repeat until
    // nothing changes. This ends because rectangles only grow, within the frame, and merges only
    // lower their number.
    bool changed = true;
    while (changed) {
        changed = false;
        for (PixelRect& d : damage_)
            for (std::size_t i = 0; i < ops_.size(); ++i) {
                if (ops_[i].kind != RasterOp::Kind::Draw || rowFree_[i]) continue;
                const PixelRect& b = bounds_[i];
                // Only the sides matter: rows outside the damage need no drawing, but the rows
                // inside it must start at the quad's own first pixel.
                if (!Overlap(b, d) || (b.x0 >= d.x0 && b.x1 <= d.x1)) continue;
                d.x0 = std::min(d.x0, b.x0);
                d.x1 = std::max(d.x1, b.x1);
                changed = true;
            }
        for (std::size_t a = 0; a < damage_.size(); ++a)
            for (std::size_t b = a + 1; b < damage_.size(); ++b) {
                if (!Overlap(damage_[a], damage_[b])) continue;
                damage_[a] = Union(damage_[a], damage_[b]);
                damage_.erase(damage_.begin() + static_cast<std::ptrdiff_t>(b));
                changed = true;
                // Restarts the inner loop at a + 1, as the grown rectangle may now overlap ones
                // already passed.
                b = a;
            }
    }
    long long area = 0;
    for (const PixelRect& d : damage_) area += Area(d);
    // Mostly changed: one pass over everything costs less than many clipped ones.
    if (area * 10 > static_cast<long long>(w) * h * 6) damage_.assign(1, PixelRect{0, 0, w, h});
}

// Adds this frame's damage to what TakeDamage has not yet collected. Once full, it stays full
// until then; more than 32 rectangles also turn into full.
void RenderSystem::NoteDamage(bool full) {
    if (full) {
        pendingFull_ = true;
        pendingDamage_.clear();
        return;
    }
    if (pendingFull_) return;
    if (pendingDamage_.size() + damage_.size() > 32) {
        pendingFull_ = true;
        pendingDamage_.clear();
        return;
    }
    pendingDamage_.insert(pendingDamage_.end(), damage_.begin(), damage_.end());
}

// True means the whole frame changed, and out is then empty. Taking resets the record, so a second
// call straight after gives false and no rectangles.
bool RenderSystem::TakeDamage(std::vector<PixelRect>& out) {
    out.clear();
    const bool full = pendingFull_;
    if (!full) out.swap(pendingDamage_);
    pendingDamage_.clear();
    pendingFull_ = false;
    return full;
}

// Counts the last RenderFrame only, not the damage gathered for TakeDamage; 0 when nothing
// changed.
long long RenderSystem::lastDamagedPixels() const {
    long long n = 0;
    for (const PixelRect& d : damage_) n += Area(d);
    return n;
}

// Draws at most once per time step, so a change made after that shows in the next one. The second
// test covers the time before any drawing, when renderedAtFrame_ could match by chance.
const Texture& RenderSystem::frame() {
    if (renderedAtFrame_ != World::Current().time().frameCount || framesRendered_ == 0)
        RenderFrame();
    return *frame_;
}

}  // namespace engine
