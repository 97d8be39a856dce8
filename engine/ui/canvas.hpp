#pragma once
#include <cstdint>

#include "engine/core/behaviour.hpp"
#include "engine/core/object.hpp"
#include "engine/render/camera.hpp"

namespace engine {

class RectTransform;

enum class RenderMode {
    ScreenSpaceOverlay,  // over every camera; canvas units are screen pixels / scaleFactor
    ScreenSpaceCamera,   // the same size, drawn by worldCamera at planeDistance in front of it
    WorldSpace,          // a rectangle in the world, drawn by the cameras that see its layer
};

// The root of a tree of interface elements, on an object made with CreateUIObject. In the two
// screen-space modes the canvas drives its own rectangle: the screen size divided by its scale
// factor (which a CanvasScaler on the same object sets), centred on the screen or in front of
// its camera. Children draw in hierarchy order (later siblings over earlier ones, children over
// parents). A canvas inside another canvas belongs to it, unless it overrides the sorting, in
// which case it draws on its own with its own sorting order.
class Canvas : public Behaviour {
public:
    Canvas();
    ~Canvas() override;

    RenderMode renderMode() const { return mode_; }
    void SetRenderMode(RenderMode m);
    Camera* worldCamera() const { return camera_.get(); }
    void SetWorldCamera(Camera* c) { camera_ = c; }
    float planeDistance() const { return planeDistance_; }
    void SetPlaneDistance(float d) { planeDistance_ = d; }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int o) { sortingOrder_ = o; }
    int sortingLayer() const { return sortingLayer_; }
    void SetSortingLayer(int l) { sortingLayer_ = l; }
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool o);
    // Screen pixels per canvas unit (screen-space modes).
    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float s);
    float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    void SetReferencePixelsPerUnit(float p);
    // Whether its elements take pointer hits (on by default).
    bool raycasting() const { return raycasting_; }
    void SetRaycasting(bool r) { raycasting_ = r; }

    RectTransform* rectTransform() const;
    // The outermost enabled canvas above it (or itself).
    Canvas* rootCanvas() const;
    bool isRootCanvas() const { return rootCanvas() == this; }
    // Draws as its own item (a root canvas, or a nested one that overrides the sorting).
    bool drawsOnItsOwn() const;
    // Drawn over every camera: overlay mode, or camera mode without a camera.
    bool drawnAsOverlay() const;
    // The camera that turns screen points into canvas points (null for overlay canvases).
    Camera* eventCamera() const;

    // Applies scalers and canvas sizes now, and the layout of every canvas that changed (they
    // are otherwise applied each frame before drawing).
    static void ForceUpdateCanvases();

private:
    friend struct CanvasRenderer;
    void LayoutChanged();

    RenderMode mode_ = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> camera_;
    float planeDistance_ = 100;
    int sortingOrder_ = 0;
    int sortingLayer_ = 0;
    bool overrideSorting_ = false;
    float scaleFactor_ = 1;
    float referencePixelsPerUnit_ = 100;
    bool raycasting_ = true;
    std::uint64_t layoutPass_ = 0;  // the canvas update that last laid it out as a root
};

}  // namespace engine
