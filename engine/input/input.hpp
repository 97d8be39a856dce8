#pragma once
#include <string>

#include "engine/core/math.hpp"

namespace engine {

enum class KeyCode {
    None,
    Escape,
    Return,
    Backspace,
    Delete,
    Tab,
    Space,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    Home,
    End,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    Count
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;       // screen pixels, origin lower left
    Vector2 deltaPosition;  // since the previous frame
    float deltaTime = 0;    // unscaled seconds since the previous frame
    TouchPhase phase = TouchPhase::Began;
    // 1 for a new touch; one more for each quick touch that begins where the last one ended.
    int tapCount = 1;
};

// This frame's input of the current world, sampled at the start of the frame. Touches never
// produce mouse events and the mouse never produces touches: each kind has exactly one path.
// Each key, the mouse and each finger change state at most once a frame, so a press and its
// release are never seen in the same frame (InputSystem carries the later one to the next frame).
struct Input {
    static Vector3 mousePosition();  // screen pixels, origin lower left
    static bool mousePresent();
    // This frame's wheel notches (y positive: scrolling up).
    static Vector2 mouseScrollDelta();
    static bool GetMouseButton(int button);      // 0 left, 1 right, 2 middle
    static bool GetMouseButtonDown(int button);  // pressed this frame
    static bool GetMouseButtonUp(int button);    // released this frame
    static int touchCount();
    // Touches in the order they began. Out of range: a touch that is no pointer at all (finger
    // id -1000, phase Canceled, tap count 0), so a check of its phase never reads as a new touch.
    static Touch GetTouch(int index);
    static bool touchSupported();
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // Text typed this frame, UTF-8 (for input fields). Printable text only: Backspace, Return
    // and the other editing keys are read as keys.
    static const std::string& inputString();
};

}  // namespace engine
