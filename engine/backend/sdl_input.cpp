/*
 * Routes each SDL event through a switch to small translators, which pass engine-side values on to
 * InputSystem's injection calls. Positions are converted on the way: mouse points need the size of
 * the window the event names, while finger positions arrive normalised and need only Screen's
 * size. Finger ids are the one thing remembered here between events, kept as state of the current
 * World, so a touch must be fed to the same world from its start to its end.
 */
#include "engine/backend/sdl_input.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>
#include <vector>

#include "engine/core/subsystem.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input_system.hpp"
#include "engine/render/screen.hpp"

namespace engine::sdl {

// The header spells out both ids as plain numbers to do without SDL's headers; the build stops
// here if they differ from SDL's own.
static_assert(detail::kTouchMouseId == SDL_TOUCH_MOUSEID);
static_assert(detail::kMouseTouchId == SDL_MOUSE_TOUCHID);

namespace {

// SDL's finger ids of the current world, mapped to small ones.
class TouchIdMap : public WorldState {
public:
    struct Entry {
        std::int64_t touchId, fingerId;
        int id;
    };
    // One entry per held finger. Acquire is the one place that adds, so neither a touch and finger
    // pair nor a small id appears twice.
    std::vector<Entry> entries;

    // The pointer goes into the vector, so it is good only until the next Acquire or Release.
    Entry* Find(std::int64_t touchId, std::int64_t fingerId) {
        for (auto& e : entries)
            if (e.touchId == touchId && e.fingerId == fingerId) return &e;
        return nullptr;
    }
    // A pair already held gets its id back. Otherwise ids are tried from 0 up: with 0 and 2 held,
    // the new finger gets 1.
    int Acquire(std::int64_t touchId, std::int64_t fingerId) {
        if (Entry* e = Find(touchId, fingerId)) return e->id;
        int id = 0;
        while (
            std::any_of(entries.begin(), entries.end(), [&](const Entry& e) { return e.id == id; }))
            ++id;
        entries.push_back({touchId, fingerId, id});
        return id;
    }
    void Release(std::int64_t touchId, std::int64_t fingerId) {
        std::erase_if(entries, [&](const Entry& e) {
            return e.touchId == touchId && e.fingerId == fingerId;
        });
    }
};

// Leaves 0 by 0 when the window no longer exists, which WindowToScreen then treats as a scale of
// 1.
void WindowSize(std::uint32_t windowId, int& w, int& h) {
    w = h = 0;
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(window, &w, &h);
}

}  // namespace

namespace detail {

// For a 400x300 window and an 800x600 screen, point (100, 50) scales to (200, 100) and flips to
// (200, 499). Nothing is clamped, so a point outside the window gives a position outside the
// screen.
Vector2 WindowToScreen(float x, float y, int windowWidth, int windowHeight) {
    const float sw = static_cast<float>(Screen::width());
    const float sh = static_cast<float>(Screen::height());
    const float sx = windowWidth > 0 && sw > 0 ? sw / static_cast<float>(windowWidth) : 1.0f;
    const float sy = windowHeight > 0 && sh > 0 ? sh / static_cast<float>(windowHeight) : 1.0f;
    // Pixel rows count down from the top; ours count up from the bottom.
    return {x * sx, sh - 1 - y * sy};
}

Vector2 FingerToScreen(float x, float y) {
    const float sw = static_cast<float>(std::max(Screen::width(), 0));
    const float sh = static_cast<float>(std::max(Screen::height(), 0));
    const auto clamp01 = [](float v) {
        // A NaN would pass through std::clamp unchanged, so values that are not finite become 0
        // first.
        return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
    };
    // A coordinate of exactly 1 would land one past the last pixel: on an 800x600 screen (1, 1)
    // becomes (799, 599) here and (799, 0) after the flip. The inner max keeps an empty screen at
    // 0 rather than -1.
    const float px = std::min(clamp01(x) * sw, std::max(sw - 1, 0.0f));
    const float py = std::min(clamp01(y) * sh, std::max(sh - 1, 0.0f));
    return {px, std::max(sh - 1 - py, 0.0f)};
}

void MouseMotion(std::uint32_t mouseId, Vector2 screen) {
    if (mouseId == kTouchMouseId) return;
    InputSystem::InjectMouseMove(screen);
}

// SDL counts left, middle, right as 1, 2, 3; the engine's numbers are left 0, right 1, middle 2,
// so the last two trade places.
void MouseButton(std::uint32_t mouseId, int sdlButton, bool down, Vector2 screen) {
    if (mouseId == kTouchMouseId) return;
    int button;
    switch (sdlButton) {
        case 1:
            button = 0;
            break;
        case 2:
            button = 2;
            break;
        case 3:
            button = 1;
            break;
        default:
            return;
    }
    // The move goes in before the button, so the press or release happens at the event's own
    // position even if no motion event came first.
    InputSystem::InjectMouseMove(screen);
    InputSystem::InjectMouseButton(button, down);
}

void Finger(std::int64_t touchId, std::int64_t fingerId, TouchPhase phase, Vector2 screen) {
    if (touchId == kMouseTouchId) return;
    TouchIdMap& ids = World::Current().GetOrAddState<TouchIdMap>();
    if (phase == TouchPhase::Began) {
        // With the table full a new finger gets no id, and its later moves and lift find no entry
        // and are dropped below.
        if (static_cast<int>(ids.entries.size()) >= InputSystem::kMaxTouches &&
            !ids.Find(touchId, fingerId))
            return;
        InputSystem::InjectTouch(ids.Acquire(touchId, fingerId), phase, screen);
        return;
    }
    TouchIdMap::Entry* e = ids.Find(touchId, fingerId);
    if (!e) return;
    // Copied out first, because Release erases the entry that e points to.
    const int id = e->id;
    if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) ids.Release(touchId, fingerId);
    InputSystem::InjectTouch(id, phase, screen);
}

KeyCode KeyFromSdl(std::int32_t k) {
    // Letters and digits are mapped by offset, so KeyCode must keep A to Z and Alpha0 to Alpha9
    // consecutive: SDLK_c is A + 2.
    if (k >= SDLK_a && k <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        default:
            return KeyCode::None;
    }
}

// Auto-repeat is dropped, so a held key injects a single press; keys without a mapping inject
// nothing.
void Key(std::int32_t sdlKeycode, bool down, bool repeat) {
    if (repeat) return;
    const KeyCode key = KeyFromSdl(sdlKeycode);
    if (key != KeyCode::None) InputSystem::InjectKey(key, down);
}

void Text(const char* text, std::size_t capacity) {
    if (!text) return;
    // The search stops at capacity, so a buffer without a terminator is taken whole and never read
    // past its end.
    const void* end = std::memchr(text, 0, capacity);
    const std::size_t n =
        end ? static_cast<std::size_t>(static_cast<const char*>(end) - text) : capacity;
    InputSystem::InjectText(std::string_view(text, n));
}

void FocusLost() {
    InputSystem::InjectCancelAll();
}

}  // namespace detail

void FeedInput(const SDL_Event& e) {
    int w = 0, h = 0;
    switch (e.type) {
        case SDL_MOUSEMOTION:
            WindowSize(e.motion.windowID, w, h);
            detail::MouseMotion(e.motion.which,
                                detail::WindowToScreen(static_cast<float>(e.motion.x),
                                                       static_cast<float>(e.motion.y), w, h));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            WindowSize(e.button.windowID, w, h);
            detail::MouseButton(e.button.which, e.button.button, e.type == SDL_MOUSEBUTTONDOWN,
                                detail::WindowToScreen(static_cast<float>(e.button.x),
                                                       static_cast<float>(e.button.y), w, h));
            break;
        case SDL_MOUSEWHEEL:
            // Touchpads send wheel events from touches too; those are not a mouse's wheel.
            if (e.wheel.which != SDL_TOUCH_MOUSEID) {
                // SDL negates the wheel's values when the system scrolls in the flipped direction;
                // a flipped y of 1 is turned back into -1.
                const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                InputSystem::InjectMouseWheel(
                    {static_cast<float>(e.wheel.x) * flip, static_cast<float>(e.wheel.y) * flip});
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                     : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                              : TouchPhase::Moved;
            detail::Finger(e.tfinger.touchId, e.tfinger.fingerId, phase,
                           detail::FingerToScreen(e.tfinger.x, e.tfinger.y));
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            detail::Key(e.key.keysym.sym, e.type == SDL_KEYDOWN, e.key.repeat != 0);
            break;
        case SDL_TEXTINPUT:
            // The text is an array inside the event, so sizeof gives its full capacity, not a
            // pointer's size.
            detail::Text(e.text.text, sizeof(e.text.text));
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) detail::FocusLost();
            break;
        default:
            break;
    }
}

}  // namespace engine::sdl
