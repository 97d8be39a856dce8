/*
 * Drives the ads controller, the piggy bank and the offerwall by raising ad network events by
 * hand. Showing a video stores its type in currentAd; the opened event stops the game clock, the
 * rewarded event pays by that type and resets it to None, and the closed event starts the clock
 * again. Offerwall credits go through preferences instead, so they outlive the controller. The
 * fixture must install the network before it creates the controller. A second fixture runs the
 * same scene on the desktop network, where videos play out over real seconds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "economy/bonus_coins_manager.hpp"
#include "economy/the_safe_pop_up.hpp"
#include "engine/core/prefs.hpp"
#include "engine/core/time.hpp"
#include "engine/platform/ad_network.hpp"
#include "engine/testing/scripted_ad_network.hpp"
#include "engine/ui/button.hpp"
#include "foundation/notification_center.hpp"
#include "foundation/save/daily_reward_data.hpp"
#include "foundation/save_manager.hpp"
#include "game/world/world_fixture.hpp"
#include "scenes/economy_builder.hpp"
#include "scenes/shop_screens_builder.hpp"
#include "services/ad_dependent_object.hpp"
#include "services/ads_controller.hpp"
#include "ui/daily_reward_gem_ui.hpp"
#include "ui/generic_pop_up_handler.hpp"
#include "ui/info_pop_up.hpp"
#include "ui/ui_numbers.hpp"

namespace {

using engine::Decimal;
using engine::Prefs;
using engine::testing::ScriptedAdNetwork;
using AdType = AdsController::AdType;

// Counts the roulette's spin-again message.
class RouletteListener : public engine::Behaviour {
    ENGINE_BEHAVIOUR(RouletteListener, engine::Behaviour)
public:
    int shown = 0;
    void ShowRoulette() { ++shown; }
};
// AddObserver is handed the component and a key but no function, so the method has to be
// registered here to be callable.
ENGINE_METHODS(RouletteListener, ENGINE_M(ShowRoulette))

// A loaded galaxy with the game's screens, the ads controller and a scripted network (or the
// desktop one, for tests of the stand-in).
class AdsTest : public WorldFixture {
protected:
    // Asked during SetUp, when the derived fixture is fully built, so an override takes effect.
    virtual bool Scripted() { return true; }
    void SetUp() override {
        if (Scripted()) {
            auto n = std::make_unique<ScriptedAdNetwork>();
            // The pointer is kept before ownership moves to Install; the tests raise events
            // through it.
            net = n.get();
            engine::AdNetwork::Install(std::move(n));
        }
        WorldFixture::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be
        // checked before building on a broken world.
        if (HasFatalFailure()) return;
        engine::GameObject::Create("Bonus").AddComponent<BonusCoinsManager>();
        ads = &engine::GameObject::Create("Ads").AddComponent<AdsController>();
        game::scenes::BuildShopScreens(*game::scenes::LoadShopCatalogue());
        roulette = &engine::GameObject::Create("Roulette").AddComponent<RouletteListener>();
        Misc::NotificationCenter::Instance().AddObserver(roulette.get(),
                                                         Save::NotificationKeys::ShowRoulette);
        tw.Step(2);  // the controller starts the network a frame after it was created
        safe = TheSafePopUp::instance;
        ASSERT_TRUE(safe);
        // The starting balance behind the totals expected below, such as 1400 or 1070.
        GameManager::Instance().SetCurrentCoins(Decimal(1000));
    }
    // What a video paid, as a word.
    std::string Paid(const Decimal& coinsBefore) {
        // The first match wins, so the listener's count has to be reset between cases or an old
        // spin would hide a later reward.
        if (roulette->shown > 0) return "roulette";
        // This state outlasts the case that started it and would hide coins paid by any later case
        // in the same world.
        if (modifiers().IsHappyMonkeyActive()) return "happy";
        if (coins() != coinsBefore) return "coins +" + (coins() - coinsBefore).ToInvariantString();
        return "nothing";
    }

    // Stays null when Scripted() is false, so tests on the desktop network must not use it.
    ScriptedAdNetwork* net = nullptr;
    engine::Ref<AdsController> ads;
    engine::Ref<TheSafePopUp> safe;
    engine::Ref<RouletteListener> roulette;
};

TEST_F(AdsTest, StartsTheNetworkWithTheConfiguredKeyAndAsksForEarlierCredits) {
    EXPECT_TRUE(net->clientSideCallbacks);
    EXPECT_TRUE(net->validated);
    EXPECT_EQ(net->appKey, "b6e19c07");
    EXPECT_EQ(net->adUnits, (std::vector<std::string>{"rewardedvideo", "offerwall"}));
    // The request made at the start, which can bring credits earned before the game was last
    // closed.
    EXPECT_EQ(net->creditRequests, 1);
    ASSERT_TRUE(ads->offerwall);
    EXPECT_FALSE(ads->offerwall->interactable());
    // A report of no offers must leave the button disabled; only the true one below enables it.
    net->OfferwallAvailable.Raise(false);
    EXPECT_FALSE(ads->offerwall->interactable());
    net->OfferwallAvailable.Raise(true);
    EXPECT_TRUE(ads->offerwall->interactable());
}

// Objects that only make sense with ads show when ads are on and hide when they are off; the
// scene's offerwall button is one of them.
TEST_F(AdsTest, AdDependentObjectsFollowTheAdsSwitch) {
    ASSERT_TRUE(ads->offerwall);
    EXPECT_TRUE(ads->offerwall->gameObject().activeSelf());
    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        ads->adsOn = on;
        engine::GameObject& target = engine::GameObject::Create("VideoButton");
        // Starts in the opposite state, so the expectation holds only if the component really
        // switches the target.
        target.SetActive(!on);
        engine::GameObject::Create("Holder").AddComponent<AdDependentObject>().targetToShow =
            &target;
        tw.Step();
        EXPECT_EQ(target.activeSelf(), on);
    }
}

TEST_F(AdsTest, EachTypeOfVideoPaysItsOwnRewardOnce) {
    struct Case {
        AdType type;
        const char* paid;
    };
    const Case cases[] = {{AdType::DuplicateMoney, "coins +250"},
                          {AdType::SpinRoulette, "roulette"},
                          {AdType::FlyingMonkey, "nothing"},
                          {AdType::None, "nothing"},
                          {AdType::HappyMonkey, "happy"}};  // last: it keeps running
    // The amount a DuplicateMoney video pays, so paying twice would show up as +500.
    safe->coinsToDuplicate = Decimal(250);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        roulette->shown = 0;
        const Decimal before = coins();
        ASSERT_TRUE(ads->ShowRewardedVideo(c.type));
        EXPECT_EQ(ads->currentAd, c.type);
        net->PlayWholeVideo();
        net->RewardedVideoAdRewarded.Raise();  // a late duplicate pays nothing more
        EXPECT_EQ(Paid(before), c.paid);
        // Paying resets the type to None, which is why the repeated reward event above finds
        // nothing to pay.
        EXPECT_EQ(ads->currentAd, AdType::None);
        EXPECT_EQ(engine::Time::timeScale(), 1.f);
    }
}

TEST_F(AdsTest, OneShowPaysAtMostOnceInAnyOrderOfCallbacks) {
    // o opened, r rewarded, c closed, f show failed.
    struct Case {
        const char* callbacks;
        const char* paid;
        AdType pendingAfter;
    };
    // Closing must not clear the pending type, since in "ocr" the reward arrives after the close
    // and still has to pay. In "orrc" the first reward pays 250 and clears the type, so the second
    // pays nothing. Without a reward the type stays pending.
    const Case cases[] = {
        {"orc", "coins +250", AdType::None},       {"orrc", "coins +250", AdType::None},
        {"ocr", "coins +250", AdType::None},       {"rr", "coins +250", AdType::None},
        {"oc", "nothing", AdType::DuplicateMoney}, {"f", "nothing", AdType::DuplicateMoney},
        {"", "nothing", AdType::DuplicateMoney},
    };
    safe->coinsToDuplicate = Decimal(250);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.callbacks);
        const Decimal before = coins();
        // The last cases leave a type pending, and that must not keep the next video from being
        // shown.
        ASSERT_TRUE(ads->ShowRewardedVideo(AdType::DuplicateMoney));
        for (const char* p = c.callbacks; *p; ++p) {
            switch (*p) {
                case 'o':
                    net->RewardedVideoAdOpened.Raise();
                    // Opening stops the clock, and the closed event sets it going again whether or
                    // not a reward came.
                    EXPECT_EQ(engine::Time::timeScale(), 0.f);
                    break;
                case 'r':
                    net->RewardedVideoAdRewarded.Raise();
                    break;
                case 'c':
                    net->RewardedVideoAdClosed.Raise();
                    EXPECT_EQ(engine::Time::timeScale(), 1.f);
                    break;
                case 'f':
                    net->RewardedVideoAdShowFailed.Raise("test");
                    break;
            }
        }
        EXPECT_EQ(Paid(before), c.paid);
        EXPECT_EQ(ads->currentAd, c.pendingAfter);
        EXPECT_EQ(engine::Time::timeScale(), 1.f);
    }
}

TEST_F(AdsTest, TheGameClockStandsStillWhileAVideoPlays) {
    // Gives the world an income; without one, the coins would stand still even with the clock
    // running.
    Place(room(0), 1, 2);
    tw.Advance(2);
    ASSERT_TRUE(ads->ShowRewardedVideo(AdType::FlyingMonkey));
    net->RewardedVideoAdOpened.Raise();
    const double gameTime = engine::Time::time();
    // No reward is raised in this test, so a change from this balance can come only from income.
    const Decimal during = coins();
    tw.Advance(5);
    EXPECT_EQ(engine::Time::time(), gameTime);
    EXPECT_EQ(coins(), during);  // no income while the clock stands
    net->RewardedVideoAdClosed.Raise();
    tw.Advance(2);
    EXPECT_GT(engine::Time::time(), gameTime);
    EXPECT_GT(coins(), during);
}

TEST_F(AdsTest, NoVideoOrAdsOffAnswersFalseAndChangesNothing) {
    for (const bool adsOn : {true, false}) {
        // Each pass has one obstacle only: first ads are on but no video is ready, then a video is
        // ready but ads are off.
        net->available = adsOn ? false : true;
        ads->adsOn = adsOn;
        EXPECT_FALSE(ads->ShowRewardedVideo(AdType::HappyMonkey));
        EXPECT_FALSE(ads->LootBoxAd());
        // The refusal must come before the network is asked to show anything.
        EXPECT_EQ(net->videoShows, 0);
        EXPECT_EQ(ads->currentAd, AdType::None);
    }
}

TEST_F(AdsTest, DoublingThePiggyBankCountsClosesAndPaysOnce) {
    auto& save = Misc::SaveManager::Instance();
    safe->SetSafeQuantity(Decimal(400));
    safe->EnablePopUp(Decimal(400));
    // Opening pays the 400 at once, 1000 + 400; the video later adds the same amount again for
    // 1800.
    EXPECT_EQ(coins(), Decimal(1400));
    tw.Advance(1);
    ASSERT_TRUE(safe->handler->activated);
    const int duplicates = save.LoadPiggyBankDuplicate();
    ads->ShowAdToDuplicateMoney();
    // Counted when the button is pressed, before the video has paid anything.
    EXPECT_EQ(save.LoadPiggyBankDuplicate(), duplicates + 1);
    EXPECT_EQ(net->videoShows, 1);
    tw.Advance(1);
    EXPECT_FALSE(safe->handler->activated);  // closed before the video
    net->PlayWholeVideo();
    net->RewardedVideoAdRewarded.Raise();
    EXPECT_EQ(coins(), Decimal(1800));
    // The text keeps the 400 first collected and does not turn into the doubled sum.
    EXPECT_EQ(safe->collectedCoinsText->text(), UI_Numbers::ToNumberUI(Decimal(400)));
}

TEST(OfferwallCredits, OnlyAWholePositiveCountThatFits32BitsIsTaken) {
    struct Case {
        const char* value;
        int credits;
    };
    // The largest 32-bit value passes, and one more gives 0 instead of wrapping around. Blanks,
    // trailing letters and exponents are refused, so "7x" is not read as 7.
    const Case cases[] = {{"5", 5},   {"2147483647", 2147483647},
                          {"0", 0},   {"-3", 0},
                          {"", 0},    {"2147483648", 0},
                          {"7x", 0},  {" 7", 0},
                          {"abc", 0}, {"1e9", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(AdsController::ParseCredits({{"credits", c.value}, {"totalCredits", "99"}}),
                  c.credits)
            << c.value;
    EXPECT_EQ(AdsController::ParseCredits({{"totalCredits", "5"}}), 0);
}

TEST_F(AdsTest, OfferwallCreditsAreSetOnceSurviveARestartAndAreCollected) {
    // Credits the player did not open the offerwall for are dropped.
    net->OfferwallAdCredited.Raise({{"credits", "9"}});
    EXPECT_EQ(Prefs::GetInt("totalDiamondsRewarded", 0), 0);

    ads->ShowOfferwall();
    EXPECT_EQ(net->offerwallShows, 1);
    // The flag is a stored preference, so it is still up after the controller that raised it is
    // gone.
    EXPECT_EQ(Prefs::GetInt("offerwallView", 0), 1);
    net->OfferwallClosed.Raise();
    EXPECT_EQ(net->creditRequests, 2);  // the start's and the close's

    // The game ends before the credits arrive; the next start's request delivers them.
    engine::Destroy(ads->gameObject());
    // Destroy takes effect with the step, so the old controller is out of the way before the next
    // one is created.
    tw.Step();
    ads = &engine::GameObject::Create("Ads2").AddComponent<AdsController>();
    // As in SetUp, the controller starts the network a frame after its creation, and with that
    // comes the third request.
    tw.Step(2);
    EXPECT_EQ(net->creditRequests, 3);
    net->OfferwallAdCredited.Raise({{"credits", "12"}, {"totalCredits", "12"}});
    net->OfferwallAdCredited.Raise({{"credits", "30"}});  // the flag is down: dropped
    EXPECT_EQ(Prefs::GetInt("totalDiamondsRewarded", 0), 12);
    EXPECT_EQ(Prefs::GetInt("offerwallView", 0), 0);

    // Two real seconds later, even with the clock stopped, the success screen shows them.
    GameManager::Instance().PauseGame(true);
    // 1.9 seconds stop just short of the delay, and the 0.2 below carry the sum to 2.1, past it.
    tw.Advance(1.9);
    EXPECT_NE(InfoPopUp::instance->shownScreen, "SuccessOfferwall");
    tw.Advance(0.2);
    EXPECT_EQ(InfoPopUp::instance->shownScreen, "SuccessOfferwall");
    // Only the start is compared: the number and a blank, whatever words follow.
    EXPECT_EQ(InfoPopUp::instance->RewardOfferwall->uiText->text().rfind("12 ", 0), 0u);
    GameManager::Instance().PauseGame(false);

    const int diamonds = GameManager::Instance().currentDiamonds();
    InfoPopUp::instance->CollectOfferwall();
    EXPECT_EQ(GameManager::Instance().currentDiamonds(), diamonds + 12);
    ads->GetDiamondsReward();  // nothing left
    EXPECT_EQ(GameManager::Instance().currentDiamonds(), diamonds + 12);
    // With -1 as the default, a stored 0 can be told from a key that does not exist.
    EXPECT_EQ(Prefs::GetInt("totalDiamondsRewarded", -1), 0);
}

// ---- the piggy bank ----

TEST(PiggyBankBurst, CoinsByAmount) {
    struct Case {
        int amount, coins;
    };
    // The limits belong to the lower step: exactly 100000 still gives 5 coins and 100001 gives 10;
    // likewise 1000000 gives 10 and one more gives 15.
    for (const Case c :
         {Case{0, 5}, Case{100000, 5}, Case{100001, 10}, Case{1000000, 10}, Case{1000001, 15}})
        EXPECT_EQ(TheSafePopUp::CoinsInBurst(Decimal(c.amount)), c.coins) << c.amount;
}

TEST_F(AdsTest, ThePiggyBankWaitsForTheCheckInWindowAndPaysEveryAbsence) {
    auto& save = Misc::SaveManager::Instance();
    // A claimable reward and a visible window together hold the piggy bank back; the test below
    // has the reward without the window.
    hub().DailyRewardData->CanClaimReward = true;
    auto& checkIn = engine::GameObject::Create("CheckIn").AddComponent<DailyRewardGemUI>();
    checkIn.window = &engine::GameObject::Create("Window");
    const int opens = save.LoadPiggyBankOpen();

    safe->SetSafeQuantity(Decimal(500));
    safe->EnablePopUp(Decimal(500));
    tw.Advance(1);
    // A resume while the window still shows brings a second absence.
    safe->SetSafeQuantity(Decimal(300));
    safe->EnablePopUp(Decimal(300));
    tw.Advance(1);
    EXPECT_TRUE(safe->WaitingForDailyReward());
    EXPECT_FALSE(safe->handler->activated || safe->handler->animating);
    // Nothing is paid while waiting, so the 500 and the 300 have to be remembered until the window
    // closes.
    EXPECT_EQ(coins(), Decimal(1000));
    EXPECT_EQ(save.LoadPiggyBankOpen(), opens);

    checkIn.window->SetActive(false);
    tw.Advance(1);
    EXPECT_FALSE(safe->WaitingForDailyReward());
    EXPECT_TRUE(safe->handler->activated);
    // Both absences are paid together, 1000 + 500 + 300, though the pop-up opens, and is counted,
    // only once.
    EXPECT_EQ(coins(), Decimal(1800));
    EXPECT_EQ(save.LoadPiggyBankOpen(), opens + 1);
    // The offer to double covers the sum of both, not just the last amount.
    EXPECT_EQ(safe->coinsToDuplicate, Decimal(800));
    EXPECT_EQ(safe->collectedCoinsText->text(), UI_Numbers::ToNumberUI(Decimal(800)));
}

TEST_F(AdsTest, WithoutACheckInWindowThePiggyBankOpensAtOnce) {
    // The reward can be claimed, but no window exists whose closing could end a wait, so waiting
    // here would hold the money back for good.
    hub().DailyRewardData->CanClaimReward = true;
    safe->EnablePopUp(Decimal(70));
    tw.Advance(1);
    EXPECT_TRUE(safe->handler->activated);
    EXPECT_EQ(coins(), Decimal(1070));
}

TEST_F(AdsTest, TheDoubleButtonShowsOnceAVideoIsReadyAndClosingEndsTheWait) {
    net->available = false;
    safe->EnablePopUp(Decimal(70));
    tw.Advance(1);
    ASSERT_TRUE(safe->duplicateButton);
    EXPECT_FALSE(safe->duplicateButton->activeSelf());
    // The pop-up is already open and is not told of the change; it has to notice by itself within
    // the next two steps.
    net->available = true;
    tw.Step(2);
    EXPECT_TRUE(safe->duplicateButton->activeSelf());

    safe->ClosePopUp();
    tw.Advance(1);
    // Opens the pop-up a second time without a video, so that a new wait is running when it is
    // closed.
    net->available = false;
    safe->EnablePopUp(Decimal(70));
    tw.Advance(1);
    safe->ClosePopUp();
    net->available = true;
    tw.Advance(1);
    // A video became ready after the close, and a wait still running would have shown the button.
    EXPECT_FALSE(safe->duplicateButton->activeSelf());
}

// ---- the desktop stand-in ----

class DesktopAdsTest : public AdsTest {
protected:
    bool Scripted() override { return false; }
    engine::DesktopAdNetwork& desktop() {
        // The cast to a reference throws if some other network is current, so these tests cannot
        // run against the wrong one unnoticed.
        return dynamic_cast<engine::DesktopAdNetwork&>(engine::AdNetwork::Current());
    }
};

TEST_F(DesktopAdsTest, AVideoPlaysRealSecondsPaysAtItsEndAndPaysNothingWhenClosedEarly) {
    Prefs::SetFloat("AdsVideoSeconds", 1);
    safe->coinsToDuplicate = Decimal(40);
    ASSERT_TRUE(ads->ShowRewardedVideo(AdType::DuplicateMoney));
    tw.Step();
    EXPECT_TRUE(desktop().Showing());
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    tw.Step(60);  // under a second
    EXPECT_EQ(coins(), Decimal(1000));
    // The reward falls somewhere within these eight steps, so the exact frame is left open. The
    // video gets there although the game clock is stopped.
    tw.Step(8);
    EXPECT_FALSE(desktop().Showing());
    EXPECT_EQ(coins(), Decimal(1040));
    EXPECT_EQ(engine::Time::timeScale(), 1.f);

    ASSERT_TRUE(ads->ShowRewardedVideo(AdType::DuplicateMoney));
    tw.Step(10);
    desktop().CloseOverlay();
    // Longer than the 69 steps the first video was given, so a reward still on its way would have
    // arrived by now.
    tw.Step(80);
    EXPECT_EQ(coins(), Decimal(1040));
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    // As after an open and a close without reward, the type stays pending.
    EXPECT_EQ(ads->currentAd, AdType::DuplicateMoney);
}

TEST_F(DesktopAdsTest, SettingsMakeVideosUnavailableOrFailing) {
    Prefs::SetInt("AdsVideo", engine::DesktopAdNetwork::kUnavailable);
    EXPECT_FALSE(ads->IsRewardAvailable());
    EXPECT_FALSE(ads->ShowRewardedVideo(AdType::DuplicateMoney));
    Prefs::SetInt("AdsVideo", engine::DesktopAdNetwork::kFailing);
    // Unlike an unavailable video, a failing one is accepted first and breaks down later, so the
    // call answers true here.
    ASSERT_TRUE(ads->ShowRewardedVideo(AdType::DuplicateMoney));
    // Ample time for the failure to arrive; afterwards nothing is paid and the clock runs.
    tw.Step(300);
    EXPECT_FALSE(desktop().Showing());
    EXPECT_EQ(coins(), Decimal(1000));
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
}

TEST_F(DesktopAdsTest, ClosingTheOfferwallCreditsTheSettingsAmount) {
    Prefs::SetInt("AdsOfferwallEarn", 7);
    ads->ShowOfferwall();
    tw.Step();
    ASSERT_TRUE(desktop().Showing());
    desktop().CloseOverlay();
    // The credits are accepted because ShowOfferwall raised the offerwallView flag first.
    EXPECT_EQ(Prefs::GetInt("totalDiamondsRewarded", 0), 7);
    // The default of -1 shows that the key was really written, and that no credits are left
    // waiting after the delivery.
    EXPECT_EQ(Prefs::GetInt("AdsOfferwallPending", -1), 0);
}

}  // namespace
