#pragma once
#include "engine/core/behaviour.hpp"
#include "engine/core/object.hpp"

// The card that presents a newly discovered monkey. Until the card is built it never shows.
class NewMonkeyPopUp : public engine::Behaviour {
public:
    static inline engine::Ref<NewMonkeyPopUp> instance;

    bool popUpOn = false;

    void Awake() override { instance = this; }
};
