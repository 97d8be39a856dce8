#pragma once
#include <climits>
#include <cstdint>

#include "engine/core/behaviour.hpp"
#include "engine/core/math.hpp"

namespace engine {

// One pointer as the gesture facility sees it in this frame's pointer phase.
struct GesturePointer {
    int id = 0;  // EventSystem::kMousePointerId for the mouse's left button, else the finger id
    Vector2 screenPosition;  // pixels, origin lower left
    Vector2 worldPosition;   // through the main camera; valid only with hasWorld
    bool hasWorld = false;
    bool pressed = false;   // went down this frame
    bool released = false;  // came up this frame
    bool canceled = false;  // a touch the system took away
    double time = 0;        // unscaled time of the frame
};

// Base of the gestures on floor objects: a behaviour that follows one pointer from a press on its
// object's topmost collider until the pointer comes up, is canceled, or the gesture stops (it is
// disabled, or its object deactivated or destroyed: all of them cancel it).
//
// GestureSystem hands it the pointers; a gesture only says what the pointer means. Presses over
// an interface element that takes the pointer never reach a gesture, and the mouse and each
// finger are separate pointers, so one gesture never mixes them.
class Gesture : public Behaviour {
public:
    static constexpr int kNoPointer = INT_MIN;

    // The pointer followed now, or kNoPointer.
    int pointerId() const { return pointerId_; }
    bool tracking() const { return pointerId_ != kNoPointer; }
    // Where the followed pointer went down and where it is now (screen pixels).
    Vector2 pressScreenPosition() const { return pressScreen_; }
    Vector2 screenPosition() const { return screen_; }

    // Movement, in pixels at the reference density (EventSystem::kReferenceDpi), that tells a
    // drag from a tap; scaled with Screen::dpi() like the interface's drag threshold.
    static constexpr float kDefaultPixelThreshold = 10;
    float pixelThreshold() const { return pixelThreshold_; }
    void SetPixelThreshold(float pixels);
    // The threshold in screen pixels at the current dpi.
    float movementThreshold() const;

    // Lets go of the pointer; a gesture already recognised reports it canceled.
    void Cancel();

protected:
    Gesture() = default;

    // Whether the gesture takes every press not over the interface, wherever it lands (besides
    // the gestures of the object pressed), rather than presses on its own object's collider.
    virtual bool TakesEveryPress() const { return false; }

    // Hooks, called by the facility while the gesture follows a pointer. Each may raise events
    // whose handlers disable or destroy the gesture: see StillFollowing.
    virtual void OnPressed(const GesturePointer& /*p*/) {}
    virtual void OnMoved(const GesturePointer& p) = 0;
    // The pointer came up; the gesture no longer follows it.
    virtual void OnReleased(const GesturePointer& p) = 0;
    // The pointer was let go of early; the gesture no longer follows it.
    virtual void OnCanceled() = 0;

    // Whether the pointer moved at least movementThreshold() from its press.
    bool PastThreshold(Vector2 screen) const;
    // Lets go of the pointer without the cancel hook (a gesture that failed).
    void Drop();
    // Identifies one press; changes whenever the gesture lets go of its pointer.
    std::uint32_t session() const { return session_; }
    // After a callback: whether the gesture lives and still follows the same press.
    static bool StillFollowing(const Ref<Gesture>& self, std::uint32_t session) {
        return self && self->session_ == session;
    }
    double pressTime() const { return pressTime_; }

private:
    friend class GestureSystem;
    void Press(const GesturePointer& p);
    void Move(const GesturePointer& p);
    void Release(const GesturePointer& p);

    void OnEnable() final;
    void OnDisable() final;
    void Start() final;

    int pointerId_ = kNoPointer;
    std::uint32_t session_ = 0;
    Vector2 pressScreen_;
    Vector2 screen_;
    double pressTime_ = 0;
    float pixelThreshold_ = kDefaultPixelThreshold;
};

}  // namespace engine
