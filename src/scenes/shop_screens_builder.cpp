/*
 * Builds the shop's popups and head-up buttons in code, as trees of objects under two canvases.
 * BuildShopScreens drives it: it calls one helper per popup, keeps the handlers that four of them
 * return, and makes Toggle on each the click target of a button. The helpers store references to
 * their widgets in the popup's or button's component, so that component can change texts, sprites
 * and visibility later without searching the tree. Clicks are bound by method name as a string, so
 * renaming such a method means changing the string here too. The bonus manager and the ads
 * controller are looked up once, during the build, so they must exist before it to receive clicks.
 */
#include "scenes/shop_screens_builder.hpp"

#include <string>

#include "economy/bonus_coins_manager.hpp"
#include "economy/flying_monkey_controller.hpp"
#include "economy/flying_monkey_pop_up.hpp"
#include "economy/loot_box_manager.hpp"
#include "economy/loot_box_ui.hpp"
#include "economy/modifier_button_controller.hpp"
#include "economy/monkey_button_controller.hpp"
#include "economy/monkey_store_buttons_controller.hpp"
#include "economy/monkey_store_notification_controller.hpp"
#include "economy/powerup_store_popup.hpp"
#include "economy/rocket_speed_pwr_up.hpp"
#include "economy/the_safe_pop_up.hpp"
#include "engine/render/sprite_library.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/content_size_fitter.hpp"
#include "engine/ui/layout_element.hpp"
#include "engine/ui/rect_mask_2d.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/vertical_layout_group.hpp"
#include "foundation/data_assets/shop_catalogue_so.hpp"
#include "localization/localize_text.hpp"
#include "scenes/popup_builders.hpp"
#include "scenes/ui_builders.hpp"
#include "services/ad_dependent_object.hpp"
#include "services/ads_controller.hpp"
#include "ui/bonus_coins_ui.hpp"
#include "ui/coin_icon_ui.hpp"
#include "ui/generic_pop_up_handler.hpp"
#include "ui/happy_monkey_pop_up.hpp"
#include "ui/info_pop_up.hpp"
#include "ui/popup_fitter.hpp"
#include "ui/upgrade_button_notification.hpp"

namespace game::scenes {

namespace {

using engine::GameObject;
using engine::Text;
using engine::Transform;
using engine::Vector2;
using Localization::GameRowId;
using Localization::LocalizeText;

constexpr int kScreensSortingOrder = 20;  // over the head-up display
constexpr int kInfoSortingOrder = 40;     // over every other popup
constexpr int kStoreButtons = 16;         // a galaxy's store entries

// A round head-up button at the lower right (column `slot` from the bottom) or lower left.
engine::Button& MakeHudButton(const std::string& name, Transform& hud, int slot, bool right,
                              const std::string& sprite) {
    GameObject& go = engine::CreateUIObject(name, &hud);
    engine::RectTransform& r = Rect(go);
    const float x = right ? 1.0f : 0.0f;
    // Both anchors sit on the same bottom corner, so the size stays fixed and the button keeps its
    // distance from that corner whatever the canvas width.
    r.SetAnchorMin({x, 0});
    r.SetAnchorMax({x, 0});
    r.SetPivot({0.5f, 0.5f});
    r.SetSizeDelta({112, 112});
    // Slots 0, 1 and 2 land at heights 250, 390 and 530; with buttons 112 high that leaves a gap
    // of 28 between neighbours. Sideways, 76 minus half the width (56) leaves 20 units to the
    // screen edge.
    r.SetAnchoredPosition({right ? -76.0f : 76.0f, 250.0f + 140.0f * static_cast<float>(slot)});
    auto& image = go.AddComponent<engine::Image>();
    image.SetSprite(engine::SpriteLibrary::Load(sprite));
    return go.AddComponent<engine::Button>();
}

// The badge is created inactive. The caller stores the returned object as a component's
// notificationImage, and it stays hidden until something activates it.
GameObject& MakeBadge(Transform& parent, Vector2 position) {
    GameObject& badge = MakeImage("Badge", parent, {40, 40}, position, "hud/badge").gameObject();
    badge.SetActive(false);
    return badge;
}

// One row of the store list.
MonkeyButtonController& MakeStoreRow(Transform& content, int i) {
    // The index goes only into the object's name. The controller is not told it, so a row's place
    // in the list comes purely from the order in which BuildStore creates and stores the rows.
    engine::Image& row = MakePanel("MonkeyButton_" + std::to_string(i), content, {600, 150}, {0, 0},
                                   "hud/row_panel");
    // The list's layout group controls the height of its children, so the row has to state its
    // height here as well as in the panel size above. Change both together.
    row.gameObject().AddComponent<engine::LayoutElement>().SetPreferredHeight(150);
    Transform& t = row.transform();
    auto& button = row.gameObject().AddComponent<MonkeyButtonController>();
    button.monkeyImage = MakeImage("Monkey", t, {120, 120}, {-230, 0});
    button.monkeyImage->SetPreserveAspect(true);
    button.planetImage = MakeImage("Planet", t, {40, 40}, {-185, -48});
    button.notificationImage = &MakeBadge(t, {-185, 50});
    button.monkeyName =
        MakeText("Name", t, {250, 48}, {-30, 32}, 32, engine::TextAnchor::MiddleLeft);
    button.coinsPerSecondText =
        MakeText("Rate", t, {250, 36}, {-30, -18}, 24, engine::TextAnchor::MiddleLeft);

    engine::Button& coins = MakeButton("BuyWithCoins", t, {190, 60}, {190, 34}, "hud/button_green");
    Transform& ct = coins.transform();
    engine::Image& coinIcon = MakeImage("CoinIcon", ct, {40, 40}, {-68, 0}, "hud/coin");
    // The row keeps this component rather than the bare image, so the coin picture is reached
    // through CoinIconUI.
    auto& icon = coinIcon.gameObject().AddComponent<CoinIconUI>();
    icon.iconImage = coinIcon;
    button.coinIconUI = icon;
    button.priceInCoinsText = MakeText("Price", ct, {130, 48}, {18, 0}, 28);
    coins.AddMethodListener(button, "BuyMonkey");
    // The Image is kept, not the Button, because the controller's sprite names below apply to the
    // button's picture.
    button.buttonBuyWithCoins = coins.GetComponent<engine::Image>();

    engine::Button& diamonds =
        MakeButton("BuyWithDiamonds", t, {190, 60}, {190, -36}, "hud/button_blue");
    Transform& dt = diamonds.transform();
    MakeImage("DiamondIcon", dt, {40, 40}, {-68, 0}, "hud/diamond");
    button.priceInDiamonsText = MakeText("Price", dt, {130, 48}, {18, 0}, 28);
    diamonds.AddMethodListener(button, "BuyMonkeyWithDiamonds");
    button.buttonBuyWithDiamonds = diamonds.GetComponent<engine::Image>();

    // The label takes the same spot as the coin button, (190, 34), and starts hidden so that the
    // two do not overlap. It is created after the button and therefore draws over it when shown.
    LocalizeText& full =
        MakeRowLabel("FullRoom", t, {200, 56}, {190, 34}, 30, GameRowId::FULL_ROOM);
    full.uiText->SetColor({1, 0.85f, 0.3f, 1});
    button.fullRoomAnimation = &full.gameObject();
    full.gameObject().SetActive(false);

    // The enabled names repeat the sprites the two buttons were created with, green for coins and
    // blue for diamonds, so a row looks enabled until its controller decides otherwise. Keep them
    // equal to the MakeButton calls above.
    button.enabledButtonSprite = "hud/button_green";
    button.disabledButtonSprite = "hud/button_grey";
    button.enableDiamondSprite = "hud/button_blue";
    button.disableDiamondSprite = "hud/button_grey";
    return button;
}

// A fixed viewport clips a taller content object that holds the rows, and a controller on the
// popup's own object ties rows, scrolling and timer together. The returned handler is what the
// store button toggles.
GenericPopUpHandler& BuildStore(Transform& canvas) {
    Transform* panel = nullptr;
    auto& popup = MakePopup<GenericPopUp>("MonkeyStorePopUp", canvas, {660, 1060},
                                          GameRowId::SPACE_STORE, panel);
    Text& timer = MakeText("ResetTimer", *panel, {600, 40}, {0, 420}, 26);

    engine::Image& viewport = MakeImage("Viewport", *panel, {620, 860}, {0, -70});
    viewport.SetColor({0, 0, 0, 0.15f});
    viewport.gameObject().AddComponent<engine::RectMask2D>();
    auto& scroll = viewport.gameObject().AddComponent<engine::ScrollRect>();
    GameObject& content = engine::CreateUIObject("Content", &viewport.transform());
    // The height of 100 is only a starting value; the size fitter below replaces it with the
    // height the rows need.
    Rect(content).SetSizeDelta({0, 100});
    auto& layout = content.AddComponent<engine::VerticalLayoutGroup>();
    layout.SetPadding({10, 10, 10, 10});
    layout.SetSpacing(12);
    layout.SetChildControlWidth(true);
    layout.SetChildControlHeight(true);
    layout.SetChildForceExpandHeight(false);
    // With 16 rows of 150, 15 gaps of 12 and padding of 10 at top and bottom, the content becomes
    // 2400 + 180 + 20 = 2600 units high. The viewport shows 860 of them, which leaves 1740 to
    // scroll.
    content.AddComponent<engine::ContentSizeFitter>().SetVerticalFit(
        engine::ContentSizeFitter::FitMode::PreferredSize);
    scroll.SetViewport(&Rect(viewport.gameObject()));
    scroll.SetContent(&Rect(content));

    // Rows are created and appended in the same loop, so index 0 in monkeyButtons is also the
    // first child of the content. Keep the two orders equal if rows are ever added elsewhere.
    auto& buttons = popup.gameObject().AddComponent<MonkeyStoreButtonsController>();
    for (int i = 0; i < kStoreButtons; ++i)
        buttons.monkeyButtons.emplace_back(&MakeStoreRow(content.transform(), i));
    buttons.contentObject = popup.content;
    buttons.scrollView = scroll;
    buttons.popupHandler = popup.handler;
    buttons.timer = timer;
    return *popup.handler;
}

// The three rows differ only in height on the panel, item, texts and type. The item may be null
// when the catalogue has no entry of that name; the row is built all the same and its controller
// then holds a null referencedPowerUpSO.
void MakePowerUpRow(Transform& panel, float y, const std::shared_ptr<const PowerUpItemSO>& item,
                    GameRowId title, GameRowId description,
                    ModifierButtonController::PowerUpType type) {
    engine::Image& row = MakePanel("PowerUp", panel, {600, 220}, {0, y}, "hud/row_panel");
    Transform& t = row.transform();
    MakeRowLabel("Title", t, {360, 50}, {-100, 72}, 34, title, engine::TextAnchor::MiddleLeft);
    LocalizeText& desc = MakeRowLabel("Description", t, {360, 90}, {-100, 0}, 22, description,
                                      engine::TextAnchor::UpperLeft);
    // The text comes from a localization row, so its length changes with the language. Wrapping
    // keeps it inside its 360 units, whose right edge at 80 ends just short of the buy button's
    // left edge at 85.
    desc.uiText->SetWrap(true);
    auto& controller = row.gameObject().AddComponent<ModifierButtonController>();
    controller.referencedPowerUpSO = item;
    controller.powerUpType = type;
    controller.durationText =
        MakeText("Duration", t, {360, 40}, {-100, -76}, 28, engine::TextAnchor::MiddleLeft);
    controller.durationText->SetColor({1, 0.92f, 0.35f, 1});
    engine::Button& buy = MakeButton("Buy", t, {190, 84}, {180, -30}, "hud/button_gold");
    GameObject& diamond =
        MakeImage("DiamondIcon", buy.transform(), {40, 40}, {-62, 0}, "hud/diamond").gameObject();
    controller.diamondImage = &diamond;
    controller.priceInDiamonsText = MakeText("Price", buy.transform(), {150, 56}, {10, 0}, 30);
    buy.AddMethodListener(controller, "BuyPowerUpWithDiamonds");
    controller.buttonBuyWithDiamonds = buy.GetComponent<engine::Image>();
    // The button is created with the gold sprite, which is also the free upgrade's, so the row
    // looks that way until the controller applies another of these three names.
    controller.enableDiamondSprite = "hud/button_green";
    controller.disableDiamondSprite = "hud/button_grey";
    controller.freeUpgradeSprite = "hud/button_gold";
}

// Items are matched by name, so the literals below must equal the catalogue's itemName exactly,
// including case and spaces. A mismatch raises no error here: it only leaves a null item behind.
GenericPopUpHandler& BuildPowerUps(Transform& canvas, const ShopCatalogueSO& catalogue) {
    Transform* panel = nullptr;
    auto& popup = MakePopup<PowerupStorePopup>("PowerupStorePopup", canvas, {660, 900},
                                               GameRowId::UPGRADES, panel);
    // Returns the first entry with that name and skips null entries; null means no match. It
    // captures the catalogue by reference and is used only within this function.
    auto find = [&](std::string_view name) -> std::shared_ptr<const PowerUpItemSO> {
        for (const auto& p : catalogue.availablePowerUps)
            if (p && p->itemName == name) return p;
        return nullptr;
    };
    using Type = ModifierButtonController::PowerUpType;
    // The rows are 220 high and stand 240 apart (250, 10, -230), which leaves 20 units between
    // them.
    MakePowerUpRow(*panel, 250, find("The Safe"), GameRowId::THE_SAFE_TITLE,
                   GameRowId::THE_SAFE_DESCRIPTION, Type::Duration);
    MakePowerUpRow(*panel, 10, find("Miracle Of Life"), GameRowId::MIRACLE_OF_LIFE_TITLE,
                   GameRowId::MIRACLE_OF_LIFE_DESCRIPTIO, Type::SpawnRatio);
    MakePowerUpRow(*panel, -230, find("Happy Monkey"), GameRowId::HAPPY_MONKEY_TITLE,
                   GameRowId::HAPPY_MONKEY_DESCRIPTION, Type::Duration);
    // The popup gets the same item objects as the first two rows, so both read the same data.
    popup.referencedPowerUpSOSave = find("The Safe");
    popup.referencedPowerUpSOMiracle = find("Miracle Of Life");
    popup.waitingTimeInHours = catalogue.waitingTimeInHours;
    return *popup.handler;
}

// Apart from the bar and the texts, the popup's one action is the video button, whose click goes
// to the bonus manager and not to the popup itself.
GenericPopUpHandler& BuildHappyMonkeyPopup(Transform& canvas) {
    Transform* panel = nullptr;
    auto& popup = MakePopup<HappyMonkeyPopUp>("HappyMonkeyPopUp", canvas, {620, 640},
                                              GameRowId::HAPPY_MONKEY_TITLE, panel);
    LocalizeText& desc = MakeRowLabel("Description", *panel, {540, 90}, {0, 170}, 28,
                                      GameRowId::DOUBLES_YOUR_COIN_PRODUCTION);
    desc.uiText->SetWrap(true);
    MakePanel("BarBack", *panel, {520, 44}, {0, 70}, "hud/bar_back");
    // The fill is 4 units smaller than the bar's back in both directions, so a border of 2 shows
    // all round. It starts empty, and the remaining time is created after it so that the text
    // draws on top.
    engine::Image& fill = MakeImage("BarFill", *panel, {516, 40}, {0, 70}, "hud/bar_fill");
    fill.SetType(engine::Image::Type::Filled);
    fill.SetFillMethod(engine::Image::FillMethod::Horizontal);
    fill.SetFillAmount(0);
    popup.happyMonkeyBarTime = fill;
    popup.remainingTimeText = MakeText("RemainingTime", *panel, {300, 44}, {0, 70}, 28);
    popup.happyMonkeyUsesLeftText = MakeText("UsesLeft", *panel, {540, 50}, {0, -20}, 30);
    engine::Button& ad =
        MakeButton("VideoButton", *panel, {320, 100}, {0, -150}, "hud/button_blue");
    MakeRowLabel("Label", ad.transform(), {290, 70}, {0, 0}, 34, GameRowId::DOUBLECOINS_BTN_FREE);
    // The lookup happens once, during the build. Without a bonus manager at this point the button
    // is still shown but has no click listener.
    if (BonusCoinsManager* bonus = engine::FindObjectOfType<BonusCoinsManager>())
        ad.AddMethodListener(*bonus, "ReclaimBonusCoinsByTime");
    popup.happyMonkeyAdButton = ad.GetComponent<engine::Image>();
    popup.normalAdButton = "hud/button_blue";
    popup.blockedAdButton = "hud/button_grey";
    return *popup.handler;
}

// One popup carries six alternative screens on the same panel. The no-connection screen is left
// active here and the other five are switched off, so whoever shows another one must also hide
// this one. Nothing is returned, because no head-up button toggles this popup.
void BuildInfoPopup(Transform& canvas) {
    Transform* panel = nullptr;
    auto& popup = MakePopup<InfoPopUp>("InfoPopUp", canvas, {560, 420}, GameRowId::OOPS, panel);
    // The title is found by the name MakePopup gives it, and the result is used without a null
    // check. The same holds for the close button further down, so both names must stay in step
    // with that helper.
    popup.titleLabel = panel->Find("Title")->GetComponent<LocalizeText>();
    // Each screen is a stretched container over the whole panel, so its children use panel
    // coordinates and a single SetActive switches them together.
    auto screen = [&](const char* name) -> Transform& {
        GameObject& go = engine::CreateUIObject(name, panel);
        Rect(go).SetStretched();
        return go.transform();
    };

    Transform& noConnection = screen("NoConnectionScreen");
    LocalizeText& message =
        MakeRowLabel("Message", noConnection, {480, 140}, {0, 20}, 32, GameRowId::NO_CONNECTION);
    message.uiText->SetWrap(true);
    popup.messageLabel = message;
    engine::Button& ok = MakeButton("Ok", noConnection, {220, 90}, {0, -130}, "hud/button_green");
    MakeRowLabel("Label", ok.transform(), {200, 70}, {0, 0}, 36, GameRowId::OK);
    ok.AddMethodListener(popup, "Close");
    popup.noConnectionScreen = &noConnection.gameObject();
    popup.ExitButton = &panel->Find("Close")->gameObject();

    // The photo upload's results and the post's confirmation: a message and an OK.
    auto messageScreen = [&](const char* name, GameRowId row) -> GameObject& {
        Transform& t = screen(name);
        MakeRowLabel("Message", t, {480, 140}, {0, 20}, 34, row).uiText->SetWrap(true);
        engine::Button& done = MakeButton("Ok", t, {220, 90}, {0, -130}, "hud/button_green");
        MakeRowLabel("Label", done.transform(), {200, 70}, {0, 0}, 36, GameRowId::OK);
        done.AddMethodListener(popup, "Close");
        t.gameObject().SetActive(false);
        return t.gameObject();
    };
    popup.uploadFailScreen = &messageScreen("UploadFailScreen", GameRowId::UPLOAD_FAILED);
    popup.uploadSuccessScreen = &messageScreen("UploadSuccessScreen", GameRowId::UPLOAD_SUCCESS);
    popup.facebookShareScreen = &messageScreen("FacebookShareScreen", GameRowId::SHARE);

    // The offerwall's offer: open it, or leave.
    Transform& open = screen("OpenOfferwallScreen");
    MakeImage("Gem", open, {120, 120}, {0, 40}, "hud/diamond").SetPreserveAspect(true);
    engine::Button& go =
        MakeButton("ShowOfferwall", open, {240, 90}, {-130, -130}, "hud/button_green");
    MakeRowLabel("Label", go.transform(), {220, 70}, {0, 0}, 32, GameRowId::GET_REWARD);
    // This button has two listeners: one asks the ads controller for the offerwall, the other
    // closes the popup. If there is no ads controller during the build, only the closing remains.
    if (AdsController* ads = AdsController::instance.get())
        go.AddMethodListener(*ads, "ShowOfferwall");
    go.AddMethodListener(popup, "Close");
    engine::Button& exitOpen =
        MakeButton("ExitButtonOpenOfferwall", open, {220, 90}, {130, -130}, "hud/button_grey");
    MakeRowLabel("Label", exitOpen.transform(), {200, 70}, {0, 0}, 32, GameRowId::offerwall_exit);
    exitOpen.AddMethodListener(popup, "Close");
    popup.ExitButtonOpenOfferwall = &exitOpen.gameObject();
    popup.OpenOfferwallScreen = &open.gameObject();

    // The credited diamonds to collect.
    Transform& success = screen("SuccessOfferwallScreen");
    MakeImage("Gem", success, {100, 100}, {0, 70}, "hud/diamond").SetPreserveAspect(true);
    // The popup keeps the label and not only its text, so the amount can be shown through the
    // localized Gems row.
    LocalizeText& reward =
        MakeRowLabel("RewardOfferwall", success, {460, 70}, {0, -20}, 44, GameRowId::Gems);
    popup.RewardOfferwall = reward;
    engine::Button& collect =
        MakeButton("ExitButtonSuccessOfferwall", success, {240, 90}, {0, -130}, "hud/button_green");
    MakeRowLabel("Label", collect.transform(), {220, 70}, {0, 0}, 36, GameRowId::CLAIM);
    // Unlike the other buttons of this popup, this one is not bound to Close but to
    // CollectOfferwall, so any closing after collecting has to come from that method.
    collect.AddMethodListener(popup, "CollectOfferwall");
    popup.ExitButtonSuccessOfferwall = &collect.gameObject();
    popup.SuccessOfferwallScreen = &success.gameObject();
    open.gameObject().SetActive(false);
    success.gameObject().SetActive(false);
}

// The chest window: the strip of the cycle's chests, the time left, and the two claims.
GenericPopUpHandler& BuildChestPopup(Transform& canvas) {
    Transform* panel = nullptr;
    auto& popup = MakePopup<LootboxPopUp>("LootboxPopUp", canvas, {620, 600},
                                          GameRowId::LOOTBOX_TITLE, panel);
    GameObject& shine = MakeImage("Shine", *panel, {240, 240}, {0, 60}, "hud/badge").gameObject();
    shine.GetComponent<engine::Image>()->SetColor({1, 0.95f, 0.6f, 0.35f});
    popup.shiningBackgroundImage = &shine;
    popup.previousChestImage = MakeImage("Previous", *panel, {120, 120}, {-200, 60});
    // The shadow has the same size and place as the previous chest and is created after it, so it
    // lies on top and darkens it at 45 percent black.
    GameObject& shadow = MakeImage("Shadow", *panel, {120, 120}, {-200, 60}).gameObject();
    shadow.GetComponent<engine::Image>()->SetColor({0, 0, 0, 0.45f});
    popup.previousChestShadow = &shadow;
    popup.currentChestImage = MakeImage("Current", *panel, {200, 200}, {0, 60});
    // The next chest sits in a stretched container of its own, which leaves its position of (200,
    // 60) relative to the panel, mirroring the previous chest at -200.
    GameObject& next = engine::CreateUIObject("Next", panel);
    Rect(next).SetStretched();
    popup.nextChestImage = MakeImage("NextChest", next.transform(), {120, 120}, {200, 60});
    for (auto* image : {popup.previousChestImage.get(), popup.currentChestImage.get(),
                        popup.nextChestImage.get()})
        image->SetPreserveAspect(true);

    engine::Image& time = MakePanel("RemainingTime", *panel, {260, 80}, {0, -110}, "hud/panel");
    popup.remainingTimeButton = &time.gameObject();
    popup.remainingTimeText = MakeText("Time", time.transform(), {240, 70}, {0, 0}, 40);
    // The claim button shares the position (0, -110) with the remaining-time panel, so only one of
    // them should be active at a time. The build starts with the time shown and the claim hidden.
    engine::Button& claim =
        MakeButton("ClaimByVideo", *panel, {260, 90}, {0, -110}, "hud/button_green");
    MakeRowLabel("Label", claim.transform(), {240, 70}, {0, 0}, 36, GameRowId::CLAIM);
    claim.AddMethodListener(popup, "ReclaimLootboxChest");
    popup.claimLootboxChestButton = &claim.gameObject();
    claim.gameObject().SetActive(false);
    engine::Button& withDiamonds =
        MakeButton("ClaimWithDiamonds", *panel, {200, 80}, {0, -215}, "hud/button_blue");
    // The price is read from the manager's constant instead of being typed here, so the label
    // follows when that constant changes. It is written once and not refreshed by this code.
    MakeText("Price", withDiamonds.transform(), {80, 60}, {-30, 0}, 40)
        .SetText(std::to_string(LootBoxManager::kDiamondsPrice));
    MakeImage("Gem", withDiamonds.transform(), {50, 50}, {35, 0}, "hud/diamond")
        .SetPreserveAspect(true);
    withDiamonds.AddMethodListener(popup, "ReclaimLootboxChestWithDiamonds");
    return *popup.handler;
}

// The loot reward popup of the chests and the flying monkey, hidden until a reward shows.
void BuildLootRewardPopup(Transform& canvas) {
    GameObject& root = engine::CreateUIObject("FlyingMonkeyPopUp", &canvas);
    Rect(root).SetStretched();
    // The component sits on the root, which stays active; only the Animation child below it is
    // hidden. That way the popup object itself is never switched off by the build, and its overlay
    // and panel appear together.
    auto& popup = root.AddComponent<FlyingMonkeyPopUp>();
    GameObject& anim = engine::CreateUIObject("Animation", &root.transform());
    Rect(anim).SetStretched();
    MakeStretchedImage("Overlay", anim.transform(), {0, 0, 0, 0.7f});
    // The fitter works on this separate layer and is given the panel, while the overlay stays
    // outside it, so fitting the panel leaves the dark background covering the whole screen.
    GameObject& fit = engine::CreateUIObject("Fit", &anim.transform());
    Rect(fit).SetStretched();
    engine::Image& panel =
        MakePanel("Panel", fit.transform(), {560, 620}, {0, 0}, "hud/popup_panel");
    fit.AddComponent<PopupFitter>().panel = &Rect(panel.gameObject());
    Transform& inside = panel.transform();
    MakeRowLabel("Title", inside, {480, 70}, {0, 250}, 44, GameRowId::REWARDS);
    popup.chestImage = MakeImage("Chest", inside, {150, 150}, {-110, 120});
    popup.openChestImage = MakeImage("OpenChest", inside, {150, 150}, {110, 120});
    popup.rewardImage = MakeImage("Reward", inside, {90, 90}, {-150, -10});
    for (auto* image :
         {popup.chestImage.get(), popup.openChestImage.get(), popup.rewardImage.get()})
        image->SetPreserveAspect(true);
    popup.rewardText =
        MakeText("Amount", inside, {320, 80}, {40, -10}, 50, engine::TextAnchor::MiddleLeft);
    engine::Button& twice =
        MakeButton("Duplicate", inside, {300, 90}, {0, -130}, "hud/button_blue");
    MakeRowLabel("Label", twice.transform(), {280, 70}, {0, 0}, 32, GameRowId::DUPLICATE_IT);
    twice.AddMethodListener(popup, "OnClickButtonDuplicate");
    engine::Button& collect =
        MakeButton("Collect", inside, {240, 86}, {0, -240}, "hud/button_green");
    MakeRowLabel("Label", collect.transform(), {220, 66}, {0, 0}, 36, GameRowId::CLAIM);
    collect.AddMethodListener(popup, "Collect");
    // Set this only to the object that holds everything visible: the popup shows and hides its
    // content through it, and it starts inactive.
    popup.animationParent = &anim;
    anim.SetActive(false);
}

// The flying monkey: a monkey with a little rocket crossing the screen's upper half.
void BuildFlyingMonkey(Transform& canvas) {
    GameObject& root = engine::CreateUIObject("FlyingMonkey", &canvas);
    Rect(root).SetStretched();
    auto& controller = root.AddComponent<FlyingMonkeyController>();
    GameObject& path = engine::CreateUIObject("Path", &root.transform());
    Rect(path).SetStretched();
    // Anchors are fractions of the screen, so the path stretches with any aspect ratio: it enters
    // at 70 percent height, rises to 80, dips to 64 and leaves at 74. Both arrays need one entry
    // per way point, four each, to match the loop.
    const engine::Vector2 anchors[] = {{0, 0.70f}, {0.35f, 0.80f}, {0.65f, 0.64f}, {1, 0.74f}};
    // The monkey is 150 wide, and its rocket reaches 90 units left of its centre. Centred on the
    // first point, the monkey's right side is at -130 + 75 = -55, and on the last the rocket's
    // left side is at 130 - 90 = 40 past the edge, so both ends are hidden.
    const float overhang[] = {-130, 0, 0, 130};  // start and end out of sight
    for (int i = 0; i < 4; ++i) {
        GameObject& point =
            engine::CreateUIObject("WayPoint" + std::to_string(i), &path.transform());
        engine::RectTransform& r = Rect(point);
        r.SetCentered({10, 10});
        // The anchors are set after SetCentered so that these values are the ones that stand. The
        // points are appended in path order, left to right.
        r.SetAnchorMin(anchors[i]);
        r.SetAnchorMax(anchors[i]);
        r.SetAnchoredPosition({overhang[i], 0});
        controller._pathTransform.emplace_back(&point.transform());
    }
    GameObject& flyer = engine::CreateUIObject("MonkeyFlyer", &root.transform());
    Rect(flyer).SetStretched();
    engine::Image& monkey = MakeImage("Monkey", flyer.transform(), {150, 150}, {0, 0}, "monkey_05");
    monkey.SetPreserveAspect(true);
    MakeImage("Rocket", monkey.transform(), {60, 60}, {-60, -40}, "hud/speed_button")
        .SetPreserveAspect(true);
    // The touch component sits on the monkey's own image, not on the stretched flyer around it, so
    // the flyer's full-screen area does not become the target. It passes on to the controller it
    // is given here.
    monkey.gameObject().AddComponent<FlyingMonkeyTouch>().controller = controller;
    controller._monkey = &monkey.transform();
    controller.monkeyFlyer = &flyer;
}

// The piggy bank: the coins of the time away, and a button that doubles them with a video.
void BuildSafePopup(Transform& canvas) {
    Transform* panel = nullptr;
    auto& popup =
        MakePopup<TheSafePopUp>("TheSafePopUp", canvas, {600, 560}, GameRowId::WELCOME_BACK, panel);
    MakeRowLabel("Collected", *panel, {520, 50}, {0, 140}, 30, GameRowId::UI_Safe_Text);
    MakeImage("Coin", *panel, {90, 90}, {-170, 60}, "hud/coin").SetPreserveAspect(true);
    popup.collectedCoinsText =
        MakeText("Amount", *panel, {340, 80}, {40, 60}, 54, engine::TextAnchor::MiddleLeft);
    MakeRowLabel("ByTheSafe", *panel, {520, 44}, {0, -10}, 26, GameRowId::THE_SAFE_COLLECTED);
    engine::Button& doubleButton =
        MakeButton("DuplicateButton", *panel, {320, 96}, {0, -110}, "hud/button_blue");
    MakeRowLabel("Label", doubleButton.transform(), {300, 76}, {0, 0}, 32,
                 GameRowId::DOUBLE_YOUR_COINS);
    // As with the offerwall button, the listener is added only if the ads controller already
    // exists. The button starts hidden, and the popup holds it as duplicateButton to bring it up.
    if (AdsController* ads = AdsController::instance.get())
        doubleButton.AddMethodListener(*ads, "ShowAdToDuplicateMoney");
    doubleButton.gameObject().SetActive(false);
    popup.duplicateButton = &doubleButton.gameObject();
    engine::Button& ok = MakeButton("Ok", *panel, {220, 84}, {0, -215}, "hud/button_green");
    MakeRowLabel("Label", ok.transform(), {200, 66}, {0, 0}, 36, GameRowId::OK);
    ok.AddMethodListener(popup, "ClosePopUp");
    // The close button already has a listener from the popup helper. It is removed first, so that
    // closing by this button and by OK both run ClosePopUp and nothing else.
    if (engine::Button* close = panel->Find("Close")->GetComponent<engine::Button>()) {
        close->RemoveAllListeners();
        close->AddMethodListener(popup, "ClosePopUp");
    }
}

}  // namespace

// The popups come before the buttons because the buttons need their handlers as click targets.
// Call order also sets drawing order within a canvas: what is built later on the same root lies on
// top.
void BuildShopScreens(const ShopCatalogueSO& catalogue) {
    GameObject& screens = MakeScreenCanvas("ShopScreens", kScreensSortingOrder);
    Transform& root = screens.transform();
    GenericPopUpHandler& store = BuildStore(root);
    GenericPopUpHandler& powerUps = BuildPowerUps(root, catalogue);
    GenericPopUpHandler& happy = BuildHappyMonkeyPopup(root);
    // The loot reward and the info popup go on this higher canvas, 40 against 20, so they can
    // appear over an open shop popup whatever the order of creation.
    GameObject& info = MakeScreenCanvas("InfoScreens", kInfoSortingOrder);
    // Built after the store, power-up and happy-monkey popups, the flyer crosses over them, while
    // the chest and safe popups, built next, cover it.
    BuildFlyingMonkey(root);
    GenericPopUpHandler& chests = BuildChestPopup(root);
    BuildSafePopup(root);
    BuildLootRewardPopup(info.transform());
    BuildInfoPopup(info.transform());

    // The buttons sit on the screens' canvas, under the popups (created first, drawn first).
    GameObject& hud = engine::CreateUIObject("ShopButtons", &root);
    Rect(hud).SetStretched();
    // The button layer is created last because it needs the handlers, so it would draw over the
    // popups on this canvas. Moving it to the first place puts it beneath them.
    hud.transform().SetSiblingIndex(0);
    Transform& h = hud.transform();

    engine::Button& storeButton =
        MakeHudButton("MonkeyStoreButton", h, 0, true, "hud/store_button");
    storeButton.AddMethodListener(store, "Toggle");
    auto& storeBadge = storeButton.gameObject().AddComponent<MonkeyStoreNotificationController>();
    storeBadge.notificationImage = &MakeBadge(storeButton.transform(), {38, 38});

    engine::Button& upgrades = MakeHudButton("UpgradesButton", h, 1, true, "hud/upgrade_button");
    upgrades.AddMethodListener(powerUps, "Toggle");
    auto& upgradeBadge = upgrades.gameObject().AddComponent<UpgradeButtonNotification>();
    upgradeBadge.notificationImage = &MakeBadge(upgrades.transform(), {38, 38});

    engine::Button& happyButton =
        MakeHudButton("HappyMonkeyButton", h, 2, true, "hud/happy_button");
    happyButton.AddMethodListener(happy, "Toggle");
    auto& bonus = happyButton.gameObject().AddComponent<BonusCoinsUI>();
    // The countdown shade is a disc, so it darkens the round button and nothing around it.
    engine::Image& grey =
        MakeImage("Grey", happyButton.transform(), {104, 104}, {0, 0}, "hud/round_shade");
    grey.SetColor({0.1f, 0.1f, 0.1f, 0.6f});
    grey.SetType(engine::Image::Type::Filled);
    grey.SetFillMethod(engine::Image::FillMethod::Radial360);
    // A fill of 0 shades nothing, so the button starts clear; BonusCoinsUI holds the image to
    // change the amount. The disc is 104 wide on a button of 112, leaving a rim of 4.
    grey.SetFillAmount(0);
    bonus.grayButtonImage = grey;
    engine::Image& frame =
        MakePanel("TimeFrame", happyButton.transform(), {110, 40}, {0, -66}, "hud/panel");
    bonus.remainingTimeFrame = &frame.gameObject();
    bonus.remainingTimeText = MakeText("Time", frame.transform(), {100, 34}, {0, 0}, 24);
    frame.gameObject().SetActive(false);

    engine::Button& offerwall = MakeHudButton("OfferwallButton", h, 1, false, "hud/diamond_panel");
    MakeImage("Gem", offerwall.transform(), {70, 70}, {0, 0}, "hud/diamond")
        .SetPreserveAspect(true);
    // The offerwall exists only with ads: without them its button is hidden.
    offerwall.gameObject().AddComponent<AdDependentObject>().targetToShow = &offerwall.gameObject();
    // The button is handed to the ads controller and starts non-interactable, so it stays
    // unclickable until something enables it. Without a controller it also has no listener.
    if (AdsController* ads = AdsController::instance.get()) {
        offerwall.AddMethodListener(*ads, "OnClickOfferwallButton");
        ads->offerwall = offerwall;
        offerwall.SetInteractable(false);
        // The loop has no early exit, so if two entries shared this name the last would be used,
        // whereas the lookup in BuildPowerUps takes the first. With no match the controller's item
        // is left as it was.
        for (const auto& p : catalogue.availablePowerUps)
            if (p && p->itemName == "Happy Monkey") ads->happyMonkeyPowerUpSO = p;
    }

    engine::Button& chestButton = MakeHudButton("LootboxButton", h, 2, false, "hud/badge");
    // The chest button reuses the badge picture, so the tint is what turns it into a dark purple
    // disc. The multiplied colour applies to this image only, not to the chest drawn on it.
    chestButton.GetComponent<engine::Image>()->SetColor({0.3f, 0.2f, 0.45f, 1});
    MakeImage("Chest", chestButton.transform(), {90, 90}, {0, 4}, "hud/chest_3")
        .SetPreserveAspect(true);
    chestButton.AddMethodListener(chests, "Toggle");
    // The same shade and time frame as on the happy-monkey button, driven here by LootBoxUI. Both
    // start without effect: the shade at fill 0, the frame inactive.
    auto& chestUi = chestButton.gameObject().AddComponent<LootBoxUI>();
    engine::Image& chestGrey =
        MakeImage("Grey", chestButton.transform(), {104, 104}, {0, 0}, "hud/round_shade");
    chestGrey.SetColor({0.1f, 0.1f, 0.1f, 0.6f});
    chestGrey.SetType(engine::Image::Type::Filled);
    chestGrey.SetFillMethod(engine::Image::FillMethod::Radial360);
    chestGrey.SetFillAmount(0);
    chestUi.grayButtonImage = chestGrey;
    engine::Image& chestFrame =
        MakePanel("TimeFrame", chestButton.transform(), {110, 40}, {0, -66}, "hud/panel");
    chestUi.remainingTimeFrame = &chestFrame.gameObject();
    chestUi.remainingTimeText = MakeText("Time", chestFrame.transform(), {100, 34}, {0, 0}, 24);
    chestFrame.gameObject().SetActive(false);

    // This button opens no popup: its click goes straight to the component on the button itself.
    // If the catalogue has no Speedster entry, speedSterSO is not assigned here.
    engine::Button& speed = MakeHudButton("RocketSpeedButton", h, 0, false, "hud/speed_button");
    auto& rocketSpeed = speed.gameObject().AddComponent<RocketSpeedPwrUp>();
    for (const auto& p : catalogue.availablePowerUps)
        if (p && p->itemName == "Speedster") rocketSpeed.speedSterSO = p;
    speed.AddMethodListener(rocketSpeed, "PowerUpBottonON");
    engine::Image& meter = MakePanel("Meter", speed.transform(), {110, 40}, {0, -66}, "hud/panel");
    rocketSpeed.MeterPowerUp = &meter.gameObject();
    rocketSpeed.PowerUpTime = MakeText("Seconds", meter.transform(), {100, 34}, {0, 0}, 24);
    meter.gameObject().SetActive(false);
    // The glow is 124 wide against the button's 112, so it stands out by 6 units all round, and it
    // lies over the button at 25 percent opacity.
    GameObject& glow =
        MakeImage("Glow", speed.transform(), {124, 124}, {0, 0}, "hud/badge").gameObject();
    glow.GetComponent<engine::Image>()->SetColor({1, 1, 1, 0.25f});
    glow.SetActive(false);
    // Despite its name, this field receives the glow and not the button, so switching it off hides
    // only the highlight and leaves the button clickable.
    rocketSpeed.PowerUpButton = &glow;
}

}  // namespace game::scenes
