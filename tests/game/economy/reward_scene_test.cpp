// The reward features in the game scene as it ships: the loading order of the missions, a paid
// requirement's coin reaching the counter, the badges, the achievement window and the tester gift.
#include <gtest/gtest.h>

#include <algorithm>

#include "economy/achievement_manager.hpp"
#include "economy/achievements_ui.hpp"
#include "economy/daily_reward_gem_manager.hpp"
#include "economy/daily_reward_manager.hpp"
#include "economy/daily_reward_ui.hpp"
#include "economy/tester_gift_controller.hpp"
#include "engine/anim/animator.hpp"
#include "engine/sys/time_span.hpp"
#include "engine/testing/test_world.hpp"
#include "foundation/game_data_manager.hpp"
#include "foundation/notification_center.hpp"
#include "foundation/save/daily_reward_structure.hpp"
#include "foundation/save_manager.hpp"
#include "scenes/game_scene.hpp"
#include "support/data_folder.hpp"
#include "support/returning_player.hpp"
#include "ui/daily_reward_gem_ui.hpp"
#include "ui/generic_pop_up_handler.hpp"
#include "ui/reward_buttons_layout.hpp"
#include "ui/text_manager.hpp"
#include "world/game_manager.hpp"
#include "world/monkey_manager.hpp"
#include "world/rooms_manager.hpp"

namespace {

// Runs the full game scene on a given data folder. Building a second one on the same folder, after
// the first is destroyed, acts as a restart of the game.
class RewardScene {
public:
    explicit RewardScene(const std::string& dir) : tw(Options(dir)) {
        tw.Load([] { game::scenes::BuildGameScene(); });
        // Loading takes several frames, so the world is stepped until the galaxy is there, for at
        // most 500 frames, about 7.8 seconds of game time. Running out is not reported here; a
        // test that goes on without a galaxy fails at its own checks.
        for (int i = 0; i < 500 && !GameDataManager::Instance().LoadedPathData; ++i) tw.Step();
        tw.Step(2);
    }
    engine::TestWorld tw;

private:
    static engine::TestWorld::Options Options(const std::string& dir) {
        // Runs while tw is being initialised, so the tutorial progress is on disk before the world
        // first reads the folder.
        test::FinishFirstTutorialPart(dir);  // past the tutorial's first part
        engine::TestWorld::Options o;
        o.dataDir = dir;
        // 1/64 is exact in binary, so adding up many frames brings no rounding drift into the
        // timed checks.
        o.frameDelta = 1.0 / 64;
        return o;
    }
};

TEST(RewardScene, TheMissionsHearTheLoadAfterTheRoomsAndTheMonkeyManager) {
    test::DataFolder folder;
    RewardScene scene(folder.str());
    ASSERT_TRUE(GameDataManager::Instance().LoadedPathData);
    const auto observers = Misc::NotificationCenter::Instance().Observers(
        Save::ToString(Save::NotificationKeys::OnFinishLoadingData));
    // Gives the position in the notification order, or the list's size when the component is not
    // registered. The ASSERT below therefore proves that the missions are registered, and a
    // smaller position proves the same for the other two.
    auto at = [&](const engine::Component* c) {
        return std::find(observers.begin(), observers.end(), c) - observers.begin();
    };
    const auto missions = at(DailyRewardManager::instance.get());
    ASSERT_LT(missions, static_cast<long>(observers.size()));
    // The rooms re-create saved monkeys on this message. If the missions heard it first and began
    // listening for new monkeys, those saved ones would be counted as progress.
    EXPECT_LT(at(&RoomsManager::Instance()), missions);
    EXPECT_LT(at(&MonkeyManager::Instance()), missions);
    EXPECT_EQ(scene.tw.log().Count(engine::LogLevel::Error), 0);
}

TEST(RewardScene, AClaimedRequirementPaysAndItsCoinPlaysTheReceiveAnimation) {
    test::DataFolder folder;
    RewardScene scene(folder.str());
    DailyRewardManager& manager = *DailyRewardManager::instance;
    DailyRewardUI& ui = *manager.rewardUI;
    auto* badge = engine::FindObjectOfType<DailyRewardNotificationController>();
    ASSERT_TRUE(badge && badge->notificationImage);
    // Gives the badge time to settle; with nothing claimable it has to be off.
    scene.tw.Advance(1.1);
    EXPECT_FALSE(badge->notificationImage->activeSelf());

    // This reference belongs to the current mission. It stays usable through the test because only
    // a single requirement is claimed and the mission is not replaced.
    const auto& requirement = *manager.CurrentDailyReward()->requiredMonkeys.at(0);
    ASSERT_EQ(ui.rewardsRequirimentList.size(),
              manager.CurrentDailyReward()->requiredMonkeys.size());
    DailyRewardRequirement& row = *ui.rewardsRequirimentList.at(0);
    EXPECT_EQ(row.MonkeyOrder(), requirement.monkeyOrder);
    EXPECT_NE(&row, ui.rewardsRequirimentList.back().get());  // one row per requirement
    EXPECT_FALSE(row.reclaimButton->interactable());
    for (int i = 0; i < requirement.amount; ++i)
        MonkeyManager::Instance().MonkeyCreated.Raise(requirement.monkeyOrder);
    // Checked without stepping a frame: the row and the badge react to the event itself.
    EXPECT_TRUE(row.reclaimButton->interactable());
    EXPECT_TRUE(badge->notificationImage->activeSelf());

    GenericPopUpHandler& window = *ui.handler;
    // The window is opened before the claim, as a player would do, and given a second to finish
    // its entrance.
    window.AnimateEntrance();
    scene.tw.Advance(1);
    const engine::Decimal coins = GameManager::Instance().currentCoins();
    ASSERT_TRUE(row.reclaimButton->Press());
    // The field is named diamondReward, but the amount is added to the coins.
    EXPECT_EQ(GameManager::Instance().currentCoins(),
              coins + engine::Decimal(requirement.diamondReward));
    EXPECT_FALSE(row.reclaimButton->interactable());
    EXPECT_TRUE(row.completeMissionObject->activeSelf());
    EXPECT_FALSE(badge->notificationImage->activeSelf());
    ASSERT_FALSE(ui.stars.empty());
    // The first star stands for the first claimed requirement.
    EXPECT_TRUE(ui.stars[0]->activeSelf());

    engine::Animator& receive = *engine::FindObjectOfType<TextManager>()->ReceiveCoinAnimator;
    // The coins were already added at the press, while the animation waits until the mission coin
    // arrives; checking both sides of that moment shows that the coin triggers it.
    EXPECT_FALSE(receive.GetCurrentAnimatorStateInfo().IsName("receive_coins"));
    scene.tw.Advance(0.85);  // the mission coin has risen
    EXPECT_TRUE(receive.GetCurrentAnimatorStateInfo().IsName("receive_coins"));
    EXPECT_EQ(scene.tw.log().Count(engine::LogLevel::Error), 0);
}

TEST(RewardScene, TheAchievementWindowListsTwelveCardsAndTheBadgeFollowsUnlocks) {
    test::DataFolder folder;
    RewardScene scene(folder.str());
    AchievementManager& achievements = AchievementManager::Instance();
    ASSERT_EQ(achievements.achievementToShow.size(), 12u);
    auto* window = engine::FindObjectOfType<Achievements_UI>();
    ASSERT_TRUE(window);
    window->handler->AnimateEntrance();
    scene.tw.Advance(1);
    EXPECT_EQ(window->requirementContainer->children().size(), 12u);
    auto* badge = engine::FindObjectOfType<AchievementNotificationController>();
    ASSERT_TRUE(badge && badge->notificationImage);
    EXPECT_FALSE(badge->notificationImage->activeSelf());
    // Ten merges are enough to unlock an achievement. The counter is set directly, with no event
    // raised, so the badge gets one frame to notice the change.
    GameDataManager::Instance().MonkeyExtraData().totalMonkeysMerged = 10;
    scene.tw.Step();
    EXPECT_TRUE(badge->notificationImage->activeSelf());
}

TEST(RewardScene, TheFinalPrizeIsClaimedFromTheWindowAndANewMissionFollows) {
    test::DataFolder folder;
    RewardScene scene(folder.str());
    DailyRewardManager& manager = *DailyRewardManager::instance;
    DailyRewardUI& ui = *manager.rewardUI;
    ui.handler->AnimateEntrance();
    scene.tw.Advance(1);
    // Fills every requirement, whatever mission the scene happened to start with.
    for (const auto& r : manager.CurrentDailyReward()->requiredMonkeys)
        for (int i = 0; i < r->amount; ++i)
            MonkeyManager::Instance().MonkeyCreated.Raise(r->monkeyOrder);
    // Everything is collected but no row is claimed yet, so the final prize stays hidden.
    EXPECT_FALSE(ui.claimRewardButton->activeSelf());
    for (const auto& row : ui.rewardsRequirimentList) ASSERT_TRUE(row->reclaimButton->Press());
    ASSERT_TRUE(ui.claimRewardButton->activeSelf());
    const int diamonds = GameManager::Instance().currentDiamonds();
    // Both values are read before the press, because claiming also replaces the mission, and its
    // prize could then be a different number.
    const int prize = manager.CurrentDailyReward()->diamondsReward;
    ASSERT_TRUE(ui.claimRewardButton->GetComponent<engine::Button>()->Press());
    EXPECT_EQ(GameManager::Instance().currentDiamonds(), diamonds + prize);
    EXPECT_TRUE(ui.rewardAnimationButton->activeSelf());
    EXPECT_FALSE(ui.claimRewardButton->activeSelf());
    // The new mission's rows replace the old ones, none claimed.
    EXPECT_EQ(ui.rewardsRequirimentList.size(),
              manager.CurrentDailyReward()->requiredMonkeys.size());
    for (const auto& row : ui.rewardsRequirimentList)
        EXPECT_FALSE(row->completeMissionObject->activeSelf());
    EXPECT_GE(manager.CurrentDailyReward()->id, 1);
    // The reward animation is on for a limited time and has to be gone after 4.1 seconds.
    scene.tw.Advance(4.1);
    EXPECT_FALSE(ui.rewardAnimationButton->activeSelf());
    EXPECT_EQ(scene.tw.log().Count(engine::LogLevel::Error), 0);
}

// A player back 30 hours after the last check-in: at the load the window opens by itself and a
// second later the day's diamonds arrive; the piggy bank waits for the window.
TEST(RewardScene, TheCheckInOpensByItselfForAReturningPlayer) {
    test::DataFolder folder;
    int before = 0;
    {
        // The inner scope destroys this first run before the second one opens the same folder, so
        // the second sees only what SaveGameData wrote.
        RewardScene scene(folder.str());
        GameDataManager& hub = GameDataManager::Instance();
        hub.DailyRewardExtraData->LastCheckInTime =
            engine::DateTime::Now() - engine::TimeSpan::FromHours(30);
        // Read in the first run, because in the second the daily grant may already have been added
        // by the time the test can look.
        before = hub.CurrentDiamonds;
        hub.SaveGameData(true);
    }
    RewardScene scene(folder.str());
    GameDataManager& hub = GameDataManager::Instance();
    // Loaded a few frames ago: the window is showing and the grant came a second after it.
    EXPECT_TRUE(DailyRewardGemUI::IsWindowActive());
    // Covers the one second delay of the grant, with a little to spare.
    scene.tw.Advance(1.1);
    // The first product holds the first day's diamonds; after the grant the day counter stands at
    // 1.
    EXPECT_EQ(hub.CurrentDiamonds,
              before + DailyRewardGemManager::instance->SaleProducts[0].ProductValue);
    EXPECT_EQ(hub.DailyRewardExtraData->CurrentDayOfReward, 1);
    EXPECT_EQ(hub.achievementsExtraData->totalDaysPlayed, 1);
}

// The gift's claim lives in the second file: it survives a restart, the tap count does not.
TEST(RewardScene, TheTesterGiftPaysOnceAcrossRestartsAndItsTapsStartOver) {
    test::DataFolder folder;
    // Looks the controller up on each call, because every RewardScene builds its own and a kept
    // reference would not outlive its scene.
    auto gift = [] { return engine::FindObjectOfType<TesterGiftController>(); };
    {
        RewardScene scene(folder.str());
        ASSERT_TRUE(gift() && gift()->button);
        // One tap short of the 20 that pay, so a tap count that was saved would show up at the
        // first tap of the next run.
        for (int i = 0; i < 19; ++i) gift()->button->Press();
    }
    {
        RewardScene scene(folder.str());
        TesterGiftController& g = *gift();
        const int diamonds = GameManager::Instance().currentDiamonds();
        g.button->Press();
        EXPECT_EQ(GameManager::Instance().currentDiamonds(), diamonds);  // counting from 0 again
        // With the tap above this makes 19, still without a payment.
        for (int i = 0; i < 18; ++i) g.button->Press();
        EXPECT_EQ(GameManager::Instance().currentDiamonds(), diamonds);
        g.button->Press();  // the 20th tap
        EXPECT_EQ(GameManager::Instance().currentDiamonds(), diamonds + 1000);
        EXPECT_FALSE(g.button->interactable());
        // Calls the handler directly, past the disabled button, to show that the claim is also
        // checked inside it.
        g.TapToGetReward();
        EXPECT_EQ(GameManager::Instance().currentDiamonds(), diamonds + 1000);
        // Deleting the main file leaves the claim.
        Misc::SaveManager::Instance().ClearAllData();
        // The claim has to outlast ClearAllData, otherwise wiping the progress would let the gift
        // be collected again.
        EXPECT_TRUE(Misc::SaveManager::Instance().LoadClaimedTesterReward());
    }
    {
        RewardScene scene(folder.str());
        TesterGiftController& g = *gift();
        EXPECT_FALSE(g.button->interactable());
        const int diamonds = GameManager::Instance().currentDiamonds();
        // 25 taps are more than the 20 needed, so only the saved claim can be holding the payment
        // back.
        for (int i = 0; i < 25; ++i) g.TapToGetReward();
        EXPECT_EQ(GameManager::Instance().currentDiamonds(), diamonds);
    }
}

}  // namespace

namespace {

// Tall screens: a row on the wall under the coins; wide ones: a column beside the left buttons.
TEST(RewardButtonsLayout, ARowWhenTallAndAColumnBesideTheLeftButtonsWhenWide) {
    RewardButtonsLayout layout;
    struct Case {
        engine::Vector2 size;
        int index;
        engine::Vector2 position;
    };
    // In the row, buttons are 125 apart: 76 + 2 * 125 = 326 for index 2. The square screen counts
    // as tall, since index 1 lands at 76 + 125 = 201 with the row's height of -240. In the wide
    // case index 1 sits 125 lower, at -365, and x no longer follows the row.
    for (const Case c : {Case{{720, 1280}, 0, {76, -240}}, Case{{720, 1280}, 2, {326, -240}},
                         Case{{1280, 720}, 1, {216, -365}}, Case{{720, 720}, 1, {201, -240}}}) {
        const engine::Vector2 p = layout.Place(c.index, c.size);
        EXPECT_FLOAT_EQ(p.x, c.position.x);
        EXPECT_FLOAT_EQ(p.y, c.position.y);
    }
}

}  // namespace
