#pragma once
#include "engine/core/transform.hpp"

namespace game::scenes {
// The head-up display: the current galaxy's coins and coins per second, and the diamonds, on a
// screen canvas of its own, with the display cache that redraws them. Returns the bar along the
// top, where other features put their buttons.
engine::Transform& BuildHud(engine::Transform* parent = nullptr);
}  // namespace game::scenes
