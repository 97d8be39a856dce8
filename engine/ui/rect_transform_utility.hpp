#pragma once
#include "engine/core/math.hpp"

namespace engine {

class Camera;
class RectTransform;

// Screen points and interface rectangles. `camera` is the canvas's event camera: null for an
// overlay canvas, whose world space is the screen in pixels.
struct RectTransformUtility {
    // The point in the rectangle's local space; false when it cannot be mapped.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                   const Camera* camera, Vector2& localPoint);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                             const Camera* camera = nullptr);
    // A world point on the screen (as is without a camera).
    static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 worldPoint);
    // The world point on the rectangle's plane under a screen point.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                   const Camera* camera, Vector3& worldPoint);
};

}  // namespace engine
