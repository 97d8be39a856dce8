#pragma once

namespace game::scenes {

// The roulette: its manager and its popup (the wheel of the galaxy's 18 monkeys, the pointer,
// the drawn monkey's large images and the two cards) on a screen canvas of its own, hidden until
// a golden container posts ShowRoulette.
void BuildRoulette();

}  // namespace game::scenes
