#pragma once

namespace game::scenes {
// Build scene 1: the one game scene that holds every manager.
void BuildGameScene();
}  // namespace game::scenes
