/*
 * Small helpers that create UI objects with their common settings, so that scene builders need
 * only names, sizes, positions and sprites. MakeScreenCanvas makes the scaled canvas, and the two
 * image helpers fill it, either stretched over the parent or centred in it.
 */
#include "scenes/ui_builders.hpp"

#include "engine/render/sprite_library.hpp"
#include "engine/ui/canvas_scaler.hpp"
#include "ui/canvas_scaler_controller.hpp"

namespace game::scenes {

// The cast is unchecked: pass only objects made by CreateUIObject, because one with a plain
// Transform would give undefined behaviour.
engine::RectTransform& Rect(engine::GameObject& go) {
    return static_cast<engine::RectTransform&>(go.transform());
}

engine::GameObject& MakeScreenCanvas(const std::string& name, int sortingOrder,
                                     engine::Transform* parent) {
    engine::GameObject& go = engine::CreateUIObject(name, parent);
    auto& canvas = go.AddComponent<engine::Canvas>();
    canvas.SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
    canvas.SetSortingOrder(sortingOrder);
    auto& scaler = go.AddComponent<engine::CanvasScaler>();
    scaler.SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({720, 1280});
    // An even weight between width and height, set before the controller below takes over the
    // scaler.
    scaler.SetMatchWidthOrHeight(0.5f);
    // By the height on wide and ordinary phones, by the width on very tall ones, so the whole
    // reference frame stays on screen.
    auto& fit = go.AddComponent<Misc::CanvasScalerController>();
    fit.type = Misc::ScaleType::AspectRatioDepending;
    fit.canvasScaler = scaler;
    fit.Update();  // the first frame is drawn fitted
    return go;
}

engine::Image& MakeStretchedImage(const std::string& name, engine::Transform& parent,
                                  engine::Color color, const std::string& sprite) {
    engine::GameObject& go = engine::CreateUIObject(name, &parent);
    Rect(go).SetStretched();
    auto& img = go.AddComponent<engine::Image>();
    // An empty name skips the load and leaves a flat area in the given colour.
    if (!sprite.empty()) img.SetSprite(engine::SpriteLibrary::Load(sprite));
    img.SetColor(color);
    return img;
}

// Unlike MakeStretchedImage it sets no colour, so the image keeps its default.
engine::Image& MakeImage(const std::string& name, engine::Transform& parent, engine::Vector2 size,
                         engine::Vector2 position, const std::string& sprite) {
    engine::GameObject& go = engine::CreateUIObject(name, &parent);
    Rect(go).SetCentered(size, position);
    auto& img = go.AddComponent<engine::Image>();
    if (!sprite.empty()) img.SetSprite(engine::SpriteLibrary::Load(sprite));
    return img;
}

}  // namespace game::scenes
