// The roulette in a loaded game: the wheel's slots and its slowing spin, the stop angle of each
// room, and the cards: what each grants, and what the sad card does not.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "economy/roulette_card.hpp"
#include "economy/roulette_manager.hpp"
#include "economy/roulette_pop_up.hpp"
#include "engine/core/random.hpp"
#include "engine/input/input_system.hpp"
#include "engine/render/sprite_library.hpp"
#include "foundation/notification_center.hpp"
#include "foundation/save_manager.hpp"
#include "game/world/world_fixture.hpp"
#include "scenes/roulette_builder.hpp"
#include "ui/generic_pop_up_handler.hpp"

namespace {

constexpr const char* kOne = "01_GalaxyOne";

// Opens the roulette the way the game does, by a notification, and drives it in simulated time.
// The tests read the popup, the manager and the save data directly; both card objects belong to
// the popup.
class RouletteTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // A fatal failure in the base set-up only returns from that function, so it has to be
        // asked for here before the world is used.
        if (HasFatalFailure()) return;
        // A fixed seed makes the draws the same in each run.
        engine::Random::InitState(77);
        game::scenes::BuildRoulette();
        tw.Step();
        popup = RoulettePopUp::instance;
        manager = RouletteManager::instance;
        // A fatal failure here keeps the test body from running, so the tests use both pointers
        // without checking them.
        ASSERT_TRUE(popup && manager);
    }
    // Both ends are included, and a range that ends before it starts adds nothing: Own(1, 0)
    // leaves the player without trophies.
    void Own(int from, int to) {
        for (int o = from; o <= to; ++o) hub().finalRoomData->AddMonkeyTrophy(o);
    }
    // The galaxy travels as a std::string inside the std::any; a bare const char* would be stored
    // as a pointer type instead.
    void Open(const char* galaxy = kOne) {
        Misc::NotificationCenter::Instance().PostNotification(
            nullptr, Save::NotificationKeys::ShowRoulette,
            {{"galaxy", std::any(std::string(galaxy))}});
    }
    bool Shown() { return popup->handler->activated; }
    // From the opening to the card: waiting, the first turn, the four slowing turns, settling.
    void AdvanceToCard() { tw.Advance(1.6 + 1 + 2.4 + 1.1); }
    // The same card object shows first the monkey and then the collectible; currentAction tells
    // which one is up.
    RouletteCard& Normal() { return *popup->normalCardObject->GetComponent<RouletteCard>(); }
    RouletteCard& Sad() { return *popup->sadCardObject->GetComponent<RouletteCard>(); }

    engine::Ref<RoulettePopUp> popup;
    engine::Ref<RouletteManager> manager;
};

TEST_F(RouletteTest, TheWheelStopsOnTheDrawnMonkeysRoomAfterFourSlowingTurns) {
    // Rooms hold six orders each: with 6 owned the pick is order 7, the first of room 1, and with
    // 12 it is order 13, the first of room 2.
    struct Case {
        int owned;  // orders 1..owned are trophies: the forced pick is owned + 1
        int room;
        float angle;
    };
    for (const Case c : {Case{0, 0, -320}, Case{6, 1, -360}, Case{12, 2, -340}}) {
        SCOPED_TRACE(c.room);
        // Trophies left by the previous case would change the forced pick.
        hub().finalRoomData->TrophyMonkeysData().clear();
        Own(1, c.owned);
        // With the tries at their maximum the draw must give a monkey not yet owned, so the result
        // does not hang on the random seed.
        manager->currentTries = manager->maxTriesToUnlockMonkey;
        // The counter lives in the save and grows from case to case, so only the difference is
        // checked.
        const int appeared = Misc::SaveManager::Instance().LoadRouletteAppear();
        Open();
        EXPECT_EQ(popup->currentMonkeyOrder, c.owned + 1);
        EXPECT_EQ(popup->monkeyRoomIndex, c.room);
        EXPECT_EQ(Misc::SaveManager::Instance().LoadRouletteAppear(), appeared + 1);
        // 1.6 s of waiting and 1 s of the first turn make 2.6 s; the extra 1/64 s puts the clock
        // just inside the slowing turns.
        tw.Advance(2.6 + 1.0 / 64);
        ASSERT_TRUE(popup->spinning());
        // Each turn runs at a tenth less of the speed: 0.5 s, then 0.5 / 0.9, 0.5 / 0.8, 0.5 / 0.7.
        const double start = engine::Time::time();
        while (popup->spinning() && engine::Time::time() - start < 5) tw.Step();
        // The sum is 0.5 + 0.556 + 0.625 + 0.714, about 2.39 s; the tolerance allows for time
        // moving in whole steps.
        EXPECT_NEAR(engine::Time::time() - start, 0.5 * (1 + 1 / 0.9 + 1 / 0.8 + 1 / 0.7), 0.05);
        EXPECT_FLOAT_EQ(popup->finalRotation.z, c.angle);
        // The angle is compared unwrapped, so room 1 has to read back as -360 and not as 0.
        EXPECT_NEAR(popup->rouletteObject->transform().localEulerAngles().z, c.angle, 0.01);
        EXPECT_EQ(popup->markerSpeed(), 0);
        tw.Advance(1.1);
        EXPECT_TRUE(popup->normalCardObject->activeSelf());
        Normal().ContinueButton();
        tw.Advance(1);
        // A second card may follow on the same object; it is continued too, so that the next case
        // opens a closed roulette.
        if (popup->normalCardObject->activeSelf() && Normal().currentAction == 2) {
            Normal().ContinueButton();
            tw.Advance(1);
        }
        EXPECT_FALSE(Shown());
    }
}

TEST_F(RouletteTest, EachRoomsMonkeysSitInThatRoomsSlotsAndOwnedOnesAreGrey) {
    // The wheel's images carry only sprites, so the monkey in a slot is found again through its
    // sprite name.
    std::map<std::string, int> orderOfSprite;
    // The portrait is the key where it exists and the plain sprite otherwise; the wheel has to
    // make the same choice or the lookup below fails.
    for (const MonkeySO& m : monkeys().GetMonkeyListByGalaxyName(kOne))
        orderOfSprite[engine::SpriteLibrary::Exists(m.portraitImage) ? m.portraitImage : m.sprite] =
            m.order;
    Own(3, 4);
    Open();
    for (std::size_t room = 0; room < 3; ++room) {
        for (int slot : RoulettePopUp::kRoomSlots[room]) {
            const engine::Image& image = *popup->monkeyImages[static_cast<std::size_t>(slot)];
            // This check comes before the operator[] lookup, which would quietly insert order 0
            // for an unknown name.
            ASSERT_TRUE(orderOfSprite.count(image.sprite().name())) << "slot " << slot;
            const int order = orderOfSprite[image.sprite().name()];
            EXPECT_EQ(MonkeyManager::GetRoomMonkeyBelongs(order), static_cast<int>(room));
            EXPECT_EQ(image.grey(), order == 3 || order == 4) << order;
        }
    }
}

TEST_F(RouletteTest, ANewTrophyIsFollowedByACollectibleThenTheRouletteCloses) {
    Open();
    const int order = popup->currentMonkeyOrder;
    AdvanceToCard();
    ASSERT_TRUE(popup->normalCardObject->activeSelf());
    EXPECT_FALSE(popup->isDuplicatedMonkey);
    EXPECT_EQ(Normal().itemOrder->text(), std::to_string(order));
    // No time passes between the two taps, so the second one meets the card before it has changed;
    // the trophy count of 1 below proves that it granted nothing.
    Normal().ContinueButton();
    Normal().ContinueButton();  // a second tap on the same card is ignored
    EXPECT_TRUE(hub().finalRoomData->IsMonkeyTrophyUnlocked(order));
    EXPECT_EQ(hub().finalRoomData->TrophyMonkeysData().size(), 1u);
    EXPECT_EQ(monkeys().ActiveTrophyMonkeys().size(), 1u);
    // Half a second is enough for the card to turn from the monkey to the collectible.
    tw.Advance(0.5);
    ASSERT_EQ(Normal().currentAction, RouletteCard::kCollectibleAction);
    // The key is copied before the tap, so the check below is about the collectible that was on
    // show.
    const Save::CollectibleKeys key = popup->currentCollectible;
    EXPECT_FALSE(Normal().itemName->text().empty());
    Normal().ContinueButton();
    EXPECT_TRUE(hub().finalRoomData->IsCollectibleUnlocked(key));
    EXPECT_EQ(Misc::SaveManager::Instance().LoadCollectiblesFoundInGalaxy(kOne), 1);
    tw.Advance(1);
    EXPECT_FALSE(Shown());
}

TEST_F(RouletteTest, TheSadCardGrantsNothingAndItsVideoButtonWithoutAVideoChangesNothing) {
    Own(1, 17);  // every free draw is an owned monkey
    Open();
    AdvanceToCard();
    ASSERT_TRUE(popup->sadCardObject->activeSelf());
    EXPECT_FALSE(popup->normalCardObject->activeSelf());
    EXPECT_TRUE(popup->isDuplicatedMonkey);
    // A duplicate counts as one failed try, which brings the forced pick of a new monkey closer.
    EXPECT_EQ(manager->CurrentTries(), 1);
    popup->SpinRouletteAgain();  // no video comes
    EXPECT_TRUE(popup->isDuplicatedMonkey);
    Sad().ContinueButton();
    tw.Advance(1);
    EXPECT_FALSE(Shown());
    // The 17 trophies are the ones given at the start: neither the sad card nor the video button
    // added one.
    EXPECT_EQ(hub().finalRoomData->TrophyMonkeysData().size(), 17u);
    EXPECT_EQ(hub().finalRoomData->GetCurrentCollectiblesNumber(), 0);
    EXPECT_FALSE(popup->normalCardObject->activeSelf());

    // The video's reward (a post without data) spins again for the same galaxy.
    Misc::NotificationCenter::Instance().PostNotification(nullptr,
                                                          Save::NotificationKeys::ShowRoulette);
    EXPECT_FALSE(popup->isDuplicatedMonkey);
    EXPECT_EQ(popup->CurrentMonkeyGalaxyName(), kOne);
    // No time has passed since the post, so the popup may still be in its entrance animation
    // instead of fully shown.
    EXPECT_TRUE(Shown() || popup->handler->animating);
}

TEST_F(RouletteTest, WhatEndsTheRouletteEarly) {
    // A galaxy with every trophy: ignored.
    Own(1, 18);
    const int appeared = Misc::SaveManager::Instance().LoadRouletteAppear();
    Open();
    tw.Advance(1);
    EXPECT_FALSE(Shown());
    // The unchanged counter shows that the request was turned down before it counted as an
    // appearance.
    EXPECT_EQ(Misc::SaveManager::Instance().LoadRouletteAppear(), appeared);

    struct Case {
        const char* name;
        int savedCount;        // the galaxy's collectibles counted
        bool allCollectibles;  // nothing left to find
    };
    // Each case meets one condition alone: the first has a count of 18 with the flags cleared, the
    // second a low count of 3 with the flags set. Either one has to suppress the collectible card.
    for (const Case c : {Case{"18 counted", 18, false}, Case{"none left", 3, true}}) {
        SCOPED_TRACE(c.name);
        // The 18 trophies from above would make the opening be ignored.
        hub().finalRoomData->TrophyMonkeysData().clear();
        Misc::SaveManager::Instance().SaveCollectiblesFoundInGalaxy(c.savedCount, kOne);
        for (auto& [k, v] : hub().finalRoomData->CollectiblesData()) v = c.allCollectibles;
        Open();
        AdvanceToCard();
        ASSERT_TRUE(popup->normalCardObject->activeSelf());
        Normal().ContinueButton();
        tw.Advance(1);
        EXPECT_FALSE(Shown());
        EXPECT_EQ(Normal().currentAction, RouletteCard::kMonkeyAction) << "no collectible card";
        EXPECT_EQ(Misc::SaveManager::Instance().LoadCollectiblesFoundInGalaxy(kOne), c.savedCount);
    }
}

// The back key closes the roulette as it closes every other popup, on the wheel or on a card;
// the spin behind it stops, no card follows, and a prize the card shows is not lost.
TEST_F(RouletteTest, TheBackKeyClosesTheRouletteAndKeepsAShownPrize) {
    // The press and the release each get a step of their own, so the input system sees the key go
    // down and come up again.
    const auto release = [&] {
        engine::InputSystem::InjectKey(engine::KeyCode::Escape, true);
        tw.Step();
        engine::InputSystem::InjectKey(engine::KeyCode::Escape, false);
        tw.Step();
    };
    struct Case {
        const char* when;
        double wait;    // after the opening
        int continues;  // taps on the card's continue before the key
        bool trophy;    // the drawn monkey ends up a trophy
        bool collectible;
    };
    // The times follow the run to the card: 1.0 s is within the 1.6 s of waiting, 3.5 s falls in
    // the slowing turns that begin at 2.6 s, and at 6.1 s the card is up. After "just after
    // continue" no time passes before the key, so the collectible card has not come yet and
    // nothing of it is granted.
    const Case cases[] = {
        {"waiting", 1.0, 0, false, false},        {"spinning", 3.5, 0, false, false},
        {"monkey card", 6.1, 0, true, false},     {"just after continue", 6.1, 1, true, false},
        {"collectible card", 6.1, 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        hub().finalRoomData->TrophyMonkeysData().clear();
        // Collectibles are not cleared between the cases, so the number found is compared with the
        // number before the opening.
        const auto found = [&] {
            int n = 0;
            for (int k = 0; k < Save::kCollectibleKeysCount; ++k)
                n += hub().finalRoomData->IsCollectibleUnlocked(
                    static_cast<Save::CollectibleKeys>(k));
            return n;
        };
        const int before = found();
        Open();
        // The drawn order and, further down, the shown collectible are read before the key, while
        // the popup still holds this draw.
        const int order = popup->currentMonkeyOrder;
        tw.Advance(c.wait);
        ASSERT_TRUE(Shown());
        for (int i = 0; i < c.continues; ++i) Normal().ContinueButton();
        if (c.collectible) {
            tw.Advance(0.5);
            ASSERT_EQ(Normal().currentAction, RouletteCard::kCollectibleAction);
        }
        const Save::CollectibleKeys shown = popup->currentCollectible;
        release();
        // Eight seconds is longer than the whole 6.1 s run to a card, so a spin that had gone on
        // behind the closed popup would have shown itself by now.
        tw.Advance(8);
        EXPECT_FALSE(Shown());
        EXPECT_LE(popup->content->transform().localScale().x, 0);
        EXPECT_FALSE(popup->spinning());
        EXPECT_EQ(popup->markerSpeed(), 0);
        // The trophies were cleared at the start of the case, so an unlocked one can only come
        // from this draw.
        EXPECT_EQ(hub().finalRoomData->IsMonkeyTrophyUnlocked(order), c.trophy);
        EXPECT_EQ(found(), before + (c.collectible ? 1 : 0));
        if (c.collectible) {
            EXPECT_TRUE(hub().finalRoomData->IsCollectibleUnlocked(shown));
        }
    }
}

}  // namespace
