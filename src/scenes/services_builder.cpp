/*
 * Builds two separate object trees: a full-screen interstitial, and a promo panel with banners, a
 * code field and share buttons, together with the frame and backdrop for shared pictures. Small
 * helpers do the layout, and the behaviour comes from components tied to the buttons by method
 * name. Where a button has several listeners, the order of adding them matters. In the second tree
 * the round button calls the actions object, which holds the panel's root; the panel's close and
 * post buttons switch that same root off.
 */
#include "scenes/services_builder.hpp"

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/render/sprite_library.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/text.hpp"
#include "scenes/popup_builders.hpp"
#include "scenes/ui_builders.hpp"
#include "services/brask_cross_actions.hpp"
#include "services/brask_cross_interstatial.hpp"
#include "services/brask_cross_promo.hpp"
#include "services/brask_net_promo.hpp"
#include "services/facebook_manager.hpp"
#include "services/go_to_web.hpp"
#include "services/safe_manger.hpp"
#include "services/screenshot_object_controller.hpp"
#include "services/sharing_manager.hpp"
#include "ui/popup_fitter.hpp"

namespace game::scenes {

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using Localization::GameRowId;

// Used three times: as gameName of the interstitial and of the banner promo, and as the text on
// the room share's band.
constexpr const char* kGameName = "Plumvale";
constexpr int kInterstitialSortingOrder = 900;  // over everything but the ad overlay
constexpr int kServicesSortingOrder = 25;       // over the display and the store, under popups
constexpr int kShareFrameSortingOrder = 45;     // the room share's frame, over the info popup
constexpr int kShareBackSortingOrder = 1;       // the collection book share's backdrop

// A panel filling the screen over a dimming overlay, fitted to the window, with a close button
// that switches `root` off.
Transform& MakeOverlayPanel(GameObject& root, Vector2 size) {
    Rect(root).SetStretched();
    MakeStretchedImage("Overlay", root.transform(), {0, 0, 0, 0.7f});
    GameObject& fit = engine::CreateUIObject("Fit", &root.transform());
    Rect(fit).SetStretched();
    engine::Image& panel = MakePanel("Panel", fit.transform(), size, {0, 0}, "hud/popup_panel");
    fit.AddComponent<PopupFitter>().panel = &Rect(panel.gameObject());
    engine::Button& close = MakeButton("Close", panel.transform(), {72, 72},
                                       {size.x / 2 - 50, size.y / 2 - 50}, "hud/close");
    // The listener holds a Ref and asks it at each click, so a click after `root` has been
    // destroyed does nothing instead of touching a dead object.
    engine::Ref<GameObject> target(root);
    close.AddListener([target] {
        if (GameObject* g = target.get()) g->SetActive(false);
    });
    // Callers get the inner panel to place children in panel coordinates, while `root` remains the
    // object to show and hide.
    return panel.transform();
}

engine::Button& MakeLabelledButton(const std::string& name, Transform& parent, Vector2 size,
                                   Vector2 position, const std::string& sprite, GameRowId row) {
    engine::Button& b = MakeButton(name, parent, size, position, sprite);
    // The label stays 12 inside the button at each side and 8 at top and bottom: a 170 x 80 button
    // gets a 146 x 64 label.
    MakeRowLabel("Label", b.transform(), {size.x - 24, size.y - 16}, {0, 0}, 32, row);
    return b;
}

void BuildBanners(Transform& panel, BraskCrossPromo& promo) {
    for (int k = 0; k < BraskCrossPromo::kBanners; ++k) {
        const std::string name = "Banner" + std::to_string(k);
        // Banner 0 is centred at y 330, banner 1 at 110, banner 2 at -110. The step of 220 leaves
        // 20 between pictures 200 high; more banners would run down into the promo-code row at
        // -330.
        engine::Image& image =
            MakeImage(name, panel, {600, 200}, {0, 330.0f - 220.0f * static_cast<float>(k)});
        image.SetColor({1, 1, 1, 1});
        image.SetPreserveAspect(true);
        image.SetEnabled(false);  // until its picture came
        auto& web = image.gameObject().AddComponent<GoToWeb>();
        auto& button = image.gameObject().AddComponent<engine::Button>();
        // The index is bound to the listener, so one promo method can tell the banners apart. The
        // promo hears of the click before the page is opened.
        button.AddMethodListener(promo, "ClickBannerPromo", k);
        button.AddMethodListener(web, "OpenWebPage");
        image.gameObject().SetActive(false);  // until a game is there to show
        promo.banners[static_cast<std::size_t>(k)] = image.gameObject();
    }
}

void BuildPromoRow(Transform& panel) {
    GameObject& row = engine::CreateUIObject("PromoCode", &panel);
    Rect(row).SetCentered({600, 110}, {0, -330});
    MakeRowLabel("Title", row.transform(), {150, 80}, {-225, 0}, 32, GameRowId::CODE);
    engine::Image& box = MakePanel("Field", row.transform(), {280, 80}, {-10, 0}, "hud/row_panel");
    auto& field = box.gameObject().AddComponent<engine::InputField>();
    engine::Text& text = MakeText("Text", box.transform(), {260, 70}, {0, 0}, 30);
    // The field shows its input through this text object, which is a child of the field's own box.
    field.SetTextComponent(&text);
    field.SetCharacterLimit(32);
    // Sits on the row and reaches the input through its `field` reference, so the claim button
    // needs to pass no text along.
    auto& safe = row.AddComponent<Tarnwick::Promo::SafeManger>();
    safe.field = field;
    engine::Button& claim = MakeLabelledButton("Claim", row.transform(), {170, 80}, {225, 0},
                                               "hud/button_green", GameRowId::CLAIM);
    claim.AddMethodListener(safe, "TryReward");
}

}  // namespace

void BuildCrossInterstitial() {
    // The game list's download starts with the game, so the interstitial of a later start (and
    // the banners) have a list; the object stays for the whole run.
    GameObject::Create("BraskCrossActions").AddComponent<BraskCrossActions>();

    GameObject& cross = GameObject::Create("BraskCrossInterstatial");
    // Off while it is being put together and switched on as the very last step, so the component
    // does not start running before its name, timing and references are set.
    cross.SetActive(false);
    auto& interstitial = cross.AddComponent<Tarnwick::CrossPromotion::BraskCrossInterstatial>();
    interstitial.gameName = kGameName;
    interstitial.tutorialFinishedKey = "CrossInterstitialStarted";
    // Shorter than the splash's own steps, so that a picture that came shows before the splash
    // activates the game scene (which would cancel it).
    interstitial.loadingTimeLogo = 1.5f;
    // The canvas hangs under `cross`, so switching that object off takes the whole interstitial
    // with it.
    GameObject& canvas =
        MakeScreenCanvas("CrossInterstitialCanvas", kInterstitialSortingOrder, &cross.transform());
    GameObject& ui = engine::CreateUIObject("UI", &canvas.transform());
    Rect(ui).SetStretched();
    MakeStretchedImage("Dim", ui.transform(), {0, 0, 0, 0.85f});
    GameObject& fit = engine::CreateUIObject("Fit", &ui.transform());
    Rect(fit).SetStretched();
    GameObject& frame = engine::CreateUIObject("Frame", &fit.transform());
    Rect(frame).SetCentered({620, 1180});
    fit.AddComponent<PopupFitter>().panel = &Rect(frame);
    engine::Image& picture = MakeImage("Background", frame.transform(), {600, 1000}, {0, 60});
    picture.SetPreserveAspect(true);
    interstitial.background = picture.gameObject();
    engine::Button& store = MakeLabelledButton("Store", frame.transform(), {300, 100}, {0, -520},
                                               "hud/button_green", GameRowId::PLAY);
    auto& web = store.gameObject().AddComponent<GoToWeb>();
    // One click reports to the interstitial, opens the page and then closes. Closing comes last so
    // that the first two still find the interstitial open.
    store.AddMethodListener(interstitial, "ClickPromo");
    store.AddMethodListener(web, "OpenWebPage");
    store.AddMethodListener(interstitial, "Close");
    // The interstitial gets the same component that the store button opens, so both work with one
    // page target.
    interstitial.webPageBtn = web;
    engine::Button& close =
        MakeButton("Close", frame.transform(), {80, 80}, {270, 520}, "hud/close");
    close.AddMethodListener(interstitial, "Close");
    // A second switch, apart from the one on `cross`: the component can be active and loading
    // while its screen stays hidden.
    ui.SetActive(false);
    interstitial.uiGO = ui;
    cross.SetActive(true);
}

void BuildServices() {
    GameObject::Create("BraskNetPromo").AddComponent<Tarnwick::Promo::BraskNetPromo>();
    auto& actions = GameObject::Create("BraskCrossActions").AddComponent<BraskCrossActions>();

    GameObject& canvas = MakeScreenCanvas("ServiceScreens", kServicesSortingOrder);
    Transform& c = canvas.transform();
    // The head-up button, left, above the other round buttons.
    GameObject& button = engine::CreateUIObject("MoreGamesButton", &c);
    engine::RectTransform& r = Rect(button);
    // Anchored to the screen's bottom left corner with a centred pivot, so the position is the
    // button's centre measured from that corner: x 76 leaves 20 free at the left of a button 112
    // wide, and y is 250 + 420 = 670.
    r.SetAnchorMin({0, 0});
    r.SetAnchorMax({0, 0});
    r.SetPivot({0.5f, 0.5f});
    r.SetSizeDelta({112, 112});
    r.SetAnchoredPosition({76, 250.0f + 140.0f * 3});
    button.AddComponent<engine::Image>().SetSprite(
        engine::SpriteLibrary::Load("hud/more_games_button"));
    button.AddComponent<ScreenshotObjectController>();
    button.AddComponent<engine::Button>().AddMethodListener(actions, "ShowCrossPromo");

    GameObject& root = engine::CreateUIObject("CrossPromoPanel", &c);
    // Switched off before it gets components and children, so the panel is assembled hidden and
    // nothing on it starts half wired.
    root.SetActive(false);
    root.AddComponent<engine::CanvasGroup>();
    root.AddComponent<ScreenshotObjectController>();
    Transform& panel = MakeOverlayPanel(root, {660, 1060});
    // The promo sits on the panel inside `root`, so it is active only while the panel is shown.
    auto& promo = panel.gameObject().AddComponent<BraskCrossPromo>();
    promo.gameName = kGameName;
    BuildBanners(panel, promo);
    BuildPromoRow(panel);

    GameObject& sharingGo = GameObject::Create("SharingManager");
    auto& sharing = sharingGo.AddComponent<SharingManager>();
    auto& facebook = GameObject::Create("FacebookManager").AddComponent<FacebookManager>();
    // The kind of screenshot is bound as an int argument, in the same way as the banner index.
    // This button and the post button share a row, x -295..-5 and 5..295, below the promo-code
    // row.
    MakeLabelledButton("Share", panel, {290, 90}, {-150, -450}, "hud/button_blue", GameRowId::SHARE)
        .AddMethodListener(sharing, "ShareScreenShot",
                           static_cast<int>(SharingManager::ScreenShotTypes::Room));
    engine::Button& post = MakeLabelledButton("Post", panel, {290, 90}, {150, -450},
                                              "hud/button_blue", GameRowId::SHARE_ON_FACEBOOK);
    // The post takes the whole screen as it is: the panel goes first, so the room is what shows.
    engine::Ref<GameObject> panelRoot(root);
    post.AddListener([panelRoot] {
        if (GameObject* g = panelRoot.get()) g->SetActive(false);
    });
    post.AddMethodListener(facebook, "TakeScreenshot");
    // Gives the round button its target: its listener was added to `actions` earlier, and this is
    // the object meant to be shown.
    actions.crossPromoBanners = root;

    // The room share's frame with the game's name, and the collection book share's backdrop.
    GameObject& frameCanvas = MakeScreenCanvas("ShareFrame", kShareFrameSortingOrder);
    GameObject& front = engine::CreateUIObject("Front", &frameCanvas.transform());
    Rect(front).SetStretched();
    // Centred at y -580 and 120 high, the band covers -640..-520, which is the bottom strip of a
    // 720 x 1280 layout.
    engine::Image& band = MakeImage("Band", front.transform(), {720, 120}, {0, -580});
    band.SetColor({0.29f, 0.18f, 0.6f, 0.9f});
    MakeText("Name", band.transform(), {680, 100}, {0, 0}, 56).SetText(kGameName);
    // The frame and the backdrop are switched off as children while their canvases stay on; the
    // sharing manager holds the children, so those are what it has to switch.
    front.SetActive(false);
    sharing.screenShotFront = front;
    GameObject& backCanvas = MakeScreenCanvas("ShareBackdrop", kShareBackSortingOrder);
    engine::Image& back =
        MakeStretchedImage("Back", backCanvas.transform(), {0.12f, 0.08f, 0.25f, 1});
    back.gameObject().SetActive(false);
    sharing.screenShotBackground = back.gameObject();
}

}  // namespace game::scenes
