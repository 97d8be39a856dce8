/*
 * Ties a canvas to the world's registry for its lifetime and answers which root, draw item and
 * camera it belongs to. Setters that affect layout mark the tree dirty just when the stored value
 * changes, so the canvas update can skip unchanged trees. The nesting questions climb the parents
 * anew on each call and keep no result.
 */
#include "engine/ui/canvas.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/canvas_system.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

Canvas::Canvas() {
    CanvasSystem::Get().Register(this);
}
Canvas::~Canvas() {
    // Find, not Get: a canvas may outlive the world or its canvas system, which Get requires.
    if (auto* cs = CanvasSystem::Find()) cs->Unregister(this);
}

void Canvas::LayoutChanged() {
    transform().MarkLayoutDirty();
}

void Canvas::SetRenderMode(RenderMode m) {
    if (m == mode_) return;
    mode_ = m;
    LayoutChanged();
}

void Canvas::SetOverrideSorting(bool o) {
    if (o == overrideSorting_) return;
    overrideSorting_ = o;
    LayoutChanged();
}

// Texts measure at the scale, images take their size from the pixels per unit.
void Canvas::SetScaleFactor(float s) {
    // Cleaned before the comparison: a stored NaN would differ from itself on each call, and the
    // canvas size is divided by this value.
    s = (std::isfinite(s) && s > 0) ? s : 1;
    if (s == scaleFactor_) return;
    scaleFactor_ = s;
    LayoutChanged();
}

void Canvas::SetReferencePixelsPerUnit(float p) {
    p = p > 0 ? p : 100;
    if (p == referencePixelsPerUnit_) return;
    referencePixelsPerUnit_ = p;
    LayoutChanged();
}

RectTransform* Canvas::rectTransform() const {
    return dynamic_cast<RectTransform*>(&transform());
}

Canvas* Canvas::rootCanvas() const {
    const Canvas* root = this;
    // Climbs to the top without stopping at the first match, so the last assignment is the
    // outermost.
    for (const Transform* t = transform().parent(); t; t = t->parent()) {
        if (Canvas* c = t->gameObject().GetComponent<Canvas>(); c && c->enabled()) root = c;
    }
    return const_cast<Canvas*>(root);
}

bool Canvas::drawsOnItsOwn() const {
    return overrideSorting_ || isRootCanvas();
}

bool Canvas::drawnAsOverlay() const {
    return mode_ == RenderMode::ScreenSpaceOverlay ||
           (mode_ == RenderMode::ScreenSpaceCamera && !camera_);
}

Camera* Canvas::eventCamera() const {
    const Canvas* root = rootCanvas();
    if (root->drawnAsOverlay()) return nullptr;
    if (root->mode_ == RenderMode::WorldSpace && !root->camera_) return Camera::main();
    return root->camera_.get();
}

void Canvas::ForceUpdateCanvases() {
    CanvasSystem::Get().UpdateCanvases();
}

}  // namespace engine
