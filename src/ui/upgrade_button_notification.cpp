/*
 * Hides the badge at wake-up, then asks the popup again at each UpdateUpgradeNotification notice
 * and switches the badge to match.
 */
#include "ui/upgrade_button_notification.hpp"

#include "economy/powerup_store_popup.hpp"
#include "foundation/notification_center.hpp"

ENGINE_METHODS(UpgradeButtonNotification, ENGINE_M(UpdateUpgradeNotification))

void UpgradeButtonNotification::Awake() {
    Misc::NotificationCenter::Instance().AddObserver(
        this, Save::NotificationKeys::UpdateUpgradeNotification);
    if (notificationImage) notificationImage->SetActive(false);
}

void UpgradeButtonNotification::UpdateUpgradeNotification() {
    // Without a popup there is nothing to announce, so the badge goes off.
    const bool show =
        PowerupStorePopup::Instance && PowerupStorePopup::Instance->GetShowNotification();
    if (engine::GameObject* badge = notificationImage.get(); badge && badge->activeSelf() != show)
        badge->SetActive(show);
}
