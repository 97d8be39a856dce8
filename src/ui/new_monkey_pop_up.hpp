#pragma once
#include "engine/core/behaviour.hpp"
#include "engine/core/object.hpp"

// The card that presents a newly discovered monkey. Until the card is built it never shows.
class NewMonkeyPopUp : public engine::Behaviour {
public:
    static inline engine::Ref<NewMonkeyPopUp> instance;

    bool popUpOn = false;
    // Whether the rate prompt is up. Until the prompt is built, a request only flips this.
    bool rateMeViewShown = false;

    void ShowRateMeView() { rateMeViewShown = !rateMeViewShown; }

    void Awake() override { instance = this; }
};
