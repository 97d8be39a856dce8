#pragma once

// Cancels the phone's local notifications: clears those shown in its notification list and
// cancels every scheduled one.
struct NotificationMngr {
    static void CancelNotifications();
};
