#pragma once
#include <vector>

#include "engine/core/world.hpp"

// Object listings for tools (nothing in the game calls them).
class FindingUtility : public engine::Behaviour {
public:
    // Every root of the active scene followed depth-first by its descendants, inactive included.
    static std::vector<engine::GameObject*> FindAllSceneGameobjectsIncludingInactive();
    // The parent followed depth-first by its descendants.
    static std::vector<engine::GameObject*> FindGameobjectsInChildren(engine::GameObject& parent);
};
