#pragma once
#include "engine/core/behaviour.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/object.hpp"

// The badge on the power-up popup's button: shown while the popup says an upgrade is worth a
// look, redrawn whenever it says so.
class UpgradeButtonNotification : public engine::Behaviour {
    ENGINE_BEHAVIOUR(UpgradeButtonNotification, engine::Behaviour)
public:
    engine::Ref<engine::GameObject> notificationImage;

    void UpdateUpgradeNotification();
    void Awake() override;
};
