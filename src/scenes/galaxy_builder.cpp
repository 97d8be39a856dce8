/*
 * Builds the galaxy popup and the round button that opens it. The popup component is created
 * first, then the page, piggy bank and button builders add their widgets under the panel and store
 * references to them in its fields. Taps reach the popup, its handler or the selection manager
 * through listeners bound by method name. The parts that depend on the chosen galaxy start hidden
 * or with placeholder sprites, since nothing here knows its state.
 */
#include "scenes/galaxy_builder.hpp"

#include <string>

#include "engine/render/sprite_library.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/page_scroller.hpp"
#include "engine/ui/text.hpp"
#include "localization/localize_text.hpp"
#include "scenes/popup_builders.hpp"
#include "scenes/ui_builders.hpp"
#include "ui/generic_pop_up_handler.hpp"
#include "ui/popup_fitter.hpp"
#include "world/galaxy_notification.hpp"
#include "world/galaxy_pop_up.hpp"
#include "world/galaxy_popup_manager.hpp"
#include "world/galaxy_selectors.hpp"

namespace game::scenes {

namespace {

using engine::GameObject;
using engine::Text;
using engine::Transform;
using engine::Vector2;
using Localization::GameRowId;

constexpr int kGalaxySortingOrder = 30;  // over the shop screens, under the info popups
// The planet row in BuildPage is centred with the constant 1.5, which is (4 - 1) / 2, so change
// both together.
constexpr int kRoomsPerGalaxy = 4;
// Children are placed from the panel's centre, so its edges lie at 330 across and 520 up or down.
constexpr Vector2 kPanelSize{660, 1040};

// The popup's texts take no taps: they lie over its buttons.
Text& MakeQuietText(const std::string& name, Transform& parent, Vector2 size, Vector2 position,
                    float fontSize, engine::TextAnchor align = engine::TextAnchor::MiddleCenter) {
    Text& text = MakeText(name, parent, size, position, fontSize, align);
    text.SetRaycastTarget(false);
    return text;
}

// The same for a label whose words come from a localization row instead of being set by code.
Text& MakeQuietRowLabel(const std::string& name, Transform& parent, Vector2 size, Vector2 position,
                        float fontSize, GameRowId row) {
    Text& text = *MakeRowLabel(name, parent, size, position, fontSize, row).uiText;
    text.SetRaycastTarget(false);
    return text;
}

// A buy button: the diamond, the price and the "unlock" text.
engine::Button& MakeBuyButton(const std::string& name, Transform& parent, const std::string& sprite,
                              engine::Ref<Text>& price) {
    // The buy buttons and the travel button share this size and position, so just one of the three
    // is meant to show at a time.
    engine::Button& buy = MakeButton(name, parent, {340, 110}, {0, -440}, sprite);
    Transform& t = buy.transform();
    MakeImage("Diamond", t, {48, 48}, {-120, 0}, "hud/diamond").SetPreserveAspect(true);
    // Writes the new text into the caller's field, which gives the unlock and discount buttons
    // separate price texts.
    price = MakeQuietText("Price", t, {110, 60}, {-40, 0}, 38);
    MakeQuietRowLabel("Label", t, {150, 70}, {85, 0}, 34, GameRowId::UNLOCK);
    return buy;
}

// The page: icon and title, the preview with its arrows and dots, the planets, the counters.
void BuildPage(GalaxyPopup& popup, Transform& panel) {
    // No sprite is given, because the icon depends on the galaxy shown.
    engine::Image& icon = MakeImage("GalaxyIcon", panel, {96, 96}, {-250, 430});
    icon.SetPreserveAspect(true);
    popup.GalaxyIcon = icon;
    popup.GalaxyTitle = MakeQuietText("GalaxyTitle", panel, {430, 70}, {10, 445}, 46);
    popup.GalaxySubtitle = MakeQuietText("GalaxySubtitle", panel, {430, 46}, {10, 395}, 28);
    popup.GalaxySubtitle->SetColor({1, 0.92f, 0.6f, 1});

    // The preview is the one page of the swipe pager.
    GameObject& pager = engine::CreateUIObject("Pager", &panel);
    Rect(pager).SetCentered({400, 360}, {0, 170});
    pager.AddComponent<engine::Image>().SetColor({0, 0, 0, 0});  // takes the drag
    auto& scroller = pager.AddComponent<engine::PageScroller>();
    GameObject& content = engine::CreateUIObject("Content", &pager.transform());
    // Content and page both stretch to the pager's own size, so there is no second page to scroll
    // to; changing galaxy swaps what this page shows.
    Rect(content).SetStretched();
    scroller.SetContent(&Rect(content));
    GameObject& page = engine::CreateUIObject("Page", &content.transform());
    Rect(page).SetStretched();
    engine::Image& preview = MakeImage("GalaxyPreview", page.transform(), {330, 330}, {0, 0});
    preview.SetPreserveAspect(true);
    // The preview lets the touch through to the pager's transparent image, which receives the
    // drag.
    preview.SetRaycastTarget(false);
    popup.GalaxyPreview = preview;
    popup.scrollRect = scroller;

    engine::Button& left = MakeButton("Left", panel, {80, 80}, {-270, 170}, "hud/button_blue");
    MakeQuietText("Arrow", left.transform(), {60, 60}, {0, 4}, 44).SetText("<");
    // The method is bound by name, so renaming it in the popup means changing this string as well.
    // The same holds for the other listeners.
    left.AddMethodListener(popup, "ChangeGalaxyLeft");
    engine::Button& right = MakeButton("Right", panel, {80, 80}, {270, 170}, "hud/button_blue");
    MakeQuietText("Arrow", right.transform(), {60, 60}, {0, 4}, 44).SetText(">");
    right.AddMethodListener(popup, "ChangeGalaxyRight");

    popup.whiteDotSprite = engine::SpriteLibrary::Load("galaxy/dot_white");
    popup.blackDotSprite = engine::SpriteLibrary::Load("galaxy/dot_black");
    // The limit is the last index, not a count, hence <=. The offset centres the row: with a last
    // index of 2, the three dots fall at -34, 0 and 34.
    for (int i = 0; i <= popup.maxGalaxiesIndex; ++i) {
        const float x = 34.0f * (static_cast<float>(i) - popup.maxGalaxiesIndex / 2.0f);
        engine::Image& dot =
            MakeImage("Dot_" + std::to_string(i), panel, {24, 24}, {x, -28}, "galaxy/dot_white");
        // Dots are appended from left to right, so dotsImages[i] stands for galaxy i.
        popup.dotsImages.emplace_back(&dot);
    }

    popup.lockPlanetSprite = engine::SpriteLibrary::Load("planet_locked");
    for (int i = 0; i < kRoomsPerGalaxy; ++i) {
        // Gives -135, -45, 45 and 135, so the row is centred with 90 between neighbours.
        const float x = 90.0f * (static_cast<float>(i) - 1.5f);
        engine::Image& planet =
            MakeImage("Planet_" + std::to_string(i), panel, {70, 70}, {x, -100}, "planet_locked");
        planet.SetPreserveAspect(true);
        popup.planetsImages.emplace_back(&planet);
    }

    // Two equal panels mirrored at -145 and 145, each with an icon on the left and a counter text
    // that the popup fills in.
    engine::Image& monkeys = MakeImage("Monkeys", panel, {270, 80}, {-145, -190}, "hud/panel");
    monkeys.SetType(engine::Image::Type::Sliced);
    MakeImage("Monkey", monkeys.transform(), {64, 64}, {-90, 0}, "monkey_01")
        .SetPreserveAspect(true);
    popup.monkeyCounter =
        MakeQuietText("MonkeyCounter", monkeys.transform(), {170, 60}, {35, 0}, 36);
    engine::Image& trophies = MakeImage("Trophies", panel, {270, 80}, {145, -190}, "hud/panel");
    trophies.SetType(engine::Image::Type::Sliced);
    MakeImage("Trophy", trophies.transform(), {60, 60}, {-90, 0}, "planet_dot_3")
        .SetPreserveAspect(true);
    popup.trophyCounter =
        MakeQuietText("TrophyCounter", trophies.transform(), {170, 60}, {35, 0}, 36);
}

// The coins waiting in that galaxy's piggy bank, and the warning once it is full.
void BuildPiggyBank(GalaxyPopup& popup, Transform& panel) {
    engine::Image& bank = MakeImage("PiggyBank", panel, {560, 110}, {0, -300}, "hud/row_panel");
    bank.SetType(engine::Image::Type::Sliced);
    Transform& t = bank.transform();
    MakeImage("Piggy", t, {84, 84}, {-220, 0}, "galaxy/piggy").SetPreserveAspect(true);
    engine::Image& coin = MakeImage("Coin", t, {50, 50}, {-130, 0}, "hud/coin");
    coin.SetPreserveAspect(true);
    popup.coinImage = coin;
    popup.piggyBankCounter = MakeQuietText("PiggyBankCounter", t, {250, 64}, {30, 0}, 40,
                                           engine::TextAnchor::MiddleLeft);
    // Groups the "full" label and the danger sign so that they are placed as one block at the
    // right end of the bank.
    GameObject& full = engine::CreateUIObject("Full", &t);
    Rect(full).SetCentered({130, 90}, {205, 0});
    Text& fullText =
        MakeQuietRowLabel("FullText", full.transform(), {120, 40}, {0, -22}, 28, GameRowId::FULL);
    fullText.SetColor({1, 0.4f, 0.3f, 1});
    // The popup gets the game objects, not the components, so it can switch each of them on and
    // off.
    popup.fullText = &fullText.gameObject();
    engine::Image& danger =
        MakeImage("DangerSign", full.transform(), {44, 44}, {0, 20}, "galaxy/danger");
    danger.SetPreserveAspect(true);
    popup.dangerSign = &danger.gameObject();
    // Only the two children are switched off. Their parent stays active, so enabling either one is
    // enough to show it once the bank is visible.
    popup.fullText->SetActive(false);
    popup.dangerSign->SetActive(false);
    popup.piggyBankObject = &bank.gameObject();
    // The whole bank starts hidden as well, and is shown through piggyBankObject.
    bank.gameObject().SetActive(false);
}

void BuildButtons(GalaxyPopup& popup, Transform& panel) {
    // Unlock and discount buttons call the same popup method; they differ in sprite, badge and the
    // field that holds their price.
    engine::Button& unlock = MakeBuyButton("UnlockBtn", panel, "hud/button_green", popup.PriceText);
    unlock.AddMethodListener(popup, "ClickUnlockButton");
    popup.UnlockBtn = &unlock.gameObject();
    engine::Button& discount =
        MakeBuyButton("DiscountButton", panel, "hud/button_gold", popup.discountPrice);
    discount.AddMethodListener(popup, "ClickUnlockButton");
    // The discount's badge: half price after the first trophy monkey.
    engine::Image& badge =
        MakeImage("Half", discount.transform(), {70, 70}, {160, 50}, "galaxy/discount");
    // This text is fixed and not computed from the price, so a different discount rate has to be
    // changed here too.
    MakeQuietText("Half", badge.transform(), {50, 30}, {0, 0}, 20).SetText("-50%");
    popup.discountButton = &discount.gameObject();
    engine::Button& cool = MakeButton("CoolBtn", panel, {340, 110}, {0, -440}, "hud/button_blue");
    MakeQuietRowLabel("Label", cool.transform(), {300, 80}, {0, 0}, 42, GameRowId::Travel_galaxy);
    cool.AddMethodListener(popup, "ClickCoolButton");
    popup.CoolBtn = &cool.gameObject();
    // All three occupy the same spot, so they start inactive and the popup chooses which one to
    // show.
    for (GameObject* b : {popup.UnlockBtn.get(), popup.discountButton.get(), popup.CoolBtn.get()})
        b->SetActive(false);
}

GalaxyPopup& BuildPopup(Transform& canvas, GalaxyPopupManager& galaxies) {
    GameObject& root = engine::CreateUIObject("GalaxyPopup", &canvas);
    Rect(root).SetStretched();
    // The dark overlay is created before the panel so that it lies beneath it and dims what is
    // behind the popup.
    engine::Image& overlay = MakeStretchedImage("Overlay", root.transform(), {0, 0, 0, 0.6f});
    GameObject& fit = engine::CreateUIObject("Fit", &root.transform());
    Rect(fit).SetStretched();
    engine::Image& panel =
        MakeImage("Panel", fit.transform(), kPanelSize, {0, 0}, "hud/popup_panel");
    panel.SetType(engine::Image::Type::Sliced);
    // The fitter sits on a stretched parent and works on the fixed-size panel inside it.
    fit.AddComponent<PopupFitter>().panel = &Rect(panel.gameObject());
    auto& popup = root.AddComponent<GalaxyPopup>();
    popup.popUpManager = galaxies;
    auto& handler = root.AddComponent<GenericPopUpHandler>();
    // Popup and handler refer to each other: the handler animates the popup, and the popup reaches
    // its animations through the handler.
    handler.popup = popup;
    handler.easeType = engine::Ease::OutBack;
    popup.content = &panel.gameObject();
    popup.overlay = overlay;
    popup.handler = handler;
    Transform& inside = panel.transform();
    // The builders need the component to exist: they store their widgets in it, and the dot row
    // reads maxGalaxiesIndex from it.
    BuildPage(popup, inside);
    BuildPiggyBank(popup, inside);
    BuildButtons(popup, inside);
    engine::Button& close = MakeButton("Close", inside, {72, 72},
                                       {kPanelSize.x / 2 - 50, kPanelSize.y / 2 - 50}, "hud/close");
    close.AddMethodListener(handler, "HideAnimation");
    // Done last, once all parts are wired, so the popup starts out closed.
    handler.SetDisabled();
    return popup;
}

// The round galaxy button under the planet bar, with the full-piggy-bank badge.
void BuildGalaxyButton(Transform& parent, GenericPopUpHandler& popup) {
    GameObject& go = engine::CreateUIObject("GalaxyButton", &parent);
    engine::RectTransform& r = Rect(go);
    // Anchors and pivot are all at the top right, so the position below reads as 20 in from the
    // parent's right edge and 182 down from its top.
    r.SetAnchorMin({1, 1});
    r.SetAnchorMax({1, 1});
    r.SetPivot({1, 1});
    r.SetSizeDelta({96, 96});
    r.SetAnchoredPosition({-20, -182});
    go.AddComponent<engine::Image>().SetSprite(engine::SpriteLibrary::Load("galaxy/galaxy_button"));
    auto& button = go.AddComponent<engine::Button>();
    auto& selection = go.AddComponent<GalaxySelectionManager>();
    selection.popUp = popup;
    button.AddMethodListener(selection, "ShowGalaxyPopUp");
    engine::Image& badge =
        MakeImage("Notification", go.transform(), {36, 36}, {34, 34}, "hud/badge");
    badge.SetRaycastTarget(false);
    auto& notification = badge.gameObject().AddComponent<GalaxyNotification>();
    notification.notificationImage = badge;
}

}  // namespace

// The popup is built first because the button needs its handler. Without a HUD bar the button goes
// on this screen's own canvas; with one, it is a child of the bar and moves with it.
GalaxyPopup& BuildGalaxyScreens(GalaxyPopupManager& galaxies, engine::Transform* hudBar) {
    GameObject& canvas = MakeScreenCanvas("GalaxyScreens", kGalaxySortingOrder);
    GalaxyPopup& popup = BuildPopup(canvas.transform(), galaxies);
    BuildGalaxyButton(hudBar ? *hudBar : canvas.transform(), *popup.handler);
    return popup;
}

}  // namespace game::scenes
