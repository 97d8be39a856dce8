#pragma once
#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "foundation/notification_center.hpp"
#include "ui/i_popup_behavior.hpp"

class GenericPopUpHandler;

namespace InGame::Tutorial {

// Something the player did that a tutorial step may wait for. Which element it advances, and
// whether it advances anything, is the element's business.
class TriggerTutorialEvent : public engine::Behaviour {
    ENGINE_BEHAVIOUR(TriggerTutorialEvent, engine::Behaviour)
public:
    engine::Event<> OnTriggerEvent;
    void FireEvent() {
        if (OnTriggerEvent.HasSubscribers()) OnTriggerEvent.Raise();
    }
};

// A press on the object's collider: the mouse through the collider's press (which the engine
// withholds while the pointer is over an interface element), a touch through a ray cast at the
// first touch when it begins.
class TapTriggerTutorialEvent : public TriggerTutorialEvent {
    ENGINE_BEHAVIOUR(TapTriggerTutorialEvent, TriggerTutorialEvent)
public:
    void Update() override;
    void OnMouseDown() override;

protected:
    virtual void OnTapped() { FireEvent(); }
};
// The touch half of a tap: the first touch began this frame over the object's collider (the first
// one a ray cast at the touch point finds) and not over an interface element. Shared by the
// tutorial's tap targets and the containers; the mouse has its own path through the collider's
// press.
bool FirstTouchBeganOn(const engine::GameObject& go);

// Any monkey was created.
class SpawnMonkeyTriggerTutorialEvent : public TriggerTutorialEvent {
    ENGINE_BEHAVIOUR(SpawnMonkeyTriggerTutorialEvent, TriggerTutorialEvent)
public:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Connection created_;
};

// A monkey was tapped.
class TapMonkeyTriggerTutorialEvent : public TriggerTutorialEvent {
    ENGINE_BEHAVIOUR(TapMonkeyTriggerTutorialEvent, TriggerTutorialEvent)
public:
    void Start() override;
    void OnMonkeyTap() { FireEvent(); }
};

// A monkey order was discovered.
class NewMonkeyTriggerTutorialEvent : public TriggerTutorialEvent {
    ENGINE_BEHAVIOUR(NewMonkeyTriggerTutorialEvent, TriggerTutorialEvent)
public:
    void Start() override;
    void NewMonkeyUnlocked() { FireEvent(); }
};

// A monkey was provided to a planet; registered while enabled.
class RequestMonkeyTrigger : public TriggerTutorialEvent {
    ENGINE_BEHAVIOUR(RequestMonkeyTrigger, TriggerTutorialEvent)
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnMonkeyProvided();
};

enum class PopupEvents : int {
    OnEnterStartAnimation = 0,
    OnEnterEndAnimation = 1,
    OnExitStartAnimation = 2,
    OnExitEndAnimation = 3,
};

// One moment of a popup's opening or closing.
class TriggerPopupEvent : public TriggerTutorialEvent {
    ENGINE_BEHAVIOUR(TriggerPopupEvent, TriggerTutorialEvent)
public:
    engine::Ref<GenericPopUpHandler> handler;
    PopupEvents handledEvent = PopupEvents::OnEnterStartAnimation;

    void Awake() override;
    void OnDestroy() override;

private:
    void OnMoment(bool start, bool shown);
    engine::Connection start_;
    engine::Connection end_;
};

}  // namespace InGame::Tutorial
