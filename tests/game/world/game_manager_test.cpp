/*
 * Checks what the game manager pays for time away, and how it keeps balances, the leave prompt,
 * the clock, analytics counters and log labels. The fixture loads a galaxy with two rooms that
 * together earn 15 coins per second. Payout tests set the power-ups and a time away, then trigger
 * the payout directly or through a resume, and read the result back from the manager and the
 * power-up state. The closed-form payout needs no world at all, and tests that depend on what
 * exists at load build their own world.
 */
#include "world/game_manager.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/modifiers_control.hpp"
#include "economy/the_safe_pop_up.hpp"
#include "engine/core/prefs.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input_system.hpp"
#include "engine/sys/time_span.hpp"
#include "engine/testing/test_world.hpp"
#include "engine/ui/rect_transform.hpp"
#include "foundation/game_data_manager.hpp"
#include "foundation/time_counter_manager.hpp"
#include "game/economy/power_up_support.hpp"
#include "localization/device_language.hpp"
#include "localization/language_controller.hpp"
#include "localization/localize_text.hpp"
#include "services/analytics_manager.hpp"
#include "ui/generic_pop_up.hpp"
#include "ui/generic_pop_up_handler.hpp"
#include "ui/text_manager.hpp"
#include "ui/tutorial/tutorial_manager.hpp"
#include "world/final_room_collectibles_manager.hpp"
#include "world/monkey_manager.hpp"
#include "world/rooms_manager.hpp"

using engine::Decimal;
using engine::GameObject;

namespace {

// Shared by the fixture and the start test; the label test at the end builds its world without
// this option.
engine::TestWorld::Options WithData() {
    engine::TestWorld::Options o;
    o.withDataDir = true;
    return o;
}

// The game manager among the parts its payout reads: two rooms, the power-ups, the final
// room's collectibles and the piggy-bank popup, over a loaded galaxy.
class GameManagerTest : public ::testing::Test {
protected:
    // Builds the scene inside the load callback, then steps frames until the hub reports its path
    // data. Rates and balances are written only after that, because they live in or mirror the
    // loaded data.
    void SetUp() override {
        tw.Load([this] {
            GameObject::Create("Hub").AddComponent<GameDataManager>();
            GameObject::Create("Time").AddComponent<TimeCounterManager>();
            modifiers = &GameObject::Create("Modifiers").AddComponent<ModifiersControl>();
            rooms = &GameObject::Create("Rooms").AddComponent<RoomsManager>();
            for (int i = 0; i < 2; ++i) {
                // The room object stays inactive until its index is set, so the room becomes
                // active with its own index already in place.
                GameObject& go = GameObject::Create("Room");
                go.SetActive(false);
                auto& room = go.AddComponent<Room>();
                room._defaultRoomSaveData.index = i;
                go.SetActive(true);
                rooms->availableRooms.push_back(&room);
            }
            collectibles =
                &GameObject::Create("Final").AddComponent<FinalRoomCollectiblesManager>();
            // The rate for one collectible. For collectibles to count, a test sets
            // currentGalaxyCollectibles and then calls OnFinishLoadingData.
            collectibles->trophyMonkeysCoinsPerSecond = 100;
            GameObject& safe = engine::CreateUIObject("Safe");
            popup = &safe.AddComponent<TheSafePopUp>();
            gm = &GameObject::Create("GameManager").AddComponent<GameManager>();
            TextManager::Instance();
        });
        // Loading takes a varying number of frames. The cap of 500 turns a load that never
        // finishes into a failed assertion instead of a hang.
        for (int i = 0; i < 500 && !hub().LoadedPathData; ++i) tw.Step();
        ASSERT_TRUE(hub().LoadedPathData);
        // Locked rooms of 10/s and 5/s: the time away counts them, the per-second income not.
        const double rates[] = {10.0, 5.0};
        // Each room gets a single entry: one monkey of order 1 at 10/s in the first, one of order
        // 2 at 5/s in the second. Their sum is the 15/s behind the expected payouts.
        for (int i = 0; i < 2; ++i)
            rooms->availableRooms[static_cast<std::size_t>(i)]
                ->RoomSaveData()
                .monkeyReferences.push_back({i + 1, 1, rates[i]});
        // Both the balance and the displayed amount start from zero, so tests can compare absolute
        // totals.
        gm->SetCurrentCoins(0);
        TextManager::Instance().UpdateCoinsAmount(0, false);
    }

    GameDataManager& hub() { return GameDataManager::Instance(); }
    // Moves the saved exit time back from now, so the payout sees this many seconds gone without
    // any frame being stepped.
    void Away(double seconds) {
        hub().PathData()->ExitPathTime =
            engine::DateTime::Now() - engine::TimeSpan::FromSeconds(seconds);
    }
    // Gives The Safe a full stored time. With running left at 0 it is owned but idle, which is the
    // state a payout can reactivate; a positive value makes it already running.
    void SetSafe(float duration, int level = 1, float running = 0) {
        SetPowerUp(*modifiers, ModifiersControl::TheSafeName,
                   {.level = level,
                    .duration = static_cast<int>(duration),
                    .stored = duration,
                    .running = running});
    }
    // Stored and running time are equal, so the power-up is active with all its time left.
    void SetHappy(float stored) {
        SetPowerUp(*modifiers, ModifiersControl::HappyMonkeyName,
                   {.level = 1,
                    .duration = static_cast<int>(stored),
                    .stored = stored,
                    .running = stored});
    }
    // Reads the saved entry, while Safe() below returns the live effect. The two are separate
    // records of a power-up's time.
    float HappyStored() { return EntryOf(ModifiersControl::HappyMonkeyName)->currentRemainingTime; }
    ModifierEffect& Safe() { return EffectOf(*modifiers, ModifiersControl::TheSafeName); }

    // Declared first, so the world is built before the references below and destroyed after them.
    engine::TestWorld tw{WithData()};
    engine::Ref<ModifiersControl> modifiers;
    engine::Ref<RoomsManager> rooms;
    engine::Ref<FinalRoomCollectiblesManager> collectibles;
    engine::Ref<TheSafePopUp> popup;
    engine::Ref<GameManager> gm;
};

// Compares the formula with a plain loop that pays one second at a time, and both with a fixed
// expected value. Happy seconds count twice for the rooms, and for the collectibles only when the
// flag is set.
TEST(GameManagerPayout, ClosedFormMatchesSecondBySecondSum) {
    struct Case {
        int seconds, happy;
        bool doubleCollectibles;
        const char* rooms;
        const char* collectibles;
        const char* expected;
    };
    const Case cases[] = {
        {0, 0, false, "15", "100", "0"},
        {300, 0, false, "15", "0", "4500"},
        {300, 100, false, "15", "200", "66000"},  // 400 x 15 + 300 x 200
        {300, 100, true, "15", "200", "86000"},   // 400 x 15 + 400 x 200
        {50, 100, false, "15", "0", "1500"},      // happy seconds beyond the counted ones
        {10, -5, false, "0.1", "0", "1.0"},
        {2000000000, 2000000000, true, "79228162514264337593543950335", "1",
         "79228162514264337593543950335"},  // held at the largest decimal
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        Decimal loop;
        // The loop runs only for short cases; the two-billion-second case is checked against its
        // expected value alone.
        if (c.seconds <= 1000) {
            for (int i = 0; i < c.seconds; ++i) {
                // The first happy seconds pay double. With 50 seconds and 100 happy ones every
                // second doubles, giving 100 x 15 = 1500; a negative happy count doubles none.
                const int factor = i < c.happy ? 2 : 1;
                loop += factor * Decimal::Parse(c.rooms).value();
                loop +=
                    (c.doubleCollectibles ? factor : 1) * Decimal::Parse(c.collectibles).value();
            }
        }
        const Decimal got = GameManager::OfflinePayout(
            c.seconds, c.happy, Decimal::Parse(c.rooms).value(),
            Decimal::Parse(c.collectibles).value(), c.doubleCollectibles);
        // Exact equality works because the amounts are decimals: ten times 0.1 is exactly 1, with
        // no rounding drift.
        EXPECT_EQ(got, Decimal::Parse(c.expected).value());
        if (c.seconds <= 1000) {
            EXPECT_EQ(got, loop);
        }
    }
}

TEST_F(GameManagerTest, CoinsNeverFallBelowZeroAndUpdateAddsTheMagnitude) {
    gm->SetCurrentCoins(300);
    gm->ReduceCoins(500);
    EXPECT_EQ(gm->currentCoins(), Decimal(0));
    // The sign is ignored in both directions: -20 adds 20 to the empty balance, then reducing by
    // -5 takes 5 away. The resulting 15 must also reach the hub's data and the text manager.
    gm->UpdateCoins(-20, false);
    EXPECT_EQ(gm->currentCoins(), Decimal(20));
    gm->ReduceCoins(-5);
    EXPECT_EQ(gm->currentCoins(), Decimal(15));
    EXPECT_EQ(hub().PathData()->Coins, Decimal(15));
    EXPECT_EQ(TextManager::Instance().coinsAmount, Decimal(15));
    gm->SetCurrentCoins(Decimal::MaxValue);
    gm->UpdateCoins(1, false);  // held, not thrown
    EXPECT_EQ(gm->currentCoins(), Decimal::MaxValue);

    const int before = gm->currentDiamonds();
    // Cancels whatever the starting balance was and goes 7 below zero, so the result does not
    // depend on the loaded data.
    gm->UpdateDiamonds(-before - 7);  // no floor for diamonds
    EXPECT_EQ(gm->currentDiamonds(), -7);
    EXPECT_EQ(hub().CurrentDiamonds, -7);
}

// The counted time is the time away capped by The Safe's stored time. Once that reaches 60 seconds
// and the loot popup does not block it, the payout is made and The Safe starts again.
TEST_F(GameManagerTest, PayoutAtLoadCountsTheSafeAndTheIdleGate) {
    struct Case {
        double away;
        float safe;
        bool canShow;
        const char* paid;
        bool reactivated;
    };
    // Rooms 15/s, 2 collectibles at 100/s each: 215 per counted second.
    const Case cases[] = {
        {59, 3600, true, "0", false},       // below 60 counted seconds: nothing at all
        {60, 3600, true, "12900", true},    // 60 x 215
        {7200, 600, true, "129000", true},  // only The Safe's 600 s count
        {120, 3600, false, "0", false},     // the loot popup blocks it
    };
    collectibles->currentGalaxyCollectibles = 2;
    gm->OnFinishLoadingData();  // takes the collectibles manager
    for (const Case& c : cases) {
        SCOPED_TRACE(c.away);
        gm->SetCurrentCoins(0);
        // Sets The Safe back to idle for each case. Without this, the reactivation from the
        // 7200-second case would still show in the blocked one, which expects it inactive.
        SetSafe(c.safe);
        gm->SetCansShowSafeScreen(c.canShow);
        Away(c.away);
        gm->AddCoinsFromOffline();
        EXPECT_EQ(gm->currentCoins(), Decimal::Parse(c.paid).value());
        EXPECT_EQ(modifiers->IsTheSafeActive(), c.reactivated);
    }
}

TEST_F(GameManagerTest, NoSafeNoPayoutAndARunningSafeIsNotReactivated) {
    Away(600);
    gm->AddCoinsFromOffline();  // no effect: S = 0, reactivation asks a level of 0
    EXPECT_EQ(gm->currentCoins(), Decimal(0));
    EXPECT_FALSE(modifiers->IsTheSafeActive());

    // The exit time is still 600 seconds back, since the call without a safe did not use it up.
    // The 5 seconds left must stay as they are; a reactivation would have refilled them.
    SetSafe(3600, 1, /*running=*/5);
    gm->AddCoinsFromOffline();
    EXPECT_EQ(gm->currentCoins(), Decimal(9000));  // 600 x 15
    EXPECT_FLOAT_EQ(Safe().timeRemaining, 5);
}

// Both the query and the payout look at the same 60 seconds, but only one deduction may happen:
// 100 - 60 leaves 40. The coins still get the doubling, 60 + 60 = 120 seconds at 15.
TEST_F(GameManagerTest, HappyMonkeyTimeAwayIsTakenOffOnce) {
    SetSafe(3600);
    SetHappy(100);
    Away(60);
    // The shop's reload step asks first; the payout then sees the same 60 seconds.
    EXPECT_EQ(modifiers->GetSecondsHappyMonkeyWasActive(), 60);
    gm->AddCoinsFromOffline();
    EXPECT_EQ(gm->currentCoins(), Decimal(120 * 15));  // 60 s doubled
    EXPECT_FLOAT_EQ(HappyStored(), 40);
}

// If only the rooms were doubled, the payout would be 400 x 15 + 300 x 100 = 36000 instead of
// 46000. The time away exceeds the 100 happy seconds, so the stored time ends at 0, not below.
TEST_F(GameManagerTest, ResumeDoublesTheCollectiblesToo) {
    SetSafe(3600);
    SetHappy(100);
    collectibles->currentGalaxyCollectibles = 1;
    gm->OnFinishLoadingData();
    gm->SetCurrentCoins(0);
    tw.Pause();
    tw.Resume(300);  // the hub posts the resume message
    // 300 s counted, 100 doubled: 400 x (15 + 100).
    EXPECT_EQ(gm->currentCoins(), Decimal(400 * 115));
    EXPECT_FLOAT_EQ(HappyStored(), 0);
}

TEST_F(GameManagerTest, EscapeOpensTheLeavePromptOnlyWhenNoPopupAndNoTutorial) {
    GameObject& root = engine::CreateUIObject("Leave");
    auto& p = root.AddComponent<GenericPopUp>();
    p.content = &engine::CreateUIObject("Content", &root.transform());
    auto& handler = root.AddComponent<GenericPopUpHandler>();
    handler.popup = p;
    p.handler = handler;
    gm->leavePopUp = handler;
    tw.Step();
    // Presses and releases Escape in separate frames so each change is seen, then lets a second
    // pass before the result is checked.
    auto release = [&] {
        engine::InputSystem::InjectKey(engine::KeyCode::Escape, true);
        tw.Step();
        engine::InputSystem::InjectKey(engine::KeyCode::Escape, false);
        tw.Step();
        tw.Advance(1);
    };
    struct Case {
        int popUpActivated, tutorialFinished;
        bool opens;
    };
    // The opening case comes last because nothing in the loop closes the prompt, so an earlier
    // opening could carry over into the next case.
    for (const Case c : {Case{1, 1, false}, Case{0, 0, false}, Case{0, 1, true}}) {
        SCOPED_TRACE(c.popUpActivated * 10 + c.tutorialFinished);
        engine::Prefs::SetInt("PopUpActivated", c.popUpActivated);
        engine::Prefs::SetInt("TutorialFinished", c.tutorialFinished);
        release();
        EXPECT_EQ(handler.activated, c.opens);
    }
}

// Uses a fresh world for each value, with the preference at 0 before loading so that a 1 can only
// come from the manager starting up. The default of -1 tells a missing key from a stored 0.
TEST(GameManagerStart, WritesTutorialFinishedOnlyWhenNoPartPlays) {
    for (bool playing : {false, true}) {
        engine::TestWorld tw(WithData());
        engine::Prefs::SetInt("TutorialFinished", 0);
        tw.Load([playing] {
            GameObject::Create("Tutorial").AddComponent<TutorialManager>()._isPlaying = playing;
            GameObject::Create("GameManager").AddComponent<GameManager>();
        });
        tw.Step(2);
        EXPECT_EQ(engine::Prefs::GetInt("TutorialFinished", -1), playing ? 0 : 1);
    }
}

TEST_F(GameManagerTest, AnalyticsCountersAtPauseAndQuitOnlyWithASink) {
    std::vector<std::string> events;
    tw.Pause();  // no sink: nothing recorded, nothing fails
    tw.Resume(0);
    AnalyticsManager::SetSink([&](const std::string& name, const AnalyticsManager::Parameters&) {
        events.push_back(name);
    });
    // A pause sends the three counters and quitting sends them again, while the resume between
    // adds nothing. The expected list is therefore the same three names twice, in order.
    tw.Pause();
    tw.Resume(0);
    gm->OnApplicationQuit();
    // The sink holds a reference to the local event list, so it is removed before that list goes
    // out of scope.
    AnalyticsManager::SetSink(nullptr);
    const std::vector<std::string> once = {"Piggy_Bank_Data", "Flying_Monkey_Data",
                                           "Roulette_Data"};
    std::vector<std::string> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(events, twice);
}

TEST_F(GameManagerTest, PauseGameStopsTheGameClock) {
    gm->PauseGame(true);
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    gm->PauseGame(false);
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
}

}  // namespace

// Log labels name a monkey by its data, whatever language the player reads.
TEST_F(GameManagerTest, MonkeyLabelsForTheLogComeFromTheMonkeyData) {
    const MonkeySO* data = MonkeyManager::Instance().GetMonkeyDataByOrder(4);
    ASSERT_TRUE(data);
    ASSERT_FALSE(data->monkeyName.empty());
    for (SystemLanguage language :
         {SystemLanguage::English, SystemLanguage::German, SystemLanguage::Japanese,
          SystemLanguage::Thai, SystemLanguage::Russian}) {
        Localization::LocalizeText::SetCurrentLenguage(static_cast<int>(language));
        EXPECT_EQ(GameManager::GetMonkeyName(4), "Monkey[4] " + data->monkeyName);
    }
    // The loop ends on Russian, where the localized name must differ from the data's name. This
    // shows that the language switch took effect and that the equal labels above mean something.
    EXPECT_NE(Localization::LanguageController::GetLocalizedMonkeyName(4), data->monkeyName);
    // An order with no data still gives a label: the number in brackets, a space and no name.
    EXPECT_EQ(GameManager::GetMonkeyName(99), "Monkey[99] ");
}

// Building a label must not bring a manager into being as a side effect. With none in the world,
// the name part stays empty and a search afterwards still finds nothing.
TEST(GameManagerLabels, AMonkeyLabelCreatesNoMonkeyManager) {
    engine::TestWorld tw;
    EXPECT_EQ(GameManager::GetMonkeyName(4), "Monkey[4] ");
    EXPECT_EQ(engine::FindObjectOfType<MonkeyManager>(), nullptr);
}
