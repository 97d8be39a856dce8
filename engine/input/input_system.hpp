#pragma once
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/subsystem.hpp"
#include "engine/input/input.hpp"

namespace engine {

// The current world's input: raw events injected by a backend (or a test) between frames, and the
// frame state that `Input` reads, latched from them at the start of each frame.
//
// Latching rule: events apply in the order they were injected, but each key, the mouse and each
// finger change state at most once a frame. A second press or release of the same key, any mouse
// event after a button change, and any event of a finger after it began or ended wait for the
// next frame, in order. So a press and its release always show in two frames, a touch that began
// shows as Began before it moves, and a click's position is the one it was made at. Moves of a
// finger within a frame merge into one Moved with the summed delta.
class InputSystem : public Subsystem {
public:
    static constexpr int kMouseButtons = 3;
    static constexpr int kMaxTouches = 10;
    static constexpr std::size_t kMaxPendingEvents = 1024;
    static constexpr std::size_t kMaxTextPerFrame = 1024;  // bytes of inputString()
    // A touch that begins within this time and distance of where the last one ended counts as
    // one more tap of it.
    static constexpr double kMultiTapSeconds = 0.5;
    static constexpr float kMultiTapInches = 0.25f;

    // The current world's input system (installed with the world).
    static InputSystem& Get();

    // Injection: screen pixels with the origin at the lower left. The first mouse or touch event
    // also brings up the world's EventSystem, so pointers reach the interface. Bad values (a
    // non-finite position, an unknown key or button, a negative finger id) are dropped. Touch
    // phases to inject are Began, Moved, Ended and Canceled; Stationary is what a finger that did
    // not move reads as. A Began for a finger that is down is a move; other events of an unknown
    // finger are dropped; Began beyond kMaxTouches fingers is dropped.
    static void InjectMouseMove(Vector2 position);
    static void InjectMouseButton(int button, bool down);
    // Wheel notches turned (y positive: away from the user, scrolling up); a frame's turns add up.
    static void InjectMouseWheel(Vector2 notches);
    static void InjectTouch(int fingerId, TouchPhase phase, Vector2 position);
    static void InjectKey(KeyCode key, bool down);
    // UTF-8; malformed sequences are dropped.
    static void InjectText(std::string_view utf8);
    // Everything held is let go (the window lost focus): keys and buttons are released and
    // touches canceled, once every change injected before it has shown.
    static void InjectCancelAll();
    static void SetMousePresent(bool present);
    static void SetTouchSupported(bool supported);

    // Frame state (what `Input` reads).
    Vector2 mousePosition() const { return mouse_; }
    // Whether a mouse is there: set by the first mouse event (or SetMousePresent).
    bool mousePresent() const { return mousePresent_; }
    Vector2 mouseScrollDelta() const { return wheel_; }
    bool mouseButton(int b) const { return ValidButton(b) && buttons_[Index(b)].held; }
    bool mouseButtonDown(int b) const { return ValidButton(b) && buttons_[Index(b)].down; }
    bool mouseButtonUp(int b) const { return ValidButton(b) && buttons_[Index(b)].up; }
    const std::vector<Touch>& touches() const { return frameTouches_; }
    // This frame's touch of that finger, or null.
    const Touch* FindTouch(int fingerId) const;
    bool touchSupported() const { return touchSupported_; }
    bool key(KeyCode k) const { return ValidKey(k) && keys_[Index(k)].held; }
    bool keyDown(KeyCode k) const { return ValidKey(k) && keys_[Index(k)].down; }
    bool keyUp(KeyCode k) const { return ValidKey(k) && keys_[Index(k)].up; }
    const std::string& inputString() const { return text_; }
    std::size_t pendingEvents() const { return queue_.size(); }

    void Input() override;

private:
    enum class Kind { MouseMove, MouseButton, MouseWheel, Touch, Key, Text, CancelAll };
    struct RawEvent {
        Kind kind;
        int code = 0;  // button, finger id or key
        bool down = false;
        TouchPhase phase = TouchPhase::Began;
        Vector2 position;
        std::string text;
    };
    struct Flags {
        bool held = false, down = false, up = false;
    };
    struct Finger {
        Touch touch;
        bool changed = false;  // began, ended or canceled this frame
    };

    static bool ValidButton(int b) { return b >= 0 && b < kMouseButtons; }
    static bool ValidKey(KeyCode k) {
        return static_cast<int>(k) > static_cast<int>(KeyCode::None) &&
               static_cast<int>(k) < static_cast<int>(KeyCode::Count);
    }
    template <class T>
    static std::size_t Index(T v) {
        return static_cast<std::size_t>(v);
    }

    void Push(RawEvent e);
    // Applies e unless its source already changed this frame; false when it must wait.
    bool Apply(RawEvent& e, bool& mouseChanged, std::vector<int>& keysChanged);
    bool ApplyTouch(const RawEvent& e);
    Finger* FindFinger(int fingerId);
    void AppendText(std::string_view utf8);
    float TapRadius() const;

    std::vector<RawEvent> queue_;
    std::vector<RawEvent> deferred_;
    bool overflowLogged_ = false;

    Vector2 mouse_;
    Vector2 wheel_;              // this frame's wheel notches
    bool mousePresent_ = false;  // until a mouse event arrives
    bool touchSupported_ = false;
    std::array<Flags, kMouseButtons> buttons_{};
    std::array<Flags, static_cast<std::size_t>(KeyCode::Count)> keys_{};
    std::vector<Finger> fingers_;      // in the order they began
    std::vector<Touch> frameTouches_;  // this frame's view of them
    std::string text_;
    double now_ = 0;  // unscaled time of this frame
    float frameDelta_ = 0;
    // Where and when the last touch ended, for tap counts.
    Vector2 lastTapPosition_;
    double lastTapTime_ = -1e9;
    int lastTapCount_ = 0;
};

}  // namespace engine
