#pragma once
#include "engine/core/behaviour.hpp"
#include "engine/core/object.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/image.hpp"

class GenericPopUpHandler;

// The head-up button's side of the galaxy popup.
class GalaxySelectionManager : public engine::Behaviour {
    ENGINE_BEHAVIOUR(GalaxySelectionManager, engine::Behaviour)
public:
    engine::Ref<GenericPopUpHandler> popUp;

    void ShowGalaxyPopUp();
};

// A galaxy button of the dropdown menu: travels to its galaxy.
class GalaxySelector : public engine::Behaviour {
    ENGINE_BEHAVIOUR(GalaxySelector, engine::Behaviour)
public:
    engine::Ref<engine::Image> galaxyImage;
    int galaxyId = 0;

    void SetupSelector(int id, const engine::Sprite& sprite);
    void SelectGalaxy();
};
