#pragma once
#include <string>
#include <vector>

#include "engine/core/event.hpp"
#include "engine/sys/date_time.hpp"

namespace engine {

// A local notification as the phone's scheduler keeps it.
struct LocalNotification {
    std::string id;  // given by the scheduler
    std::string title;
    std::string body;
    std::string ticker;
    DateTime fireDate;  // local clock
    std::string sound;
    int badge = 0;
    bool hasAction = false;
};

// The phone's local notifications. This machine has no notification service, so the scheduler
// is kept in the file "notifications.json" of the data folder: scheduled notifications wait
// there, and those whose time has come move to the delivered list (what the phone would show
// in its notification list) until it is cleared. Nothing is shown on screen; the files say what
// a phone would have shown. State belongs to the current world and is read from the file on
// first use; without a data folder it lives only as long as the world.
struct LocalNotifications {
    static constexpr const char* kFileName = "notifications.json";

    struct Permissions {
        bool asked = false;
        bool alert = false;
        bool badge = false;
        bool sound = false;
    };

    static void RequestPermissions(bool alert, bool badge, bool sound);
    static Permissions Requested();

    // Keeps the notification (its id is replaced) and returns the new id.
    static std::string Schedule(LocalNotification notification);
    static void CancelAll();
    // Empties the delivered list.
    static void ClearDelivered();
    // In the order they were scheduled.
    static std::vector<LocalNotification> Scheduled();
    static std::vector<LocalNotification> Delivered();

    // Moves every scheduled notification whose fire date has come (by the engine's local clock)
    // to the delivered list; those arriving while the game runs are raised on Received.
    static void DeliverDue();

    // A notification arrived while the game runs.
    static Event<const LocalNotification&>& Received();
    // The game was launched from a notification (never, without a notification service).
    static Event<const LocalNotification&>& LaunchedFrom();
};

}  // namespace engine
