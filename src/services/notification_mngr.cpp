#include "services/notification_mngr.hpp"

// Nothing schedules local notifications yet (the reminders arrive with the notification manager),
// so there is nothing to cancel.
void NotificationMngr::CancelNotifications() {}
