#pragma once
#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/object.hpp"
#include "engine/core/task.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

// The happy-monkey button: wobbles while free uses are left; without uses it shows the refill
// timer and a grey cover that shrinks as the refill nears.
class BonusCoinsUI : public engine::Behaviour {
    ENGINE_BEHAVIOUR(BonusCoinsUI, engine::Behaviour)
public:
    engine::Ref<engine::GameObject> remainingTimeFrame;
    engine::Ref<engine::Text> remainingTimeText;
    engine::Ref<engine::Image> grayButtonImage;

    void CheckBonusCoins();
    void ResetButton();
    void SetInteractableButton();
    void OnResumeGame() { CheckBonusCoins(); }
    void OnFinishLoadingData() { CheckBonusCoins(); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override { activated_ = {}; }

private:
    engine::Task ShakeButton();
    engine::Connection activated_;
};
