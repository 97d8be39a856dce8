#pragma once
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"
#include "services/brask_cross_game_entry.hpp"

// A list of the maker's games: entry i shows game i. Entries beyond the list's end are hidden
// until a longer list comes.
class BraskCrossList : public engine::Behaviour {
public:
    std::vector<engine::Ref<BraskCrossGameEntry>> items;

    void Awake() override;
    void OnEnable() override;
    void HandleGames(const std::vector<Tarnwick::CrossPromotion::BraskGame>* games);

private:
    engine::Connection success_;
};

// Marks the text of a list entry's name; it has no behaviour of its own.
class BraskCrossGameTMName : public engine::Behaviour {};
