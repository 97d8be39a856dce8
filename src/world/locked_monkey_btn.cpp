/*
 * Shows how far a monkey request has come, and a shared bubble when stock runs out. Init sets the
 * status first, then derives the count text and picture; later calls to UpdateStatusText or
 * SetCompleteImage change the display but not currentStatus.
 */
#include "world/locked_monkey_btn.hpp"

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "world/monkey_manager.hpp"

ENGINE_METHODS(OutOfStockComponent, ENGINE_M(Reset))
ENGINE_METHODS(LockedMonkeyBtn, ENGINE_M(ShowOutOfStock))

void OutOfStockComponent::Start() {
    initialLocalPosition = transform().localPosition();
}

void OutOfStockComponent::Reset() {
    engine::Tween::Kill(transform());
    if (auto* group = GetComponent<engine::CanvasGroup>()) {
        engine::Tween::Kill(*group);
        group->SetAlpha(0);
    }
}

void OutOfStockComponent::Show(engine::Vector3 target, float upwardOffset) {
    // Without this, tweens of an earlier showing would run on and pull against the new ones.
    Reset();
    engine::Vector3 at = target;
    at.y += upwardOffset;
    transform().SetLocalPosition(at);
    auto* group = GetComponent<engine::CanvasGroup>();
    if (group) engine::Tween::Fade(*group, 1, kFadeSeconds);
    // For a button at y 40 with the offset of 170, the bubble starts at 210 and rises to 220 in
    // half a second, then fades out.
    engine::Tween::LocalMoveY(transform(), at.y + kRise, kFadeSeconds)
        .OnComplete([self = engine::Ref<OutOfStockComponent>(this)] {
            // The bubble may be destroyed before the rise ends, so the callback holds a checked
            // reference.
            if (!self) return;
            if (auto* g = self->GetComponent<engine::CanvasGroup>())
                engine::Tween::Fade(*g, 0, kFadeSeconds);
        });
}

LockedMonkeyBtn::SpritePair* LockedMonkeyBtn::PairOf(int order) {
    switch (order) {
        case 1:
            return &monkey1Sprites;
        case 6:
            return &monkey6Sprites;
        case 12:
            return &monkey12Sprites;
        case 18:
            return &monkey18Sprites;
        case 24:
            return &monkey24Sprites;
        default:
            return nullptr;
    }
}

void LockedMonkeyBtn::Init(const Save::Monkey& required, int provided) {
    requiredMonkey = required;
    // With 5 asked, 3 provided is InProgress and 5 is Complete. A monkey not yet unlocked stays
    // Unkown whatever was provided.
    if (MonkeyManager::Instance().MonkeyIsAlreadyUnlocked(required.monkeyOrder))
        currentStatus = provided < required.amount ? Status::InProgress : Status::Complete;
    else
        currentStatus = Status::Unkown;
    UpdateStatusText(provided, required.amount);
    // Reads currentStatus, so it has to follow the choice above.
    SetMonkeyImage(required.monkeyOrder);
}

void LockedMonkeyBtn::UpdateStatusText(int provided, int required) {
    if (statusText) statusText->SetText(std::to_string(provided) + "/" + std::to_string(required));
}

void LockedMonkeyBtn::SetMonkeyImage(int order) {
    auto* image = GetComponent<engine::Image>();
    if (!image) return;
    if (currentStatus == Status::Unkown) {
        image->SetSprite(uknowMonkeySprite);
        return;
    }
    if (SpritePair* pair = PairOf(order))
        image->SetSprite((*pair)[currentStatus == Status::Complete ? 1 : 0]);
}

void LockedMonkeyBtn::SetCompleteImage(int order) {
    auto* image = GetComponent<engine::Image>();
    // Picks the complete picture whatever the status is.
    if (SpritePair* pair = PairOf(order); image && pair) image->SetSprite((*pair)[1]);
}

void LockedMonkeyBtn::ShowOutOfStock() {
    // Without a bubble in the scene there is nothing to show.
    if (!OutOfStockComponent::HasInstance()) return;
    OutOfStockComponent::Instance().Show(transform().localPosition(), kOutOfStockOffset);
}
