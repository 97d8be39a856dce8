#pragma once
#include "engine/core/event.hpp"
#include "engine/gesture/gesture.hpp"

namespace engine {

// A tap on its object: the mouse's left button or one finger goes down on the object's topmost
// collider and comes up within timeLimit() seconds of unscaled time, having stayed within
// movementThreshold() pixels of the press, over that object still (its topmost collider, not an
// interface element). Raises tapped once, on the release. A press that moves too far or lasts
// too long fails at once, without an event.
class TapGesture final : public Gesture {
public:
    static constexpr float kDefaultTimeLimit = 0.5f;

    Event<TapGesture&> tapped;

    float timeLimit() const { return timeLimit_; }
    // Seconds; a negative or non-finite value counts as 0 (only a press and release in
    // consecutive frames of no time at all would tap).
    void SetTimeLimit(float seconds);

private:
    void OnMoved(const GesturePointer& p) override;
    void OnReleased(const GesturePointer& p) override;
    void OnCanceled() override {}

    bool WithinLimits(const GesturePointer& p) const;

    float timeLimit_ = kDefaultTimeLimit;
};

}  // namespace engine
