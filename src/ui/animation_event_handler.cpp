/*
 * Passes animation events on to the receiver that Start finds on the target object. The three
 * relays share Target(), and an event without a receiver is dropped.
 */
#include "ui/animation_event_handler.hpp"

#include "engine/core/log.hpp"

ENGINE_METHODS(AnimationEventHandler, ENGINE_M(OnStartExitAnimation), ENGINE_M(OnFinishAnimation),
               ENGINE_M(CallGenericEvent))

void AnimationEventHandler::Start() {
    if (auto* t = target.get()) targetInterface = t->GetComponent<IAnimatedGameobject>();
}

IAnimatedGameobject* AnimationEventHandler::Target() {
    // Read again at every event, because the receiver may go away after Start. An event arriving
    // before targetInterface is set also uses up the single warning.
    IAnimatedGameobject* t = targetInterface.get();
    if (!t && !warned_) {
        // An event with no receiver would call through nothing: say so once.
        warned_ = true;
        engine::Log::Warning("AnimationEventHandler on '" + gameObject().name() +
                             "': its target has no IAnimatedGameobject");
    }
    return t;
}

void AnimationEventHandler::OnStartExitAnimation() {
    if (auto* t = Target()) t->OnStartExitAnimation();
}
void AnimationEventHandler::OnFinishAnimation() {
    if (auto* t = Target()) t->OnFinishAnimation();
}
void AnimationEventHandler::CallGenericEvent(int eventId) {
    if (auto* t = Target()) t->CallGenericEvent(eventId);
}
