#pragma once
#include "engine/core/object.hpp"
#include "ui/generic_pop_up.hpp"
#include "ui/generic_pop_up_handler.hpp"

// The popup of a locked planet. Only what others read exists so far: whether it is showing,
// which is its handler being fully open. No scene builds one yet, so it never shows.
class LockedPlanetPopUp : public GenericPopUp {
public:
    static inline engine::Ref<LockedPlanetPopUp> Instance;

    bool IsPopUpActive() const { return handler && handler->activated; }
    // True while the popup of the scene is showing (its launch animation may be playing).
    static bool Showing() { return Instance && Instance->IsPopUpActive(); }

    void Awake() override { Instance = this; }
};
