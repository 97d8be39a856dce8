#pragma once

class NewMonkeyPopUp;

namespace game::scenes {

// The card that presents a newly discovered monkey, over the display and the planet popups.
NewMonkeyPopUp& BuildNewMonkeyPopUp();

// The tutorial: its dialog box, the opening comic, the elements its steps show (on the display,
// in the first room and in the final room) and, last, the manager that plays the parts. Needs
// the rooms, the store and the planet popups built before it.
void BuildTutorial();

}  // namespace game::scenes
