/*
 * Converts points between screen pixels, viewport fractions and world units, and finds the cameras
 * in use. Conversions between screen and world pass through the viewport form, so the camera's
 * screen rect matters in one half and its position and size in the other. Each camera registers
 * with the render system while it exists, and the static lookups read that list.
 */
#include "engine/render/camera.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/screen.hpp"

namespace engine {

Camera::Camera() {
    RenderSystem::Get().Register(this);
}
Camera::~Camera() {
    // Find() is used rather than Get() because the render system may already be gone when a camera
    // is destroyed.
    if (auto* rs = RenderSystem::Find()) rs->Unregister(this);
}

Rect Camera::pixelRect() const {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    return {rect_.x * w, rect_.y * h, rect_.width * w, rect_.height * h};
}

// The view is twice orthographicSize_ high, so size 5 on 1000 pixels gives 0.01 units per pixel.
float Camera::unitsPerPixel() const {
    const float h = pixelHeight();
    return h > 0 ? 2 * orthographicSize_ / h : 0;
}

float Camera::pixelWidth() const {
    return static_cast<float>(Screen::width()) * rect_.width;
}
float Camera::pixelHeight() const {
    return static_cast<float>(Screen::height()) * rect_.height;
}

float Camera::aspect() const {
    const float w = pixelWidth(), h = pixelHeight();
    return (w > 0 && h > 0) ? w / h : 1.0f;
}

// Without a width or height the result is the middle, 0.5, instead of a division by zero. On a
// 1000 pixel wide screen with a rect from 0.5 of width 0.5, x = 750 gives (750 - 500) / 500 = 0.5.
Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    const float w = pixelWidth(), h = pixelHeight();
    const float x0 = rect_.x * static_cast<float>(Screen::width());
    const float y0 = rect_.y * static_cast<float>(Screen::height());
    return {w > 0 ? (s.x - x0) / w : 0.5f, h > 0 ? (s.y - y0) / h : 0.5f, s.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    const float x0 = rect_.x * static_cast<float>(Screen::width());
    const float y0 = rect_.y * static_cast<float>(Screen::height());
    return {x0 + v.x * pixelWidth(), y0 + v.y * pixelHeight(), v.z};
}

// Only the transform's position counts, not its rotation. At the origin with size 5 and aspect 2,
// viewport (1, 0) becomes (10, -5); z is an offset from the camera.
Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    const Vector3 c = transform().position();
    const float halfH = orthographicSize_;
    const float halfW = halfH * aspect();
    return {c.x + (v.x - 0.5f) * 2 * halfW, c.y + (v.y - 0.5f) * 2 * halfH, c.z + v.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 w) const {
    const Vector3 c = transform().position();
    const float halfH = orthographicSize_;
    const float halfW = halfH * aspect();
    // A view of no size cannot be divided by, so each point falls on its centre.
    if (halfH == 0 || halfW == 0) return {0.5f, 0.5f, w.z - c.z};
    return {(w.x - c.x) / (2 * halfW) + 0.5f, (w.y - c.y) / (2 * halfH) + 0.5f, w.z - c.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(s));
}
Vector3 Camera::WorldToScreenPoint(Vector3 w) const {
    return ViewportToScreenPoint(WorldToViewportPoint(w));
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> cams;
    auto* rs = RenderSystem::Find();
    if (!rs) return cams;
    for (Camera* c : rs->cameras())
        if (c->isActiveAndEnabled()) cams.push_back(c);
    // The stable sort keeps cameras of equal depth in the render system's order, so their drawing
    // order does not flicker.
    std::stable_sort(cams.begin(), cams.end(),
                     [](Camera* a, Camera* b) { return a->depth() < b->depth(); });
    return cams;
}

Camera* Camera::main() {
    auto* rs = RenderSystem::Find();
    if (!rs) return nullptr;
    Camera* first = nullptr;
    for (Camera* c : rs->cameras()) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->CompareTag("MainCamera")) return c;
        // Only remembered, not returned, since a tagged camera may still follow in the list.
        if (!first) first = c;
    }
    return first;
}

}  // namespace engine
