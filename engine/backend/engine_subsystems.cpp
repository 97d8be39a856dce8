/*
 * Holds the fixed table of the engine's subsystems and builds lists of name and factory from it.
 * Nothing is constructed here: each entry carries a function that makes its subsystem when called.
 * All three public functions walk the same table, so their results share its order.
 */
#include "engine/backend/engine_subsystems.hpp"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/anim/animator_system.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/gesture/gesture_system.hpp"
#include "engine/input/input_system.hpp"
#include "engine/physics/collider_mouse_input.hpp"
#include "engine/physics/physics_2d_system.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/sprite_library.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/ui/canvas_system.hpp"
#include "engine/ui/event_system.hpp"

namespace engine {

namespace {

// A view of a literal and a plain function pointer, so the whole table can be a compile-time
// constant.
struct Slot {
    std::string_view name;
    std::unique_ptr<Subsystem> (*make)();
};

// Gives every subsystem type a factory with one signature, which is what lets them share an array.
template <class T>
std::unique_ptr<Subsystem> Make() {
    return std::make_unique<T>();
}

// Frame order. The screen and the sprite library keep state only; they come first so that
// everything after them may read them while it is made.
constexpr Slot kPipeline[] = {
    {"screen", &Make<ScreenState>},       {"sprites", &Make<SpriteLibrary>},
    {"input", &Make<InputSystem>},        {"physics", &Make<Physics2DSystem>},
    {"ui events", &Make<EventSystem>},    {"collider mouse input", &Make<ColliderMouseInput>},
    {"gestures", &Make<GestureSystem>},   {"tweens", &Make<TweenManager>},
    {"animators", &Make<AnimatorSystem>}, {"canvases", &Make<CanvasSystem>},
    {"render", &Make<RenderSystem>},      {"audio", &Make<AudioSystem>},
};

SubsystemEntry EntryOf(const Slot& s) {
    return {std::string(s.name), s.make};
}

}  // namespace

std::vector<SubsystemEntry> EngineSubsystems() {
    std::vector<SubsystemEntry> out;
    for (const Slot& s : kPipeline) out.push_back(EntryOf(s));
    return out;
}

// Names are checked first, then the table is walked instead of the request. Order and repeats in
// `names` therefore have no effect: asking for audio, input, audio yields input, then audio.
std::vector<SubsystemEntry> EngineSubsystems(const std::vector<std::string_view>& names) {
    for (std::string_view n : names) {
        const bool known = std::any_of(std::begin(kPipeline), std::end(kPipeline),
                                       [&](const Slot& s) { return s.name == n; });
        if (!known) {
            Log::Error("No engine subsystem is called '" + std::string(n) + "'");
            std::abort();
        }
    }
    std::vector<SubsystemEntry> out;
    for (const Slot& s : kPipeline)
        if (std::find(names.begin(), names.end(), s.name) != names.end()) out.push_back(EntryOf(s));
    return out;
}

// The views point at string literals, so they stay valid for the whole run.
std::vector<std::string_view> EngineSubsystemNames() {
    std::vector<std::string_view> out;
    for (const Slot& s : kPipeline) out.push_back(s.name);
    return out;
}

}  // namespace engine
