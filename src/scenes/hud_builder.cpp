#include "scenes/hud_builder.hpp"

#include <string>

#include "engine/ui/text.hpp"
#include "scenes/ui_builders.hpp"
#include "ui/coin_icon_ui.hpp"
#include "ui/text_manager.hpp"

namespace game::scenes {

namespace {

constexpr int kHudSortingOrder = 10;  // above the rooms, below the popups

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

engine::Image& MakePanel(const std::string& name, engine::Transform& parent, engine::Vector2 size,
                         engine::Vector2 position) {
    engine::Image& panel = MakeImage(name, parent, size, position, "hud/panel");
    panel.SetType(engine::Image::Type::Sliced);
    return panel;
}

}  // namespace

void BuildHud(engine::Transform* parent) {
    engine::GameObject& canvas = MakeScreenCanvas("HUD", kHudSortingOrder, parent);
    engine::Transform& root = canvas.transform();

    // Coins and their rate, top left.
    engine::Image& coinPanel = MakePanel("CoinPanel", root, {400, 110}, {-140, 570});
    engine::Transform& coins = coinPanel.transform();
    engine::Image& coinIcon = MakeImage("CoinIcon", coins, {72, 72}, {-150, 0}, "hud/coin");
    auto& icon = coinIcon.gameObject().AddComponent<CoinIconUI>();
    icon.iconImage = coinIcon;
    engine::Text& coinText = MakeLabel("CoinsText", coins, {290, 56}, {40, 18}, 40, "0");
    engine::Text& rateText = MakeLabel("CoinsPerSecondText", coins, {290, 40}, {40, -28}, 26, "0/");

    // Diamonds, top right.
    engine::Image& diamondPanel = MakePanel("DiamondPanel", root, {260, 90}, {210, 580});
    engine::Transform& diamonds = diamondPanel.transform();
    MakeImage("DiamondIcon", diamonds, {60, 60}, {-85, 0}, "hud/diamond");
    engine::Text& diamondText = MakeLabel("DiamondsText", diamonds, {170, 56}, {30, 0}, 38, "0");

    auto& display = canvas.AddComponent<TextManager>();
    display.coinAmountTxt = coinText;
    display.coinsPerSecTxt = rateText;
    display.diamondAmountTxt = diamondText;
}

}  // namespace game::scenes
