#pragma once

// Cancels the phone's local notifications: those shown and those scheduled.
struct NotificationMngr {
    static void CancelNotifications();
};
