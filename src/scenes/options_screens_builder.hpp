#pragma once

class GameManager;

namespace game::scenes {

// The head-up menu (a dropdown of the options, the collection book and the credits), the options
// and credits popups and the leave prompt of the back key.
void BuildOptionsScreens(GameManager& game);

}  // namespace game::scenes
