#pragma once
#include <string_view>
#include <vector>

#include "engine/core/subsystem.hpp"

namespace engine {

// The engine's subsystems in frame order, the one list every world is built with (the window
// and headless runs and the test world alike). Each phase of a frame walks it in this order, so
// within the pointer phase the interface takes its events before the colliders and gestures, and
// within the render phase the canvases are laid out before the frame is drawn and the sound
// follows. A new subsystem goes in here, at the place its phases need.
std::vector<SubsystemEntry> EngineSubsystems();
// Those named, in frame order (a test that needs only a few). An unknown name is a programming
// error: logged, then the program stops.
std::vector<SubsystemEntry> EngineSubsystems(const std::vector<std::string_view>& names);
// The names of the full list, in order.
std::vector<std::string_view> EngineSubsystemNames();

}  // namespace engine
