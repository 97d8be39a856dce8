#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/subsystem.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/raster.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/ui_raycast.hpp"

namespace engine {

class Camera;
class Canvas;
class GameObject;
class SpriteRenderer;

// How one camera (or the screen itself, for overlay canvases) maps world space to buffer
// pixels (origin top-left, y down) and which part of the frame it draws into.
struct ViewTransform {
    Transform::Affine worldToBuffer;
    PixelRect viewport;
    const Camera* camera = nullptr;  // null: the screen (overlay canvases)
    int bufferHeight = 0;
    // Screen point (origin lower left) to buffer point.
    Vector2 ScreenToBuffer(Vector2 s) const {
        return {s.x, static_cast<float>(bufferHeight) - s.y};
    }
};

// The world's renderer: draws every frame the same way for every backend, in software, into one
// frame texture (the size of the screen). Cameras clear their viewports and draw, in depth
// order, their sprites and camera or world-space canvases, back to front; overlay canvases come
// last, by sorting order. The window backend shows the frame; the headless one keeps it; a
// screenshot is a copy of it, so what a test reads is what a player sees.
//
// In the Render phase it first updates canvases (scalers, canvas sizes, and the layout of those
// whose trees changed: see Transform::MarkLayoutDirty), then draws
// the frame when a backend asked for a frame every frame; otherwise a frame is drawn on demand
// (frame(), screenshots), so tests that never look at pixels pay nothing for them.
class RenderSystem : public Subsystem {
public:
    RenderSystem();
    ~RenderSystem() override;

    // The current world's renderer (created on first use), or null when it has none yet.
    static RenderSystem& Get();
    static RenderSystem* Find();

    void Render() override;

    void SetRenderEveryFrame(bool on) { everyFrame_ = on; }
    bool renderEveryFrame() const { return everyFrame_; }
    // Draws the current state into the frame now.
    void RenderFrame();
    // The last frame drawn; drawn now if none was drawn since the last world frame began.
    const Texture& frame();
    long long framesRendered() const { return framesRendered_; }

    // Scalers and sizes of every root canvas, and the layout of those that changed, now.
    void UpdateCanvases();
    // The interface elements at a screen point that take the pointer, topmost first.
    void RaycastUI(Vector2 screenPoint, std::vector<UIRaycastHit>& out);

    // The language whose forms and line rules text uses when a text names none ("" = guess).
    const std::string& textLanguage() const { return textLanguage_; }
    void SetTextLanguage(std::string lang);

    // Registries kept by the components themselves.
    void Register(Camera* c) { cameras_.push_back(c); }
    void Unregister(Camera* c);
    void Register(SpriteRenderer* r) { sprites_.push_back(r); }
    void Unregister(SpriteRenderer* r);
    void Register(Canvas* c) { canvases_.push_back(c); }
    void Unregister(Canvas* c);
    const std::vector<Camera*>& cameras() const { return cameras_; }
    const std::vector<Canvas*>& canvases() const { return canvases_; }

    // The mapping of a camera (null: the screen), for the current screen size.
    static ViewTransform ViewOf(const Camera* camera);

private:
    struct DrawItem {
        int layer;
        int order;
        float distance;
        std::uint32_t seq;
        void* ptr;
        bool canvas;
    };
    struct DrawRoot {
        Canvas* canvas;
        Canvas* root;  // its root canvas (itself, or the outermost enabled one above it)
    };
    struct CanvasHost {
        const GameObject* object;
        std::size_t order;  // in the registry
        Canvas* canvas;
    };
    void DrawSprite(const SpriteRenderer& r, const ViewTransform& view);
    void CollectDrawRoots();
    Canvas* RootOf(Canvas& c) const;
    void SortedCameras();

    std::vector<Camera*> cameras_;
    std::vector<SpriteRenderer*> sprites_;
    std::vector<Canvas*> canvases_;
    std::shared_ptr<Texture> frame_;
    Raster raster_;
    std::vector<DrawItem> items_;
    std::vector<Camera*> sortedCameras_;
    std::vector<DrawRoot> roots_;       // canvases drawn on their own, in registry order
    std::vector<Canvas*> layoutRoots_;  // the root canvases among them
    std::vector<CanvasHost> hosts_;     // the first canvas of each object, by object
    std::uint64_t canvasPass_ = 0;      // canvas updates so far
    std::string textLanguage_;
    bool everyFrame_ = false;
    long long framesRendered_ = 0;
    std::int64_t renderedAtFrame_ = -1;
};

}  // namespace engine
