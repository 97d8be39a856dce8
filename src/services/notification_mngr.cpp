/*
 * Empties the phone's notification list and its schedule through the engine, keeping no state.
 */
#include "services/notification_mngr.hpp"

#include "engine/platform/local_notifications.hpp"

void NotificationMngr::CancelNotifications() {
    engine::LocalNotifications::ClearDelivered();
    engine::LocalNotifications::CancelAll();
}
