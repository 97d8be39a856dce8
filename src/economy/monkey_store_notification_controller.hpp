#pragma once
#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/object.hpp"

// The badge on the store's button in the head-up display: shown while an offered entry keeps
// its badge.
class MonkeyStoreNotificationController : public engine::Behaviour {
    ENGINE_BEHAVIOUR(MonkeyStoreNotificationController, engine::Behaviour)
public:
    engine::Ref<engine::GameObject> notificationImage;

    void OnMonkeyCreated(int order);
    void OnFinishLoadingData();
    void MonkeyPurchased() { Invoke("CheckForNotifications", 1); }
    void ClearedMonkeyStoreNotifications() { Invoke("CheckForNotifications", 1); }
    void CheckForNotifications();

    void Awake() override;
    void OnDestroy() override { monkeyCreated_ = {}; }

private:
    engine::Connection monkeyCreated_;
};
