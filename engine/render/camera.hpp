#pragma once
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/math.hpp"

namespace engine {

// An orthographic camera looking down the view axis at its transform's x and y. Screen points are
// pixels from the lower-left corner; viewport points run from 0 to 1 over the camera's rect.
class Camera : public Behaviour {
public:
    Camera();
    ~Camera() override;

    float orthographicSize() const { return orthographicSize_; }  // half the view height, in units
    void SetOrthographicSize(float s) { orthographicSize_ = s; }
    // Cameras draw in increasing depth order; the game camera below the interface camera.
    float depth() const { return depth_; }
    void SetDepth(float d) { depth_ = d; }
    Color backgroundColor() const { return background_; }
    void SetBackgroundColor(Color c) { background_ = c; }
    bool clearsBackground() const { return clears_; }
    void SetClearsBackground(bool c) { clears_ = c; }
    // Layers this camera draws (bit n for layer n).
    int cullingMask() const { return cullingMask_; }
    void SetCullingMask(int m) { cullingMask_ = m; }
    // The part of the screen it draws into, in viewport units of the whole screen.
    Rect rect() const { return rect_; }
    void SetRect(Rect r) { rect_ = r; }

    float pixelWidth() const;
    float pixelHeight() const;
    float aspect() const;  // 1 while the screen has no size

    // The part of the screen it draws into, in pixels (origin lower left).
    Rect pixelRect() const;
    // World units per screen pixel (0 while the screen has no height).
    float unitsPerPixel() const;

    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;

    // The first enabled camera tagged "MainCamera", else the first enabled camera (in creation
    // order); it does not allocate.
    static Camera* main();
    static std::vector<Camera*> allCameras();  // enabled ones, in depth order

private:
    float orthographicSize_ = 5;
    float depth_ = 0;
    Color background_{0.1f, 0.1f, 0.15f, 1};
    bool clears_ = true;
    int cullingMask_ = -1;
    Rect rect_{0, 0, 1, 1};
};

}  // namespace engine
