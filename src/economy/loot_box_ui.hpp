#pragma once
#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/object.hpp"
#include "engine/core/task.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "ui/generic_pop_up.hpp"

// The head-up chest button: shakes while a chest is ready, else shows the time left.
class LootBoxUI : public engine::Behaviour {
    ENGINE_BEHAVIOUR(LootBoxUI, engine::Behaviour)
public:
    engine::Ref<engine::GameObject> remainingTimeFrame;
    engine::Ref<engine::Text> remainingTimeText;
    engine::Ref<engine::Image> grayButtonImage;
    int lastShowedTime[3] = {-1, -1, -1};

    // Minutes and seconds of a time, hours left out: 3903 s reads "05:03".
    static std::string MinutesAndSeconds(float seconds);

    void CheckLootboxChests();
    void OnResumeGame() { CheckLootboxChests(); }
    void OnFinishLoadingData() { CheckLootboxChests(); }
    engine::Task ShakeButton();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Connection claimed_, finished_;
};

// The chest window: the strip of the three chests, the time left or the claim button.
class LootboxPopUp : public GenericPopUp {
    ENGINE_BEHAVIOUR(LootboxPopUp, GenericPopUp)
public:
    engine::Ref<engine::Image> currentChestImage, previousChestImage, nextChestImage;
    engine::Ref<engine::Text> remainingTimeText;
    engine::Ref<engine::GameObject> claimLootboxChestButton, previousChestShadow,
        shiningBackgroundImage, remainingTimeButton;
    int currentLootboxIndex = 0;

    void ReclaimLootboxChest();
    void ReclaimLootboxChestWithDiamonds();
    void OnFinishLoadingData();
    void OnLootboxChestClaimed();
    void OnLootboxChestTimeFinished();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void SetChestsImages(int index);
    engine::Connection claimed_, finished_;
};
