#include "world/monkey_prefab.hpp"

#include "engine/anim/animator.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/prefab.hpp"
#include "engine/data/resources.hpp"
#include "engine/gesture/tap_gesture.hpp"
#include "engine/gesture/transform_gesture.hpp"
#include "engine/gesture/transformer.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/circle_collider_2d.hpp"
#include "engine/render/sprite_library.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "ui/coin_icon_ui.hpp"
#include "world/monkey_behaviour.hpp"
#include "world/monkey_trophy_behaviour.hpp"

namespace {

// The first order's picture frame stands this tall on the floor (world units), so the figure in
// it (about three quarters of the frame) is some 1.4 units tall on a floor of about 7.6 x 8.5;
// the other orders keep their size relative to it.
constexpr float kMonkeyHeight = 1.8f;
constexpr const char* kReferenceSprite = "monkey_01";
// Label: canvas units per monkey-local unit, and its size in canvas units.
constexpr float kLabelScale = 0.0065f;
constexpr engine::Vector2 kLabelSize{150, 46};
constexpr int kLabelSortingOrder = 100;  // over every floor sprite (they sort from 0 to ~20)

float NormalScale() {
    if (!engine::SpriteLibrary::Exists(kReferenceSprite))
        return kMonkeyHeight;  // a 1-unit placeholder
    const float h = engine::SpriteLibrary::Load(kReferenceSprite).size().y;
    return h > 0 ? kMonkeyHeight / h : 1.0f;
}

engine::RectTransform& RectOf(engine::GameObject& go) {
    return static_cast<engine::RectTransform&>(go.transform());
}

struct LabelParts {
    engine::Canvas* canvas = nullptr;
    engine::Animator* animator = nullptr;
    engine::Image* background = nullptr;
    engine::Image* coin = nullptr;
    engine::Text* text = nullptr;
};

// The coin-per-second label above the head: a world-space canvas holding "Label" (the object its
// appear animation moves) with a pill "Background", the coin "Coin" and the amount "Text".
LabelParts BuildLabel(engine::GameObject& root, float height, float scale) {
    LabelParts parts;
    engine::GameObject& canvasGo = engine::CreateUIObject("CoinPerSecondCanvas", &root.transform());
    auto& canvas = canvasGo.AddComponent<engine::Canvas>();
    canvas.SetRenderMode(engine::RenderMode::WorldSpace);
    canvas.SetSortingOrder(kLabelSortingOrder);
    canvas.SetRaycasting(false);  // presses go through the label to the monkey
    engine::RectTransform& rect = RectOf(canvasGo);
    rect.SetPivot({0.5f, 0});
    rect.SetCentered(kLabelSize, {0, height});
    rect.SetLocalScale({scale, scale, 1});

    engine::GameObject& label = engine::CreateUIObject("Label", &canvasGo.transform());
    RectOf(label).SetStretched();
    label.AddComponent<engine::CanvasGroup>().SetBlocksRaycasts(false);  // the animation fades it
    parts.animator = &label.AddComponent<engine::Animator>();

    engine::GameObject& back = engine::CreateUIObject("Background", &label.transform());
    RectOf(back).SetStretched();
    auto& pill = back.AddComponent<engine::Image>();
    pill.SetSprite(engine::SpriteLibrary::Load("coin_label"));
    pill.SetType(engine::Image::Type::Sliced);
    pill.SetRaycastTarget(false);
    pill.SetEnabled(false);
    parts.background = &pill;

    engine::GameObject& coin = engine::CreateUIObject("Coin", &label.transform());
    RectOf(coin).SetCentered({40, 40}, {-kLabelSize.x / 2 + 26, 0});
    auto& image = coin.AddComponent<engine::Image>();
    image.SetSprite(engine::SpriteLibrary::Load("coin_ui_01"));
    image.SetPreserveAspect(true);
    image.SetRaycastTarget(false);
    image.SetEnabled(false);
    coin.AddComponent<CoinIconUI>().iconImage = &image;  // the galaxy's coin
    parts.coin = &image;

    engine::GameObject& amount = engine::CreateUIObject("Text", &label.transform());
    RectOf(amount).SetCentered({kLabelSize.x - 56, kLabelSize.y}, {22, 0});
    auto& text = amount.AddComponent<engine::Text>();
    text.SetFontSize(30);
    text.SetFontStyle(engine::FontStyle::Bold);
    text.SetAlignment(engine::TextAnchor::MiddleCenter);
    text.SetColor(engine::Color{1, 0.86f, 0.3f, 1});
    text.SetOutline(engine::Color{0.1f, 0.06f, 0.2f, 1}, 2);
    text.SetRaycastTarget(false);
    text.SetEnabled(false);
    parts.text = &text;
    parts.canvas = &canvas;
    return parts;
}

void BuildLabel(engine::GameObject& root, MonkeyBehaviour& monkey) {
    const LabelParts parts = BuildLabel(root, kMonkeyHeight, kLabelScale);
    monkey.coinPerSecondAnimator = parts.animator;
    monkey.coinPerSecondBackground = parts.background;
    monkey.coinPerSecondImage = parts.coin;
    monkey.coinPerSecondText = parts.text;
    monkey._monkeyCanvas = parts.canvas;
}

}  // namespace

void BuildMonkeyPrefab(engine::GameObject& root) {
    root.SetName("Monkey");
    root.SetTag("Monkey");
    const float scale = NormalScale();
    root.transform().SetLocalScale({scale, scale, 1});

    auto& sprite = root.AddComponent<engine::SpriteRenderer>();
    // Body (refitted to the picture at every Init) and the merge area.
    auto& body = root.AddComponent<engine::CircleCollider2D>();
    body.SetRadius(0.5f);
    body.SetOffset({0, 0.6f});
    auto& trigger = root.AddComponent<engine::BoxCollider2D>();
    trigger.SetIsTrigger(true);
    trigger.SetSize({0.7f, 0.6f});
    trigger.SetOffset({0, 0.2f});

    auto& drag = root.AddComponent<engine::TransformGesture>();
    auto& follower = root.AddComponent<engine::Transformer>();
    auto& tap = root.AddComponent<engine::TapGesture>();

    auto& monkey = root.AddComponent<MonkeyBehaviour>();
    monkey.normalScale = {scale, scale, 1};
    monkey._spriteRenderer = &sprite;
    monkey._triggerFusion = &trigger;
    monkey._dragFollower = &follower;

    auto& gestures = root.AddComponent<GestureController>();
    gestures.monkey = &monkey;
    gestures.transformGesture = &drag;
    gestures.tapGesture = &tap;

    root.AddComponent<IsometricSpriteRenderer>().spriteRenderer = &sprite;

    BuildLabel(root, monkey);
}

void BuildTrophyMonkeyPrefab(engine::GameObject& root) {
    root.SetName("TrophyMonkey");
    // The root keeps scale 1 for the squash; the body carries the size and the wobble.
    engine::GameObject& body = engine::GameObject::Create("Body", &root.transform());
    const float scale = NormalScale();
    body.transform().SetLocalScale({scale, scale, 1});
    auto& sprite = body.AddComponent<engine::SpriteRenderer>();
    auto& crazy = body.AddComponent<engine::Animator>();
    crazy.SetController(engine::Resources::Load<engine::AnimatorController>("trophy_monkey"));
    auto& trophy = root.AddComponent<MonkeyTrophyBehaviour>();
    trophy.spriteRenderer = &sprite;
    trophy.crazyAnimation = &crazy;
    trophy.galaxyOneCoinAnimator =
        engine::Resources::Load<engine::AnimatorController>("coin_per_second");
    trophy.galaxyTwoCoinAnimator =
        engine::Resources::Load<engine::AnimatorController>("coin_per_second_galaxy_two");
    root.AddComponent<IsometricSpriteRenderer>().spriteRenderer = &sprite;
    // A trophy's rate is long: a wider label, a little higher.
    const LabelParts parts = BuildLabel(root, kMonkeyHeight * 1.05f, kLabelScale * 1.15f);
    parts.background->SetEnabled(true);
    trophy.coinPerSecondAnimator = parts.animator;
    trophy.coinPerSecondImage = parts.coin;
    trophy.coinPerSecondText = parts.text;
}

void RegisterMonkeyPrefab() {
    engine::Prefabs::Register("Monkey", BuildMonkeyPrefab);
    engine::Prefabs::Register("TrophyMonkey", BuildTrophyMonkeyPrefab);
}
