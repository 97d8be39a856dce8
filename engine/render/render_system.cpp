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

template <class T>
void EraseOne(std::vector<T*>& v, T* p) {
    auto it = std::find(v.begin(), v.end(), p);
    if (it != v.end()) v.erase(it);
}
}  // namespace

RenderSystem::RenderSystem() : frame_(Texture::Create(0, 0, "frame")), raster_(*frame_) {
    raster_.SetCaching(true);
    raster_.SetDeferredClears(true);  // a clear under an opaque background is left out
}

RenderSystem::~RenderSystem() = default;

RenderLayer* RenderSystem::Layer() const {
    return World::Current().GetSubsystem<RenderLayer>();
}

RenderSystem& RenderSystem::Get() {
    return World::Current().RequireSubsystem<RenderSystem>();
}
RenderSystem* RenderSystem::Find() {
    return World::HasCurrent() ? World::Current().GetSubsystem<RenderSystem>() : nullptr;
}

void RenderSystem::Unregister(Camera* c) {
    EraseOne(cameras_, c);
}
void RenderSystem::Unregister(SpriteRenderer* r) {
    EraseOne(sprites_, r);
}

void RenderSystem::Render() {
    if (everyFrame_) RenderFrame();
}

const std::vector<Camera*>& RenderSystem::SortedCameras() {
    sortedCameras_.clear();
    for (Camera* c : cameras_)
        if (c->isActiveAndEnabled()) sortedCameras_.push_back(c);
    // Insertion sort: stable, in place, no allocation.
    for (std::size_t i = 1; i < sortedCameras_.size(); ++i) {
        Camera* c = sortedCameras_[i];
        std::size_t j = i;
        while (j > 0 && sortedCameras_[j - 1]->depth() > c->depth()) {
            sortedCameras_[j] = sortedCameras_[j - 1];
            --j;
        }
        sortedCameras_[j] = c;
    }
    return sortedCameras_;
}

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
    v.viewport = PixelRect{px(pr.x), px(static_cast<float>(h) - pr.yMax()), px(pr.xMax()),
                           px(static_cast<float>(h) - pr.y)}
                     .Intersect({0, 0, w, h});
    return v;
}

void RenderSystem::DrawSprite(const SpriteRenderer& r, const ViewTransform& view) {
    const Sprite& sp = r.sprite();
    const Rect lb = sp.localBounds();
    float x0 = lb.x, x1 = lb.xMax(), yTop = lb.yMax(), yBottom = lb.y;
    if (r.flipX()) {
        x0 = -x0;
        x1 = -x1;
    }
    if (r.flipY()) {
        yTop = -yTop;
        yBottom = -yBottom;
    }
    const Transform::Affine m = view.worldToBuffer * r.transform().LocalToWorld();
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
    renderedAtFrame_ = World::Current().time().frameCount;
    if (frame_->width() != w || frame_->height() != h) {
        if (!frame_->Resize(w, h)) frame_->Resize(0, 0);
    }
    if (frame_->width() == 0 || frame_->height() == 0) return;
    raster_.SetTarget(*frame_);
    raster_.BeginFrame();
    RenderLayer* layer = Layer();
    if (layer) layer->BeginDraw();
    SortedCameras();
    if (sortedCameras_.empty()) raster_.Clear({0, 0, w, h}, pixel::Pack(0, 0, 0, 255));
    std::uint32_t seq = 0;
    for (Camera* cam : sortedCameras_) {
        const ViewTransform view = ViewOf(cam);
        if (view.viewport.empty()) continue;
        if (cam->clearsBackground()) {
            Color bg = cam->backgroundColor();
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

const Texture& RenderSystem::frame() {
    if (renderedAtFrame_ != World::Current().time().frameCount || framesRendered_ == 0)
        RenderFrame();
    return *frame_;
}

}  // namespace engine
