/*
 * Puts together the planet popups as a tree of UI objects under one screen canvas, then links
 * their components by assigning public fields. Each helper creates one popup or part and returns
 * whatever its caller still has to store or extend. Creation order matters, because later siblings
 * are drawn over earlier ones. Images without a sprite and texts without words are placeholders
 * for the popup components to fill in. BuildPlanetPopups runs the builders and hands the two main
 * popups to the manager last, once both exist.
 */
#include "scenes/planet_popups_builder.hpp"

#include <string>
#include <utility>

#include "engine/anim/animator.hpp"
#include "engine/data/resources.hpp"
#include "engine/render/sprite_library.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/text.hpp"
#include "foundation/generic_timer.hpp"
#include "localization/localize_text.hpp"
#include "scenes/ui_builders.hpp"
#include "ui/generic_pop_up.hpp"
#include "ui/generic_pop_up_handler.hpp"
#include "ui/locked_rocket_filling_controller.hpp"
#include "ui/new_monkey_pop_up.hpp"
#include "ui/popup_fitter.hpp"
#include "world/locked_monkey_btn.hpp"
#include "world/planet_bar_selector_manager.hpp"
#include "world/planet_popups_manager.hpp"
#include "world/planet_selection_elements_handler.hpp"
#include "world/planet_selector_sprites.hpp"
#include "world/planet_status_panel.hpp"

namespace game::scenes {

namespace {

constexpr int kPlanetPopupsSortingOrder = 50;  // over the display, under the galaxy change
const engine::Color kInk{1, 1, 1, 1};
// Dark rim that MakeText puts around the white ink, so letters keep an edge on pale ground.
const engine::Color kInkOutline{0.12f, 0.08f, 0.2f, 1};

// Creates a centred label with no words in it; the caller keeps the returned reference to fill it
// or restyle it. Best fit lets a long text shrink to half the given size, so a 48 label may go
// down to 24 before it no longer fits its box.
engine::Text& MakeText(const std::string& name, engine::Transform& parent, engine::Vector2 size,
                       engine::Vector2 position, float fontSize, engine::Color color) {
    engine::GameObject& go = engine::CreateUIObject(name, &parent);
    Rect(go).SetCentered(size, position);
    auto& text = go.AddComponent<engine::Text>();
    text.SetFontSize(fontSize);
    text.SetAlignment(engine::TextAnchor::MiddleCenter);
    text.SetColor(color);
    text.SetResizeTextForBestFit(true);
    text.SetResizeTextMinSize(fontSize * 0.5f);
    // Labels lie on top of buttons and tappable panels, so they must let the press through to what
    // is below them.
    text.SetRaycastTarget(false);
    text.SetOutline(kInkOutline, 2);
    return text;
}

// Adds a LocalizeText that points back at the text on the same object, so the words come from the
// given row and not from a literal here. The text is returned so that a caller can still override
// its style, as the launch label does with its outline.
engine::Text& MakeRowLabel(const std::string& name, engine::Transform& parent, engine::Vector2 size,
                           engine::Vector2 position, float fontSize, engine::Color color,
                           Localization::GameRowId row) {
    engine::Text& text = MakeText(name, parent, size, position, fontSize, color);
    auto& label = text.gameObject().AddComponent<Localization::LocalizeText>();
    label.Row = row;
    label.uiText = text;
    return text;
}

// One sprite serves boxes from the 240 by 70 bubble to the 600 by 860 window; slicing keeps its
// corners from stretching with the size.
engine::Image& MakeSlicedPanel(const std::string& name, engine::Transform& parent,
                               engine::Vector2 size, engine::Vector2 position) {
    engine::Image& panel = MakeImage(name, parent, size, position, "hud/panel");
    panel.SetType(engine::Image::Type::Sliced);
    return panel;
}

// The rocket of the popup: six monkey windows in two columns, and the flame that lights up at
// lift-off.
LockedRocketFillingController& MakeRocket(engine::Transform& window) {
    engine::GameObject& pad = engine::CreateUIObject("RocketPad", &window);
    Rect(pad).SetCentered({240, 400}, {0, -30});
    // Created before the rocket so that it is drawn behind it. The flame spans -185 to -55 and the
    // rocket's lower edge is at -174, so 11 units of it stick out below.
    engine::Image& flame =
        MakeImage("Flame", pad.transform(), {70, 130}, {0, -120}, "popups/flame");
    // Hidden through zero alpha while the object itself stays active.
    flame.SetColor({1, 1, 1, 0});
    flame.SetRaycastTarget(false);
    engine::Image& rocket = MakeImage("Rocket", pad.transform(), {190, 348}, {0, 0}, "rocket");
    rocket.SetRaycastTarget(false);
    auto& filling = rocket.gameObject().AddComponent<LockedRocketFillingController>();
    // Starts from an empty list, so that entry i is the slot made in pass i below.
    filling.monkeySlots.clear();
    for (int i = 0; i < LockedPlanetPopUp::kRocketSlots; ++i) {
        // The remainder picks the column and the integer half picks the row, filling from the top:
        // slot 3 lands at (24, 22) and slot 5 at (24, -18).
        const float x = i % 2 == 0 ? -24.0f : 24.0f;
        const float y = 62.0f - 40.0f * static_cast<float>(i / 2);
        engine::Image& slot =
            MakeImage("Monkey_" + std::to_string(i), rocket.transform(), {44, 44}, {x, y}, "");
        slot.SetPreserveAspect(true);
        slot.SetRaycastTarget(false);
        // Slots start switched off, so the rocket is empty at first.
        slot.gameObject().SetActive(false);
        filling.monkeySlots.emplace_back(&slot);
    }
    return filling;
}

// The root carries the popup, its animator and its handler, while everything visible hangs under
// the Content child. The sky is the first child of Content and so lies behind the window.
LockedPlanetPopUp& BuildLockedPlanetPopUp(engine::Transform& canvas, NewMonkeyPopUp* monkeyPopUp) {
    using engine::GameObject;
    GameObject& root = engine::CreateUIObject("LockedPlanetPopUp", &canvas);
    Rect(root).SetStretched();
    auto& popup = root.AddComponent<LockedPlanetPopUp>();

    GameObject& content = engine::CreateUIObject("Content", &root.transform());
    Rect(content).SetStretched();
    popup.content = content;
    // The pale sky the rocket leaves through; it fades to show the room's first monkeys.
    popup.whiteBackground =
        MakeStretchedImage("White", content.transform(), {0.93f, 0.95f, 1, 1}, "");

    // Shrinks the window on a short screen; the sky stays over the whole screen.
    GameObject& fit = engine::CreateUIObject("Fit", &content.transform());
    Rect(fit).SetStretched();
    engine::Image& window = MakeSlicedPanel("Window", fit.transform(), {600, 860}, {0, 20});
    // Only the window is given to the fitter. Its parts are placed in the window's own space, so
    // they keep their arrangement whatever is done to it.
    fit.AddComponent<PopupFitter>().panel = &Rect(window.gameObject());
    engine::Transform& w = window.transform();
    // The title, pictures, rocket and button are all children of the window, so this single entry
    // stands for them too.
    popup.rocketObjects = {&window.gameObject()};
    MakeRowLabel("Title", w, {520, 80}, {0, 360}, 52, kInk, Localization::GameRowId::UNLOCK);
    // First of a row of three at height 250: the monkey spans -235 to -105, the count -80 to 80
    // and the planet 105 to 235, which leaves 25 units between neighbours.
    engine::Image& monkey = MakeImage("MonkeyImage", w, {130, 130}, {-170, 250}, "");
    monkey.SetPreserveAspect(true);
    popup.monkeyImage = monkey;
    popup.requiredMonkeyText = MakeText("RequiredMonkeyText", w, {160, 70}, {0, 250}, 48, kInk);
    engine::Image& planet = MakeImage("PlanetImage", w, {130, 130}, {170, 250}, "");
    planet.SetPreserveAspect(true);
    popup.planetImage = planet;
    popup.rocketController = MakeRocket(w);

    // Starts with the same picture that is stored below as cantLaunchSprite, so the button looks
    // unavailable until the popup changes it.
    engine::Image& launch =
        MakeImage("UnlockButton", w, {320, 110}, {0, -330}, "popups/launch_off");
    launch.SetType(engine::Image::Type::Sliced);
    auto& button = launch.gameObject().AddComponent<engine::Button>();
    MakeRowLabel("Label", launch.transform(), {280, 90}, {0, 4}, 46, {1, 1, 1, 1},
                 Localization::GameRowId::LAUNCH)
        .SetOutline({0.1f, 0.25f, 0.1f, 1}, 2);
    // The callback holds a Ref and tests it instead of capturing the popup by reference, so a
    // click that comes when the popup is gone does nothing.
    button.onClick
        .Subscribe(popup,
                   [p = engine::Ref<LockedPlanetPopUp>(popup)] {
                       if (p) p->Launch();
                   })
        .Detach();
    popup.unlockButton = button;
    popup.canLaunchSprite = engine::SpriteLibrary::Load("popups/launch_on");
    popup.cantLaunchSprite = engine::SpriteLibrary::Load("popups/launch_off");
    popup.unknownMonkeySprite = engine::SpriteLibrary::Load("popups/unknown_monkey");

    // Sits on the root because both the sky and the window are below it, within reach of one
    // controller.
    auto& animator = root.AddComponent<engine::Animator>();
    animator.SetController(
        engine::Resources::Load<engine::AnimatorController>("locked_planet_popup"));
    animator.SetEnabled(false);  // plays from the popup's opening on
    popup.rocketAnimator = animator;
    popup.monkeyPopUp = monkeyPopUp;

    // Popup and handler point at each other. Both links are set before SetDisabled, which leaves
    // the popup closed at the end of the build.
    auto& handler = root.AddComponent<GenericPopUpHandler>();
    handler.popup = popup;
    // OutBack runs slightly past its target and settles back, which gives the opening a small
    // bounce.
    handler.easeType = engine::Ease::OutBack;
    popup.handler = handler;
    handler.SetDisabled();
    return popup;
}

// The planet of the unlocked-planet popup: its look, ring, moon and sparkles follow the room and
// the phase (the states of its animator).
engine::Transform& BuildAnimatedPlanet(engine::Transform& window) {
    // This holder is what the function returns: the caller reads the animator from it and adds the
    // closed-planet picture to it, so both must stay on this object.
    engine::GameObject& holder = engine::CreateUIObject("Planet", &window);
    Rect(holder).SetCentered({200, 200}, {0, 60});
    engine::Transform& t = holder.transform();
    engine::GameObject& body = engine::CreateUIObject("Body", &t);
    Rect(body).SetCentered({190, 190}, {0, 0});
    // One look per room: the states show one of them.
    const std::pair<const char*, const char*> looks[] = {{"Phase", "popups/planet_phase"},
                                                         {"Robo", "popups/planet_robo"},
                                                         {"Disco", "popups/planet_disco"}};
    // The looks share one rectangle and all are left active here, so without the animator the last
    // one would cover the others.
    for (auto [look, sprite] : looks)
        MakeImage(look, body.transform(), {190, 190}, {0, 0}, sprite).SetRaycastTarget(false);
    // Ring, moon and sparkles come after the body and are drawn over it. The ring reaches 130 to
    // each side against the planet's 95, so 35 units show past either edge.
    MakeImage("Ring", t, {260, 98}, {0, 0}, "popups/planet_ring").SetRaycastTarget(false);
    MakeImage("Moon", t, {56, 56}, {118, 0}, "popups/planet_moon").SetRaycastTarget(false);
    const engine::Vector2 sparks[] = {{-90, 80}, {96, 70}, {-70, -86}};
    for (int i = 0; i < 3; ++i)
        MakeImage("Spark_" + std::to_string(i), t, {36, 36}, sparks[i], "popups/planet_spark")
            .SetRaycastTarget(false);
    // Left enabled, unlike the animator of the locked-planet popup.
    auto& animator = holder.AddComponent<engine::Animator>();
    animator.SetController(
        engine::Resources::Load<engine::AnimatorController>("unlocked_planet_popup"));
    return t;
}

// Here the popup component sits on the window itself, inside a full-screen wrapper that exists for
// the fitter. It gets no GenericPopUpHandler; its own Disable closes it.
UnlockedPlanetPopUp& BuildUnlockedPlanetPopUp(engine::Transform& canvas) {
    using engine::GameObject;
    GameObject& fit = engine::CreateUIObject("UnlockedPlanetFit", &canvas);
    Rect(fit).SetStretched();
    // The popups' own frame: the room shows only faintly through it.
    engine::Image& window =
        MakeImage("UnlockedPlanetPopUp", fit.transform(), {560, 560}, {0, 60}, "hud/popup_panel");
    window.SetType(engine::Image::Type::Sliced);
    // The full-room window hangs below the panel: room for it is kept by the margin.
    auto& fitter = fit.AddComponent<PopupFitter>();
    fitter.panel = &Rect(window.gameObject());
    fitter.margin = 90;
    engine::Transform& w = window.transform();
    window.gameObject().AddComponent<engine::CanvasGroup>();  // off while scaled away
    auto& popup = window.gameObject().AddComponent<UnlockedPlanetPopUp>();
    popup.currentPlanetName = MakeText("PlanetName", w, {480, 70}, {0, 220}, 48, kInk);
    engine::Transform& planet = BuildAnimatedPlanet(w);
    // Finds the animator because BuildAnimatedPlanet returns the transform of the very object it
    // added it to.
    popup.planetAnimator = planet.gameObject().GetComponent<engine::Animator>();
    popup.currentPhaseText = MakeText("PhaseText", w, {480, 60}, {0, -90}, 42, kInk);
    popup.monkeysRequiredText = MakeText("MonkeysRequiredText", w, {480, 60}, {0, -160}, 40, kInk);

    // Added to the planet holder after the looks and with their size, so when switched on it
    // covers them exactly.
    engine::Image& closed = MakeImage("ClosedPlanet", planet, {190, 190}, {0, 0}, "planet_locked");
    closed.gameObject().SetActive(false);
    popup.closedPlanetImage = closed.gameObject();

    // The box spans -405 to -255 and the panel's lower edge is at -280, so it overlaps the panel
    // by 25 and hangs 125 below it.
    engine::Image& full = MakeSlicedPanel("FullRoom", w, {460, 150}, {0, -330});
    full.SetColor({1, 0.86f, 0.82f, 1});
    MakeRowLabel("FullRoomText", full.transform(), {420, 60}, {0, 30}, 36, {0.6f, 0.1f, 0.1f, 1},
                 Localization::GameRowId::FULL_ROOM);
    // Lives on the box it describes, so switching the box off switches this component off with it.
    auto& queued = full.gameObject().AddComponent<FullRoom>();
    queued.monkeyQueuedText =
        MakeText("MonkeyQueuedText", full.transform(), {420, 60}, {0, -34}, 44, kInk);
    full.gameObject().SetActive(false);
    popup.fullRoomImage = full.gameObject();

    // A tap on the open popup scales it away.
    auto& close = window.gameObject().AddComponent<engine::Button>();
    // Guarded by a Ref in the same way as the launch button.
    close.onClick
        .Subscribe(popup,
                   [p = engine::Ref<UnlockedPlanetPopUp>(popup)] {
                       if (p) p->Disable();
                   })
        .Detach();
    return popup;
}

// The older planet status panel, closed: a planet's survey state, the monkey it asks for (a
// required-monkey button with its out-of-stock bubble) and its countdown. Nothing in the game
// opens it.
void BuildPlanetStatusPanel(engine::Transform& canvas) {
    using engine::GameObject;
    // Sizes both the status list and the planets made further down, which index that list; the two
    // loops must keep the same count.
    constexpr int kPanelPlanets = 3;
    // Ten minutes, given to each planet alike.
    constexpr int kWaitSeconds = 600;
    constexpr int kMonkeysAsked = 6;

    // The status objects hold data and draw nothing, so they live outside the canvas. Their place
    // in the list equals actualPlanetID.
    auto& control = GameObject::Create("PlanetStatusControl").AddComponent<PlanetStatusControl>();
    for (int i = 0; i < kPanelPlanets; ++i) {
        GameObject& go = GameObject::Create("PlanetStatus_" + std::to_string(i));
        go.transform().SetParent(&control.transform());
        auto& status = go.AddComponent<PlanetStatusHandler>();
        status.monkeyQ = kMonkeysAsked;
        status.totalTimeToWait = kWaitSeconds;
        status.actualPlanetID = i;
        status.surveyIcon = engine::SpriteLibrary::Load("planet_locked");
        // The three states share one picture per planet, so the sprite alone does not tell them
        // apart.
        status.status1 = engine::SpriteLibrary::Load(PlanetSelectorSpriteName(i));
        status.status2 = engine::SpriteLibrary::Load(PlanetSelectorSpriteName(i));
        status.status3 = engine::SpriteLibrary::Load(PlanetSelectorSpriteName(i));
        status.iconMonkeyRequested = engine::SpriteLibrary::Load("popups/unknown_monkey");
        status.timer = go.AddComponent<genericTimer>();
        control.planetStatus.emplace_back(&status);
    }

    GameObject& root = engine::CreateUIObject("PlanetStatusPanel", &canvas);
    Rect(root).SetStretched();
    auto& popup = root.AddComponent<GenericPopUp>();
    engine::Image& window = MakeSlicedPanel("Content", root.transform(), {520, 560}, {0, 0});
    engine::Transform& w = window.transform();
    popup.content = window.gameObject();

    // Gathers the panel's widgets in one component and ties them to the status data through
    // planetInfo.
    auto& elements = window.gameObject().AddComponent<PlanetGraphicElements>();
    elements.planetInfo = control;
    elements.searchTittle = MakeRowLabel("SearchTitle", w, {460, 70}, {0, 220}, 44, kInk,
                                         Localization::GameRowId::SCIENCE);
    elements.planetStatusIcon = MakeImage("PlanetStatusIcon", w, {150, 150}, {-110, 90}, "");
    // Stored as an object and not as an image, so the shuttle can be switched on and off as a
    // whole.
    elements.transbordadorElement =
        MakeImage("Shuttle", w, {60, 110}, {-20, 100}, "rocket").gameObject();
    elements.timeLeftText = MakeText("TimeLeftText", w, {200, 60}, {120, 90}, 38, kInk);
    elements.monkeyIndexText = MakeText("MonkeyIndexText", w, {200, 60}, {120, -70}, 40, kInk);

    // The monkey asked for; a press with none to give shows the bubble above it.
    engine::Image& asked = MakeImage("LockedMonkeyBtn", w, {130, 130}, {-110, -70}, "");
    asked.SetPreserveAspect(true);
    elements.monkeySearchIcon = asked;
    auto& monkey = asked.gameObject().AddComponent<LockedMonkeyBtn>();
    // The button and the panel's elements share this one text; whatever either writes replaces
    // what the other wrote.
    monkey.statusText = elements.monkeyIndexText;
    monkey.uknowMonkeySprite = engine::SpriteLibrary::Load("popups/unknown_monkey");
    // The listener is bound by name, so renaming the method means changing this string as well.
    asked.gameObject().AddComponent<engine::Button>().AddMethodListener(monkey, "ShowOutOfStock");
    // Lies over the status icon, which is centred at almost the same spot, so it has to be created
    // after it. Zero alpha hides it while it stays active.
    engine::Image& bubble = MakeSlicedPanel("OutOfStock", w, {240, 70}, {-110, 100});
    bubble.SetRaycastTarget(false);
    bubble.gameObject().AddComponent<engine::CanvasGroup>().SetAlpha(0);
    MakeRowLabel("Text", bubble.transform(), {220, 56}, {0, 0}, 34, kInk,
                 Localization::GameRowId::OOPS);
    bubble.gameObject().AddComponent<OutOfStockComponent>();

    // Same order as for the locked-planet popup: link both ways first, then close.
    auto& handler = root.AddComponent<GenericPopUpHandler>();
    handler.popup = popup;
    popup.handler = handler;
    handler.SetDisabled();

    for (int i = 0; i < kPanelPlanets; ++i) {
        auto& planet =
            GameObject::Create("PanelPlanet_" + std::to_string(i)).AddComponent<Planet>();
        planet.popUpHandler = handler;
        // Planet i takes status i, which relies on the first loop having filled the list in index
        // order.
        planet.statusControl = control.planetStatus[static_cast<std::size_t>(i)];
    }
    // Ties the widgets to the handler that opens and closes them; the planet selection below is
    // added to the same object.
    auto& ctrl = GameObject::Create("PlanetCtrl").AddComponent<PlanetCtrl>();
    ctrl.planets = elements;
    ctrl.popUp = handler;

    // The panel's planet selection: one selector per room, following rocket arrivals.
    auto& selection = ctrl.gameObject().AddComponent<PlanetSelectionElementsHandler>();
    selection.planetSelectorButton =
        MakeImage("PlanetSelectorButton", w, {64, 64}, {200, 220}, "popups/planet_info")
            .gameObject();
    // Counted apart from kPanelPlanets: the row has selectors 0 to 3, while only planets 0 to 2
    // have a status entry.
    constexpr int kRooms = 4;
    for (int i = 0; i < kRooms; ++i) {
        // Steps of 100 centred on the window: -150, -50, 50 and 150.
        const engine::Vector2 at{-150.0f + 100.0f * static_cast<float>(i), -200};
        // Made before its dot so that it shines from behind. At 70 against 56 it shows a rim of 7
        // units, and at the selected size of 80 a rim of 12.
        engine::Image& glow =
            MakeImage("SelectorGlow_" + std::to_string(i), w, {70, 70}, at, "popups/glow_off");
        glow.SetRaycastTarget(false);
        engine::Image& dot = MakeImage("Selector_" + std::to_string(i), w, {56, 56}, at,
                                       PlanetSelectorSpriteName(i));
        auto& selector = dot.gameObject().AddComponent<PlanetSelector>();
        selector.targetImage = dot;
        selector.glowImage = glow;
        selector.button = dot.gameObject().AddComponent<engine::Button>();
        selector.lockedPlanetSprite = engine::SpriteLibrary::Load("planet_locked");
        selector.selectedSprite = engine::SpriteLibrary::Load("popups/glow_on");
        selector.selectedGlowSize = {80, 80};
        selector.unselectedSprite = engine::SpriteLibrary::Load("popups/glow_off");
        selector.unselectedGlowSize = {70, 70};
        selector.planetID = i;
        // Captures the index by value, since the loop variable is gone by the time of a click. The
        // bar is looked up on each click and not at build time, so it may be created later; with
        // no bar the click is ignored.
        selector.button->onClick
            .Subscribe(
                selector,
                [i] {
                    if (PlanetBarSelectorManager* bar = PlanetBarSelectorManager::Instance.get())
                        bar->OnClickPlanet(i);
                })
            .Detach();
        selection.planetSelectors.emplace_back(&selector);
    }
}

}  // namespace

// Creation order is the stacking order: the blocker at the bottom, then the unlocked popup, the
// locked popup and the status panel. The monkey popup is not built here, only passed on to the
// locked popup.
void BuildPlanetPopups(NewMonkeyPopUp& monkeyPopUp) {
    using engine::GameObject;
    GameObject& canvas = MakeScreenCanvas("PlanetPopups", kPlanetPopupsSortingOrder);
    engine::Transform& root = canvas.transform();

    // Fully transparent, so it serves to catch presses and not to be seen. It starts disabled to
    // leave the display underneath usable.
    engine::Image& blocker = MakeStretchedImage("UIBlockRaycast", root, {0, 0, 0, 0}, "");
    blocker.SetEnabled(false);
    UnlockedPlanetPopUp& unlocked = BuildUnlockedPlanetPopUp(root);
    LockedPlanetPopUp& locked = BuildLockedPlanetPopUp(root, &monkeyPopUp);
    blocker.gameObject().AddComponent<UIBlockRaycast>().image = blocker;
    BuildPlanetStatusPanel(root);

    // Created outside the canvas, as it draws nothing, and filled once both popups are complete.
    auto& manager = GameObject::Create("PlanetPopupsManager").AddComponent<PlanetPopupsManager>();
    manager.lockedPlanetPopUp = locked;
    manager.unlockedPlanetPopUp = unlocked;
}

}  // namespace game::scenes
