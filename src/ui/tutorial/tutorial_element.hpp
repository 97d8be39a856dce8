#pragma once
#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "foundation/data_assets/tutorial_so.hpp"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace engine

namespace InGame::Tutorial {

class TriggerTutorialEvent;

// An object the tutorial shows, hides, moves and switches per step; it tells the tutorial when
// its trigger fires while the current step lets it.
class TutorialElement : public engine::Behaviour {
    ENGINE_BEHAVIOUR(TutorialElement, engine::Behaviour)
public:
    std::string _elementKey;
    engine::Ref<engine::Button> _targetButton;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::Image> _targetImage;
    engine::Ref<engine::RectTransform> _targetRectTransform;
    bool _isControlledActivation = true;
    bool _isControlledPositiom = true;
    bool _handleEvent = false;
    engine::Ref<TriggerTutorialEvent> triggerEventHandler;

    engine::Event<> OnTutorialElementAction;

    // The object as it is now.
    TutorialElementState ElementState() const;
    // Applies a recorded state; false (and the rest of the state left alone) when the state
    // names a part this element does not have.
    bool SetElementState(const TutorialElementState& state);

    const std::string& ElementKey() const { return _elementKey; }
    bool ActivedGameobject() const;
    bool HasButton() const { return static_cast<bool>(_targetButton); }
    bool HasCanvasGroup() const { return static_cast<bool>(_canvasGroup); }
    bool HasSprite() const { return static_cast<bool>(_targetImage); }
    bool HasRectTransform() const { return static_cast<bool>(_targetRectTransform); }
    bool HandleEvent() const { return _handleEvent; }

    void OnTriggerTutorialElementEvent();

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Connection trigger_;
};

}  // namespace InGame::Tutorial
