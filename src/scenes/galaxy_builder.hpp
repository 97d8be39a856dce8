#pragma once
#include "engine/core/world.hpp"

class GalaxyPopup;
class GalaxyPopupManager;

namespace game::scenes {

// The galaxy popup over the display, and its button (with the piggy-bank badge) on the
// head-up bar `hudBar`; without a bar the button goes on the popup's own canvas.
GalaxyPopup& BuildGalaxyScreens(GalaxyPopupManager& galaxies, engine::Transform* hudBar);

}  // namespace game::scenes
