/*
 * Shows the menu's badge while an entry in the achievement manager's list to show is unlocked.
 * Awake registers for the status notification, and each update works the badge out anew.
 */
#include "ui/dropdown_selector_notification.hpp"

#include <algorithm>

#include "economy/achievement_manager.hpp"
#include "foundation/notification_center.hpp"
#include "foundation/notification_keys.hpp"

ENGINE_METHODS(DropdownSelectorNotification, ENGINE_M(AchievementStatusUpdate))

void DropdownSelectorNotification::Awake() {
    Misc::NotificationCenter::Instance().AddObserver(
        this, Save::NotificationKeys::AchievementStatusUpdate);
}

void DropdownSelectorNotification::AchievementStatusUpdate() {
    engine::GameObject* badge = notificationImage.get();
    if (!badge) return;
    // Switched off first, so the badge stays off when there is no manager.
    badge->SetActive(false);
    if (!AchievementManager::HasInstance()) return;
    const auto& shown = AchievementManager::Instance().achievementToShow;
    badge->SetActive(
        std::any_of(shown.begin(), shown.end(), [](const auto& a) { return a.unlocked; }));
}
