#pragma once
#include "engine/core/event.hpp"
#include "engine/gesture/gesture.hpp"

namespace engine {

// A one-pointer drag anywhere on the screen that is not over an interface element taking the
// pointer: the mouse's left button or one finger, whatever collider (or none) lies under it. It
// needs no collider of its own, and it takes a press besides the gestures of the object pressed.
// From the frame after the press, every frame the pointer moved on the screen raises `panned`
// with that frame's movement in screen pixels (no threshold: the content follows one to one).
//
// Events, each with the gesture:
//   panned  the pointer moved this frame (screenDelta() says how far);
//   ended   the pointer came up, was canceled, or the gesture stopped.
class PanGesture final : public Gesture {
public:
    Event<PanGesture&> panned;
    Event<PanGesture&> ended;

    // How far the pointer moved on the screen this frame, in pixels (zero when it did not).
    Vector2 screenDelta() const { return delta_; }

protected:
    bool TakesEveryPress() const override { return true; }

private:
    void OnPressed(const GesturePointer& p) override;
    void OnMoved(const GesturePointer& p) override;
    void OnReleased(const GesturePointer& p) override;
    void OnCanceled() override;

    Vector2 last_;
    Vector2 delta_;
};

}  // namespace engine
