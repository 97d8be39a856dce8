/*
 * Holds the registry of canvases and derives from it the work for layout, drawing and hit tests.
 * CollectRoots rebuilds the list of canvases drawn on their own and the list of roots to lay out;
 * canvas updates, BeginDraw and canvas hit tests each run it first. The two collect calls for the
 * renderer read the list as it stands, so BeginDraw has to come before them. These lists hold
 * plain pointers that Unregister does not remove, so they are good only until a canvas goes away.
 */
#include "engine/ui/canvas_system.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_system.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_renderer.hpp"

namespace engine {

CanvasSystem& CanvasSystem::Get() {
    return World::Current().RequireSubsystem<CanvasSystem>();
}
CanvasSystem* CanvasSystem::Find() {
    return World::HasCurrent() ? World::Current().GetSubsystem<CanvasSystem>() : nullptr;
}

// Erasing keeps the order of the rest, which matters because registry order breaks ties in the hit
// tests. An unknown canvas is ignored.
void CanvasSystem::Unregister(Canvas* c) {
    auto it = std::find(canvases_.begin(), canvases_.end(), c);
    if (it != canvases_.end()) canvases_.erase(it);
}

void CanvasSystem::SetTextLanguage(std::string lang) {
    if (lang == textLanguage_) return;
    textLanguage_ = std::move(lang);
    for (Canvas* c : canvases_) c->transform().MarkLayoutDirty();  // texts measure anew
}

void CanvasSystem::UpdateCanvases() {
    CollectRoots();
    // Raised before use, so the first pass is 1 and 0 stays free to mean "never laid out" in a
    // canvas.
    ++canvasPass_;
    for (Canvas* c : layoutRoots_) CanvasRenderer::Update(*c, canvasPass_);
}

void CanvasSystem::CollectRoots() {
    // Roots are found through a table of the objects that carry a canvas (the first one on each,
    // as a component search finds it) rather than a component search on every ancestor.
    hosts_.clear();
    for (std::size_t i = 0; i < canvases_.size(); ++i)
        hosts_.push_back({&canvases_[i]->gameObject(), i, canvases_[i]});
    // Within one object the earlier registration sorts first, and unique keeps the first of each
    // run: entries 2 and 5 on one object leave 2. std::less is used because a plain < on unrelated
    // pointers has no guaranteed order.
    const auto byObject = [](const Host& a, const Host& b) {
        return a.object != b.object ? std::less<>()(a.object, b.object) : a.order < b.order;
    };
    std::sort(hosts_.begin(), hosts_.end(), byObject);
    hosts_.erase(std::unique(hosts_.begin(), hosts_.end(),
                             [](const Host& a, const Host& b) { return a.object == b.object; }),
                 hosts_.end());
    roots_.clear();
    layoutRoots_.clear();
    for (Canvas* c : canvases_) {
        if (!c->isActiveAndEnabled()) continue;
        Canvas* root = RootOf(*c);
        // A nested canvas that overrides the sorting is drawn on its own but is not a layout root:
        // its layout comes with that of its root.
        if (root == c || c->overrideSorting()) roots_.push_back({c, root});
        if (root == c) layoutRoots_.push_back(c);
    }
}

// Canvas::rootCanvas, through the table.
Canvas* CanvasSystem::RootOf(Canvas& c) const {
    // Needs hosts_ sorted by object and free of duplicates, as CollectRoots leaves it before the
    // first call. The climb goes to the top, so the last enabled match wins.
    Canvas* root = &c;
    for (const Transform* t = c.transform().parent(); t; t = t->parent()) {
        const GameObject* go = &t->gameObject();
        auto it = std::lower_bound(
            hosts_.begin(), hosts_.end(), go,
            [](const Host& h, const GameObject* o) { return std::less<>()(h.object, o); });
        // lower_bound gives the next greater entry when this ancestor carries no canvas, so the
        // object itself has to be compared.
        if (it != hosts_.end() && it->object == go && it->canvas->enabled()) root = it->canvas;
    }
    return root;
}

// --- drawing -------------------------------------------------------------------------------------

void CanvasSystem::CollectForCamera(const Camera& cam, float camZ, std::vector<Item>& out) {
    // Mode and camera come from the root, while layer and order come from the canvas drawn, so a
    // nested one that overrides the sorting is placed by its own values.
    for (const Root& d : roots_) {
        Canvas* c = d.canvas;
        const Canvas* root = d.root;
        if (!root) continue;
        if (root->renderMode() == RenderMode::ScreenSpaceCamera) {
            // A camera canvas without a camera fails this for each camera and is left to
            // CollectOverlay.
            if (root->worldCamera() != &cam) continue;
            out.push_back({c->sortingLayer(), c->sortingOrder(),
                           RenderLayer::SortDistance(root->planeDistance()), c});
        } else if (root->renderMode() == RenderMode::WorldSpace) {
            if (!RenderLayer::InCullingMask(cam.cullingMask(), c->gameObject().layer())) continue;
            // Measured from the drawn canvas, not its root: at z 5 with the camera at -10, the
            // difference is 15.
            out.push_back({c->sortingLayer(), c->sortingOrder(),
                           RenderLayer::SortDistance(c->transform().position().z - camZ), c});
        }
    }
}

void CanvasSystem::CollectOverlay(std::vector<Item>& out) {
    // Overlay canvases, and camera canvases without a camera.
    for (const Root& d : roots_) {
        Canvas* c = d.canvas;
        const Canvas* root = d.root;
        if (!root || !root->drawnAsOverlay()) continue;
        // Overlays have no depth; with distance 0 throughout, layer and order decide.
        out.push_back({c->sortingLayer(), c->sortingOrder(), 0, c});
    }
}

void CanvasSystem::Draw(void* ptr, Raster& raster, const ViewTransform& view) {
    // The pointer has to be a Canvas, which is what the collect calls put in their items.
    CanvasRenderer::Draw(*static_cast<Canvas*>(ptr), raster, view);
}

// --- hit tests -----------------------------------------------------------------------------------

void CanvasSystem::Raycast(Vector2 screenPoint, std::vector<UIRaycastHit>& out) {
    if (standIn_) {
        standIn_(screenPoint, out);
        return;
    }
    RaycastCanvases(screenPoint, out);
}

void CanvasSystem::RaycastCanvases(Vector2 screenPoint, std::vector<UIRaycastHit>& out) {
    if (!std::isfinite(screenPoint.x) || !std::isfinite(screenPoint.y)) return;
    // Gathered anew, since canvases may have come, gone or been switched since the last update or
    // drawing.
    CollectRoots();
    static const std::vector<Camera*> kNoCameras;
    RenderSystem* rs = RenderSystem::Find();
    // Without a renderer the camera loop has nothing to do, and overlay canvases are still tested.
    const std::vector<Camera*>& cameras = rs ? rs->SortedCameras() : kNoCameras;
    // Topmost first: overlay canvases from the highest order down, then cameras from the
    // highest depth down, each camera's canvases from the last drawn back.
    hits_.clear();
    // Counts on across all the lists, so no two hits share a value and the sort below has no ties
    // left.
    std::uint32_t seq = 0;
    for (const Root& d : roots_) {
        ++seq;
        Canvas* c = d.canvas;
        const Canvas* root = d.root;
        if (root && root->drawnAsOverlay() && c->raycasting())
            hits_.push_back({c->sortingLayer(), c->sortingOrder(), 0, seq, c});
    }
    // Higher layer first, then higher order, then the nearer one, then the later registered. Order
    // 3 comes before order 1 at any distance within a layer.
    auto topFirst = [](const Hit& a, const Hit& b) {
        if (a.layer != b.layer) return a.layer > b.layer;
        if (a.order != b.order) return a.order > b.order;
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.seq > b.seq;
    };
    std::sort(hits_.begin(), hits_.end(), topFirst);
    const ViewTransform screen = RenderSystem::ViewOf(nullptr);
    for (const Hit& h : hits_) CanvasRenderer::Raycast(*h.canvas, screen, screenPoint, out);
    // Runs after the overlays and backwards through the sorted cameras; since hits are appended,
    // the order of these calls is the order of the result.
    for (auto ci = cameras.rbegin(); ci != cameras.rend(); ++ci) {
        Camera* cam = *ci;
        const ViewTransform view = RenderSystem::ViewOf(cam);
        // A camera that covers just part of the screen takes no hits outside its rectangle.
        if (!cam->pixelRect().Contains(screenPoint)) continue;
        hits_.clear();
        const float camZ = cam->transform().position().z;
        for (const Root& d : roots_) {
            ++seq;
            Canvas* c = d.canvas;
            const Canvas* root = d.root;
            if (!root || !c->raycasting()) continue;
            if (root->renderMode() == RenderMode::ScreenSpaceCamera && root->worldCamera() == cam) {
                hits_.push_back({c->sortingLayer(), c->sortingOrder(),
                                 RenderLayer::SortDistance(root->planeDistance()), seq, c});
            } else if (root->renderMode() == RenderMode::WorldSpace &&
                       RenderLayer::InCullingMask(cam->cullingMask(), c->gameObject().layer()) &&
                       root->eventCamera() == cam) {
                hits_.push_back({c->sortingLayer(), c->sortingOrder(),
                                 RenderLayer::SortDistance(c->transform().position().z - camZ), seq,
                                 c});
            }
        }
        std::sort(hits_.begin(), hits_.end(), topFirst);
        for (const Hit& h : hits_) CanvasRenderer::Raycast(*h.canvas, view, screenPoint, out);
    }
}

}  // namespace engine
