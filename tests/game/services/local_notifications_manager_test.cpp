/*
 * Exercises the reminder manager against the engine's notification store, with the clock and the
 * pauses driven by a test world. A chest reminder is scheduled on request, a pause swaps whatever
 * is scheduled for the seven come-back reminders, and a cancel empties both the scheduled and the
 * delivered list. The current language is static state shared by the tests, so the fixture sets it
 * before and after each one.
 */
#include "services/local_notifications_manager.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/platform/local_notifications.hpp"
#include "engine/testing/test_world.hpp"
#include "localization/device_language.hpp"
#include "localization/localize_text.hpp"
#include "services/notification_mngr.hpp"

namespace {

using engine::LocalNotification;
using engine::LocalNotifications;
using Localization::GameRowId;
using Localization::LocalizeText;

class LocalNotificationsManagerTest : public ::testing::Test {
protected:
    // Static because it supplies the initializer of tw, which is built before SetUp runs.
    static engine::TestWorld::Options Fresh() {
        engine::TestWorld::Options o;
        o.withDataDir = true;
        return o;
    }
    void SetUp() override {
        LocalizeText::SetCurrentLenguage(static_cast<int>(SystemLanguage::English));
        tw.Load([this] {
            manager = &engine::GameObject::Create("LocalNotificationsManager")
                           .AddComponent<LocalNotificationsManager>();
        });
        // The manager is only created during Load; this step lets it start, and the first test
        // relies on the permission request having been made by then.
        tw.Step();
    }
    void TearDown() override {
        // One test switches to German, and the setting would outlive its fixture. TearDown also
        // runs after a failed assertion, so English comes back either way.
        LocalizeText::SetCurrentLenguage(static_cast<int>(SystemLanguage::English));
    }
    // Bodies in the order of the schedule, which lets a test compare texts, order and count in one
    // go.
    static std::vector<std::string> Bodies() {
        std::vector<std::string> bodies;
        for (const LocalNotification& n : LocalNotifications::Scheduled()) bodies.push_back(n.body);
        return bodies;
    }
    engine::TestWorld tw{Fresh()};
    LocalNotificationsManager* manager = nullptr;
};

TEST_F(LocalNotificationsManagerTest, StartAsksForAllThreeKindsAndAPauseSchedulesTheSeven) {
    const LocalNotifications::Permissions p = LocalNotifications::Requested();
    EXPECT_TRUE(p.asked && p.alert && p.badge && p.sound);
    EXPECT_EQ(LocalNotificationsManager::instance.get(), manager);

    // Scheduled before the pause on purpose: the check after it then shows that the pause drops
    // the chest reminder instead of adding seven to it.
    manager->LootboxNotification(600);
    ASSERT_EQ(Bodies(), std::vector<std::string>{"New Mystery Chest is available!"});
    EXPECT_EQ(manager->lootboxNotificationID, LocalNotifications::Scheduled()[0].id);

    tw.Pause();
    // Read straight after the pause, with no step between, because the fire dates below are
    // compared for exact equality.
    const engine::DateTime pausedAt = engine::DateTime::Now();
    const std::string third = "Your cute monkey friend has some coins to share with you.";
    const std::string fifth = "The Plumvale have some coins for you to spend!";
    EXPECT_EQ(Bodies(),
              (std::vector<std::string>{
                  "Your piggy bank is bursting with coins!",
                  "Your piggy bank is overflowing. Claim your money now!", third,
                  "Knock knock. Who's there? Banana! JK. It's coins!!! Duplicate them now.", fifth,
                  third, fifth}))
        << "the chest reminder is gone";
    const auto scheduled = LocalNotifications::Scheduled();
    // Listed in schedule order, so ids[i], scheduled[i] and kComeBackReminders[i] all speak of the
    // same reminder. The Bodies() check above has a non-fatal failure, but a schedule longer than
    // seven would run past this array.
    const std::string ids[] = {manager->firstNotificationID,  manager->secondNotificationID,
                               manager->thirdNotificationID,  manager->fourthNotificationID,
                               manager->fifthNotificationID,  manager->sixthNotificationID,
                               manager->seventhNotificationID};
    for (std::size_t i = 0; i < scheduled.size(); ++i) {
        const LocalNotification& n = scheduled[i];
        EXPECT_EQ(n.id, ids[i]);
        EXPECT_EQ(n.title, "Plumvale");
        EXPECT_EQ(n.ticker, "Plumvale");
        EXPECT_EQ(n.sound, "openspacewindowfx.ogg");
        EXPECT_EQ(n.badge, 1);
        EXPECT_TRUE(n.hasAction);
        EXPECT_EQ(n.fireDate, pausedAt.AddSeconds(
                                  LocalNotificationsManager::kComeBackReminders[i].delaySeconds));
    }
    // Pins one delay as a plain number, since the loop takes its expected delays from the same
    // table the manager is tested against.
    EXPECT_EQ(LocalNotificationsManager::kComeBackReminders[6].delaySeconds, 3600);
}

TEST_F(LocalNotificationsManagerTest, ASecondPauseLeavesSevenTimedFromItInItsLanguage) {
    tw.Pause();
    tw.Resume(900);
    LocalizeText::SetCurrentLenguage(static_cast<int>(SystemLanguage::German));
    const std::string german = LocalizeText::GetTextOnRow(GameRowId::NOTIFICATION_COMEBACK_01);
    // Guards the test itself: if the German row were missing and English came back, the body check
    // below would prove nothing.
    ASSERT_NE(german, "Your piggy bank is bursting with coins!");
    tw.Pause();
    const engine::DateTime pausedAt = engine::DateTime::Now();
    const auto scheduled = LocalNotifications::Scheduled();
    ASSERT_EQ(scheduled.size(), 7u);
    EXPECT_EQ(scheduled[0].body, german);
    // The sixth reminder reuses the third text, so it must follow the language change too.
    EXPECT_EQ(scheduled[5].body, LocalizeText::GetTextOnRow(GameRowId::NOTIFICATION_COMEBACK_03));
    EXPECT_EQ(scheduled[5].fireDate, pausedAt.AddSeconds(1800));
}

TEST_F(LocalNotificationsManagerTest, CancellingClearsShownAndScheduledAndTheListenersLog) {
    manager->LootboxNotification(10);
    // One second past the delay of 10, so the reminder moves from the scheduled list to the
    // delivered one.
    tw.Advance(11);  // comes due while playing
    EXPECT_TRUE(LocalNotifications::Scheduled().empty());
    ASSERT_EQ(LocalNotifications::Delivered().size(), 1u);
    EXPECT_TRUE(tw.log().Contains("Local notification received: New Mystery Chest is available!"));
    // With one reminder already delivered, a second gives the cancel something to clear in each
    // list.
    manager->LootboxNotification(10);
    NotificationMngr::CancelNotifications();
    EXPECT_TRUE(LocalNotifications::Scheduled().empty());
    EXPECT_TRUE(LocalNotifications::Delivered().empty());
}

}  // namespace
