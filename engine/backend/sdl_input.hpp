#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/core/math.hpp"
#include "engine/input/input.hpp"

union SDL_Event;

namespace engine::sdl {

// Turns one SDL event into input of the current world (InputSystem's injection). Real touch
// screens become touches and the mouse the mouse: mouse events SDL makes up for touches, and
// touches it makes up for the mouse, are dropped. Coordinates become screen pixels with the origin
// at the lower left (window points are scaled to Screen's size). Keys map to KeyCode (the
// phone's back key to Escape), typed text to Input::inputString(); losing the window's focus lets
// go of everything held. Other events are ignored.
void FeedInput(const SDL_Event& e);

// The translation behind FeedInput, in plain values, so that it is testable without SDL.
namespace detail {
inline constexpr std::uint32_t kTouchMouseId = 0xFFFFFFFFu;  // mouse events made up from touches
inline constexpr std::int64_t kMouseTouchId = -1;            // touches made up from the mouse

// Window points (origin top left) to screen pixels; a window size that is not positive counts
// as the screen's own.
Vector2 WindowToScreen(float x, float y, int windowWidth, int windowHeight);
// Finger coordinates (0..1 over the window, origin top left) to screen pixels, kept on screen.
Vector2 FingerToScreen(float x, float y);
void MouseMotion(std::uint32_t mouseId, Vector2 screen);
// sdlButton: 1 left, 2 middle, 3 right; others are ignored.
void MouseButton(std::uint32_t mouseId, int sdlButton, bool down, Vector2 screen);
// SDL's touch device and finger ids become small finger ids: the lowest one not held by another
// finger, kept until the finger lifts.
void Finger(std::int64_t touchId, std::int64_t fingerId, TouchPhase phase, Vector2 screen);
KeyCode KeyFromSdl(std::int32_t sdlKeycode);
void Key(std::int32_t sdlKeycode, bool down, bool repeat);
void Text(const char* text, std::size_t capacity);
void FocusLost();
}  // namespace detail

}  // namespace engine::sdl
