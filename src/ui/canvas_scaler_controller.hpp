#pragma once
#include "engine/core/behaviour.hpp"
#include "engine/core/object.hpp"
#include "ui/scale_type.hpp"

namespace engine {
class CanvasScaler;
}

namespace Misc {

// Chooses, every frame, whether an interface canvas follows the window's width or its height,
// so the display stays whole on tall and wide windows. A window without height keeps the last
// choice.
class CanvasScalerController : public engine::Behaviour {
    ENGINE_BEHAVIOUR(CanvasScalerController, engine::Behaviour)
public:
    ScaleType type = ScaleType::Width;
    float currentAspect = 0;
    engine::Ref<engine::CanvasScaler> canvasScaler;
    float lastCanvasScale = -1000;
    float currentCanvasScale = 0;

    // The width-or-height match a rule wants for the current window; false without one.
    bool WantedMatch(ScaleType rule, float& match);
    void ScaleWidth() { Apply(ScaleType::Width); }
    void ScaleHeight() { Apply(ScaleType::Height); }
    void ScaleMiddle() { Apply(ScaleType::Middle); }

    void Update() override { Apply(type); }

private:
    void Apply(ScaleType rule);
};

}  // namespace Misc
