#pragma once
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/raster.hpp"
#include "engine/ui/ui_raycast.hpp"

namespace engine {

class Canvas;
struct ViewTransform;

// Walks a canvas's tree for the renderer: sizes a root canvas to its screen or camera (through
// its scaler) and runs its layout; draws its graphics in hierarchy order with canvas-group
// alpha and mask clipping; finds the graphics under a screen point.
struct CanvasRenderer {
    static void Update(Canvas& root);
    static void Draw(Canvas& canvas, Raster& raster, const ViewTransform& view);
    // Appends the hits of this canvas, topmost first: enabled graphics that are raycast
    // targets, on active objects, inside every mask above them and under no canvas group that
    // lets the pointer through.
    static void Raycast(Canvas& canvas, const ViewTransform& view, Vector2 screenPoint,
                        std::vector<UIRaycastHit>& out);
};

}  // namespace engine
