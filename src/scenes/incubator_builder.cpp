#include "scenes/incubator_builder.hpp"

#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "scenes/ui_builders.hpp"
#include "world/baby_monkey_spawner.hpp"

namespace game::scenes {

namespace {
constexpr engine::Vector2 kButtonSize{190, 190};
constexpr float kBottomInset = 24;
}  // namespace

void BuildIncubatorTapper(engine::RectTransform& hudRoot) {
    engine::GameObject& go = engine::CreateUIObject("BabyMonkeyTapper", &hudRoot);
    engine::RectTransform& rect = Rect(go);
    rect.SetAnchorMin({0.5f, 0});
    rect.SetAnchorMax({0.5f, 0});
    rect.SetPivot({0.5f, 0});
    rect.SetSizeDelta(kButtonSize);
    rect.SetAnchoredPosition({0, kBottomInset});

    // Everything shown scales together, smaller away from the first room.
    engine::GameObject& scalerObject = engine::CreateUIObject("Scaler", &go.transform());
    engine::RectTransform& scaler = Rect(scalerObject);
    scaler.SetStretched();

    // The galaxy's pictures arrive with its data; the button takes the "on" one, the countdown
    // fill over it the "off" one.
    engine::Image& buttonImage = MakeStretchedImage("Button", scaler, engine::Color::white());
    auto& button = buttonImage.gameObject().AddComponent<engine::Button>();

    engine::Image& filler = MakeStretchedImage("Filler", scaler, engine::Color::white());
    filler.SetType(engine::Image::Type::Filled);
    filler.SetFillMethod(engine::Image::FillMethod::Vertical);
    filler.SetFillOrigin(engine::Image::Bottom);
    filler.SetRaycastTarget(false);  // presses reach the button beneath

    engine::GameObject& textObject = engine::CreateUIObject("RemainingTime", &scaler);
    Rect(textObject).SetCentered({170, 64}, {0, -58});
    auto& text = textObject.AddComponent<engine::Text>();
    text.SetFontSize(44);
    text.SetAlignment(engine::TextAnchor::MiddleCenter);
    // The full-room word is long in some languages: it shrinks to fit the button.
    text.SetWrap(false);
    text.SetResizeTextForBestFit(true);
    text.SetResizeTextMinSize(18);
    text.SetColor(engine::Color::white());
    text.SetOutline(engine::Color::black(), 3);
    text.SetRaycastTarget(false);

    auto& tapper = go.AddComponent<BabyMonkeyTapper>();
    tapper.ImageFiller = &filler;
    tapper.ImageButton = &button;
    tapper.RemainingTimeText = &text;
    tapper.scaler = &scaler;
    button.AddMethodListener(tapper, "OnButtonTap");
}

}  // namespace game::scenes
