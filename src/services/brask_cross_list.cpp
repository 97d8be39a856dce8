/*
 * Fills a list of entries from the game list by position, from the cached list each time the
 * component is enabled and again whenever a download succeeds.
 */
#include "services/brask_cross_list.hpp"

#include "engine/core/game_object.hpp"
#include "services/cross_promotion_state.hpp"

using Tarnwick::CrossPromotion::BraskGame;
using Tarnwick::CrossPromotion::CrossPromotionState;

void BraskCrossList::Awake() {
    success_ = CrossPromotionState::SuccessGamesEvent().Subscribe(
        *this, [this](const std::vector<BraskGame>& games) { HandleGames(&games); });
}

void BraskCrossList::OnEnable() {
    HandleGames(CrossPromotionState::games());
}

void BraskCrossList::HandleGames(const std::vector<BraskGame>* games) {
    // Null means that no fresh list is held; the entries then keep whatever they showed before.
    if (!games) return;
    for (std::size_t i = 0; i < items.size(); ++i) {
        BraskCrossGameEntry* entry = items[i].get();
        if (!entry) continue;
        const bool exists = i < games->size();
        if (entry->gameObject().activeSelf() != exists) entry->gameObject().SetActive(exists);
        if (exists) entry->SetGame((*games)[i]);
    }
}
