#pragma once

namespace engine {

// An engine facility with per-frame work (input, physics, pointer events, tweens, animators,
// rendering). The world calls each phase in frame order, subsystems in the order they were added.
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

}  // namespace engine
