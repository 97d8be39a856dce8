#pragma once
#include <vector>

#include "engine/core/scene.hpp"

namespace game {

// The game's scenes, by build index.
std::vector<engine::SceneEntry> BuildList();

}  // namespace game
