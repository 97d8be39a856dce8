/*
 * Puts Splash at build index 0 and Game at index 1.
 */
#include "scenes/build_list.hpp"

#include "scenes/game_scene.hpp"
#include "scenes/splash_scene.hpp"

namespace game {

std::vector<engine::SceneEntry> BuildList() {
    return {{"Splash", scenes::BuildSplashScene}, {"Game", scenes::BuildGameScene}};
}

}  // namespace game
