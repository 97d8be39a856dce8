#pragma once
#include "engine/core/behaviour.hpp"

// The trophies tab of the collection book.
class TrophiesSelectorPokedex : public engine::Behaviour {
    ENGINE_BEHAVIOUR(TrophiesSelectorPokedex, engine::Behaviour)
public:
    void SelectTrophies();
};
