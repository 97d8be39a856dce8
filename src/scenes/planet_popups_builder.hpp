#pragma once

class NewMonkeyPopUp;

namespace game::scenes {

// The planet popups over the display: the locked-planet popup with its launch, the raycast
// blocker behind it, the unlocked-planet popup with its full-room window, and their manager.
void BuildPlanetPopups(NewMonkeyPopUp& monkeyPopUp);

}  // namespace game::scenes
