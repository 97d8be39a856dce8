#include "scenes/hud_builder.hpp"

#include "scenes/incubator_builder.hpp"

#include <string>

#include "engine/anim/animator.hpp"
#include "engine/data/resources.hpp"
#include "engine/render/sprite_library.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "foundation/data_assets/data_asset_path.hpp"
#include "scenes/incubator_builder.hpp"
#include "scenes/ui_builders.hpp"
#include "ui/bar_manager.hpp"
#include "ui/coin_icon_ui.hpp"
#include "ui/happy_monkey_frame.hpp"
#include "ui/hud_bar_fitter.hpp"
#include "ui/planet_bar_placement.hpp"
#include "ui/text_manager.hpp"
#include "world/planet_bar_selector_manager.hpp"
#include "world/planet_popups_manager.hpp"

namespace game::scenes {

namespace {

constexpr int kHudSortingOrder = 10;  // above the rooms, below the popups
constexpr float kEdgeInset = 20;      // between a panel and the window's side
constexpr float kTopInset = 15;       // between a panel and the window's top

// Holds an element to a corner of its parent ({0, 1} top left, {1, 1} top right): its
// position is the offset of its own same corner from there.
void PinToCorner(engine::GameObject& go, engine::Vector2 corner, engine::Vector2 offset) {
    engine::RectTransform& rect = Rect(go);
    rect.SetAnchorMin(corner);
    rect.SetAnchorMax(corner);
    rect.SetPivot(corner);
    rect.SetAnchoredPosition(offset);
}

engine::Text& MakeLabel(const std::string& name, engine::Transform& parent, engine::Vector2 size,
                        engine::Vector2 position, float fontSize, const std::string& initial) {
    engine::GameObject& go = engine::CreateUIObject(name, &parent);
    Rect(go).SetCentered(size, position);
    auto& text = go.AddComponent<engine::Text>();
    text.SetFontSize(fontSize);
    text.SetAlignment(engine::TextAnchor::MiddleLeft);
    text.SetColor(engine::Color{1, 1, 1, 1});
    text.SetOutline(engine::Color{0, 0, 0, 1}, 2);
    text.SetText(initial);
    return text;
}

// The coin icon inside the receive-coin effect: the effect's animator pops the icon and flashes
// a burst behind it ("receive_coins").
engine::Animator& MakeCoinIcon(engine::Transform& parent, engine::Vector2 position) {
    engine::GameObject& effect = engine::CreateUIObject("ReceiveCoins", &parent);
    Rect(effect).SetCentered({72, 72}, position);
    engine::Image& burst =
        MakeImage("Burst", effect.transform(), {132, 132}, {0, 0}, "hud/coin_burst");
    burst.gameObject().SetActive(false);
    engine::Image& coinIcon =
        MakeImage("CoinIcon", effect.transform(), {72, 72}, {0, 0}, "hud/coin");
    coinIcon.gameObject().AddComponent<CoinIconUI>().iconImage = coinIcon;
    auto& animator = effect.AddComponent<engine::Animator>();
    animator.SetController(engine::Resources::Load<engine::AnimatorController>("receive_coins"));
    return animator;
}

// The frame of the doubled income under the coins, shown while "Happy Monkey" runs: two coin
// icons of the galaxy's art (updated by the display), "x2" and the time left.
void MakeHappyMonkeyFrame(engine::Transform& parent, TextManager& display) {
    engine::GameObject& holder = engine::CreateUIObject("HappyMonkeyFrame", &parent);
    Rect(holder).SetCentered({300, 64});
    PinToCorner(holder, {0, 1}, {kEdgeInset, -126});  // under the coin panel
    auto& frame = holder.AddComponent<HappyMonkeyFrame>();

    engine::Image& panel =
        MakeImage("Frame", holder.transform(), {300, 64}, {0, 0}, "hud/happy_frame");
    engine::Transform& inside = panel.transform();
    for (float x : {-118.0f, -92.0f}) {
        engine::Image& coin = MakeImage("DoubleCoinIcon", inside, {44, 44}, {x, 0}, "hud/coin");
        auto& icon = coin.gameObject().AddComponent<CoinIconUI>();
        icon.autoUpdate = false;  // hidden at most loads: the display updates it
        icon.iconImage = coin;
        display.doubleCoinEffectIcons.emplace_back(&icon);
    }
    engine::Text& x2 = MakeLabel("Double", inside, {60, 50}, {-32, 0}, 30, "x2");
    x2.SetColor(engine::Color{1.0f, 0.92f, 0.35f, 1});
    engine::Text& time = MakeLabel("RemainingTime", inside, {150, 50}, {72, 0}, 28, "");

    frame.frameToActivate = &panel.gameObject();
    frame.remainingTimeText = time;
    panel.gameObject().SetActive(false);
}

// A station of the bar as the button of its room.
void MakePlanetButton(int slot, engine::Image& dot, engine::Image& glow) {
    auto& button = dot.gameObject().AddComponent<engine::Button>();
    auto& selector = dot.gameObject().AddComponent<PlanetSelector>();
    selector.targetImage = dot;
    selector.glowImage = glow;
    selector.button = button;
    selector.lockedPlanetSprite = engine::SpriteLibrary::Load("planet_locked");
    selector.selectedSprite = engine::SpriteLibrary::Load("popups/glow_on");
    selector.selectedGlowSize = {66, 66};
    selector.unselectedSprite = engine::SpriteLibrary::Load("popups/glow_off");
    selector.unselectedGlowSize = {52, 52};
    selector.planetID = slot;
    PlanetBarSelectorManager* bar = PlanetBarSelectorManager::Instance.get();
    if (!bar) return;
    bar->planetHandlers.emplace_back(&dot.gameObject());
    bar->planetSelectors.emplace_back(&selector);
    button.onClick
        .Subscribe(*bar,
                   [bar = engine::Ref<PlanetBarSelectorManager>(bar), slot] {
                       if (bar) bar->OnClickPlanet(slot);
                   })
        .Detach();
}

// The planet bar under the diamonds: one station per room, a waiting-rocket badge on each planet
// and the rockets flying between stations.
void BuildPlanetBar(engine::Transform& parent) {
    constexpr float kStationSpacing = 60;
    constexpr int kStations = 4;  // three planets and the final room
    engine::Image& strip = MakeImage("PlanetBar", parent, {260, 60}, {}, "planet_bar");
    strip.SetType(engine::Image::Type::Sliced);
    PinToCorner(strip.gameObject(), {1, 1}, {-kEdgeInset, -112});  // under the diamond panel
    auto& placement = strip.gameObject().AddComponent<PlanetBarPlacement>();
    placement.narrowOffset = {-kEdgeInset, -112};
    placement.wideOffset = {-kEdgeInset - 260 - kEdgeInset, -kTopInset - 15};  // beside it
    engine::Transform& bar = strip.transform();
    BarManager* manager = &strip.gameObject().AddComponent<BarManager>();
    if (auto* selectors = PlanetBarSelectorManager::Instance.get()) {
        selectors->planetHandlers.clear();
        selectors->planetSelectors.clear();
    }
    manager->planetBar = &Rect(strip.gameObject());
    engine::Ref<engine::RectTransform>* stations[kStations] = {
        &manager->earthRocketStation, &manager->moonRocketStation, &manager->robotRocketStation,
        &manager->finalRocketStation};
    for (int i = 0; i < kStations; ++i) {
        const float x = kStationSpacing * (static_cast<float>(i) - 1.5f);
        engine::Image& glow =
            MakeImage("Glow_" + std::to_string(i), bar, {56, 56}, {x, 0}, "popups/glow_off");
        glow.SetRaycastTarget(false);
        engine::Image& dot = MakeImage("Station_" + std::to_string(i), bar, {44, 44}, {x, 0},
                                       "planet_dot_" + std::to_string(i));
        *stations[i] = &Rect(dot.gameObject());
        MakePlanetButton(i, dot, glow);
    }
    // Under the bar's left end (the right one is the side buttons' in a wide window): the current
    // open planet's popup (phase, name, delivered monkeys).
    engine::Image& info =
        MakeImage("PlanetInfoButton", bar, {52, 52}, {-104, -58}, "popups/planet_info");
    info.gameObject()
        .AddComponent<engine::Button>()
        .onClick.Subscribe(info.gameObject(), [] { PlanetPopupsManager::OpenCurrentPlanetPopUp(); })
        .Detach();
    engine::GameObject& rockets = engine::CreateUIObject("Rockets", &bar);
    Rect(rockets).SetStretched();
    manager->rocketsHandler = &rockets.transform();
    for (int i = 0; i < kStations - 1; ++i) {
        const float x = kStationSpacing * (static_cast<float>(i) - 1.5f) + 18;
        engine::Image& badge =
            MakeImage("QueueBadge_" + std::to_string(i), bar, {30, 30}, {x, 20}, "rocket_badge");
        engine::Text& count = MakeLabel("Count", badge.transform(), {30, 30}, {0, 0}, 20, "0");
        count.SetAlignment(engine::TextAnchor::MiddleCenter);
        manager->queuedRocketsTexts.emplace_back(&count);
        manager->queuedRocketsBackgrounds.emplace_back(&badge.gameObject());
        badge.gameObject().SetActive(false);
    }
}

}  // namespace

// The panels are pictures drawn at their size (hud/coin_panel and the like): a translucent sliced
// panel shows seams where its slices meet at some canvas scales.
engine::Transform& BuildHud(engine::Transform* parent) {
    engine::GameObject& canvas = MakeScreenCanvas("HUD", kHudSortingOrder, parent);
    engine::Transform& root = canvas.transform();

    // The panels along the top: they belong to the window's top corners, and the bar that
    // holds them draws smaller where the window is too narrow for them side by side.
    engine::GameObject& topBar = engine::CreateUIObject("TopBar", &root);
    topBar.AddComponent<HudBarFitter>();
    engine::Transform& bar = topBar.transform();

    // Coins and their rate, top left.
    engine::Image& coinPanel = MakeImage("CoinPanel", bar, {400, 110}, {}, "hud/coin_panel");
    PinToCorner(coinPanel.gameObject(), {0, 1}, {kEdgeInset, -kTopInset});
    engine::Transform& coins = coinPanel.transform();
    engine::Animator& receiveCoins = MakeCoinIcon(coins, {-150, 0});
    engine::Text& coinText = MakeLabel("CoinsText", coins, {290, 56}, {40, 18}, 40, "0");
    engine::Text& rateText = MakeLabel("CoinsPerSecondText", coins, {290, 40}, {40, -28}, 26, "0/");

    // Diamonds, top right.
    engine::Image& diamondPanel =
        MakeImage("DiamondPanel", bar, {260, 90}, {}, "hud/diamond_panel");
    PinToCorner(diamondPanel.gameObject(), {1, 1}, {-kEdgeInset, -kTopInset});
    engine::Transform& diamonds = diamondPanel.transform();
    MakeImage("DiamondIcon", diamonds, {60, 60}, {-85, 0}, "hud/diamond");
    engine::Text& diamondText = MakeLabel("DiamondsText", diamonds, {170, 56}, {30, 0}, 38, "0");

    // The display takes the player's language at its creation: the rate shows its unit in it.
    auto& display = canvas.AddComponent<TextManager>();
    display.coinAmountTxt = coinText;
    display.coinsPerSecTxt = rateText;
    display.diamondAmountTxt = diamondText;
    display.ReceiveCoinAnimator = receiveCoins;
    MakeHappyMonkeyFrame(bar, display);
    BuildPlanetBar(bar);

    // The incubator button, bottom centre; it finds the room's incubator when it starts.
    BuildIncubatorTapper(Rect(canvas));
    return bar;
}

}  // namespace game::scenes
