#include "world/container_prefabs.hpp"

#include <algorithm>

#include "engine/anim/animator.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/prefab.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/render/sprite_library.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "world/baby_monkey_spawner.hpp"
#include "world/monkey_behaviour.hpp"
#include "world/trophy_monkey_container.hpp"

namespace {

constexpr float kMinPressSize = 1.0f;  // world units: small art stays easy to press
// How much nearer the camera the box's label stands than the box, so it draws over the box's
// sprite (same sorting order) and not over a neighbour in front.
constexpr float kLabelLift = 0.01f;

// The picture on a child, so an animation may squash it without moving the object that the
// monkey manager places; depth order follows the object's height. The press area covers the
// picture drawn.
engine::SpriteRenderer& AddFloorSprite(engine::GameObject& root, const char* spriteName) {
    engine::GameObject& child = engine::GameObject::Create("Sprite", &root.transform());
    auto& sprite = child.AddComponent<engine::SpriteRenderer>();
    sprite.SetSprite(engine::SpriteLibrary::Load(spriteName));
    root.AddComponent<IsometricSpriteRenderer>().spriteRenderer = &sprite;

    const engine::Rect drawn = sprite.localBounds();
    auto& press = root.AddComponent<engine::BoxCollider2D>();
    press.SetSize({std::max(drawn.width, kMinPressSize), std::max(drawn.height, kMinPressSize)});
    press.SetOffset(drawn.center());
    return sprite;
}

}  // namespace

void BuildBabyContainerPrefab(engine::GameObject& root) {
    root.SetName("BabyMonkeyContainer");
    AddFloorSprite(root, "baby_container_01");
    auto& container = root.AddComponent<BabyMonkeyContainerBehaviour>();
    // The galaxy's animator controller is given when the container shows up.
    container.ContainerAnimator = &root.AddComponent<engine::Animator>();
}

void BuildTrophyContainerPrefab(engine::GameObject& root) {
    root.SetName("TrophyMonkeyContainer");
    AddFloorSprite(root, "golden_container");
    root.AddComponent<TrophyMonkeyContainer>();
}

void BuildMonkeyBoxPrefab(engine::GameObject& root) {
    root.SetName("MonkeyBox");
    const engine::SpriteRenderer& sprite = AddFloorSprite(root, "monkey_box");
    auto& box = root.AddComponent<BoxMonkeyContainerBehavior>();

    // The order it holds, written on the box: a world canvas of 100 units a world unit.
    const engine::Rect drawn = sprite.localBounds();
    engine::GameObject& label = engine::CreateUIObject("OrderLabel", &root.transform());
    label.transform().SetLocalPosition({drawn.center().x, drawn.center().y, -kLabelLift});
    label.transform().SetLocalScale({0.01f, 0.01f, 1});
    static_cast<engine::RectTransform&>(label.transform()).SetSizeDelta({120, 70});
    auto& canvas = label.AddComponent<engine::Canvas>();
    canvas.SetRenderMode(engine::RenderMode::WorldSpace);
    canvas.SetRaycasting(false);  // presses go to the box
    engine::GameObject& textObject = engine::CreateUIObject("Order", &label.transform());
    static_cast<engine::RectTransform&>(textObject.transform()).SetStretched();
    auto& text = textObject.AddComponent<engine::Text>();
    text.SetFontSize(52);
    text.SetAlignment(engine::TextAnchor::MiddleCenter);
    text.SetColor(engine::Color::white());
    text.SetOutline(engine::Color::black(), 4);
    text.SetRaycastTarget(false);
    box.orderText = &text;
    box.orderCanvas = &canvas;
}

void RegisterContainerPrefabs() {
    engine::Prefabs::Register("BabyMonkeyContainer", BuildBabyContainerPrefab);
    engine::Prefabs::Register("MonkeyBox", BuildMonkeyBoxPrefab);
    engine::Prefabs::Register("TrophyMonkeyContainer", BuildTrophyContainerPrefab);
}
