#pragma once
#include "engine/core/behaviour.hpp"
#include "engine/core/task.hpp"
#include "engine/ui/canvas_group.hpp"

namespace Misc {

// Fades a canvas group's opacity on game time, along a smooth step.
class Fading : public engine::Behaviour {
    ENGINE_BEHAVIOUR(Fading, engine::Behaviour)
public:
    // From the group's opacity now to targetAlpha over duration seconds (at once for a duration
    // of 0 or less); ends on the exact target.
    engine::Task FadeCanvasGroup(engine::Ref<engine::CanvasGroup> group, float duration,
                                 float targetAlpha);
    // The smooth step from 0 to 1 at t in [0, 1].
    static float SmoothStep(float t);
};

}  // namespace Misc
