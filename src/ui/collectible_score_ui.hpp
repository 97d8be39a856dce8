#pragma once
#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/text.hpp"

// The final room's score panel: found collectibles over all of them, slid in while the final
// room shows and out elsewhere.
class CollectibleScoreUI : public engine::Behaviour {
    ENGINE_BEHAVIOUR(CollectibleScoreUI, engine::Behaviour)
public:
    float minYValue = 0;
    float maxYValue = 0;
    float tweenDuration = 0.3f;
    engine::Ref<engine::Text> collectiblesScoreText;

    void UpdateScoreText();
    void ShowScore();
    void HideScore();
    void OnRoomChanged(int roomIndex);

    void Start() override;

private:
    engine::Connection roomChanged_;
    engine::Connection collectibleUnlocked_;
};
