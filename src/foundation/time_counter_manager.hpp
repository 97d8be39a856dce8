#pragma once
#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"
#include "engine/core/object.hpp"

// Stamps the moment the player leaves a galaxy and measures the time away from it; counts the
// game-clock seconds played since the current galaxy loaded.
class TimeCounterManager : public engine::Behaviour {
    ENGINE_BEHAVIOUR(TimeCounterManager, engine::Behaviour)
public:
    static inline engine::Ref<TimeCounterManager> instance;

    int galaxyOfflineTime = 0;  // whole seconds of game time since the galaxy loaded
    double totalOffline = 0;    // the last result of GetSecondsOffline
    bool isOffline = true;

    int GalaxyOfflineTime() const { return galaxyOfflineTime; }
    // The current galaxy's exit time becomes the local clock now.
    void SaveDate();
    // Real seconds since the current galaxy was left, never negative; 0 before the first load.
    float GetSecondsOffline();
    void OnResumeGalaxy() {}

    void Awake() override;

private:
    void OnLoadingData();
    engine::Task CountGalaxyTime();
    engine::Connection loading_;
};
