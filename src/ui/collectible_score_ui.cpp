/*
 * Counts the unlocked collectibles into a "found/total" text and slides the panel by its local
 * height. Start subscribes to two events: an unlock recounts the text, and a room change shows or
 * hides the panel.
 */
#include "ui/collectible_score_ui.hpp"

#include <string>

#include "engine/tween/tween.hpp"
#include "foundation/game_data_manager.hpp"
#include "ui/dropdown_selector.hpp"
#include "world/final_room_collectibles_manager.hpp"
#include "world/room_movement.hpp"
#include "world/rooms_manager.hpp"

ENGINE_METHODS(CollectibleScoreUI, ENGINE_M(UpdateScoreText), ENGINE_M(ShowScore),
               ENGINE_M(HideScore), ENGINE_M(OnRoomChanged))

void CollectibleScoreUI::Start() {
    roomChanged_ = CameraBehaviour::RoomMovement::RoomChanged.Subscribe(
        *this, [this](int roomIndex) { OnRoomChanged(roomIndex); });
    collectibleUnlocked_ = FinalRoomCollectiblesManager::CollectibleUnlocked.Subscribe(
        *this, [this] { UpdateScoreText(); });
    // Fills the text at once, as the subscriptions above act only on later events.
    UpdateScoreText();
}

void CollectibleScoreUI::UpdateScoreText() {
    if (!collectiblesScoreText) return;
    int found = 0;
    int total = 0;
    if (GameDataManager::HasInstance()) {
        auto& hub = GameDataManager::Instance();
        // Missing final room data is created in the shared data manager and stays there, so the
        // loop below has an object to walk.
        if (!hub.finalRoomData) hub.finalRoomData = std::make_shared<FinalRoomData>();
        for (const auto& entry : hub.finalRoomData->CollectiblesData()) {
            ++total;
            // Three entries of which two are set give "2/3"; no entries give "0/0".
            if (entry.second) ++found;
        }
    }
    collectiblesScoreText->SetText(std::to_string(found) + "/" + std::to_string(total));
}

void CollectibleScoreUI::ShowScore() {
    engine::Tween::LocalMoveY(transform(), maxYValue, tweenDuration).SetEase(engine::Ease::Linear);
}

void CollectibleScoreUI::HideScore() {
    // A menu left open would slide away with the panel and stay open out of sight.
    if (DropdownSelector* dropdown = GetComponentInChildren<DropdownSelector>();
        dropdown && dropdown->Activated())
        dropdown->ToggleDropdown();
    engine::Tween::LocalMoveY(transform(), minYValue, tweenDuration).SetEase(engine::Ease::Linear);
}

void CollectibleScoreUI::OnRoomChanged(int roomIndex) {
    if (roomIndex == RoomsManager::Instance().finalRoomIndex)
        ShowScore();
    else
        HideScore();
}
