#pragma once
#include "engine/core/behaviour.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/image.hpp"

class GenericPopUpHandler;

// The base of every popup: the window's parts, animated by its handler.
class GenericPopUp : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> content;  // scaled and switched on and off
    engine::Ref<engine::Image> overlay;       // dimming layer behind the window; may be absent
    engine::Ref<GenericPopUpHandler> handler;
};
