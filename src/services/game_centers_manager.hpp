#pragma once
#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "engine/core/task.hpp"

// The phone's game service (player login, cloud saves). This platform has none: nobody is ever
// logged in, a login request only says so in the log, ConnectionSuccess is never raised, and
// the cloud keeps nothing.
class GameCentersManager : public engine::Behaviour {
    ENGINE_BEHAVIOUR(GameCentersManager, engine::Behaviour)
public:
    static inline engine::Ref<GameCentersManager> instance;
    engine::Event<> ConnectionSuccess;

    void LogInToPlatform();
    bool CheckIfPlayersIsLoggedIn() const { return false; }
    // Nothing is sent: the save waits for the end of one frame and ends.
    void SaveToCloud();
    void LoadFromCloud() {}

    void Awake() override { instance = this; }

private:
    engine::Task CloudSaveRoutine();
};
