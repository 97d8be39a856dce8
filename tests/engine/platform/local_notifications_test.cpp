/*
 * Checks that notifications are stored in the data folder, move from scheduled to delivered when
 * their time comes, and are announced once to subscribers. Time passes only by advancing the
 * world's clock, and a restart is played by ending one world and starting another on the same
 * folder.
 */
#include "engine/platform/local_notifications.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "engine/testing/test_world.hpp"
#include "support/data_folder.hpp"

namespace {

using engine::LocalNotification;
using engine::LocalNotifications;

std::unique_ptr<engine::TestWorld> StartIn(const std::string& folder) {
    engine::TestWorld::Options o;
    o.dataDir = folder;
    return std::make_unique<engine::TestWorld>(o);
}

// The fire date is fixed when this is called, counted from the current time, so advancing the
// clock afterwards brings it nearer.
LocalNotification After(double seconds, std::string body) {
    LocalNotification n;
    n.body = std::move(body);
    n.title = "Plumvale";
    n.sound = "chime.ogg";
    n.badge = 1;
    n.fireDate = engine::DateTime::Now().AddSeconds(seconds);
    return n;
}

TEST(LocalNotifications, ScheduledOnesSurviveARestartAndComeDueWhileClosed) {
    test::DataFolder folder("notes");
    std::string soonId;
    {
        auto w = StartIn(folder.str());
        LocalNotifications::RequestPermissions(true, true, true);
        soonId = LocalNotifications::Schedule(After(60, "soon"));
        const std::string laterId = LocalNotifications::Schedule(After(3600, "later"));
        EXPECT_NE(soonId, laterId);
        ASSERT_EQ(LocalNotifications::Scheduled().size(), 2u);
    }
    auto w = StartIn(folder.str());
    // 120 seconds is past the first one's 60 but short of the second's 3600. DeliverDue is not
    // called here, yet the lists read below already show the move.
    w->clock().AdvanceSeconds(120);  // the game stayed closed two minutes
    const LocalNotifications::Permissions p = LocalNotifications::Requested();
    EXPECT_TRUE(p.asked && p.alert && p.badge && p.sound);
    const auto scheduled = LocalNotifications::Scheduled();
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_EQ(scheduled[0].body, "later");
    const auto delivered = LocalNotifications::Delivered();
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].id, soonId);
    EXPECT_EQ(delivered[0].title, "Plumvale");
    EXPECT_EQ(delivered[0].sound, "chime.ogg");
    EXPECT_EQ(delivered[0].badge, 1);
    // The first one has been delivered by now, but its id must still not be given out again.
    EXPECT_NE(LocalNotifications::Schedule(After(5, "new")), soonId) << "ids are never reused";
}

TEST(LocalNotifications, DueWhileRunningIsReceivedAndCancelAndClearEmptyTheLists) {
    test::DataFolder folder("notes");
    auto w = StartIn(folder.str());
    std::vector<std::string> received;
    engine::Connection c = LocalNotifications::Received().Subscribe(
        [&](const LocalNotification& n) { received.push_back(n.body); });
    LocalNotifications::Schedule(After(10, "chest"));
    LocalNotifications::Schedule(After(100, "later"));
    LocalNotifications::DeliverDue();
    EXPECT_TRUE(received.empty());
    // Exactly 10 seconds: a notification is due at its fire date, not only after it.
    w->clock().AdvanceSeconds(10);
    LocalNotifications::DeliverDue();
    // The second call must find nothing new, or "chest" would be received twice.
    LocalNotifications::DeliverDue();
    EXPECT_EQ(received, std::vector<std::string>{"chest"});
    EXPECT_EQ(LocalNotifications::Delivered().size(), 1u);

    LocalNotifications::CancelAll();
    LocalNotifications::ClearDelivered();
    // Assignment alone would build the new world while the old one still existed.
    w.reset();
    w = StartIn(folder.str());
    EXPECT_TRUE(LocalNotifications::Scheduled().empty());
    EXPECT_TRUE(LocalNotifications::Delivered().empty());
}

TEST(LocalNotifications, ADamagedFileStartsEmptyAndNoWorldKeepsNothing) {
    // With no world there is nowhere to keep it, which shows as an empty id.
    EXPECT_EQ(LocalNotifications::Schedule(After(1, "x")), "");
    EXPECT_TRUE(LocalNotifications::Scheduled().empty());
    test::DataFolder folder("notes");
    std::ofstream(folder.str() + "/" + LocalNotifications::kFileName) << "{\"scheduled\": [1, {";
    auto w = StartIn(folder.str());
    EXPECT_TRUE(LocalNotifications::Scheduled().empty());
    // Nothing is recovered from the cut-off JSON, so numbering starts at 1.
    EXPECT_EQ(LocalNotifications::Schedule(After(1, "x")), "1");
}

}  // namespace
