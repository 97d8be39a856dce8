#include "scenes/planet_popups_builder.hpp"

#include <string>
#include <utility>

#include "engine/anim/animator.hpp"
#include "engine/data/resources.hpp"
#include "engine/render/sprite_library.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/text.hpp"
#include "localization/localize_text.hpp"
#include "scenes/ui_builders.hpp"
#include "ui/generic_pop_up_handler.hpp"
#include "ui/locked_rocket_filling_controller.hpp"
#include "ui/new_monkey_pop_up.hpp"
#include "ui/popup_fitter.hpp"
#include "world/planet_popups_manager.hpp"

namespace game::scenes {

namespace {

constexpr int kPlanetPopupsSortingOrder = 50;  // over the display, under the galaxy change
const engine::Color kInk{1, 1, 1, 1};
const engine::Color kInkOutline{0.12f, 0.08f, 0.2f, 1};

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
    text.SetRaycastTarget(false);
    text.SetOutline(kInkOutline, 2);
    return text;
}

engine::Text& MakeRowLabel(const std::string& name, engine::Transform& parent, engine::Vector2 size,
                           engine::Vector2 position, float fontSize, engine::Color color,
                           Localization::GameRowId row) {
    engine::Text& text = MakeText(name, parent, size, position, fontSize, color);
    auto& label = text.gameObject().AddComponent<Localization::LocalizeText>();
    label.Row = row;
    label.uiText = text;
    return text;
}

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
    engine::Image& flame =
        MakeImage("Flame", pad.transform(), {70, 130}, {0, -120}, "popups/flame");
    flame.SetColor({1, 1, 1, 0});
    flame.SetRaycastTarget(false);
    engine::Image& rocket = MakeImage("Rocket", pad.transform(), {190, 348}, {0, 0}, "rocket");
    rocket.SetRaycastTarget(false);
    auto& filling = rocket.gameObject().AddComponent<LockedRocketFillingController>();
    filling.monkeySlots.clear();
    for (int i = 0; i < LockedPlanetPopUp::kRocketSlots; ++i) {
        const float x = i % 2 == 0 ? -24.0f : 24.0f;
        const float y = 62.0f - 40.0f * static_cast<float>(i / 2);
        engine::Image& slot =
            MakeImage("Monkey_" + std::to_string(i), rocket.transform(), {44, 44}, {x, y}, "");
        slot.SetPreserveAspect(true);
        slot.SetRaycastTarget(false);
        slot.gameObject().SetActive(false);
        filling.monkeySlots.emplace_back(&slot);
    }
    return filling;
}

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
    fit.AddComponent<PopupFitter>().panel = &Rect(window.gameObject());
    engine::Transform& w = window.transform();
    popup.rocketObjects = {&window.gameObject()};
    MakeRowLabel("Title", w, {520, 80}, {0, 360}, 52, kInk, Localization::GameRowId::UNLOCK);
    engine::Image& monkey = MakeImage("MonkeyImage", w, {130, 130}, {-170, 250}, "");
    monkey.SetPreserveAspect(true);
    popup.monkeyImage = monkey;
    popup.requiredMonkeyText = MakeText("RequiredMonkeyText", w, {160, 70}, {0, 250}, 48, kInk);
    engine::Image& planet = MakeImage("PlanetImage", w, {130, 130}, {170, 250}, "");
    planet.SetPreserveAspect(true);
    popup.planetImage = planet;
    popup.rocketController = MakeRocket(w);

    engine::Image& launch =
        MakeImage("UnlockButton", w, {320, 110}, {0, -330}, "popups/launch_off");
    launch.SetType(engine::Image::Type::Sliced);
    auto& button = launch.gameObject().AddComponent<engine::Button>();
    MakeRowLabel("Label", launch.transform(), {280, 90}, {0, 4}, 46, {1, 1, 1, 1},
                 Localization::GameRowId::LAUNCH)
        .SetOutline({0.1f, 0.25f, 0.1f, 1}, 2);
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

    auto& animator = root.AddComponent<engine::Animator>();
    animator.SetController(
        engine::Resources::Load<engine::AnimatorController>("locked_planet_popup"));
    animator.SetEnabled(false);  // plays from the popup's opening on
    popup.rocketAnimator = animator;
    popup.monkeyPopUp = monkeyPopUp;

    auto& handler = root.AddComponent<GenericPopUpHandler>();
    handler.popup = popup;
    handler.easeType = engine::Ease::OutBack;
    popup.handler = handler;
    handler.SetDisabled();
    return popup;
}

// The planet of the unlocked-planet popup: its look, ring, moon and sparkles follow the room and
// the phase (the states of its animator).
engine::Transform& BuildAnimatedPlanet(engine::Transform& window) {
    engine::GameObject& holder = engine::CreateUIObject("Planet", &window);
    Rect(holder).SetCentered({200, 200}, {0, 60});
    engine::Transform& t = holder.transform();
    engine::GameObject& body = engine::CreateUIObject("Body", &t);
    Rect(body).SetCentered({190, 190}, {0, 0});
    // One look per room: the states show one of them.
    const std::pair<const char*, const char*> looks[] = {{"Phase", "popups/planet_phase"},
                                                         {"Robo", "popups/planet_robo"},
                                                         {"Disco", "popups/planet_disco"}};
    for (auto [look, sprite] : looks)
        MakeImage(look, body.transform(), {190, 190}, {0, 0}, sprite).SetRaycastTarget(false);
    MakeImage("Ring", t, {260, 98}, {0, 0}, "popups/planet_ring").SetRaycastTarget(false);
    MakeImage("Moon", t, {56, 56}, {118, 0}, "popups/planet_moon").SetRaycastTarget(false);
    const engine::Vector2 sparks[] = {{-90, 80}, {96, 70}, {-70, -86}};
    for (int i = 0; i < 3; ++i)
        MakeImage("Spark_" + std::to_string(i), t, {36, 36}, sparks[i], "popups/planet_spark")
            .SetRaycastTarget(false);
    auto& animator = holder.AddComponent<engine::Animator>();
    animator.SetController(
        engine::Resources::Load<engine::AnimatorController>("unlocked_planet_popup"));
    return t;
}

UnlockedPlanetPopUp& BuildUnlockedPlanetPopUp(engine::Transform& canvas) {
    using engine::GameObject;
    GameObject& fit = engine::CreateUIObject("UnlockedPlanetFit", &canvas);
    Rect(fit).SetStretched();
    engine::Image& window =
        MakeSlicedPanel("UnlockedPlanetPopUp", fit.transform(), {560, 560}, {0, 60});
    // The full-room window hangs below the panel: room for it is kept by the margin.
    auto& fitter = fit.AddComponent<PopupFitter>();
    fitter.panel = &Rect(window.gameObject());
    fitter.margin = 90;
    engine::Transform& w = window.transform();
    window.gameObject().AddComponent<engine::CanvasGroup>();  // off while scaled away
    auto& popup = window.gameObject().AddComponent<UnlockedPlanetPopUp>();
    popup.currentPlanetName = MakeText("PlanetName", w, {480, 70}, {0, 220}, 48, kInk);
    engine::Transform& planet = BuildAnimatedPlanet(w);
    popup.planetAnimator = planet.gameObject().GetComponent<engine::Animator>();
    popup.currentPhaseText = MakeText("PhaseText", w, {480, 60}, {0, -90}, 42, kInk);
    popup.monkeysRequiredText = MakeText("MonkeysRequiredText", w, {480, 60}, {0, -160}, 40, kInk);

    engine::Image& closed = MakeImage("ClosedPlanet", planet, {190, 190}, {0, 0}, "planet_locked");
    closed.gameObject().SetActive(false);
    popup.closedPlanetImage = closed.gameObject();

    engine::Image& full = MakeSlicedPanel("FullRoom", w, {460, 150}, {0, -330});
    full.SetColor({1, 0.86f, 0.82f, 1});
    MakeRowLabel("FullRoomText", full.transform(), {420, 60}, {0, 30}, 36, {0.6f, 0.1f, 0.1f, 1},
                 Localization::GameRowId::FULL_ROOM);
    auto& queued = full.gameObject().AddComponent<FullRoom>();
    queued.monkeyQueuedText =
        MakeText("MonkeyQueuedText", full.transform(), {420, 60}, {0, -34}, 44, kInk);
    full.gameObject().SetActive(false);
    popup.fullRoomImage = full.gameObject();

    // A tap on the open popup scales it away.
    auto& close = window.gameObject().AddComponent<engine::Button>();
    close.onClick
        .Subscribe(popup,
                   [p = engine::Ref<UnlockedPlanetPopUp>(popup)] {
                       if (p) p->Disable();
                   })
        .Detach();
    return popup;
}

}  // namespace

void BuildPlanetPopups(NewMonkeyPopUp& monkeyPopUp) {
    using engine::GameObject;
    GameObject& canvas = MakeScreenCanvas("PlanetPopups", kPlanetPopupsSortingOrder);
    engine::Transform& root = canvas.transform();

    engine::Image& blocker = MakeStretchedImage("UIBlockRaycast", root, {0, 0, 0, 0}, "");
    blocker.SetEnabled(false);
    UnlockedPlanetPopUp& unlocked = BuildUnlockedPlanetPopUp(root);
    LockedPlanetPopUp& locked = BuildLockedPlanetPopUp(root, &monkeyPopUp);
    blocker.gameObject().AddComponent<UIBlockRaycast>().image = blocker;

    auto& manager = GameObject::Create("PlanetPopupsManager").AddComponent<PlanetPopupsManager>();
    manager.lockedPlanetPopUp = locked;
    manager.unlockedPlanetPopUp = unlocked;
}

}  // namespace game::scenes
