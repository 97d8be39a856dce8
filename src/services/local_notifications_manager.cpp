/*
 * Schedules the game's local notifications and logs the ones that arrive. When the application
 * pauses, seven come-back reminders are scheduled, counted from that moment; a lootbox
 * notification is made on request. Both go through Schedule, whose returned identifier is kept in
 * a member. The log subscriptions last from OnEnable to OnDisable.
 */
#include "services/local_notifications_manager.hpp"

#include "engine/core/log.hpp"
#include "engine/platform/local_notifications.hpp"
#include "engine/sys/date_time.hpp"
#include "localization/localize_text.hpp"
#include "services/notification_mngr.hpp"

ENGINE_METHODS(LocalNotificationsManager, ENGINE_M(RequestPermissions),
               ENGINE_M(LootboxNotification))

using Localization::GameRowId;

// Delays are in seconds: 4 hours, 10 hours, 1 day, 3 days, 7 days, then 30 minutes and 1 hour. The
// order is not by time, so the sixth entry falls due first.
const LocalNotificationsManager::Reminder LocalNotificationsManager::kComeBackReminders[7] = {
    {14400, GameRowId::NOTIFICATION_COMEBACK_01},  {36000, GameRowId::NOTIFICATION_COMEBACK_02},
    {86400, GameRowId::NOTIFICATION_COMEBACK_03},  {259200, GameRowId::NOTIFICATION_COMEBACK_04},
    {604800, GameRowId::NOTIFICATION_COMEBACK_05}, {1800, GameRowId::NOTIFICATION_COMEBACK_03},
    {3600, GameRowId::NOTIFICATION_COMEBACK_05},
};

void LocalNotificationsManager::Awake() {
    instance = this;
}

void LocalNotificationsManager::Start() {
    RequestPermissions();
}

void LocalNotificationsManager::OnEnable() {
    launched_ = engine::LocalNotifications::LaunchedFrom().Subscribe(
        *this, [](const engine::LocalNotification& n) {
            engine::Log::Info("Launched from a local notification: " + n.body);
        });
    received_ = engine::LocalNotifications::Received().Subscribe(
        *this, [](const engine::LocalNotification& n) {
            engine::Log::Info("Local notification received: " + n.body);
        });
}

void LocalNotificationsManager::OnDisable() {
    launched_.Disconnect();
    received_.Disconnect();
}

// The stand-in scheduler has no clock of its own: the game's frames let it deliver.
void LocalNotificationsManager::Update() {
    engine::LocalNotifications::DeliverDue();
}

void LocalNotificationsManager::RequestPermissions() {
    engine::LocalNotifications::RequestPermissions(true, true, true);
}

std::string LocalNotificationsManager::Schedule(GameRowId row, int delaySeconds) {
    engine::LocalNotification n;
    // The text is looked up now and not at delivery, so a later change of language does not reach
    // a pending notification.
    n.body = Localization::LocalizeText::GetTextOnRow(row);
    n.title = kTitle;
    n.ticker = kTitle;
    n.fireDate = engine::DateTime::Now().AddSeconds(delaySeconds);
    n.sound = kSound;
    n.badge = 1;
    n.hasAction = true;
    return engine::LocalNotifications::Schedule(std::move(n));
}

void LocalNotificationsManager::LootboxNotification(int lootboxTime) {
    lootboxNotificationID = Schedule(GameRowId::LOOTBOX_NOTIFICATION, lootboxTime);
}

void LocalNotificationsManager::ScheduleComeBackReminders() {
    // Identifiers and reminders are matched by position; another reminder needs an entry in both
    // arrays and a higher loop bound.
    std::string* ids[7] = {&firstNotificationID,  &secondNotificationID, &thirdNotificationID,
                           &fourthNotificationID, &fifthNotificationID,  &sixthNotificationID,
                           &seventhNotificationID};
    for (int i = 0; i < 7; ++i)
        *ids[i] = Schedule(kComeBackReminders[i].row, kComeBackReminders[i].delaySeconds);
}

void LocalNotificationsManager::OnApplicationPause(bool paused) {
    // The call made on resuming does nothing here.
    if (!paused) return;
    // Cancelling has to come first; after the scheduling it could remove the reminders just made.
    NotificationMngr::CancelNotifications();
    ScheduleComeBackReminders();
}
