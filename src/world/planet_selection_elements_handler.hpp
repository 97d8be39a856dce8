#pragma once
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/object.hpp"
#include "engine/core/task.hpp"
#include "foundation/notification_center.hpp"
#include "world/planet_bar_selector_manager.hpp"

// A planet selection window with a selector per room: it follows rocket arrivals, showing the
// open rooms and marking the current one.
class PlanetSelectionElementsHandler : public engine::Behaviour {
    ENGINE_BEHAVIOUR(PlanetSelectionElementsHandler, engine::Behaviour)
public:
    static inline engine::Ref<PlanetSelectionElementsHandler> instance;
    static constexpr double kButtonAnimationSeconds = 0.2;

    engine::Ref<engine::GameObject> planetSelectorButton;
    std::vector<engine::Ref<PlanetSelector>> planetSelectors;
    bool canChangeRoom = true;

    void UpdateWindow();
    void CheckIfOtherPlanetHaveMonkeys();
    void EnablePlanetSelectorButton();
    void TogglePlanetSelector(bool isActive);
    engine::Task WaitForAnimationToEnd();

    // Message.
    void RocketArrived(const Misc::NotificationCenter::Notification& notification);

    void Start() override;
    void OnDestroy() override;
};
