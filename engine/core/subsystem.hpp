#pragma once
#include <functional>
#include <memory>
#include <string>

namespace engine {

// An engine facility with per-frame work (input, physics, pointer events, tweens, animators,
// canvases, rendering, sound). A world installs its subsystems at construction, in frame order,
// and calls each phase on them in that order.
class Subsystem {
public:
    virtual ~Subsystem() = default;
    virtual void Input() {}
    virtual void FixedStep() {}  // after FixedUpdate, before tasks waiting for the fixed step
    virtual void Pointer() {}
    virtual void Tweens() {}
    virtual void Animators() {}
    virtual void Render() {}
};

// One entry of a world's subsystem list.
struct SubsystemEntry {
    std::string name;
    std::function<std::unique_ptr<Subsystem>()> make;
};

// Per-world bookkeeping outside the frame (see World::GetOrAddState).
class WorldState {
public:
    virtual ~WorldState() = default;
};

}  // namespace engine
