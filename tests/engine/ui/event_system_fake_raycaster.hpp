#pragma once
#include <deque>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/canvas_system.hpp"

namespace test {

// Stands in for the canvases: screen rectangles, the last added on top. An element whose group
// does not block the pointer, or whose object is inactive, is not reported (as the real one).
class FakeRaycaster {
public:
    struct Element {
        engine::Rect rect;
        engine::Ref<engine::GameObject> object;
        bool blocks = true;
    };

    FakeRaycaster() {
        engine::CanvasSystem::Get().SetRaycaster(
            [this](engine::Vector2 p, std::vector<engine::UIRaycastHit>& out) {
                for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
                    engine::GameObject* go = it->object.get();
                    if (go && it->blocks && go->activeInHierarchy() && it->rect.Contains(p))
                        out.push_back({go});
                }
            });
    }
    ~FakeRaycaster() {
        if (auto* canvases = engine::CanvasSystem::Find()) canvases->SetRaycaster(nullptr);
    }
    FakeRaycaster(const FakeRaycaster&) = delete;
    FakeRaycaster& operator=(const FakeRaycaster&) = delete;

    Element& Add(engine::GameObject& go, engine::Rect rect) {
        elements.push_back({rect, go, true});
        return elements.back();
    }

    std::deque<Element> elements;  // references stay valid as elements are added
};

}  // namespace test
