/*
 * Checks the daily diamond reward, which is decided when a galaxy loads and paid about a second
 * later. The fixture writes the last check-in, the stored day and the play statistics just before
 * the load, which then grants a reward, breaks the streak or does nothing. Tests read the state
 * right after the load and again once the payment is due. Stored days run from 0 to 6, while the
 * window's titles count from 1.
 */
#include <gtest/gtest.h>

#include <string>

#include "economy/daily_reward_gem_manager.hpp"
#include "engine/sys/time_span.hpp"
#include "game/world/world_fixture.hpp"
#include "scenes/rewards_builder.hpp"
#include "ui/daily_reward_gem_ui.hpp"
#include "ui/generic_pop_up_handler.hpp"
#include "ui/tutorial/tutorial_manager.hpp"

namespace {

using engine::DateTime;
using engine::TimeSpan;

// The first three fields are the player's history, the last two the expected outcome. Both flags
// are false when nothing should happen; no case sets both.
struct CheckInCase {
    double hours;  // since the last check-in, at the galaxy load
    int tutorialIndex;
    int storedDay;
    bool grants;
    bool breaks;
};

// GoogleTest uses this to print the parameter of a failing case in readable form.
std::ostream& operator<<(std::ostream& os, const CheckInCase& c) {
    return os << c.hours << " h, tutorial " << c.tutorialIndex << ", day " << c.storedDay;
}

// A loaded galaxy with the reward managers and screens as the game builds them, and a player
// whose last check-in was `hours` before the load.
class CheckInTest : public WorldFixture {
protected:
    CheckInCase setup{0, 0, 0, false, false};
    DateTime loadedAt;
    int diamondsAtLoad = 0;
    // Both statistics start above 0, so a streak that was reset can be told from one that was left
    // alone.
    int daysPlayed = 3;
    int inARow = 2;

    virtual CheckInCase Case() { return setup; }
    WorldOptions Options() override {
        // Options runs before the load, so a derived class chooses the history by overriding Case,
        // not by changing the member in a test body, which would come too late.
        setup = Case();
        WorldOptions o;
        o.beforeLoad = [this](GameDataManager& hub) {
            TutorialManager::Instance()._finishedTutorialIndex = setup.tutorialIndex;
            loadedAt = DateTime::Now();
            hub.DailyRewardExtraData->LastCheckInTime = loadedAt - TimeSpan::FromHours(setup.hours);
            hub.DailyRewardExtraData->CurrentDayOfReward = setup.storedDay;
            auto& stats = *hub.achievementsExtraData;
            stats.totalDaysPlayed = daysPlayed;
            stats.totalDaysPlayeInARow = inARow;
            diamondsAtLoad = hub.CurrentDiamonds;
        };
        o.moreManagers = [] {
            game::scenes::BuildRewardScreens(game::scenes::BuildRewardManagers());
        };
        return o;
    }
    // Puts back the index that a case may have set to -1, so it does not carry over into later
    // tests.
    void TearDown() override { TutorialManager::Instance()._finishedTutorialIndex = 0; }

    DailyRewardGemManager& manager() { return *DailyRewardGemManager::instance; }
    DailyRewardGemUI& window() { return *manager().slot; }
    int diamonds() { return hub().CurrentDiamonds; }
    int storedDay() { return hub().DailyRewardExtraData->CurrentDayOfReward; }
    int value(int day) {
        return manager().SaleProducts.at(static_cast<std::size_t>(day)).ProductValue;
    }
    // Which slots show the check mark, and which one the indicator ("x" ticked, "*" next).
    std::string Week() {
        // One character per day: with two days claimed and the third next, the result is
        // "xx*....". The check mark is looked at first, so a ticked day never shows as next.
        std::string s;
        for (const auto& d : window().allDailyRewards) {
            if (d->mainSprite->sprite().name() == window().checkMark)
                s += 'x';
            else
                s += d->Indicator->activeSelf() ? '*' : '.';
        }
        return s;
    }
};

class CheckInHours : public CheckInTest, public ::testing::WithParamInterface<CheckInCase> {
protected:
    CheckInCase Case() override { return GetParam(); }
};

TEST_P(CheckInHours, GrantsBetween24And48HoursAndBreaksAfter) {
    const CheckInCase c = GetParam();
    ASSERT_EQ(manager().SaleProducts.size(), 7u);
    EXPECT_EQ(hub().DailyRewardData->CanClaimReward, c.grants);
    // The window may still be moving in right after the load, so an entrance under way counts as
    // open.
    EXPECT_EQ(DailyRewardGemUI::IsWindowActive() || window().handler->animating, c.grants);
    EXPECT_EQ(diamonds(), diamondsAtLoad);  // one second later
    // Just past the one-second delay of the payment.
    tw.Advance(1.05);
    const auto& stats = *hub().achievementsExtraData;
    const DateTime last = hub().DailyRewardExtraData->LastCheckInTime;
    if (c.grants) {
        // The reward is that of the day stored before the grant: a stored day 2 pays the third
        // product and then becomes 3.
        EXPECT_EQ(diamonds(), diamondsAtLoad + value(c.storedDay));
        EXPECT_EQ(storedDay(), c.storedDay + 1);
        EXPECT_EQ(stats.totalDaysPlayed, daysPlayed + 1);
        EXPECT_EQ(stats.totalDaysPlayeInARow, inARow + 1);
        EXPECT_GE(last, loadedAt);
        EXPECT_EQ(window().DailyDay, c.storedDay + 1);
    } else {
        EXPECT_EQ(diamonds(), diamondsAtLoad);
        EXPECT_EQ(stats.totalDaysPlayed, daysPlayed);
        // A break clears the streak and the stored day but keeps the total of days played.
        EXPECT_EQ(stats.totalDaysPlayeInARow, c.breaks ? 0 : inARow);
        EXPECT_EQ(storedDay(), c.breaks ? 0 : c.storedDay);
        if (c.breaks)
            EXPECT_GE(last, loadedAt);  // the 24-hour wait starts anew
        else
            EXPECT_LT(last, loadedAt);
    }
}

// Both limits are exclusive: exactly 24 h does not grant yet, and exactly 48 h neither grants nor
// breaks. With the tutorial index at -1 nothing happens, whether 30 or 50 hours have passed.
INSTANTIATE_TEST_SUITE_P(
    Table, CheckInHours,
    ::testing::Values(CheckInCase{24.0, 0, 2, false, false}, CheckInCase{30, 0, 2, true, false},
                      CheckInCase{47.99, 0, 5, true, false}, CheckInCase{48.0, 0, 2, false, false},
                      CheckInCase{50, 0, 4, false, true}, CheckInCase{30, -1, 2, false, false},
                      CheckInCase{50, -1, 4, false, false}, CheckInCase{1, 0, 3, false, false}));

class CheckInDay3 : public CheckInTest {
protected:
    CheckInCase Case() override { return {30, 0, 2, true, false}; }
};

TEST_F(CheckInDay3, TheWindowShowsDayThreeThenTicksItAndPointsAtDayFour) {
    // Half a second in, the window is open but the payment is still to come; the further 0.6 s
    // below passes it.
    tw.Advance(0.5);
    EXPECT_TRUE(DailyRewardGemUI::IsWindowActive());
    EXPECT_EQ(window().DailyDay, 2);
    EXPECT_EQ(window().TodayTitleText->text(), "Day 3");
    EXPECT_EQ(Week(), "xx*....");
    tw.Advance(0.6);
    EXPECT_EQ(Week(), "xxx*...");
    EXPECT_EQ(window().TodayTitleText->text(), "Day 4");  // tomorrow's reward
    EXPECT_TRUE(window().ClaimButtonGameobject->interactable());
}

class CheckInLastDay : public CheckInTest {
protected:
    CheckInCase Case() override { return {30, 0, 6, true, false}; }
};

TEST_F(CheckInLastDay, TheSeventhGrantStartsANewWeek) {
    tw.Advance(1.05);
    EXPECT_EQ(diamonds(), diamondsAtLoad + value(6));
    // Day 6 is the last of seven, so the next is 0 again and the ticks of the finished week are
    // cleared.
    EXPECT_EQ(storedDay(), 0);
    EXPECT_EQ(Week(), "*......");
    EXPECT_EQ(window().TodayTitleText->text(), "Day 1");
}

// A damaged or foreign file may hold any day: it reads as the first day.
class CheckInStoredDayOutside : public CheckInTest, public ::testing::WithParamInterface<int> {
protected:
    CheckInCase Case() override { return {30, 0, GetParam(), true, false}; }
};

TEST_P(CheckInStoredDayOutside, GrantsTheFirstDay) {
    // The stored day already reads as 0 before the payment, so the first reward is the one that is
    // paid.
    EXPECT_EQ(manager().CurrentSaleID(), 0);
    tw.Advance(1.05);
    EXPECT_EQ(diamonds(), diamondsAtLoad + value(0));
    EXPECT_EQ(storedDay(), 1);
}
INSTANTIATE_TEST_SUITE_P(Days, CheckInStoredDayOutside, ::testing::Values(7, 42, -1));

TEST(CheckInTimer, TimeLeftTextsKeepTheSignOfEachPart) {
    struct Case {
        double seconds;
        const char* text;
    };
    // Each part carries its own sign: -5400 s is -1 h and -30 min. Whole days are left out: -93600
    // s is -26 h, a day and two hours, and shows as "-02:00:00".
    for (const Case c : {Case{3725, "01:02:05"}, Case{0, "00:00:00"}, Case{-5400, "-01:-30:00"},
                         Case{-93600, "-02:00:00"}, Case{86399, "23:59:59"}}) {
        EXPECT_EQ(DailyRewardGemManager::FormatTimeLeft(TimeSpan::FromSeconds(c.seconds)), c.text)
            << c.seconds;
    }
}

}  // namespace
