/*
 * Turns taps, monkey events and popup animations into the one event of a common base class, so a
 * listener need not know where it came from. Subclasses differ in their source: polled touches and
 * mouse presses, notifications, or subscriptions to another object's event. Those subscriptions
 * are held in connections that OnDestroy empties, because their callbacks capture the trigger.
 */
#include "ui/tutorial/trigger_tutorial_event.hpp"

#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/physics/physics_2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/event_system.hpp"
#include "ui/generic_pop_up_handler.hpp"
#include "world/monkey_manager.hpp"

using Misc::NotificationCenter;
using Save::NotificationKeys;

namespace InGame::Tutorial {

// AddObserver is given an object and a key but no callback. The handlers listed in these tables
// bear the names of their keys, so a rename has to keep the two in step.
ENGINE_METHODS(TriggerTutorialEvent, ENGINE_M(FireEvent))
ENGINE_METHODS(TapTriggerTutorialEvent)
ENGINE_METHODS(SpawnMonkeyTriggerTutorialEvent)
ENGINE_METHODS(TapMonkeyTriggerTutorialEvent, ENGINE_M(OnMonkeyTap))
ENGINE_METHODS(NewMonkeyTriggerTutorialEvent, ENGINE_M(NewMonkeyUnlocked))
ENGINE_METHODS(RequestMonkeyTrigger, ENGINE_M(OnMonkeyProvided))
ENGINE_METHODS(TriggerPopupEvent)

bool FirstTouchBeganOn(const engine::GameObject& go) {
    // Touch 0 may be read only when there is at least one touch.
    if (engine::Input::touchCount() == 0) return false;
    const engine::Touch touch = engine::Input::GetTouch(0);
    // A touch is in this phase only when it starts, so a finger held down does not fire again
    // every frame.
    if (touch.phase != engine::TouchPhase::Began) return false;
    if (engine::EventSystem::IsPointerOverUI(touch.fingerId)) return false;
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return false;
    const engine::Vector3 world = cam->ScreenToWorldPoint({touch.position.x, touch.position.y, 0});
    // A ray without direction tests just the touched point.
    const engine::RaycastHit2D hit = engine::Physics2D::Raycast({world.x, world.y}, {0, 0});
    // The hit is tested first, since a miss has no collider to read. Objects are compared by
    // address, so a different object whose collider is found first at that point takes the tap.
    return hit && &hit.collider->gameObject() == &go;
}

void TapTriggerTutorialEvent::Update() {
    // Touch and mouse both end in the virtual OnTapped, so a subclass that overrides it changes
    // the reaction to both.
    if (FirstTouchBeganOn(gameObject())) OnTapped();
}

void TapTriggerTutorialEvent::OnMouseDown() {
    OnTapped();
}

void SpawnMonkeyTriggerTutorialEvent::Start() {
    // The event's number is ignored, so the creation of any monkey counts.
    created_ =
        MonkeyManager::Instance().MonkeyCreated.Subscribe(*this, [this](int) { FireEvent(); });
}

void SpawnMonkeyTriggerTutorialEvent::OnDestroy() {
    created_ = {};
}

void TapMonkeyTriggerTutorialEvent::Start() {
    NotificationCenter::Instance().AddObserver(this, NotificationKeys::OnMonkeyTap);
}

void NewMonkeyTriggerTutorialEvent::Start() {
    NotificationCenter::Instance().AddObserver(this, NotificationKeys::NewMonkeyUnlocked);
}

void RequestMonkeyTrigger::OnEnable() {
    // Paired with the removal in OnDisable, so a disabled trigger does not hear the notification.
    NotificationCenter::Instance().AddObserver(this, NotificationKeys::OnMonkeyProvided);
}

void RequestMonkeyTrigger::OnDisable() {
    // Enabling again must not register twice.
    if (NotificationCenter::HasInstance())
        NotificationCenter::Instance().RemoveObserver(this, NotificationKeys::OnMonkeyProvided);
}

void RequestMonkeyTrigger::OnMonkeyProvided() {
    engine::Log::Info("OnMonkeyProvided enter");
    FireEvent();
}

void TriggerPopupEvent::Awake() {
    GenericPopUpHandler* h = handler.get();
    if (!h) {
        engine::Log::Error("TriggerPopupEvent on " + gameObject().name() + " has no popup handler");
        return;
    }
    // Both events are subscribed whatever handledEvent holds. The choice is made in OnMoment when
    // an event arrives, so handledEvent may still change after Awake.
    start_ = h->OnStartMyAnimation.Subscribe(
        *this, [this](IPopupBehavior&, bool shown) { OnMoment(true, shown); });
    end_ = h->OnEndMyAnimation.Subscribe(
        *this, [this](IPopupBehavior&, bool shown) { OnMoment(false, shown); });
}

void TriggerPopupEvent::OnDestroy() {
    start_ = {};
    end_ = {};
}

// Combines two flags into one of four moments: start false with shown true is the end of opening,
// OnEnterEndAnimation, and start true with shown false is the beginning of closing,
// OnExitStartAnimation. Only the moment equal to handledEvent fires.
void TriggerPopupEvent::OnMoment(bool start, bool shown) {
    PopupEvents moment{};
    if (shown) {
        moment = start ? PopupEvents::OnEnterStartAnimation : PopupEvents::OnEnterEndAnimation;
    } else {
        moment = start ? PopupEvents::OnExitStartAnimation : PopupEvents::OnExitEndAnimation;
    }
    if (moment == handledEvent) FireEvent();
}

}  // namespace InGame::Tutorial
