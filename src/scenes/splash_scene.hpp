#pragma once

namespace game::scenes {
// Build scene 0: the maker's logo, the colour screen, the splash picture and the loading bar.
void BuildSplashScene();
}  // namespace game::scenes
