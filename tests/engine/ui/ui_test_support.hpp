#pragma once
#include "engine/core/game_object.hpp"
#include "engine/render/screen.hpp"
#include "engine/testing/test_world.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_scaler.hpp"
#include "engine/ui/canvas_system.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"

namespace test {

inline engine::RectTransform& Rt(engine::GameObject& go) {
    return static_cast<engine::RectTransform&>(go.transform());
}

// An interface object of a size at a position (centre anchors) under a parent.
inline engine::GameObject& Element(const char* name, engine::Transform& parent,
                                   engine::Vector2 size, engine::Vector2 pos = {}) {
    engine::GameObject& go = engine::CreateUIObject(name, &parent);
    Rt(go).SetCentered(size, pos);
    return go;
}

inline engine::Image& Box(const char* name, engine::Transform& parent, engine::Vector2 size,
                          engine::Vector2 pos = {}) {
    return Element(name, parent, size, pos).AddComponent<engine::Image>();
}

// An overlay canvas at scale 1 on a 720 x 1280 screen (canvas units are pixels, origin at the
// screen's centre).
inline engine::Canvas& OverlayCanvas(const char* name = "Canvas", int order = 0) {
    engine::Screen::SetSize(720, 1280);
    engine::GameObject& go = engine::CreateUIObject(name);
    auto& c = go.AddComponent<engine::Canvas>();
    c.SetSortingOrder(order);
    go.AddComponent<engine::CanvasScaler>();
    return c;
}

// The names of what takes the pointer at a screen point, topmost first.
inline std::vector<std::string> HitsAt(engine::Vector2 p) {
    std::vector<engine::UIRaycastHit> hits;
    engine::CanvasSystem::Get().Raycast(p, hits);
    std::vector<std::string> names;
    for (const auto& h : hits) names.push_back(h.gameObject->name());
    return names;
}

}  // namespace test
