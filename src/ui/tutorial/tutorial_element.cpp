/*
 * Turns a scene object's current settings into a TutorialElementState and puts such a state back,
 * so a recorded step can be replayed on it. ElementState and SetElementState mirror each other:
 * has-flags say which parts were present, and the position is read and written in the same form.
 * Apart from that, Awake links the trigger to OnTutorialElementAction, and _handleEvent, itself
 * part of the state, decides whether a firing passes on.
 */
#include "ui/tutorial/tutorial_element.hpp"

#include <cmath>

#include "engine/core/log.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "ui/tutorial/trigger_tutorial_event.hpp"

namespace InGame::Tutorial {

ENGINE_METHODS(TutorialElement, ENGINE_M(OnTriggerTutorialElementEvent))

namespace {
constexpr float kDegreesPerRadian = 57.29577951308232f;

// The scene turns objects about the view axis only: a quaternion about z.
std::array<float, 4> RotationOf(float zDegrees) {
    // A quaternion holds half the angle: 90 degrees gives a half of 0.785 radians and the result
    // {0, 0, 0.707, 0.707}.
    const float half = zDegrees / kDegreesPerRadian * 0.5f;
    return {0, 0, std::sin(half), std::cos(half)};
}
// Undoes RotationOf: atan2 gives the half angle back from its sine and cosine, with the right
// quadrant. For 270 degrees, 0.707 and -0.707 give 135, doubled to 270.
float ZDegreesOf(const std::array<float, 4>& q) {
    if (q[2] == 0 && q[3] == 0) return 0;  // an unrecorded rotation
    return 2 * std::atan2(q[2], q[3]) * kDegreesPerRadian;
}
}  // namespace

void TutorialElement::Awake() {
    if (TriggerTutorialEvent* trigger = triggerEventHandler.get())
        trigger_ =
            trigger->OnTriggerEvent.Subscribe(*this, [this] { OnTriggerTutorialElementEvent(); });
}

void TutorialElement::OnDestroy() {
    trigger_ = {};
}

// Each applied state sets _handleEvent anew, so a tap during a step that does not wait for this
// element is dropped here.
void TutorialElement::OnTriggerTutorialElementEvent() {
    if (_handleEvent && OnTutorialElementAction.HasSubscribers()) OnTutorialElementAction.Raise();
}

bool TutorialElement::ActivedGameobject() const {
    return gameObject().activeSelf();
}

TutorialElementState TutorialElement::ElementState() const {
    TutorialElementState s;
    s.elementKey = _elementKey;
    s.isGameobjectActive = gameObject().activeSelf();
    s.hasButton = HasButton();
    // A missing button or canvas group is recorded as not interactable; its has-flag keeps that
    // value from being applied later.
    s.buttonSerialized.isInteractable = _targetButton && _targetButton->interactable();
    s.hasCanvasGroup = HasCanvasGroup();
    s.canvasGroupSerialized.isInteractable = _canvasGroup && _canvasGroup->interactable();
    s.hasSprite = HasSprite();
    if (const engine::Image* image = _targetImage.get()) {
        const engine::Color c = image->color();
        s.imageSerialized.color = {c.r, c.g, c.b, c.a};
    }
    s.handleTutorialEvent = _handleEvent;
    if (_isControlledPositiom) {
        const engine::RectTransform* rect = _targetRectTransform.get();
        // With a rect transform the anchored position is recorded, otherwise the local one.
        // SetElementState picks by the same test, so change both together.
        const engine::Vector3 p = rect ? rect->anchoredPosition3D() : transform().localPosition();
        s.localPosition = {p.x, p.y, p.z};
        s.localRotation = RotationOf(transform().localEulerAngles().z);
        s.hasRectTransform = rect != nullptr;
        if (rect) {
            s.rectTransformSerialized.anchorMin = {rect->anchorMin().x, rect->anchorMin().y};
            s.rectTransformSerialized.anchorMax = {rect->anchorMax().x, rect->anchorMax().y};
            s.rectTransformSerialized.pivot = {rect->pivot().x, rect->pivot().y};
        }
    }
    return s;
}

bool TutorialElement::SetElementState(const TutorialElementState& state) {
    // A state recorded from an object with other parts than this one is an authoring error.
    const auto lacking = [&](const char* part) {
        engine::Log::Error("Tutorial element '" + _elementKey + "' has no " + part +
                           " for the state of '" + state.elementKey + "'");
        return false;
    };
    // The checks all come before the first write, so a refused state leaves the element as it was.
    if (state.hasButton && !_targetButton) return lacking("button");
    if (state.hasCanvasGroup && !_canvasGroup) return lacking("canvas group");
    if (state.hasSprite && !_targetImage) return lacking("image");
    if (_isControlledPositiom && state.hasRectTransform && !_targetRectTransform)
        return lacking("rect transform");

    // TutorialManager finds the element by this same key, so its map stays valid after the
    // assignment.
    _elementKey = state.elementKey;
    if (_isControlledActivation) gameObject().SetActive(state.isGameobjectActive);
    if (state.hasButton) _targetButton->SetInteractable(state.buttonSerialized.isInteractable);
    if (state.hasCanvasGroup)
        _canvasGroup->SetInteractable(state.canvasGroupSerialized.isInteractable);
    if (state.hasSprite) {
        const auto& c = state.imageSerialized.color;
        _targetImage->SetColor({c[0], c[1], c[2], c[3]});
    }
    _handleEvent = state.handleTutorialEvent;
    if (_isControlledPositiom) {
        const engine::Vector3 p{state.localPosition[0], state.localPosition[1],
                                state.localPosition[2]};
        if (engine::RectTransform* rect = _targetRectTransform.get()) {
            rect->SetAnchoredPosition3D(p);
        } else {
            transform().SetLocalPosition(p);
        }
        // The x and y angles are read back and kept, as the state holds a turn about z alone.
        engine::Vector3 euler = transform().localEulerAngles();
        euler.z = ZDegreesOf(state.localRotation);
        transform().SetLocalEulerAngles(euler);
        // The check above has already refused a state with a rect transform when this element has
        // none.
        if (state.hasRectTransform) {
            const auto& r = state.rectTransformSerialized;
            _targetRectTransform->SetAnchorMin({r.anchorMin[0], r.anchorMin[1]});
            _targetRectTransform->SetAnchorMax({r.anchorMax[0], r.anchorMax[1]});
            _targetRectTransform->SetPivot({r.pivot[0], r.pivot[1]});
        }
    }
    return true;
}

}  // namespace InGame::Tutorial
