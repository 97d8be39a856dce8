/*
 * Builds the game's drop-down menu, the windows its items open (options, collection book, credits)
 * and the prompt shown before leaving the game. The menu and the windows sit on two canvases, the
 * windows' with the higher sorting order, so an open window covers the menu. Each builder makes
 * its objects, hands the component the references it works with and binds buttons to methods by
 * name, then returns what the menu items or the game manager need. The names are plain text, so a
 * renamed method has to be renamed here too. The menu and windows must exist before the items that
 * join them are made.
 */
#include "scenes/options_screens_builder.hpp"

#include <string>

#include "engine/render/sprite_library.hpp"
#include "engine/ui/layout_element.hpp"
#include "engine/ui/rect_mask_2d.hpp"
#include "engine/ui/vertical_layout_group.hpp"
#include "localization/language_column_map.hpp"
#include "scenes/pokedex_builder.hpp"
#include "scenes/popup_builders.hpp"
#include "services/game_centers_manager.hpp"
#include "ui/credits_pop_up.hpp"
#include "ui/dropdown_selector.hpp"
#include "ui/dropdown_selector_notification.hpp"
#include "ui/options_manager.hpp"
#include "world/game_manager.hpp"

namespace game::scenes {

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using Localization::GameRowId;

constexpr int kMenuSortingOrder = 15;    // over the display, under the store and its kin
constexpr int kPopupsSortingOrder = 30;  // over the store screens, under the info popup
// These three sizes also fix the menu's heights: three items with two gaps make 3 * 84 + 2 * 10 =
// 272 for the content, and one more gap makes 282 for the window it slides in.
constexpr float kMenuItemHeight = 84;
constexpr float kMenuSpacing = 10;
constexpr float kMenuWidth = 270;

// MakePopup hands back the panel through its last argument; everything below is placed on that
// panel. The popup's handler is returned, not the manager, because the menu item toggles the
// handler.
GenericPopUpHandler& BuildOptionsPopup(Transform& canvas) {
    Transform* panel = nullptr;
    auto& options =
        MakePopup<OptionsManager>("OptionsPopUp", canvas, {640, 1060}, GameRowId::SETTINGS, panel);
    Transform& p = *panel;
    options.musicOnSprite = engine::SpriteLibrary::Load("hud/switch_on");
    options.musicOffSprite = engine::SpriteLibrary::Load("hud/switch_off");
    options.fxOnSprite = options.musicOnSprite;
    options.fxOffSprite = options.musicOffSprite;

    // Makes one label and switch pair at height y. The switch's image is returned so that the
    // options manager holds it together with the on and off sprites.
    auto switchRow = [&](const char* name, GameRowId row, float y, const char* method) {
        MakeRowLabel(std::string(name) + "Label", p, {360, 60}, {-110, y}, 34, row,
                     engine::TextAnchor::MiddleLeft);
        engine::Button& button = MakeButton(name, p, {120, 60}, {200, y}, "hud/switch_on");
        // Simple stretches the whole picture over the rectangle, without sliced borders.
        button.GetComponent<engine::Image>()->SetType(engine::Image::Type::Simple);
        button.AddMethodListener(options, method);
        return button.GetComponent<engine::Image>();
    };
    options.musicImage = switchRow("MusicSwitch", GameRowId::MUSIC_LABEL, 360, "ToggleMusic");
    options.fxImage = switchRow("FxSwitch", GameRowId::FX_LABEL, 275, "ToggleFX");

    MakeRowLabel("LanguageLabel", p, {300, 56}, {-140, 190}, 32, GameRowId::LANGUAGE_LABEL,
                 engine::TextAnchor::MiddleLeft);
    options.currentLanguageText =
        MakeText("CurrentLanguage", p, {280, 56}, {150, 190}, 32, engine::TextAnchor::MiddleRight);
    options.currentLanguageText->SetColor({1, 0.9f, 0.4f, 1});

    // The thirteen choices, three to a row, each written in its own language and script.
    constexpr int kColumns = 3;
    for (int i = 0; i < OptionsManager::kLanguageChoices; ++i) {
        const int column = i % kColumns, line = i / kColumns;
        const float x = (static_cast<float>(column) - 1) * 195;
        const float y = 105 - static_cast<float>(line) * 78;
        engine::Button& choice =
            MakeButton("Language_" + std::to_string(i), p, {185, 66}, {x, y}, "hud/button_blue");
        // The list position i and the language id are different numbers: the id picks the label
        // and its language tag, while the listener below is given i.
        const int language = OptionsManager::RealLanguageIDs[static_cast<std::size_t>(i)];
        engine::Text& label = MakeText("Label", choice.transform(), {170, 56}, {0, 0}, 28);
        label.SetText(std::string(OptionsManager::LanguageLabel(language)));
        label.SetLanguage(std::string(Localization::LanguageColumnMap::LanguageTagOf(
            Localization::LanguageColumnMap::ColumnOf(language))));
        choice.AddMethodListener(options, "ChangeLanguage", i);
    }

    engine::Button& login = MakeButton("Login", p, {300, 84}, {0, -400}, "hud/button_green");
    MakeRowLabel("Label", login.transform(), {280, 66}, {0, 0}, 34, GameRowId::LOGIN);
    login.AddMethodListener(options, "LoginToGameCenter");
    return *options.handler;
}

// Returns the component rather than its handler, since the credits are opened and closed through
// the component's own methods.
CreditsPopUp& BuildCreditsPopup(Transform& canvas) {
    Transform* panel = nullptr;
    auto& credits =
        MakePopup<CreditsPopUp>("CreditsPopUp", canvas, {600, 900}, GameRowId::CREDITS, panel);
    // One holder for all the credit lines, so the component can handle them as a single object.
    GameObject& list = engine::CreateUIObject("Credits", panel);
    Rect(list).SetStretched();
    const GameRowId sections[] = {GameRowId::GAME_DESIGN, GameRowId::PROGRAMMING_TEAM,
                                  GameRowId::ART_TEAM, GameRowId::SPECIAL_THANKS,
                                  GameRowId::FEEDBACK_TESTERS};
    // Each section takes 120: headings run from 300 down to -180, names 48 lower, so the last name
    // is at -228, above the thanks at -340.
    float y = 300;
    for (GameRowId row : sections) {
        auto& heading = MakeRowLabel("Section", list.transform(), {520, 50}, {0, y}, 32, row);
        heading.uiText->SetColor({1, 0.85f, 0.35f, 1});
        MakeText("Names", list.transform(), {520, 44}, {0, y - 48}, 28).SetText("Plumvale team");
        y -= 120;
    }
    MakeRowLabel("Thanks", list.transform(), {520, 56}, {0, -340}, 32,
                 GameRowId::THANKS_FOR_PLAYING);
    credits.creditsObject = &list;
    if (engine::Button* close = panel->Find("Close")->GetComponent<engine::Button>()) {
        // The popup's close button may already have listeners; they are dropped so that a press
        // runs CloseCreditsPopUp alone.
        close->RemoveAllListeners();
        close->AddMethodListener(credits, "CloseCreditsPopUp");
    }
    return credits;
}

// The back key's question: leave the game, or stay.
GenericPopUpHandler& BuildLeavePrompt(Transform& canvas, GameManager& game) {
    Transform* panel = nullptr;
    auto& popup = MakePopup<GenericPopUp>("LeavingAppPopUp", canvas, {560, 420},
                                          GameRowId::offerwall_exit, panel);
    MakeRowLabel("Message", *panel, {480, 130}, {0, 30}, 34, GameRowId::UI_LeavingApp_Text)
        .uiText->SetWrap(true);
    engine::Button& yes = MakeButton("Yes", *panel, {200, 84}, {-120, -120}, "hud/button_green");
    MakeRowLabel("Label", yes.transform(), {180, 66}, {0, 0}, 34, GameRowId::button_yes);
    yes.AddMethodListener(game, "LeaveGame");
    engine::Button& no = MakeButton("No", *panel, {200, 84}, {120, -120}, "hud/button_grey");
    MakeRowLabel("Label", no.transform(), {180, 66}, {0, 0}, 34, GameRowId::button_no);
    // "No" only hides this prompt; the game manager is not told.
    no.AddMethodListener(*popup.handler, "HideAnimation");
    return *popup.handler;
}

// The menu button: its items slide down beside it, over the play field.
DropdownSelector& BuildMenu(Transform& canvas) {
    // Taps outside the open menu close it; it has no height while the menu is closed.
    engine::Image& outside = MakeStretchedImage("HideDropdownButton", canvas, {0, 0, 0, 0});
    Rect(outside.gameObject()).SetLocalScale({1, 0, 1});
    auto& closeOutside = outside.gameObject().AddComponent<engine::Button>();

    // Created after the closing area, so it lies over it: taps on the menu button and items reach
    // them and not the area behind.
    GameObject& root = engine::CreateUIObject("MenuDropdown", &canvas);
    engine::RectTransform& r = Rect(root);
    // Top right, under the planet bar: clear of the reward buttons along the top (or down the
    // left in a wide window) and of the store's column at the bottom right.
    r.SetAnchorMin({1, 1});
    r.SetAnchorMax({1, 1});
    r.SetPivot({1, 1});
    r.SetSizeDelta({110, 110});
    r.SetAnchoredPosition({-20, -300});
    auto& dropdown = root.AddComponent<DropdownSelector>();
    // A toggle is enough to close, because this area can be tapped only while the menu is open.
    closeOutside.AddMethodListener(dropdown, "ToggleDropdown");

    // The items slide down beside the button, towards the middle of the play field.
    GameObject& viewport = engine::CreateUIObject("Viewport", &root.transform());
    engine::RectTransform& v = Rect(viewport);
    // Anchored at the button's top left with its own top right as pivot, the window grows left and
    // down: its right edge is 140 from the canvas's right side, its left edge 410.
    v.SetAnchorMin({0, 1});
    v.SetAnchorMax({0, 1});
    v.SetPivot({1, 1});
    v.SetSizeDelta({kMenuWidth, 3 * kMenuItemHeight + 3 * kMenuSpacing});
    v.SetAnchoredPosition({-kMenuSpacing, 0});
    // Clips the content to the window, which is what hides the items while they wait above it.
    viewport.AddComponent<engine::RectMask2D>();

    GameObject& content = engine::CreateUIObject("Content", &viewport.transform());
    engine::RectTransform& c = Rect(content);
    c.SetAnchorMin({0, 1});
    c.SetAnchorMax({1, 1});
    c.SetPivot({0.5f, 1});
    // Zero width here means as wide as the window, since the anchors stretch across it. At 272
    // high, the content lifted by the hidden offset of 282 ends 10 above the window, so no edge
    // shows.
    c.SetSizeDelta({0, 3 * kMenuItemHeight + 2 * kMenuSpacing});
    auto& items = content.AddComponent<engine::VerticalLayoutGroup>();
    items.SetSpacing(kMenuSpacing);
    // Items keep the preferred height each one sets instead of being stretched to fill the
    // content.
    items.SetChildForceExpandHeight(false);
    dropdown.ContentHandler = &c;
    dropdown.ItemsHandler = items;
    dropdown.hideDropdownBtutton = &Rect(outside.gameObject());
    dropdown.Direction = DropdownDirection::Down;
    // Closed, the items wait just above the window they slide into.
    dropdown.hiddenPosition = {0, 3 * kMenuItemHeight + 3 * kMenuSpacing, 0};
    // A quarter second each way, the content and the closing area alike.
    dropdown.speedBased = false;
    dropdown.animationTime = 0.25f;
    dropdown.easeType = engine::Ease::OutQuad;

    engine::Button& toggle =
        MakeButton("MenuButton", root.transform(), {110, 110}, {0, 0}, "hud/menu_button");
    toggle.GetComponent<engine::Image>()->SetType(engine::Image::Type::Simple);
    toggle.AddMethodListener(dropdown, "ToggleDropdown");
    // Lit while an achievement waits to be collected.
    GameObject& badge =
        MakeImage("Badge", toggle.transform(), {40, 40}, {40, 40}, "hud/badge").gameObject();
    badge.SetActive(false);
    // The component sits on the button, which is active, and not on the badge, which starts
    // switched off.
    toggle.gameObject().AddComponent<DropdownSelectorNotification>().notificationImage = &badge;
    return dropdown;
}

// Needs the ContentHandler that BuildMenu sets. The layout group places the item, so its {0, 0}
// position does not matter and items appear in the order they are made. The heights in BuildMenu
// are for three items; a fourth needs the window, content and hidden offset enlarged together.
engine::Button& MakeMenuItem(DropdownSelector& menu, const std::string& name, GameRowId row) {
    Transform& content = menu.ContentHandler->transform();
    engine::Button& item =
        MakeButton(name, content, {kMenuWidth, kMenuItemHeight}, {0, 0}, "hud/button_blue");
    item.gameObject().AddComponent<engine::LayoutElement>().SetPreferredHeight(kMenuItemHeight);
    MakeRowLabel("Label", item.transform(), {kMenuWidth - 24, kMenuItemHeight - 16}, {0, 0}, 32,
                 row);
    return item;
}

}  // namespace

void BuildOptionsScreens(GameManager& game) {
    GameObject::Create("GameCentersManager").AddComponent<GameCentersManager>();
    GameObject& menuCanvas = MakeScreenCanvas("MenuScreens", kMenuSortingOrder);
    GameObject& popups = MakeScreenCanvas("OptionsScreens", kPopupsSortingOrder);
    Transform& root = popups.transform();
    DropdownSelector& menu = BuildMenu(menuCanvas.transform());
    GenericPopUpHandler& options = BuildOptionsPopup(root);
    GenericPopUpHandler& book = BuildPokedex(root);
    CreditsPopUp& credits = BuildCreditsPopup(root);
    // Made last on the shared canvas, so it draws over the other windows. The link runs both ways:
    // the game manager holds the prompt, and its "Yes" calls the manager.
    game.leavePopUp = &BuildLeavePrompt(root, game);

    MakeMenuItem(menu, "OptionsItem", GameRowId::SETTINGS).AddMethodListener(options, "Toggle");
    MakeMenuItem(menu, "BookItem", GameRowId::Monkeydex_tag).AddMethodListener(book, "Toggle");
    MakeMenuItem(menu, "CreditsItem", GameRowId::CREDITS)
        .AddMethodListener(credits, "ShowCreditsPopUp");
}

}  // namespace game::scenes
