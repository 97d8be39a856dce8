#pragma once
#include "engine/core/behaviour.hpp"
#include "engine/core/game_object.hpp"

// The menu's badge: on while an achievement is ready to collect.
class DropdownSelectorNotification : public engine::Behaviour {
    ENGINE_BEHAVIOUR(DropdownSelectorNotification, engine::Behaviour)
public:
    engine::Ref<engine::GameObject> notificationImage;

    void AchievementStatusUpdate();

    void Awake() override;
};
