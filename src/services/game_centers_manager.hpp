#pragma once
#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"
#include "engine/core/object.hpp"

// The phone's game service (player login). This platform has none: nobody is ever logged in,
// a login request only says so in the log, and ConnectionSuccess is never raised.
class GameCentersManager : public engine::Behaviour {
    ENGINE_BEHAVIOUR(GameCentersManager, engine::Behaviour)
public:
    static inline engine::Ref<GameCentersManager> instance;
    engine::Event<> ConnectionSuccess;

    void LogInToPlatform();
    bool CheckIfPlayersIsLoggedIn() const { return false; }

    void Awake() override { instance = this; }
};
