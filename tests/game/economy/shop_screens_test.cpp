/*
 * Drives the shop screens over a loaded galaxy: the fixture tests change saved state such as
 * coins, the highest monkey order or the exit time, call a controller, then read the texts, badges
 * and buttons it left. A refresh call such as UpdateMonkeyButtons comes between a change to the
 * save and the check on the screen. Animations and short delays pass by advancing tw, long waits
 * by moving its clock. Tests without a world cover the static helpers: which orders are on offer,
 * bar fill, countdown text and panel scale.
 */
#include <gtest/gtest.h>

#include "economy/bonus_coins_manager.hpp"
#include "economy/modifier_button_controller.hpp"
#include "economy/monkey_button_controller.hpp"
#include "economy/monkey_shop.hpp"
#include "economy/monkey_store_buttons_controller.hpp"
#include "economy/monkey_store_notification_controller.hpp"
#include "economy/powerup_store_popup.hpp"
#include "economy/shop_manager.hpp"
#include "engine/testing/scripted_ad_network.hpp"
#include "engine/ui/button.hpp"
#include "foundation/data_assets/shop_catalogue_so.hpp"
#include "foundation/save/path_data.hpp"
#include "foundation/save_manager.hpp"
#include "game/world/world_fixture.hpp"
#include "localization/localize_text.hpp"
#include "scenes/economy_builder.hpp"
#include "scenes/shop_screens_builder.hpp"
#include "services/ads_controller.hpp"
#include "ui/generic_pop_up_handler.hpp"
#include "ui/happy_monkey_pop_up.hpp"
#include "ui/info_pop_up.hpp"
#include "ui/popup_fitter.hpp"
#include "ui/upgrade_button_notification.hpp"

namespace {

using engine::Decimal;
using Localization::GameRowId;
using Localization::LocalizeText;

// An order passes if it equals min or is at most max - 2. With min 1 and max 10, 8 passes and 9
// does not. With min and max both 1 the second rule alone would offer nothing, so the first keeps
// order 1 on sale.
TEST(MonkeyStoreVisibility, TheLowestOrderAndOrdersTwoBelowTheHighestAreOffered) {
    struct Case {
        int order, min, max;
        bool offered;
    };
    const Case cases[] = {{1, 1, 10, true},   {8, 1, 10, true},   {9, 1, 10, false},
                          {1, 1, 1, true},    {2, 1, 1, false},   {19, 19, 19, true},
                          {20, 19, 22, true}, {21, 19, 22, false}};
    for (const Case& c : cases)
        EXPECT_EQ(MonkeyStoreButtonsController::IsOffered(c.order, c.min, c.max), c.offered)
            << c.order << " " << c.max;
}

// The game's screens over a loaded galaxy, as the scene builds them after loading.
class ShopScreensTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the code below would run on a half-built world.
        if (HasFatalFailure()) return;
        bonus = &engine::GameObject::Create("Bonus").AddComponent<BonusCoinsManager>();
        // No video is ever ready: the screens' answers to that are under test.
        auto network = std::make_unique<engine::testing::ScriptedAdNetwork>();
        // Set before the move below, which leaves network null.
        network->available = false;
        engine::AdNetwork::Install(std::move(network));
        engine::GameObject::Create("Ads").AddComponent<AdsController>();
        game::scenes::BuildShopScreens(*game::scenes::LoadShopCatalogue());
        tw.Step();
        buttons = MonkeyStoreButtonsController::Instance;
        ASSERT_TRUE(buttons);
        // The galaxy was loaded before these screens existed, so the handlers for the end of
        // loading are called by hand, here and for the badge.
        buttons->OnFinishLoadingData();
        badge = engine::FindObjectOfType<MonkeyStoreNotificationController>();
        badge->OnFinishLoadingData();
    }
    // Takes a position in the button list, not a monkey order: Row(0) is the button of order 1. A
    // bad index throws through at().
    MonkeyButtonController& Row(int i) {
        return *buttons->monkeyButtons.at(static_cast<std::size_t>(i));
    }
    // Collects the orders of the active buttons in list order, so a comparison with the result
    // checks the sequence as well as the set.
    std::vector<int> Shown() {
        std::vector<int> orders;
        for (const auto& b : buttons->monkeyButtons)
            if (b->gameObject().activeSelf()) orders.push_back(b->Order());
        return orders;
    }
    // Gives the entrance animation one simulated second to finish before a test uses the popup.
    void Open(GenericPopUpHandler& h) {
        h.AnimateEntrance();
        tw.Advance(1);
    }
    engine::Ref<BonusCoinsManager> bonus;
    engine::Ref<MonkeyStoreButtonsController> buttons;
    engine::Ref<MonkeyStoreNotificationController> badge;
};

TEST_F(ShopScreensTest, TheStoreOffersWhatTheGalaxyReachedAndBadgesWhatWasNeverBought) {
    EXPECT_EQ(Shown(), (std::vector<int>{1}));  // a new galaxy: its first monkey only
    EXPECT_TRUE(Row(0).hasNotificationActive);
    // The badge is checked only after a delay; the notification on the row itself is already set
    // above.
    tw.Advance(2.1);
    ASSERT_TRUE(badge->notificationImage);
    EXPECT_TRUE(badge->notificationImage->activeSelf());

    // With the highest order at 5 the limit is 5 - 2 = 3, hence orders 1 to 3 once the buttons are
    // updated.
    hub().PathData()->MonkeysData().MaxMonkeyOrder = 5;
    buttons->UpdateMonkeyButtons();
    EXPECT_EQ(Shown(), (std::vector<int>{1, 2, 3}));

    Open(*buttons->popupHandler);
    GameManager::Instance().SetCurrentCoins(Decimal(100000));
    Row(0).BuyMonkey();
    EXPECT_FALSE(Row(0).hasNotificationActive);
    // The purchase arrives as a box in the saved data of room 0, which was picked by the item and
    // not by the test.
    EXPECT_EQ(room(0).RoomSaveData().monkeyBoxes.size(), 1u);
    buttons->TurnOffAllNotifications();
    tw.Advance(1.1);
    EXPECT_FALSE(badge->notificationImage->activeSelf());
    // The price text is the big-number form of the stored price.
    EXPECT_FALSE(Row(0).priceInCoinsText->text().empty());
    // Compared with the shop's own answer, so the test holds when catalogue prices change.
    EXPECT_EQ(Row(1).priceInDiamonsText->text(),
              std::to_string(
                  ShopManager::Instance().tiendaMonos->DiamondPrice(*Row(1).referencedMonkeySO)));
}

TEST_F(ShopScreensTest, AFullRoomShowsTheFullWordForThreeSecondsAndChargesNothing) {
    // Fills exactly the places that are left, so the purchase fails for lack of room while the
    // coins would cover it.
    AddContainers(room(0), Room::MaxCapacity - room(0).CurrentMonkeys());
    GameManager::Instance().SetCurrentCoins(Decimal(100000));
    Open(*buttons->popupHandler);
    Row(0).BuyMonkey();
    EXPECT_EQ(coins(), Decimal(100000));
    EXPECT_TRUE(Row(0).fullRoomAnimation->activeSelf());
    auto* coinButton = Row(0).buttonBuyWithCoins->GetComponent<engine::Button>();
    // The button is locked while the word shows and must come back with it, or the row could not
    // be used again.
    EXPECT_FALSE(coinButton->interactable());
    tw.Advance(3.1);
    EXPECT_FALSE(Row(0).fullRoomAnimation->activeSelf());
    EXPECT_TRUE(coinButton->interactable());
}

TEST_F(ShopScreensTest, MoreButtonsThanEntriesStayHiddenAndAMissingPowerUpDisablesItsButton) {
    // The limit is 18 - 2 = 16, so orders 1 to 16 qualify.
    hub().PathData()->MonkeysData().MaxMonkeyOrder = 18;
    buttons->UpdateMonkeyButtons();
    EXPECT_EQ(Shown().size(), 16u);  // the galaxy's 16 entries
    auto* upgrades = engine::FindObjectOfType<ModifierButtonController>();
    // With no power-up set, both calls below must return without reading through the null pointer
    // and leave the diamond button disabled.
    upgrades->referencedPowerUpSO = nullptr;
    upgrades->CheckPrices();
    upgrades->BuyPowerUpWithDiamonds();
    EXPECT_FALSE(upgrades->buttonBuyWithDiamonds->GetComponent<engine::Button>()->interactable());
}

TEST_F(ShopScreensTest, PowerUpButtonsShowFreeThenThePriceAndTheBadgeWaitsForTheCoolDown) {
    auto* popup = PowerupStorePopup::Instance.get();
    ASSERT_TRUE(popup);
    ModifierButtonController* safe = nullptr;
    // The null test comes first because a button may have no power-up, and itemName is read
    // through that pointer.
    for (auto* b : engine::World::Current().FindObjectsOfType<ModifierButtonController>(true))
        if (b->referencedPowerUpSO && b->referencedPowerUpSO->itemName == "The Safe") safe = b;
    ASSERT_TRUE(safe);
    // No diamonds at all: the free label and the free purchase below must not depend on the
    // balance.
    GameManager::Instance().SetCurrentDiamonds(0);
    Open(*popup->handler);
    EXPECT_EQ(safe->priceInDiamonsText->text(), LocalizeText::GetTextOnRow(GameRowId::FREE_BUTTON));
    EXPECT_NE(safe->durationText->text().find(" >> "), std::string::npos);

    popup->CheckIfShouldShowNotification();
    EXPECT_TRUE(popup->GetShowNotification());  // level 0: free to upgrade
    auto* upgradeBadge = engine::FindObjectOfType<UpgradeButtonNotification>();
    EXPECT_TRUE(upgradeBadge->notificationImage->activeSelf());

    safe->BuyPowerUpWithDiamonds();  // free; posts OnUpgrade, which starts the cool-down
    EXPECT_EQ(hub().PathData()->ShopData().GetPowerUpItemById(1)->currentLevel, 1);
    // Level 1 is no longer free, so the label changes to the price, with two leading spaces as
    // part of the text.
    EXPECT_EQ(safe->priceInDiamonsText->text(),
              "  " + std::to_string(safe->referencedPowerUpSO->diamondsPrice));
    // Enough diamonds to rule out the balance as the reason for the missing badge; only the
    // cool-down is left.
    GameManager::Instance().SetCurrentDiamonds(1000);
    popup->CheckIfShouldShowNotification();
    EXPECT_FALSE(popup->GetShowNotification());
    EXPECT_FALSE(upgradeBadge->notificationImage->activeSelf());
    // Stops one hour short of the wait, then two more hours end one hour past it. Checking both
    // sides pins the limit without landing on it.
    tw.clock().AdvanceSeconds((popup->waitingTimeInHours - 1) * 3600);
    popup->CheckIfShouldShowNotification();
    EXPECT_FALSE(popup->GetShowNotification());
    tw.clock().AdvanceSeconds(2 * 3600);
    popup->CheckIfShouldShowNotification();
    EXPECT_TRUE(popup->GetShowNotification());
    EXPECT_TRUE(upgradeBadge->notificationImage->activeSelf());
}

TEST_F(ShopScreensTest, TheBonusRefillsAfterTheTimeAwayAndNoVideoShowsNoConnection) {
    struct Case {
        double away;
        float timerAfter;
        int usesAfter;
        int refills;
    };
    bonus->OnFinishLoadingData();  // takes the galaxy's key
    // Both cases start with 300 seconds on the timer and no uses. After 100 seconds away 200
    // remain and nothing refills; 400 seconds outlast the timer, so it reads 0, the uses go to 3
    // and the event fires once.
    for (const Case c : {Case{100, 200, 0, 0}, Case{400, 0, 3, 1}}) {
        SCOPED_TRACE(c.away);
        int refills = 0;
        // The lambda holds refills by reference; hook is declared after it and so is destroyed
        // first at the end of the pass.
        auto hook = bonus->HappyMonkeyActivated.Subscribe([&] { ++refills; });
        bonus->OnStartGalaxyChange();
        hub().PathData()->BonusCoinsRemainingTime = 300;
        // The uses are saved under currentGalaxyName, which is why the manager has to load once
        // before the loop.
        Misc::SaveManager::Instance().SaveHappyMonkeyUses(0, bonus->currentGalaxyName);
        hub().PathData()->ExitPathTime =
            engine::DateTime::Now() - engine::TimeSpan::FromSeconds(c.away);
        bonus->OnFinishLoadingData();
        EXPECT_FLOAT_EQ(bonus->RemainingTime(), c.timerAfter);
        EXPECT_EQ(bonus->CurrentRemainingUses(), c.usesAfter);
        EXPECT_EQ(refills, c.refills);
        if (c.timerAfter > 0) {
            // Just past one second gives one whole step, 200 to 199; the exact comparison would
            // fail on a timer that also took off the fraction.
            tw.Advance(1.05);
            EXPECT_FLOAT_EQ(bonus->RemainingTime(), c.timerAfter - 1);  // counting down
        }
    }
    // Continues from the second case, which left 3 uses.
    auto* happy = engine::FindObjectOfType<HappyMonkeyPopUp>();
    happy->OnFinishLoadingData();
    happy->UpdateRemainingUses();
    EXPECT_EQ(happy->happyMonkeyUsesLeftText->text(),
              "3 " + LocalizeText::GetTextOnRow(GameRowId::FREE_TO_GO));
    // With no video ready the request ends in the info popup. The use is not spent and the bonus
    // does not start, as the last two checks confirm.
    bonus->ReclaimBonusCoinsByTime();
    tw.Advance(1);
    ASSERT_TRUE(InfoPopUp::instance);
    EXPECT_EQ(InfoPopUp::instance->shownScreen, "NoConnection");
    EXPECT_TRUE(InfoPopUp::instance->handler->activated);
    EXPECT_EQ(bonus->CurrentRemainingUses(), 3);
    EXPECT_FALSE(ModifiersControl::instance->IsHappyMonkeyActive());
}

// 14400 of 28800 seconds fills half. A length of 0 gives 0 instead of a division by zero, and
// 99999 over 100 is held at 1.
TEST(HappyMonkeyBar, FillIsTheTimeLeftOverTheBarsLengthAndNothingForNoLength) {
    EXPECT_FLOAT_EQ(HappyMonkeyPopUp::BarFill(14400, 9600 * 3), 0.5f);
    EXPECT_FLOAT_EQ(HappyMonkeyPopUp::BarFill(100, 0), 0);
    EXPECT_FLOAT_EQ(HappyMonkeyPopUp::BarFill(99999, 100), 1);
}

TEST(StoreCountdown, DaysHoursAndMinutesWithTheUntranslatedPrefix) {
    const std::string text = MonkeyStoreButtonsController::FormatCountdown(
        engine::TimeSpan::FromSeconds(2 * 86400 + 5 * 3600 + 7 * 60 + 30));
    // rfind with position 0 is a starts-with test. The hours and minutes are looked for between
    // spaces, so the unit words around them may be in any language.
    EXPECT_EQ(text.rfind("Prices reset in: 2", 0), 0u) << text;
    EXPECT_NE(text.find(" 5 "), std::string::npos) << text;
    EXPECT_NE(text.find(" 7 "), std::string::npos) << text;
}

}  // namespace

namespace {
TEST(PopupFitter, PanelsShrinkToTheScreenAndNeverGrow) {
    struct Case {
        engine::Vector2 size, area;
        float scale;
    };
    // The margin of 16 comes off both sides: a height of 720 leaves 688 for a panel of 1060, and a
    // width of 400 leaves 368 for one of 600. The smaller ratio wins and is capped at 1.
    const Case cases[] = {
        {{660, 1060}, {720, 1280}, 1},              // fits: as made
        {{660, 1060}, {1280, 720}, 688.0f / 1060},  // a wide window: the height decides
        {{600, 400}, {400, 2000}, 368.0f / 600},    // a narrow one: the width
        {{0, 100}, {720, 1280}, 1},                 // no size: left alone
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(PopupFitter::FitScale(c.size, c.area, 16), c.scale) << c.area.x;
}
}  // namespace
