/*
 * Maps a screen point into world space and from there into a rectangle's local space, where the
 * hit test is made. Each step builds on the one before, so a point that fails to map counts as
 * outside. Without a camera, world x and y are the screen's own.
 */
#include "engine/ui/rect_transform_utility.hpp"

#include <cmath>

#include "engine/render/camera.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

namespace {
bool Finite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
}  // namespace

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 s,
                                                              const Camera* cam, Vector3& world) {
    if (!Finite(s)) return false;
    const float z = rect.position().z;
    if (!cam) {
        world = {s.x, s.y, z};
        return true;
    }
    const Vector3 w = cam->ScreenToWorldPoint({s.x, s.y, 0});
    world = {w.x, w.y, z};
    // The output is already written here even when the result is false, so callers must test the
    // result first.
    return Finite(Vector2{w.x, w.y});
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 s,
                                                              const Camera* cam, Vector2& local) {
    Vector3 w;
    if (!ScreenPointToWorldPointInRectangle(rect, s, cam, w)) return false;
    const Transform::Affine m = rect.LocalToWorld();
    // A scale of 0 on an axis makes this determinant 0, and the matrix then has no inverse.
    if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return false;
    const Vector3 l = m.Inverse().Apply(w);
    local = {l.x, l.y};
    return Finite(local);
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 s,
                                                        const Camera* cam) {
    Vector2 l;
    // Testing in local space lets a rotated or scaled rectangle be checked as a plain upright one.
    return ScreenPointToLocalPointInRectangle(rect, s, cam, l) && rect.rect().Contains(l);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* cam, Vector3 w) {
    if (!cam) return {w.x, w.y};
    const Vector3 s = cam->WorldToScreenPoint(w);
    return {s.x, s.y};
}

}  // namespace engine
