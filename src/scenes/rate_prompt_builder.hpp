#pragma once
#include "engine/core/game_object.hpp"

namespace game::scenes {

// The rate-the-game popup on a canvas of its own, closed: its message and RateMe's three answers.
engine::GameObject& BuildRatePrompt();

}  // namespace game::scenes
