#pragma once
#include "engine/core/transform.hpp"

class GenericPopUpHandler;

namespace game::scenes {

// The collection book with its monkey and collectible cards, under the canvas; returns the
// book's handler for the button that opens it.
GenericPopUpHandler& BuildPokedex(engine::Transform& canvas);

}  // namespace game::scenes
