/*
 * Builds the roulette as one object tree and wires it by hand: a manager object, then a canvas
 * whose popup keeps its wheel, marker, large monkey images and two cards under one fitted panel.
 * The code here creates objects and fills the references of the popup and the cards; turning the
 * wheel and filling in a result are left to those components. Both cards come from one helper with
 * a flag for the sad variant. The large images and the cards end up switched off and the panel at
 * zero scale, so showing the roulette means undoing both.
 */
#include "scenes/roulette_builder.hpp"

#include <cmath>
#include <string>

#include "economy/roulette_card.hpp"
#include "economy/roulette_manager.hpp"
#include "economy/roulette_pop_up.hpp"
#include "engine/core/math.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "localization/localize_text.hpp"
#include "scenes/popup_builders.hpp"
#include "scenes/ui_builders.hpp"
#include "services/ad_dependent_object.hpp"
#include "ui/generic_pop_up_handler.hpp"
#include "ui/popup_fitter.hpp"

namespace game::scenes {

namespace {

using engine::GameObject;
using engine::Text;
using engine::Transform;
using engine::Vector2;
using Localization::GameRowId;

constexpr int kRouletteSortingOrder = 30;  // over the screens, under the info popup
constexpr Vector2 kPanelSize{660, 980};
constexpr float kWheelSize = 560;
// Slot centres lie 200 from the wheel's centre. With half a slot, 48, the pictures reach out to
// 248, inside the wheel's radius of 280; a bigger slot or radius has to keep that sum below
// kWheelSize / 2.
constexpr float kSlotRadius = 200;
constexpr float kSlotSize = 96;
constexpr float kWheelY = 40;

// A button with a Game row for its label.
engine::Button& MakeLabelledButton(const std::string& name, Transform& parent, Vector2 size,
                                   Vector2 position, const std::string& sprite, GameRowId row) {
    engine::Button& button = MakeButton(name, parent, size, position, sprite);
    MakeRowLabel("Label", button.transform(), {size.x - 24, size.y - 16}, {0, 0}, 34, row);
    return button;
}

// A card: its frame, the item's picture, name and order, and the continue button.
RouletteCard& MakeCard(const std::string& name, Transform& parent, bool sad) {
    engine::Image& frame = MakeImage(name, parent, {500, 700}, {0, 0},
                                     sad ? "hud/roulette_card_sad" : "hud/roulette_card");
    frame.SetType(engine::Image::Type::Sliced);
    auto& card = frame.gameObject().AddComponent<RouletteCard>();
    Transform& inside = frame.transform();
    card.itemImage = MakeImage("Item", inside, {300, 300}, {0, 110});
    card.itemImage->SetPreserveAspect(true);
    card.itemImage->SetGrey(sad);
    const engine::Color ink{0.25f, 0.15f, 0.05f, 1};
    Text& itemName = MakeText("Name", inside, {440, 70}, {0, -80}, 44);
    itemName.SetColor(ink);
    itemName.SetOutline({1, 1, 1, 0.9f}, 2);
    card.itemName = itemName;
    engine::Image& badge =
        MakeImage("OrderBadge", inside, {84, 84}, {-180, 280}, "hud/roulette_order");
    card.orderBadge = &badge.gameObject();
    card.itemOrder = MakeText("Order", badge.transform(), {70, 60}, {0, 0}, 36);
    if (sad) {
        Text& found = *MakeRowLabel("AlreadyFound", inside, {300, 56}, {40, 280}, 36,
                                    GameRowId::ROULETTE_GRAYCARD)
                           .uiText;
        found.SetColor(ink);
        found.SetOutline({1, 1, 1, 0.9f}, 2);
    }
    // The sad card's button is narrower and off centre because BuildRoulette puts "SpinAgain"
    // beside it: this one covers x 15..215 and the other -215..-15, leaving a gap of 30. The
    // normal card has a single button, 260 wide, in the middle.
    engine::Button& next = MakeLabelledButton("Continue", inside, {sad ? 200.0f : 260.0f, 90},
                                              {sad ? 115.0f : 0.0f, -270}, "hud/button_green",
                                              sad ? GameRowId::OK : GameRowId::CLAIM);
    // The method is given as a string, so the compiler does not notice when the name and the
    // method drift apart.
    next.AddMethodListener(card, "ContinueButton");
    return card;
}

}  // namespace

void BuildRoulette() {
    GameObject::Create("RouletteManager").AddComponent<RouletteManager>();

    GameObject& canvas = MakeScreenCanvas("RouletteScreen", kRouletteSortingOrder);
    GameObject& root = engine::CreateUIObject("RoulettePopUp", &canvas.transform());
    Rect(root).SetStretched();
    engine::Image& overlay = MakeStretchedImage("Overlay", root.transform(), {0, 0, 0, 0.7f});
    GameObject& fit = engine::CreateUIObject("Fit", &root.transform());
    Rect(fit).SetStretched();
    GameObject& panel = engine::CreateUIObject("Panel", &fit.transform());
    Rect(panel).SetCentered(kPanelSize, {0, 0});
    fit.AddComponent<PopupFitter>().panel = &Rect(panel);
    auto& popup = root.AddComponent<RoulettePopUp>();
    auto& handler = root.AddComponent<GenericPopUpHandler>();
    popup.content = &panel;
    popup.overlay = overlay;
    // The popup and its handler refer to each other, so both components have to exist before
    // either link is set.
    popup.handler = handler;
    handler.popup = popup;
    Transform& inside = panel.transform();

    popup.rouletteTitle =
        &MakeRowLabel("Title", inside, {560, 90}, {0, 420}, 64, GameRowId::ROULETTE).gameObject();

    // The wheel turns with its slots; slot i sits 20 degrees a slot clockwise from the top.
    engine::Image& wheel =
        MakeImage("Wheel", inside, {kWheelSize, kWheelSize}, {0, kWheelY}, "hud/roulette_wheel");
    for (int i = 0; i < RoulettePopUp::kSlots; ++i) {
        // Slot 0 gets 90 degrees and lands at (0, 200); slot 1 gets 70 and lands at about (68,
        // 188). The step of 20 closes the circle with 18 slots, so another slot count needs
        // another step here and in the rotation below.
        const float a = engine::Mathf::Deg2Rad * (90.0f - 20.0f * static_cast<float>(i));
        engine::Image& slot =
            MakeImage("Slot_" + std::to_string(i), wheel.transform(), {kSlotSize, kSlotSize},
                      {kSlotRadius * std::cos(a), kSlotRadius * std::sin(a)});
        slot.SetPreserveAspect(true);
        // Turned by its own angle, a picture has its top pointing away from the hub, so it stands
        // upright once the wheel has carried it to the top.
        slot.transform().SetLocalEulerAngles({0, 0, -20.0f * static_cast<float>(i)});
        popup.monkeyImages[static_cast<std::size_t>(i)] = slot;
    }
    popup.rouletteObject = &wheel.gameObject();
    // The drawn monkey, large, over the wheel's hub: one image per room colour.
    const char* names[] = {"RedMonkey", "BlueMonkey", "YellowMonkey"};
    // Pointers to the popup's own fields, so the loop fills them in place. Names and fields are
    // paired by index: keep both arrays in the same order.
    engine::Ref<engine::Image>* large[] = {&popup.redMonkeyImage, &popup.blueMonkeyImage,
                                           &popup.yellowMonkeyImage};
    for (int r = 0; r < 3; ++r) {
        engine::Image& image = MakeImage(names[r], inside, {200, 200}, {0, kWheelY});
        image.SetPreserveAspect(true);
        image.gameObject().SetActive(false);
        *large[r] = image;
    }
    // A child of the panel and not of the wheel, so it stays put while the wheel turns. Its centre
    // is at 40 + 280 - 10 = 310, so it covers y 266..354 and overlaps the wheel's top edge at 320.
    engine::Image& marker = MakeImage("Marker", inside, {70, 88},
                                      {0, kWheelY + kWheelSize / 2 - 10}, "hud/roulette_marker");
    popup.rouletteMarker = &marker.gameObject();

    RouletteCard& normal = MakeCard("NormalCard", inside, false);
    RouletteCard& sad = MakeCard("SadCard", inside, true);
    // Made here and not in MakeCard because its listener is the popup, which MakeCard does not
    // get.
    engine::Button& again =
        MakeLabelledButton("SpinAgain", sad.transform(), {200, 90}, {-115, -270}, "hud/button_blue",
                           GameRowId::General_Ad);
    again.AddMethodListener(popup, "SpinRouletteAgain");
    // Without ads there is no video to watch.
    again.gameObject().AddComponent<AdDependentObject>().targetToShow = &again.gameObject();
    popup.normalCardObject = &normal.gameObject();
    popup.sadCardObject = &sad.gameObject();
    normal.gameObject().SetActive(false);
    sad.gameObject().SetActive(false);
    panel.transform().SetLocalScale({0, 0, 1});
}

}  // namespace game::scenes
