#pragma once
#include "engine/core/behaviour.hpp"

namespace engine {

// Clips the elements below it (drawing and pointer hits) to its own rectangle, as that
// rectangle lies on the screen (its bounding box, when rotated). Masks nest: the clip is the
// intersection. While disabled it clips nothing.
class RectMask2D : public Behaviour {};

}  // namespace engine
