#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/subsystem.hpp"
#include "engine/render/render_layer.hpp"
#include "engine/ui/ui_raycast.hpp"

namespace engine {

class Canvas;
class GameObject;

// The world's canvases: their registry, the canvas pass of the render phase (scalers, canvas
// sizes, and the layout of those whose trees changed: see Transform::MarkLayoutDirty), the
// interface hit tests of the event system, and what the renderer draws of them (as its
// RenderLayer). Installed before the renderer, so a frame draws the layout of that same frame.
class CanvasSystem : public Subsystem, public RenderLayer {
public:
    static CanvasSystem& Get();
    static CanvasSystem* Find();  // or null without a world or one installed without canvases

    void Render() override { UpdateCanvases(); }

    // Scalers and sizes of every root canvas, and the layout of those that changed, now.
    void UpdateCanvases();
    // The interface elements at a screen point that take the pointer, topmost first; an element
    // under a canvas group that does not block the pointer, or inactive, is not reported.
    void Raycast(Vector2 screenPoint, std::vector<UIRaycastHit>& out);
    // A stand-in that answers Raycast instead of the canvases (tests); null: the canvases.
    void SetRaycaster(UIRaycaster r) { standIn_ = std::move(r); }

    // The language whose forms and line rules text uses when a text names none ("" = guess).
    const std::string& textLanguage() const { return textLanguage_; }
    void SetTextLanguage(std::string lang);

    void Register(Canvas* c) { canvases_.push_back(c); }
    void Unregister(Canvas* c);
    const std::vector<Canvas*>& canvases() const { return canvases_; }

    // RenderLayer.
    void BeginDraw() override { CollectRoots(); }
    void CollectForCamera(const Camera& camera, float camZ, std::vector<Item>& out) override;
    void CollectOverlay(std::vector<Item>& out) override;
    void Draw(void* ptr, Raster& raster, const ViewTransform& view) override;

private:
    struct Root {
        Canvas* canvas;
        Canvas* root;  // its root canvas (itself, or the outermost enabled one above it)
    };
    struct Host {
        const GameObject* object;
        std::size_t order;  // in the registry
        Canvas* canvas;
    };
    struct Hit {
        int layer;
        int order;
        float distance;
        std::uint32_t seq;
        Canvas* canvas;
    };
    void CollectRoots();
    Canvas* RootOf(Canvas& c) const;
    void RaycastCanvases(Vector2 screenPoint, std::vector<UIRaycastHit>& out);

    std::vector<Canvas*> canvases_;
    std::vector<Root> roots_;           // canvases drawn on their own, in registry order
    std::vector<Canvas*> layoutRoots_;  // the root canvases among them
    std::vector<Host> hosts_;           // the first canvas of each object, by object
    std::vector<Hit> hits_;
    std::uint64_t canvasPass_ = 0;  // canvas updates so far
    std::string textLanguage_;
    UIRaycaster standIn_;
};

}  // namespace engine
