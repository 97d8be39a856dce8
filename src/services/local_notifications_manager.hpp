#pragma once
#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "localization/text_tables.hpp"

// The reminders the phone shows while the game is closed: at every pause all scheduled
// notifications are cancelled and the seven come-back reminders are scheduled anew, in the
// language of that moment; a claimed chest schedules the chest-ready reminder.
class LocalNotificationsManager : public engine::Behaviour {
    ENGINE_BEHAVIOUR(LocalNotificationsManager, engine::Behaviour)
public:
    struct Reminder {
        int delaySeconds;
        Localization::GameRowId row;
    };
    // In the order they are scheduled.
    static const Reminder kComeBackReminders[7];
    static constexpr const char* kSound = "openspacewindowfx.ogg";
    static constexpr const char* kTitle = "Plumvale";

    static inline engine::Ref<LocalNotificationsManager> instance;

    std::string firstNotificationID;
    std::string secondNotificationID;
    std::string thirdNotificationID;
    std::string fourthNotificationID;
    std::string fifthNotificationID;
    std::string sixthNotificationID;
    std::string seventhNotificationID;
    std::string lootboxNotificationID;

    void RequestPermissions();
    void LootboxNotification(int lootboxTime);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    static std::string Schedule(Localization::GameRowId row, int delaySeconds);
    void ScheduleComeBackReminders();
    engine::Connection launched_, received_;
};
