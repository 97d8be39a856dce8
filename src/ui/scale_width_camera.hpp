#pragma once
#include "engine/core/behaviour.hpp"
#include "ui/scale_type.hpp"

namespace Misc {

// Sizes the orthographic camera on its object for the window's shape, every frame: the play
// field authored for targetWidth x targetHeight stays whole on tall and wide windows alike. A
// window without height (minimised) keeps the last size.
class ScaleWidthCamera : public engine::Behaviour {
    ENGINE_BEHAVIOUR(ScaleWidthCamera, engine::Behaviour)
public:
    int targetWidth = 640;
    int targetHeight = 0;
    float orthographicSize = 6.95f;
    ScaleType type = ScaleType::Width;
    float normalAspect = 0;
    float currentAspect = 0;
    float lastOrthographicSize = -1000;
    float currentOrthographicSize = 0;

    // The size a rule wants for the current window; false while the window or the target has
    // no height (nothing to compute from).
    bool WantedSize(ScaleType rule, float& size);
    void ScaleWidth() { Apply(ScaleType::Width); }
    void ScaleHeight() { Apply(ScaleType::Height); }
    void ScaleMiddle() { Apply(ScaleType::Middle); }

    void Update() override { Apply(type); }

private:
    void Apply(ScaleType rule);
};

}  // namespace Misc
