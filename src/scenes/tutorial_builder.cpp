/*
 * Builds the tutorial in code: the dialog box, the three-panel comic, the boxes and pointing
 * hands, the hidden objects that report what the player does, and the new-monkey card. Whatever a
 * step needs to address gets a TutorialElement with a text key, and BuildTutorial gathers these
 * into one list that it hands to the TutorialManager, created after them. Rooms, popups and the
 * planet bar are looked up in the scene by index, name or type, so they have to exist before
 * BuildTutorial runs. Pieces made by different helpers are tied together through direct references
 * and through listeners bound by method name.
 */
#include "scenes/tutorial_builder.hpp"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/anim/animator.hpp"
#include "engine/anim/animator_controller.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/data/resources.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/render/sprite_library.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/text.hpp"
#include "localization/localize_text.hpp"
#include "scenes/ui_builders.hpp"
#include "ui/animation_event_handler.hpp"
#include "ui/generic_pop_up_handler.hpp"
#include "ui/new_monkey_pop_up.hpp"
#include "ui/tutorial/comic.hpp"
#include "ui/tutorial/dialog_controller.hpp"
#include "ui/tutorial/trigger_tutorial_event.hpp"
#include "ui/tutorial/tutorial_containers.hpp"
#include "ui/tutorial/tutorial_element.hpp"
#include "ui/tutorial/tutorial_manager.hpp"
#include "world/baby_monkey_spawner.hpp"
#include "world/monkey_behaviour.hpp"
#include "world/planet_bar_selector_manager.hpp"
#include "world/rooms_manager.hpp"

namespace game::scenes {

namespace {

using engine::GameObject;
using engine::Transform;
using Localization::GameRowId;
using namespace InGame::Tutorial;

constexpr int kNewMonkeySortingOrder = 60;  // over the planet popups
constexpr int kHandSortingOrder = 62;       // over the card: it points at the display
constexpr int kDialogSortingOrder = 65;     // over the card, which it talks about
constexpr int kComicSortingOrder = 90;      // over everything but the galaxy change
// A SpriteRenderer order for the hand inside the first room, unlike the canvas orders above.
constexpr int kWorldHandSortingOrder = 500;
// Smallest side of a floor object's collider, so a tiny or empty sprite still leaves an area to
// tap.
constexpr float kMinPressSize = 1.0f;
// The dialog box hangs from the top of the screen, under the top bar.
constexpr float kDialogTop = 170;
// With kDialogTop this puts the box between 170 and 420 units below the top; BuildNewMonkeyPopUp
// derives its clearance from the same two values, so the card follows when either changes.
constexpr float kDialogHeight = 250;
const engine::Color kInk{1, 1, 1, 1};
const engine::Color kInkOutline{0.12f, 0.08f, 0.2f, 1};

// Best fit may shrink the text to 45% of fontSize when a translation runs long: 34 can go down to
// 15.3. Raycasts are off so that a label does not catch the tap meant for the button under it.
engine::Text& MakeText(const std::string& name, Transform& parent, engine::Vector2 size,
                       engine::Vector2 position, float fontSize, engine::Color color,
                       bool outline = true) {
    GameObject& go = engine::CreateUIObject(name, &parent);
    Rect(go).SetCentered(size, position);
    auto& text = go.AddComponent<engine::Text>();
    text.SetFontSize(fontSize);
    text.SetAlignment(engine::TextAnchor::MiddleCenter);
    text.SetColor(color);
    text.SetWrap(true);
    text.SetResizeTextForBestFit(true);
    text.SetResizeTextMinSize(fontSize * 0.45f);
    text.SetRaycastTarget(false);
    if (outline) text.SetOutline(kInkOutline, 2);
    return text;
}

// No string is set here: the LocalizeText on the same object holds the row and the Text it belongs
// to. Use MakeText for values filled in by other code.
engine::Text& MakeRowLabel(const std::string& name, Transform& parent, engine::Vector2 size,
                           engine::Vector2 position, float fontSize, GameRowId row) {
    engine::Text& text = MakeText(name, parent, size, position, fontSize, kInk);
    auto& label = text.gameObject().AddComponent<Localization::LocalizeText>();
    label.Row = row;
    label.uiText = text;
    return text;
}

// The label's size and font follow from the button's. A 190x64 button gets a 160x44 label at font
// size 26.88, raised by 4 units. No listener is attached, so the caller adds one.
engine::Button& MakeLabelButton(const std::string& name, Transform& parent, engine::Vector2 size,
                                engine::Vector2 position, const std::string& sprite,
                                GameRowId row) {
    engine::Image& image = MakeImage(name, parent, size, position, sprite);
    image.SetType(engine::Image::Type::Sliced);
    auto& button = image.gameObject().AddComponent<engine::Button>();
    MakeRowLabel("Label", image.transform(), {size.x - 30, size.y - 20}, {0, 4}, size.y * 0.42f,
                 row);
    return button;
}

// Sets the key and leaves the other fields at their defaults; callers change the flags and targets
// through the returned reference.
TutorialElement& AddElement(GameObject& go, const std::string& key) {
    auto& element = go.AddComponent<TutorialElement>();
    element._elementKey = key;
    return element;
}

// An element that only relays a trigger: the steps never move it or switch it off.
TutorialElement& AddTriggerElement(GameObject& go, const std::string& key,
                                   TriggerTutorialEvent& trigger) {
    TutorialElement& element = AddElement(go, key);
    element._isControlledActivation = false;
    element._isControlledPositiom = false;
    element.triggerEventHandler = trigger;
    return element;
}

// A tap target on a room's floor, drawn like the room's own containers.
GameObject& MakeFloorObject(const std::string& name, Transform& room, const char* sprite) {
    // The root carries the collider and the sorting component, while the picture sits on a child.
    // Callers add their trigger and element to the returned root.
    GameObject& root = GameObject::Create(name, &room);
    GameObject& child = GameObject::Create("Sprite", &root.transform());
    auto& renderer = child.AddComponent<engine::SpriteRenderer>();
    renderer.SetSprite(engine::SpriteLibrary::Load(sprite));
    root.AddComponent<IsometricSpriteRenderer>().spriteRenderer = &renderer;
    // Read after SetSprite, because the collider below is sized from the bounds of the sprite that
    // is drawn.
    const engine::Rect drawn = renderer.localBounds();
    auto& press = root.AddComponent<engine::BoxCollider2D>();
    press.SetSize({std::max(drawn.width, kMinPressSize), std::max(drawn.height, kMinPressSize)});
    // Moves the collider onto the middle of the picture, so the two still match when the sprite's
    // pivot is not at its centre.
    press.SetOffset(drawn.center());
    // Hidden from the start; the callers go on adding components to the inactive object.
    root.SetActive(false);
    return root;
}

// ---- dialog box ----------------------------------------------------------------------------

struct DialogParts {
    DialogController* dialog = nullptr;
    // Element on the Next button, key DialogNext.
    TutorialElement* next = nullptr;
    // Element that fires when the box has finished its closing animation, key DialogClosed.
    TutorialElement* closed = nullptr;
};

// Assembles the box, closes it, and returns the two elements that the steps can wait on. The root
// stays as the holder of the components, and the visible parts hang under Content.
DialogParts BuildDialogBox() {
    GameObject& canvas = MakeScreenCanvas("TutorialDialog", kDialogSortingOrder);
    GameObject& root = engine::CreateUIObject("DialogBox", &canvas.transform());
    Rect(root).SetStretched();
    auto& dialog = root.AddComponent<DialogController>();

    // Under the top bar, clear of the floor's middle and of the buttons at the bottom.
    GameObject& content = engine::CreateUIObject("Content", &root.transform());
    // Anchor and pivot are both at the top centre, so the box keeps its distance from the top edge
    // on any screen height. A y of -170 is its upper edge, not its middle.
    engine::RectTransform& box = Rect(content);
    box.SetAnchorMin({0.5f, 1});
    box.SetAnchorMax({0.5f, 1});
    box.SetPivot({0.5f, 1});
    box.SetSizeDelta({680, kDialogHeight});
    box.SetAnchoredPosition({0, -kDialogTop});
    dialog.content = content;
    engine::Image& panel =
        MakeStretchedImage("Background", content.transform(), {1, 1, 1, 1}, "hud/popup_panel");
    panel.SetType(engine::Image::Type::Sliced);
    dialog.DialogBackground = panel;

    // Both portraits share one place and size, and the speaking one starts hidden, so a single
    // face is seen. DialogController gets both objects.
    engine::Image& silent = MakeImage("Dialog_Silence", content.transform(), {130, 130}, {-262, 28},
                                      "tutorial/speaker");
    silent.SetRaycastTarget(false);
    engine::Image& speaking = MakeImage("Dialog_Speaking", content.transform(), {130, 130},
                                        {-262, 28}, "tutorial/speaker_talking");
    speaking.SetRaycastTarget(false);
    speaking.gameObject().SetActive(false);
    dialog.Dialog_Silence = silent.gameObject();
    dialog.Dialog_Speaking = speaking.gameObject();

    // The text spans x from -170 to 310, clear of the portrait, which ends at -197. Its lower edge
    // is at -63, just above the Next button, whose top is at -66.
    engine::Text& text =
        MakeText("DialogueText", content.transform(), {480, 170}, {70, 22}, 34, kInk);
    text.SetAlignment(engine::TextAnchor::MiddleLeft);
    dialog.dialogueText = text;

    engine::Button& next = MakeLabelButton("Next", content.transform(), {190, 64}, {218, -98},
                                           "hud/button_green", GameRowId::NEXT);
    // The button starts hidden, apart from the box itself.
    next.gameObject().SetActive(false);

    auto& handler = root.AddComponent<GenericPopUpHandler>();
    // The dialog controller is itself the popup that this handler animates.
    handler.popup = dialog;
    handler.easeType = engine::Ease::OutBack;
    // The tutorial alone opens and closes it: other popups neither close it nor are closed.
    handler.controlledByManager = false;
    handler.canDeactivateOhers = false;
    handler.canBeDeactivatedByOthers = false;
    dialog.handler = handler;
    // Starts the box closed, after the popup, its content and the flags have been set.
    handler.SetDisabled();
    // Bound by name: renaming HideAnimation means changing this string too.
    next.AddMethodListener(handler, "HideAnimation");

    DialogParts parts;
    parts.dialog = &dialog;
    parts.next = &AddElement(next.gameObject(), "DialogNext");
    parts.next->_targetButton = next;
    // The button keeps its place inside the box; whether it is shown is still left to the steps.
    parts.next->_isControlledPositiom = false;
    // Lets a step wait until the box is gone, which is later than the tap on Next. The object
    // hangs from the root and not from Content, so hiding the content does not switch it off.
    GameObject& closedObject = GameObject::Create("DialogClosed", &root.transform());
    auto& closed = closedObject.AddComponent<TriggerPopupEvent>();
    closed.handler = handler;
    closed.handledEvent = PopupEvents::OnExitEndAnimation;
    parts.closed = &AddTriggerElement(closedObject, "DialogClosed", closed);
    return parts;
}

// ---- comic ---------------------------------------------------------------------------------

struct PanelArt {
    // One comic panel: a flat background colour and two sprites, placed relative to the panel's
    // middle. Position comes before size here, the reverse of MakeImage's argument order.
    engine::Color sky;
    const char* a;
    engine::Vector2 aPos;
    engine::Vector2 aSize;
    const char* b;
    engine::Vector2 bPos;
    engine::Vector2 bSize;
};

// Builds the comic's popup, its handler and then the panels, which register themselves with the
// Comic component one by one. It returns nothing and adds no TutorialElement.
void BuildComic() {
    GameObject& canvas = MakeScreenCanvas("Comic", kComicSortingOrder);
    GameObject& root = engine::CreateUIObject("ComicPopUp", &canvas.transform());
    Rect(root).SetStretched();
    auto& popup = root.AddComponent<GenericPopUp>();
    GameObject& content = engine::CreateUIObject("Content", &root.transform());
    Rect(content).SetStretched();
    popup.content = content;
    MakeStretchedImage("Backdrop", content.transform(), {0.07f, 0.05f, 0.14f, 1}, "");
    // The handler first: its creation closes the popup, and the comic's may open it.
    auto& handler = root.AddComponent<GenericPopUpHandler>();
    handler.popup = popup;
    handler.controlledByManager = false;
    handler.canDeactivateOhers = false;
    handler.canBeDeactivatedByOthers = false;
    handler.animationTime = 0;  // the panels are its animation
    auto& comic = root.AddComponent<Comic>();
    comic.handler = handler;

    // A rocket leaves for the planets, a box lands, its monkeys are born.
    const PanelArt art[Comic::kPanels] = {
        {{0.16f, 0.2f, 0.45f, 1},
         "planet_dot_1",
         {-170, 10},
         {150, 150},
         "rocket_flying",
         {120, -10},
         {120, 200}},
        {{0.3f, 0.5f, 0.75f, 1},
         "baby_container_01",
         {0, -20},
         {170, 170},
         "planet_dot_0",
         {190, 60},
         {90, 90}},
        {{0.45f, 0.75f, 0.45f, 1},
         "monkey_01",
         {-110, -10},
         {170, 170},
         "monkey_02",
         {110, -10},
         {170, 170}},
    };
    // Loaded once and shared; each panel gets its own Animator below.
    const auto controller = engine::Resources::Load<engine::AnimatorController>("comic_panel");
    for (int i = 0; i < Comic::kPanels; ++i) {
        GameObject& panel =
            engine::CreateUIObject("Panel_" + std::to_string(i), &content.transform());
        // The panels are stacked at y = 370, 0 and -370. At 330 high that leaves 40 units between
        // them, and the stack spans 535 to -535, inside the 1280-high reference frame.
        Rect(panel).SetCentered({640, 330}, {0, 370.0f - 370.0f * static_cast<float>(i)});
        // The panel's picture and its tap area: greyed out once it has been read.
        engine::Image& mask = MakeStretchedImage("Art", panel.transform(), art[i].sky, "");
        auto& tap = mask.gameObject().AddComponent<engine::Button>();
        // Each panel calls the same NextStep without an index, so the position in the story is
        // kept by Comic and not by the buttons.
        tap.AddMethodListener(comic, "NextStep");
        MakeImage("A", mask.transform(), art[i].aSize, art[i].aPos, art[i].a)
            .SetPreserveAspect(true);
        MakeImage("B", mask.transform(), art[i].bSize, art[i].bPos, art[i].b)
            .SetPreserveAspect(true);
        // The two pictures lie over the tap area, so they must not catch taps themselves.
        for (const char* child : {"A", "B"})
            if (Transform* t = mask.transform().Find(child))
                if (auto* image = t->GetComponent<engine::Image>()) image->SetRaycastTarget(false);

        // Only looks like a button: it has no Button component, and with raycasts off a tap on it
        // reaches the panel's art behind it, which advances the comic.
        engine::Image& button =
            MakeImage("Continue", panel.transform(), {150, 58}, {225, -128}, "hud/button_gold");
        button.SetType(engine::Image::Type::Sliced);
        button.SetRaycastTarget(false);
        MakeRowLabel("Label", button.transform(), {130, 44}, {0, 3}, 26, GameRowId::NEXT);
        // Centred near the lower right corner and reaching past the panel's edge: its lowest point
        // is at -212, while the panel ends at -165.
        engine::Image& hand =
            MakeImage("Hand", panel.transform(), {64, 80}, {292, -172}, "tutorial/hand");
        hand.SetRaycastTarget(false);

        auto& animator = panel.AddComponent<engine::Animator>();
        animator.SetController(controller);
        // Animation events raised on the panel are directed at the popup's root, where Comic and
        // the handler sit.
        panel.AddComponent<AnimationEventHandler>().target = &root;

        // These four lists run in parallel: entry i of each belongs to panel i, so they have to be
        // filled together and in the same order.
        comic.square.emplace_back(&animator);
        comic.continueButtons.emplace_back(&Rect(button.gameObject()));
        comic.handAnimations.emplace_back(&hand.gameObject());
        comic.masks.emplace_back(&mask);
    }

    handler.SetDisabled();
}

// The first T in the scene being built (whose objects no lookup finds until it loads).
template <class T>
T* FindInScene(const GameObject& anyObject) {
    // The argument only tells which scene to search. The result is null when no root has a T
    // beneath it, so callers test it before use.
    for (GameObject* root : anyObject.scene().GetRootGameObjects())
        if (T* found = root->GetComponentInChildren<T>(true)) return found;
    return nullptr;
}

// Creates an object named after the key, with a Trigger and an element pointing at it. Trigger has
// to derive from TriggerTutorialEvent, the type AddTriggerElement takes.
template <class Trigger>
TutorialElement& Relay(Transform& parent, const std::string& key) {
    GameObject& go = GameObject::Create(key, &parent);
    return AddTriggerElement(go, key, go.AddComponent<Trigger>());
}

// The moment a popup of the scene being built (on canvas `canvasName`) has finished opening.
TutorialElement& RelayPopup(Transform& parent, const std::string& key, const char* canvasName,
                            const char* popupName) {
    GameObject& go = GameObject::Create(key, &parent);
    auto& trigger = go.AddComponent<TriggerPopupEvent>();
    trigger.handledEvent = PopupEvents::OnEnterEndAnimation;
    // The canvas has to be a root object, and the popup is then looked up by name beneath it.
    // Renaming either one where it is built breaks this lookup at run time, not at compile time.
    for (GameObject* root : go.scene().GetRootGameObjects()) {
        if (root->name() != canvasName) continue;
        if (const Transform* popup = root->transform().Find(popupName))
            trigger.handler = popup->GetComponent<GenericPopUpHandler>();
    }
    // A missing popup is logged but does not stop the build: the element is still returned, with
    // no handler to listen to.
    if (!trigger.handler) engine::Log::Error(std::string("BuildTutorial: no popup ") + popupName);
    return AddTriggerElement(go, key, trigger);
}

}  // namespace

// ---- new-monkey card -------------------------------------------------------------------------

NewMonkeyPopUp& BuildNewMonkeyPopUp() {
    // Canvas and root stay active, and only the card is switched off at the end. The
    // NewMonkeyPopUp component on the root therefore remains on an active object while nothing is
    // shown.
    GameObject& canvas = MakeScreenCanvas("NewMonkeyCanvas", kNewMonkeySortingOrder);
    GameObject& root = engine::CreateUIObject("NewMonkeyPopUp", &canvas.transform());
    Rect(root).SetStretched();
    auto& popUp = root.AddComponent<NewMonkeyPopUp>();

    GameObject& card = engine::CreateUIObject("Card", &root.transform());
    Rect(card).SetStretched();
    popUp.animationObject = card;
    popUp.cardGroup = card.AddComponent<engine::CanvasGroup>();
    MakeStretchedImage("Veil", card.transform(), {0.05f, 0.03f, 0.12f, 0.88f}, "");
    // The window is centred in the frame; during a tutorial part the frame leaves the dialog
    // box's band at the top free, so the box talking about the card covers none of it.
    GameObject& frame = engine::CreateUIObject("Frame", &card.transform());
    Rect(frame).SetStretched();
    popUp.cardFrame = &Rect(frame);
    // 170 + 250 + 10 = 430 units. On the 1280-high reference frame that leaves 850, just enough
    // for the 840-high window below.
    popUp.tutorialTopClearance = kDialogTop + kDialogHeight + 10;
    engine::Image& window =
        MakeImage("Window", frame.transform(), {640, 840}, {0, 0}, "hud/popup_panel");
    window.SetType(engine::Image::Type::Sliced);
    // Positions from here on are measured from the window's centre, so x runs from -320 to 320 and
    // y from -420 to 420.
    Transform& w = window.transform();

    MakeRowLabel("Title", w, {560, 70}, {0, 370}, 50, GameRowId::NEW_MONKEY_TEXT);
    popUp.monkeyIndex = MakeText("Number", w, {200, 50}, {0, 315}, 40, {1, 0.85f, 0.3f, 1});
    // This and the other pictures that depend on the monkey are created without a sprite; the
    // popup holds references through which they can be filled.
    engine::Image& monkey = MakeImage("Monkey", w, {250, 250}, {0, 170}, "");
    monkey.SetPreserveAspect(true);
    monkey.SetRaycastTarget(false);
    popUp.newMonkeyImage = monkey;
    engine::Image& planet = MakeImage("Planet", w, {80, 80}, {-230, 280}, "");
    planet.SetPreserveAspect(true);
    popUp.planetImage = planet;
    popUp.newMonkeyName = MakeText("Name", w, {560, 64}, {0, 10}, 46, kInk);
    popUp.newMonkeyDescription = MakeText("Description", w, {560, 96}, {0, -66}, 30, kInk);
    engine::Image& coin = MakeImage("Coin", w, {56, 56}, {-110, -140}, "");
    coin.SetPreserveAspect(true);
    popUp.coinImage = coin;
    popUp.coinsPerSecondText = MakeText("CoinsPerSecond", w, {260, 56}, {40, -140}, 38, kInk);
    engine::Text& plus = MakeText("Plus", w, {60, 60}, {-200, 170}, 44, kInk);
    plus.SetText("+");
    plus.gameObject().SetActive(false);
    // The two earlier monkeys flank the new one: they are centred at -250 and 250, while the large
    // picture covers -125 to 125.
    popUp.previousMonkey1Image = MakeImage("Previous1", w, {90, 90}, {-250, 140}, "");
    popUp.previousMonkey2Image = MakeImage("Previous2", w, {90, 90}, {250, 140}, "");
    for (const auto& image : {popUp.previousMonkey1Image, popUp.previousMonkey2Image})
        image->SetPreserveAspect(true);

    // Six slots, 100 units apart, centred at x = -250, -150, -50, 50, 150 and 250. A different
    // count needs a new start and spacing to stay centred.
    constexpr int kTimeline = 6;
    for (int i = 0; i < kTimeline; ++i) {
        const float x = -250.0f + 100.0f * static_cast<float>(i);
        // The glow is created before the picture of its slot, so the picture is drawn over it.
        // Selector i and picture i belong together in the two lists.
        engine::Image& selector =
            MakeImage("Selector_" + std::to_string(i), w, {100, 100}, {x, -232}, "popups/glow_on");
        selector.SetRaycastTarget(false);
        popUp.monkeyTimelineSelectors.emplace_back(&selector.gameObject());
        engine::Image& image =
            MakeImage("Timeline_" + std::to_string(i), w, {96, 96}, {x, -232}, "");
        image.SetPreserveAspect(true);
        image.SetRaycastTarget(false);
        popUp.monkeysTimeline.emplace_back(&image);
    }
    popUp.unknownMonkeySprite = engine::SpriteLibrary::Load("popups/unknown_monkey");

    engine::Button& cool =
        MakeLabelButton("CoolButton", w, {260, 96}, {0, -346}, "hud/button_green", GameRowId::COOL);
    // Bound by name, like the dialog's Next button.
    cool.AddMethodListener(popUp, "CloseNewMonkeyPopUp");
    popUp.coolButton = cool;
    // Sharing needs the share sheet, which this build does not have yet: the button stays off.
    engine::Button& share = MakeLabelButton("ShareButton", w, {200, 80}, {200, -346},
                                            "hud/button_blue", GameRowId::SHARE);
    share.gameObject().SetActive(false);
    popUp.shareButton = share;
    card.SetActive(false);
    return popUp;
}

// ---- the tutorial ----------------------------------------------------------------------------

void BuildTutorial() {
    // Each element has to be added here: the list is the only way the manager receives them.
    std::vector<engine::Ref<TutorialElement>> elements;
    const DialogParts dialog = BuildDialogBox();
    elements.emplace_back(dialog.next);
    elements.emplace_back(dialog.closed);
    BuildComic();

    // The hand over the display.
    GameObject& handCanvas = MakeScreenCanvas("TutorialHand", kHandSortingOrder);
    engine::Image& hand =
        MakeImage("Hand", handCanvas.transform(), {80, 100}, {0, 0}, "tutorial/hand");
    // The hand lies over what it points at, so taps have to pass through it.
    hand.SetRaycastTarget(false);
    // Grows to 1.12 and shrinks back without end, 0.45 seconds each way, so one full pulse takes
    // 0.9 seconds.
    engine::Tween::Scale(hand.transform(), 1.12f, 0.45f).SetLoops(-1, engine::LoopType::Yoyo);
    TutorialElement& handElement = AddElement(hand.gameObject(), "Hand");
    // The element gets the image and its rectangle, and the hand itself starts hidden.
    handElement._targetImage = hand;
    handElement._targetRectTransform = &Rect(hand.gameObject());
    hand.gameObject().SetActive(false);
    elements.emplace_back(&handElement);

    RoomsManager& rooms = RoomsManager::Instance();
    Room* first = rooms.GetRoomByIndex(0);
    Room* finalRoom = rooms.GetRoomByIndex(rooms.finalRoomIndex);
    // Without both rooms the world hand, the baby boxes and the trophy box are left out of the
    // list. The rest of the tutorial is still built.
    if (!first || !finalRoom) {
        engine::Log::Error("BuildTutorial: the rooms are not built");
    } else {
        // The hand in the first room.
        GameObject& worldHand = GameObject::Create("WorldHand", &first->transform());
        auto& handSprite = worldHand.AddComponent<engine::SpriteRenderer>();
        handSprite.SetSprite(engine::SpriteLibrary::Load("tutorial/hand"));
        handSprite.SetSortingOrder(kWorldHandSortingOrder);
        worldHand.SetActive(false);
        elements.emplace_back(&AddElement(worldHand, "WorldHand"));

        // Two separate boxes, so that steps can address each by its own key, which also serves as
        // the object's name.
        for (const char* key : {"BabyBox", "BabyBox2"}) {
            GameObject& box = MakeFloorObject(key, first->transform(), "baby_container_01");
            auto& spawner = box.AddComponent<TutorialBabyMonkeySpawner>();
            TutorialElement& element = AddElement(box, key);
            // Set directly and not through AddTriggerElement, which would turn off the steps'
            // control: these boxes start hidden and have to be shown by a step.
            element.triggerEventHandler = spawner;
            elements.emplace_back(&element);
        }
        GameObject& trophy =
            MakeFloorObject("TrophyBox", finalRoom->transform(), "tutorial/golden_box");
        // Same pattern as the baby boxes, but in the final room and with its own kind of trigger.
        auto& golden = trophy.AddComponent<TutorialTrophyMonkeyContainer>();
        TutorialElement& trophyElement = AddElement(trophy, "TrophyBox");
        trophyElement.triggerEventHandler = golden;
        elements.emplace_back(&trophyElement);
    }

    // What the player does, as the steps wait for it.
    GameObject& triggers = GameObject::Create("TutorialTriggers");
    // One child per event, kept on objects of their own because the steps neither move nor hide
    // them.
    Transform& t = triggers.transform();
    elements.emplace_back(&Relay<SpawnMonkeyTriggerTutorialEvent>(t, "MonkeyCreated"));
    elements.emplace_back(&Relay<TapMonkeyTriggerTutorialEvent>(t, "MonkeyTapped"));
    elements.emplace_back(&Relay<NewMonkeyTriggerTutorialEvent>(t, "NewMonkey"));
    // The first name is the key, the second the canvas and the third the popup beneath it.
    elements.emplace_back(&RelayPopup(t, "StoreOpened", "ShopScreens", "MonkeyStorePopUp"));
    elements.emplace_back(&RelayPopup(t, "PlanetPopupOpened", "PlanetPopups", "LockedPlanetPopUp"));

    // The second planet's button on the planet bar.
    GameObject& nextPlanet = GameObject::Create("NextPlanetButton", &t);
    // The element sits on an empty object and only points at the real button, which remains under
    // the planet bar's control.
    TutorialElement& nextPlanetElement = AddElement(nextPlanet, "NextPlanetButton");
    nextPlanetElement._isControlledActivation = false;
    nextPlanetElement._isControlledPositiom = false;
    // Index 1 is the second planet, so the bar needs at least two selectors and that entry must be
    // set. Otherwise the element is still added, with no target button.
    if (auto* bar = FindInScene<PlanetBarSelectorManager>(triggers);
        bar && bar->planetSelectors.size() > 1 && bar->planetSelectors[1])
        nextPlanetElement._targetButton = bar->planetSelectors[1]->button;
    elements.emplace_back(&nextPlanetElement);

    auto& manager = GameObject::Create("TutorialManager").AddComponent<TutorialManager>();
    // The list is moved, so elements must not be used after this.
    manager._tutorialElements = std::move(elements);
    // The manager gets its own copy, so that what it writes to the object does not alter the
    // loaded resource. If loading fails, the field keeps its default.
    if (const auto asset = engine::Resources::Load<TutorialSO>("TutorialData"))
        manager._tutorialAsset = std::make_shared<TutorialSO>(*asset);
    // The activator is added only when a tapper exists, so it is not created without a target.
    if (auto* tapper = FindInScene<BabyMonkeyTapper>(triggers))
        manager.gameObject().AddComponent<SpawnerTapperActivator>().refTapper =
            &tapper->gameObject();
}

}  // namespace game::scenes
