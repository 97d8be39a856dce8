#pragma once
// The rate prompt the new-monkey card opens: the scene's, else a bare one made for the test.
#include "engine/core/game_object.hpp"
#include "ui/generic_pop_up_handler.hpp"
#include "ui/new_monkey_pop_up.hpp"

inline GenericPopUpHandler& RatePrompt(NewMonkeyPopUp& popUp) {
    if (engine::GameObject* go = popUp.rateMePopUp.get())
        if (auto* handler = go->GetComponent<GenericPopUpHandler>()) return *handler;
    engine::GameObject& go = engine::GameObject::Create("RatePrompt");
    auto& handler = go.AddComponent<GenericPopUpHandler>();
    handler.animationTime = 0;
    handler.controlledByManager = false;
    popUp.rateMePopUp = &go;
    return handler;
}
