/*
 * Flies an icon once per activation. OnEnable picks the target and starts a move and a shrink of
 * equal length; the end of the shrink switches the object off, so it can be enabled again for the
 * next flight.
 */
#include "ui/monkey_travel_animation.hpp"

#include "effects/effect_controller.hpp"
#include "engine/core/game_object.hpp"
#include "engine/tween/tween.hpp"
#include "ui/bar_manager.hpp"
#include "world/rooms_manager.hpp"

ENGINE_METHODS(MonkeyTravelAnimation)

void MonkeyTravelAnimation::OnEnable() {
    BarManager* bar = BarManager::instance.get();
    if (!bar) return;
    if (engine::GameObject* target = engine::GameObject::Find(targetName)) {
        targetPosition = target->transform().position();
    } else {
        // With no object of that name, the target is the station of the current room, or of room 0
        // when there is no room data.
        const int room = RoomsManager::HasInstance() && RoomsManager::Instance().RoomsData
                             ? RoomsManager::Instance().RoomsData->RoomIndex
                             : 0;
        if (engine::Transform* station = bar->InitialRocketStation(room))
            targetPosition = station->position();
    }
    engine::Tween::Move(transform(), targetPosition, timeAnimation).SetEase(engine::Ease::InBack);
    // The callback holds a Ref instead of this, as the icon may be destroyed before the tween
    // ends.
    engine::Ref<MonkeyTravelAnimation> self(this);
    engine::Tween::Scale(transform(), normalScale * 0.5f, timeAnimation)
        .SetEase(engine::Ease::InQuint)
        .OnComplete([self] {
            MonkeyTravelAnimation* flight = self.get();
            if (!flight) return;
            if (flight->targetName == kDiamondsButton && EffectController::HasInstance())
                EffectController::Instance().PlayDiamondRewardAnimation();
            flight->gameObject().SetActive(false);
            // Undoes the shrink to half size, so the next flight starts at full scale.
            flight->transform().SetLocalScale(flight->normalScale);
        });
}

void MonkeyTravelAnimation::OnDisable() {
    // Stops both tweens, so a flight switched off midway doesn't go on unseen.
    engine::Tween::Kill(transform(), false);
}
