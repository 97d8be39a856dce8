#pragma once
#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/text.hpp"

// The head-up frame of the doubled income: shown with the time left while "Happy Monkey" runs,
// hidden otherwise.
class HappyMonkeyFrame : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> frameToActivate;
    engine::Ref<engine::Text> remainingTimeText;

    // Whole seconds as "hh:mm:ss" (the hours of the day, as the timer never passes 8 hours).
    static std::string FormatRemainingTime(int seconds);

    void Update() override;
};
