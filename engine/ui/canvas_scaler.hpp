#pragma once
#include "engine/core/behaviour.hpp"
#include "engine/core/math.hpp"

namespace engine {

// Sets the scale factor of the canvas on its object (screen-space canvases), each frame.
// ScaleWithScreenSize blends, in log space, the width ratio and the height ratio of the screen
// to the reference resolution: matchWidthOrHeight 0 follows the width, 1 the height.
class CanvasScaler : public Behaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode uiScaleMode() const { return mode_; }
    void SetUiScaleMode(ScaleMode m) { mode_ = m; }
    Vector2 referenceResolution() const { return reference_; }
    void SetReferenceResolution(Vector2 r) { reference_ = r; }
    float matchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float m) { match_ = Mathf::Clamp01(m); }
    // ConstantPixelSize: the scale factor itself.
    float scaleFactor() const { return constant_; }
    void SetScaleFactor(float s) { constant_ = s; }

    // The scale for a screen (or camera) size in pixels; 1 for a size or reference that is not
    // positive.
    float ScaleFor(Vector2 screen) const;
    static float ScaleWithScreen(Vector2 screen, Vector2 reference, float match);

private:
    ScaleMode mode_ = ScaleMode::ScaleWithScreenSize;
    Vector2 reference_{720, 1280};
    float match_ = 0;
    float constant_ = 1;
};

}  // namespace engine
