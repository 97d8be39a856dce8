/*
 * Drags an element by the pointer's offset from the point of the press. The offset is added to the
 * position saved at the press, not frame by frame, so no error builds up. Start must have measured
 * the half sizes, since Update uses them to keep the element inside the parent's box.
 */
#include "ui/maintain_child_position.hpp"

#include "engine/core/game_object.hpp"
#include "engine/input/input.hpp"

ENGINE_METHODS(MaintainChildPosition)

void MaintainChildPosition::Start() {
    if (MyRect) {
        // Half of the size plus 5 units: a width of 95 gives 50.
        myWidth = (MyRect->rect().width + 5) / 2;
        myHeight = (MyRect->rect().height + 5) / 2;
    }
    if (MyChild) ChildPos = MyChild->position();
}

void MaintainChildPosition::OnPointerDown(engine::PointerEventData& e) {
    mouseDown = true;
    startPos = transform().position();
    startMousePos = {e.position.x, e.position.y, 0};
}

void MaintainChildPosition::OnPointerUp(engine::PointerEventData& /*e*/) {
    mouseDown = false;
    if (snapHome) transform().SetPosition(startPos);
}

void MaintainChildPosition::Update() {
    if (!mouseDown) return;
    const engine::Vector3 pointer = engine::Input::mousePosition();
    transform().SetPosition(startPos + (pointer - startMousePos));
    if (MyChild) MyChild->SetPosition(ChildPos);
    if (!ParentRT) return;
    // With a parent 400 wide and myWidth 50, local x may run from -150 to 150.
    const float halfW = ParentRT->rect().width / 2 - myWidth;
    const float halfH = ParentRT->rect().height / 2 - myHeight;
    engine::Vector3 local = transform().localPosition();
    restrictX = local.x < -halfW || local.x > halfW;
    if (restrictX) {
        fakeX = local.x < 0 ? -halfW : halfW;
        transform().SetLocalPosition({fakeX, local.y, 0});
    }
    // Read again, because the clamp above may have changed x.
    local = transform().localPosition();
    restrictY = local.y < -halfH || local.y > halfH;
    if (restrictY) {
        fakeY = local.y < 0 ? -halfH : halfH;
        transform().SetLocalPosition({local.x, fakeY, 0});
    }
}
