#pragma once
#include <string>

#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "ui/generic_pop_up.hpp"

class BonusCoinsManager;

// The happy-monkey popup: the doubled income's time left on a bar, the free uses left (or the
// time to the next one) and the video button that gets "Happy Monkey" for free.
class HappyMonkeyPopUp : public GenericPopUp {
    ENGINE_BEHAVIOUR(HappyMonkeyPopUp, GenericPopUp)
public:
    engine::Ref<engine::Image> happyMonkeyBarTime;
    engine::Ref<engine::Text> happyMonkeyUsesLeftText;
    engine::Ref<engine::Text> remainingTimeText;
    engine::Ref<engine::Image> happyMonkeyAdButton;
    std::string blockedAdButton, normalAdButton;
    engine::Ref<BonusCoinsManager> bonusCoinsManager;
    bool hasFinishedLoadingData = false;

    // The bar's share: the time left over the bar's length, 0..1 (0 for a bar of no length).
    static float BarFill(float remaining, float maxTime);

    void OnFinishLoadingData();
    void OnHappyMonkeyActivated() { UpdateRemainingUses(); }
    void UpdateRemainingUses();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Connection activated_;
    engine::Connection languageChanged_;
};
