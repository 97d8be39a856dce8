/*
 * Builds the collection book with two pages in the same area, monkeys grouped by planet and
 * trophies grouped by galaxy, and two card popups beside it on the same canvas. The helpers lay
 * out a grid of buttons and store each element in its parent's list in index order. Pictures and
 * texts are mostly left blank for the element components to fill. The tabs are not created here:
 * the book receives functions that make one on request. BuildPokedex returns the book's handler,
 * through which the caller opens it.
 */
#include "scenes/pokedex_builder.hpp"

#include <string>

#include "engine/render/sprite_library.hpp"
#include "engine/ui/horizontal_layout_group.hpp"
#include "engine/ui/page_scroller.hpp"
#include "scenes/popup_builders.hpp"
#include "ui/galaxy_selector_pokedex.hpp"
#include "ui/pokedex_card_popup.hpp"
#include "ui/pokedex_collectible_card_popup.hpp"
#include "ui/pokedex_galaxy_rewards.hpp"
#include "ui/pokedex_monkey_element.hpp"
#include "ui/pokedex_planet_element.hpp"
#include "ui/pokedex_popup.hpp"
#include "ui/pokedex_reward_element.hpp"
#include "ui/trophies_selector_pokedex.hpp"

namespace game::scenes {

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using Localization::GameRowId;

constexpr int kTrophyGalaxies = 2;  // the galaxies the game ships, by path index

// Stretches over the whole parent, so two pages under one parent cover each other and only one
// should be active.
Transform& Page(const std::string& name, Transform& parent) {
    GameObject& go = engine::CreateUIObject(name, &parent);
    Rect(go).SetStretched();
    return go.transform();
}

// Keeps the sprite's proportions inside the box, so art of differing shapes can share one slot
// size. Without a sprite name the picture is left for its owner to set.
engine::Image& Picture(const std::string& name, Transform& parent, Vector2 size, Vector2 at,
                       const std::string& sprite = {}) {
    engine::Image& image = MakeImage(name, parent, size, at, sprite);
    image.SetPreserveAspect(true);
    return image;
}

// The button's own object carries the entry component, so the whole row can be pressed. The
// portrait takes the left part, -92 to -16, and the texts the right.
PokedexMonkeyElement& MakeMonkeyEntry(Transform& parent, Vector2 at) {
    engine::Button& button = MakeButton("Monkey", parent, {196, 98}, at, "hud/row_panel");
    Transform& t = button.transform();
    auto& entry = button.gameObject().AddComponent<PokedexMonkeyElement>();
    entry.buttonElement = button;
    entry.LockedSprite = engine::SpriteLibrary::Load("hud/locked_entry");
    entry.monkeyPortrait = Picture("Portrait", t, {76, 76}, {-54, 0});
    entry.monkeyId = MakeText("Number", t, {100, 32}, {42, 22}, 22);
    entry.monkeyId->SetColor({1, 0.85f, 0.35f, 1});
    entry.monkeyName = MakeText("Name", t, {108, 44}, {42, -16}, 22);
    // Bound by name: the string has to match the method of the entry.
    button.AddMethodListener(entry, "OnClickMonkeyElement");
    return entry;
}

PokedexPlanetElement& MakePlanetSection(Transform& page, int p) {
    GameObject& go = engine::CreateUIObject("Planet_" + std::to_string(p), &page);
    // Sections go down in steps of 275 for a height of 270, leaving 5 units between them: centres
    // at 205, -70 and -345.
    Rect(go).SetCentered({620, 270}, {0, 205 - 275.0f * static_cast<float>(p)});
    Transform& t = go.transform();
    auto& planet = go.AddComponent<PokedexPlanetElement>();
    planet.LockedPlanetSprite = engine::SpriteLibrary::Load("planet_locked");
    planet.planetImage = Picture("PlanetImage", t, {56, 56}, {-280, 105});
    planet.planetName =
        MakeText("PlanetName", t, {400, 50}, {-40, 105}, 30, engine::TextAnchor::MiddleLeft);
    planet.monkeyCounter =
        MakeText("Counter", t, {110, 50}, {250, 105}, 28, engine::TextAnchor::MiddleRight);
    for (int i = 0; i < PokedexPlanetElement::MONKEYS_BY_PLANET; ++i) {
        // Three columns 205 apart: entry 4 gets x 0 and y -80. Everything from index 3 on falls in
        // the second row, so the grid holds six; entry 6 would land on top of entry 3.
        const float x = (static_cast<float>(i % 3) - 1) * 205;
        const float y = i < 3 ? 25.0f : -80.0f;
        planet.monkeyPokedexElements.emplace_back(&MakeMonkeyEntry(t, {x, y}));
    }
    return planet;
}

PokedexGalaxyRewards& MakeTrophyGalaxy(Transform& page, int g) {
    GameObject& go = engine::CreateUIObject("Galaxy_" + std::to_string(g), &page);
    // Same scheme as the planet sections: a step of 410 for a height of 400 puts galaxy 0 at 170
    // and galaxy 1 at -240.
    Rect(go).SetCentered({620, 400}, {0, 170 - 410.0f * static_cast<float>(g)});
    Transform& t = go.transform();
    auto& galaxy = go.AddComponent<PokedexGalaxyRewards>();
    galaxy.LockedGalaxyIcon = engine::SpriteLibrary::Load("hud/locked_entry");
    galaxy.galaxyImage = Picture("GalaxyImage", t, {60, 60}, {-280, 170});
    galaxy.galaxyName =
        MakeText("GalaxyName", t, {420, 50}, {-30, 170}, 28, engine::TextAnchor::MiddleLeft);
    galaxy.rewardCounter =
        MakeText("Counter", t, {110, 50}, {250, 170}, 28, engine::TextAnchor::MiddleRight);
    for (int i = 0; i < PokedexGalaxyRewards::kSlots; ++i) {
        // Six to a row, centred by the 2.5: slot 0 is at (-255, 85) and slot 7 at (-153, -27). The
        // integer division gives the row, so it must happen before the cast.
        const float x = (static_cast<float>(i % 6) - 2.5f) * 102;
        const float y = 85 - 112 * static_cast<float>(i / 6);
        engine::Button& button =
            MakeButton("Slot_" + std::to_string(i), t, {98, 106}, {x, y}, "hud/row_panel");
        auto& slot = button.gameObject().AddComponent<PokedexRewardElement>();
        slot.buttonElement = button;
        slot.LockedSprite = engine::SpriteLibrary::Load("hud/locked_entry");
        slot.rewardImage = Picture("Image", button.transform(), {62, 62}, {0, 14});
        slot.rewardName = MakeText("Name", button.transform(), {92, 34}, {0, -36}, 16);
        button.AddMethodListener(slot, "OnClickRewardElement");
        galaxy.rewardElement.emplace_back(&slot);
    }
    return galaxy;
}

// The arrows at the card's sides and the swipe area under its content.
void MakeCardPaging(Transform& panel, Vector2 size, GenericPopUp& card,
                    engine::Ref<engine::GameObject>& left, engine::Ref<engine::GameObject>& right,
                    engine::Ref<engine::PageScroller>& pager) {
    // Invisible but as large as the panel, so a swipe can start anywhere on the card.
    engine::Image& area = MakeStretchedImage("SwipeArea", panel, {0, 0, 0, 0});
    // Moved to the back; otherwise it would lie over whatever the panel already holds and take its
    // presses.
    area.transform().SetSiblingIndex(0);
    // The three Ref parameters are fields of the card, so assigning them here completes the card
    // itself.
    pager = &area.gameObject().AddComponent<engine::PageScroller>();
    // For a card 580 wide the arrow is centred at -240 and so ends 10 units inside the edge.
    engine::Button& l =
        MakeButton("LeftArrow", panel, {80, 80}, {-size.x / 2 + 50, 0}, "hud/arrow_left");
    // The card arrives as a plain GenericPopUp, so the compiler does not check these names; each
    // card type passed in must provide both arrow methods.
    l.AddMethodListener(card, "OnClickLeftArrow");
    engine::Button& r =
        MakeButton("RightArrow", panel, {80, 80}, {size.x / 2 - 50, 0}, "hud/arrow_right");
    r.AddMethodListener(card, "OnClickRightArrow");
    left = &l.gameObject();
    right = &r.gameObject();
}

// Returns nothing, so BuildPokedex keeps no link to the card.
void BuildMonkeyCard(Transform& canvas) {
    constexpr Vector2 size{580, 820};
    Transform* panel = nullptr;
    auto& card = MakePopup<PokedexCardPopup>("PokedexCardPopup", canvas, size,
                                             GameRowId::Monkeydex_tag, panel);
    // MakePopup fills this pointer, so it may be dereferenced only after that call.
    Transform& p = *panel;
    MakeCardPaging(p, size, card, card.leftArrow, card.rightArrow, card.scrollRect);
    card.monkeyIndex = MakeText("Number", p, {200, 44}, {0, 250}, 32);
    card.monkeyIndex->SetColor({1, 0.85f, 0.35f, 1});
    card.monkeyImage = Picture("Monkey", p, {230, 230}, {0, 100});
    card.planetImage = Picture("Planet", p, {64, 64}, {-170, 190});
    card.monkeyName = MakeText("Name", p, {440, 56}, {0, -40}, 38);
    card.monkeyDescription = MakeText("Description", p, {440, 150}, {0, -145}, 26);
    // The description may run over several lines, unlike the single-line name above it.
    card.monkeyDescription->SetWrap(true);
    card.coinIcon = Picture("Coin", p, {48, 48}, {-90, -250});
    card.coinsPerSecondText =
        MakeText("Rate", p, {200, 50}, {40, -250}, 30, engine::TextAnchor::MiddleLeft);
    // The two trophy pictures share one rectangle and are stored as objects, so that the card can
    // show one and hide the other.
    card.CheckRoulette =
        &Picture("TrophyWon", p, {64, 64}, {170, 190}, "hud/trophy_on").gameObject();
    card.LockedRoulette =
        &Picture("TrophyNotWon", p, {64, 64}, {170, 190}, "hud/trophy_off").gameObject();
}

// Built like the monkey card but shorter; the paging code only needs the width, so both share it.
void BuildCollectibleCard(Transform& canvas) {
    constexpr Vector2 size{580, 700};
    Transform* panel = nullptr;
    auto& card = MakePopup<PokedexCollectibleCardPopup>("PokedexCollectibleCardPopup", canvas, size,
                                                        GameRowId::Monkeydex_tag, panel);
    Transform& p = *panel;
    MakeCardPaging(p, size, card, card.leftArrow, card.rightArrow, card.scrollRect);
    card.collectibleImage = Picture("Collectible", p, {240, 240}, {0, 80});
    card.collectibleName = MakeText("Name", p, {420, 60}, {0, -90}, 36);
    card.GalaxyIcon = Picture("GalaxyIcon", p, {56, 56}, {-180, -200});
    card.GalaxyName =
        MakeText("GalaxyName", p, {360, 50}, {30, -200}, 26, engine::TextAnchor::MiddleLeft);
}

GameObject& MakeTab(const std::string& name, Transform& parent) {
    GameObject& go = engine::CreateUIObject(name, &parent);
    // Sets a size and no position, since the layout group of the tab row places the tab.
    Rect(go).SetSizeDelta({96, 96});
    auto& image = go.AddComponent<engine::Image>();
    image.SetSprite(engine::SpriteLibrary::Load("hud/badge"));
    image.SetColor({0.3f, 0.2f, 0.5f, 1});
    return go;
}

void RegisterTabs(PokedexPopup& book) {
    // Captures nothing, so it stays valid after this function returns. The explicit return type is
    // needed: a deduced one would drop the reference and try to return the object by value.
    book.galaxySelectorObject = [](Transform& parent) -> GameObject& {
        GameObject& go = MakeTab("GalaxyTab", parent);
        auto& selector = go.AddComponent<GalaxySelectorPokedex>();
        // The icon gets no sprite here because it depends on the galaxy, whereas the trophies tab
        // has a fixed one.
        selector.galaxyIcon = Picture("Icon", go.transform(), {80, 80}, {0, 0});
        go.AddComponent<engine::Button>().AddMethodListener(selector, "SelectGalaxy");
        return go;
    };
    book.trophySelectorObject = [](Transform& parent) -> GameObject& {
        GameObject& go = MakeTab("TrophiesTab", parent);
        Picture("Icon", go.transform(), {70, 70}, {0, 0}, "hud/trophy_on");
        auto& selector = go.AddComponent<TrophiesSelectorPokedex>();
        go.AddComponent<engine::Button>().AddMethodListener(selector, "SelectTrophies");
        return go;
    };
}

}  // namespace

// Expects MakePopup to have set the book's handler, as it is dereferenced for the return value.
GenericPopUpHandler& BuildPokedex(Transform& canvas) {
    constexpr Vector2 size{680, 1180};
    Transform* panel = nullptr;
    auto& book =
        MakePopup<PokedexPopup>("PokedexPopup", canvas, size, GameRowId::Monkeydex_tag, panel);
    Transform& p = *panel;
    GameObject& tabs = engine::CreateUIObject("Tabs", &p);
    Rect(tabs).SetCentered({600, 100}, {0, 405});
    auto& row = tabs.AddComponent<engine::HorizontalLayoutGroup>();
    row.SetSpacing(14);
    row.SetChildAlignment(engine::TextAnchor::MiddleCenter);
    // With both controls off the tabs keep the 96 by 96 they were made with. Five tabs with
    // spacing take 536 of the 600 units; six would need 646.
    row.SetChildControlWidth(false);
    row.SetChildControlHeight(false);
    book.galaxySelectorContainer = &tabs.transform();
    RegisterTabs(book);

    GameObject& pages = engine::CreateUIObject("Pages", &p);
    Rect(pages).SetCentered({640, 820}, {0, -70});
    Transform& monkeys = Page("MonkeysPokedex", pages.transform());
    // The count of three matches the vertical positions worked out in MakePlanetSection.
    for (int planet = 0; planet < 3; ++planet)
        book.pokedexPlanets.emplace_back(&MakePlanetSection(monkeys, planet));
    Transform& trophies = Page("TrophiesPokedex", pages.transform());
    for (int g = 0; g < kTrophyGalaxies; ++g)
        book.pokedexGalaxyRewards.emplace_back(&MakeTrophyGalaxy(trophies, g));
    // Both pages fill the same area, so the book starts with the monkeys showing and the trophies
    // off.
    trophies.gameObject().SetActive(false);
    book.MonkeysPokedex = &monkeys.gameObject();
    book.TrophiesPokedex = &trophies.gameObject();

    // The cards come after the book on the same canvas and are therefore drawn over it.
    BuildMonkeyCard(canvas);
    BuildCollectibleCard(canvas);
    return *book.handler;
}

}  // namespace game::scenes
