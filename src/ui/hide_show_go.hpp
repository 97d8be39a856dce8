#pragma once
#include "engine/core/behaviour.hpp"
#include "engine/core/game_object.hpp"

// Buttons that hide or show an object; the back key hides goToHideOnEscape while this object
// is on.
class HideShowGO : public engine::Behaviour {
    ENGINE_BEHAVIOUR(HideShowGO, engine::Behaviour)
public:
    engine::Ref<engine::GameObject> goToHideOnEscape;

    void HideGO(engine::GameObject* go);
    void ShowGO(engine::GameObject* go);
    // The cross-promotion banners come with their own feature; until then this only says so.
    void ShowCrossPromo();

    void LateUpdate() override;
};
