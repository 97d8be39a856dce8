#pragma once
#include "engine/core/event.hpp"
#include "engine/gesture/gesture.hpp"

namespace engine {

// A one-pointer drag of its object: the mouse's left button or one finger, pressed on the
// object's topmost collider (not over an interface element). It starts once the pointer has
// moved movementThreshold() pixels from the press, so a press and release without moving stays
// a tap. On the frame it starts, the first step carries all the movement since the press, so the
// object keeps the offset at which it was grabbed.
//
// Events, each with the gesture:
//   transformStarted   the drag starts;
//   transformed        every frame the pointer's world point moved while dragging (after the
//                      sibling Transformer, if enabled, has moved the object by deltaPosition());
//   transformCompleted the pointer came up (after the last transformed); the mouse buttons let go
//                      of on a lost focus read as a release, as input reports them;
//   cancelled          the drag stopped early: the touch was canceled, the pointer went away, or
//                      the gesture was disabled or its object deactivated or destroyed (destroying
//                      deactivates first, so this is raised before any OnDestroy; nothing after).
// A press that never became a drag ends without any event.
class TransformGesture final : public Gesture {
public:
    Event<TransformGesture&> transformStarted;
    Event<TransformGesture&> transformed;
    Event<TransformGesture&> transformCompleted;
    Event<TransformGesture&> cancelled;

    // Whether a drag runs (between transformStarted and its end).
    bool transforming() const { return transforming_; }
    // The pointer's world point (through the main camera) at the last update of the drag.
    Vector2 worldPosition() const { return world_; }
    // How far that point moved this frame, in world units (zero when it did not, or no drag
    // runs). Its z stays 0 when added to a position.
    Vector2 deltaPosition() const { return delta_; }

private:
    void OnPressed(const GesturePointer& p) override;
    void OnMoved(const GesturePointer& p) override;
    void OnReleased(const GesturePointer& p) override;
    void OnCanceled() override;

    bool transforming_ = false;
    Vector2 world_;
    Vector2 last_;  // the world point the next step is measured from
    Vector2 delta_;
};

}  // namespace engine
