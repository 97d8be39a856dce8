#pragma once
#include "engine/core/behaviour.hpp"
#include "engine/core/math.hpp"
#include "engine/ui/event_interfaces.hpp"
#include "engine/ui/rect_transform.hpp"

// An element the pointer drags around inside its parent's box while one child stays where it
// was; let go, it springs back home (when snapHome).
class MaintainChildPosition : public engine::Behaviour,
                              public engine::IPointerDownHandler,
                              public engine::IPointerUpHandler {
    ENGINE_BEHAVIOUR(MaintainChildPosition, engine::Behaviour)
public:
    bool mouseDown = false;
    engine::Vector3 startMousePos{};
    engine::Vector3 startPos{};
    bool restrictX = false, restrictY = false;
    float fakeX = 0, fakeY = 0;
    float myWidth = 0, myHeight = 0;
    bool snapHome = true;
    engine::Ref<engine::RectTransform> ParentRT;
    engine::Ref<engine::RectTransform> MyRect;
    engine::Ref<engine::Transform> MyChild;
    engine::Vector3 ChildPos{};

    void Start() override;
    void Update() override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
};
