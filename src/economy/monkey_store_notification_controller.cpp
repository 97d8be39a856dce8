/*
 * Keeps the store button's badge in step with the store's pending notifications. Loads, created or
 * purchased monkeys and cleared badges all lead to a delayed CheckForNotifications, which asks the
 * store's button controller for the current answer.
 */
#include "economy/monkey_store_notification_controller.hpp"

#include "economy/monkey_store_buttons_controller.hpp"
#include "foundation/notification_center.hpp"
#include "world/monkey_manager.hpp"

ENGINE_METHODS(MonkeyStoreNotificationController, ENGINE_M(OnFinishLoadingData),
               ENGINE_M(MonkeyPurchased), ENGINE_M(ClearedMonkeyStoreNotifications),
               ENGINE_M(CheckForNotifications))

void MonkeyStoreNotificationController::Awake() {
    monkeyCreated_ = MonkeyManager::Instance().MonkeyCreated.Subscribe(
        *this, [this](int order) { OnMonkeyCreated(order); });
    auto& center = Misc::NotificationCenter::Instance();
    center.AddObserver(this, Save::NotificationKeys::OnFinishLoadingData);
    center.AddObserver(this, Save::NotificationKeys::MonkeyPurchased);
    center.AddObserver(this, Save::NotificationKeys::ClearedMonkeyStoreNotifications);
}

void MonkeyStoreNotificationController::OnMonkeyCreated(int) {
    // Waits a second, so the store's own handler for the same event can update its flags first.
    Invoke("CheckForNotifications", 1);
}

void MonkeyStoreNotificationController::OnFinishLoadingData() {
    // Hidden at once so the previous galaxy's badge does not linger during the two-second wait.
    if (notificationImage) notificationImage->SetActive(false);
    Invoke("CheckForNotifications", 2);
}

void MonkeyStoreNotificationController::CheckForNotifications() {
    // Without a store controller the badge is treated as not needed and is hidden.
    const bool show = MonkeyStoreButtonsController::Instance &&
                      MonkeyStoreButtonsController::Instance->HasAnActiveNotification();
    if (engine::GameObject* badge = notificationImage.get(); badge && badge->activeSelf() != show)
        badge->SetActive(show);
}
