/*
 * Draws the prizes of the roulette and hands them over, in two separate steps. A draw leaves its
 * result in currentMonkeyToUnlock or currentCollectible, and the later grant reads that field, so
 * the field must still hold what the player was shown. What is owned is read from the shared final
 * room data, and currentTries carries over between spins to decide when a missing trophy is
 * forced.
 */
#include "economy/roulette_manager.hpp"

#include "effects/effect_controller.hpp"
#include "engine/core/random.hpp"
#include "foundation/game_data_manager.hpp"
#include "world/final_room_collectibles_manager.hpp"
#include "world/monkey_manager.hpp"
#include "world/room.hpp"
#include "world/rooms_manager.hpp"

namespace {
// Creates the data on first use, so the callers here can hold a reference without a null check.
FinalRoomData& FinalRoom() {
    auto& hub = GameDataManager::Instance();
    if (!hub.finalRoomData) hub.finalRoomData = std::make_shared<FinalRoomData>();
    return *hub.finalRoomData;
}
}  // namespace

std::vector<int> RouletteManager::GalaxyOrders(const std::string& galaxyName) {
    std::vector<int> orders;
    if (!MonkeyManager::HasInstance()) return orders;
    for (const MonkeySO& m : MonkeyManager::Instance().GetMonkeyListByGalaxyName(galaxyName))
        orders.push_back(m.order);
    return orders;
}

int RouletteManager::GetMonkeyToUnlock(const std::string& originalGalaxy) {
    // With the default limit of 2, two draws of owned monkeys bring currentTries to 2 and the next
    // spin takes the forced pick.
    if (currentTries >= maxTriesToUnlockMonkey) return GetUnlockedMonkey(originalGalaxy);
    const std::vector<int> orders = GalaxyOrders(originalGalaxy);
    if (orders.empty()) return -1;
    // The galaxy's highest order is never drawn here, only by the forced pick.
    currentMonkeyToUnlock = engine::Random::Range(orders.front(), orders.back());
    // Drawing a missing monkey leaves the count as it is; only a successful forced pick sets it
    // back to zero.
    if (FinalRoom().IsMonkeyTrophyUnlocked(currentMonkeyToUnlock)) ++currentTries;
    return currentMonkeyToUnlock;
}

int RouletteManager::GetUnlockedMonkey(const std::string& originalGalaxy) {
    const std::vector<int> orders = GalaxyOrders(originalGalaxy);
    if (orders.empty()) return -1;
    FinalRoomData& finalRoom = FinalRoom();
    // Walks every number from the first order to the last, so it relies on the list being sorted
    // and the galaxy's orders having no gaps.
    for (int order = orders.front(); order <= orders.back(); ++order) {
        if (finalRoom.IsMonkeyTrophyUnlocked(order)) continue;
        currentTries = 0;
        // Kept as the draw: the grant reads it.
        currentMonkeyToUnlock = order;
        return order;
    }
    return -1;
}

std::optional<Save::CollectibleKeys> RouletteManager::DrawLockedCollectible(
    FinalRoomData& finalRoom) {
    std::vector<Save::CollectibleKeys> locked;
    for (const auto& [key, unlocked] : finalRoom.CollectiblesData())
        if (!unlocked) locked.push_back(key);
    if (locked.empty()) return std::nullopt;
    const int n = static_cast<int>(locked.size());
    return locked[static_cast<std::size_t>(engine::Random::Range(0, n - 1))];
}

std::optional<Save::CollectibleKeys> RouletteManager::GetRandomCollectible() {
    return DrawLockedCollectible(FinalRoom());
}

std::optional<Save::CollectibleKeys> RouletteManager::GetCollectibleUnlock() {
    std::optional<Save::CollectibleKeys> key = GetRandomCollectible();
    // When nothing is locked the field keeps its earlier value, so callers must look at the
    // returned optional.
    if (key) currentCollectible = *key;
    return key;
}

void RouletteManager::SpawnMonkeyTrophy() {
    FinalRoomData& finalRoom = FinalRoom();
    // An owned monkey (the sad card) grants nothing.
    if (finalRoom.IsMonkeyTrophyUnlocked(currentMonkeyToUnlock)) return;
    if (EffectController::HasInstance()) EffectController::Instance().ClaimRoulletePrize();
    if (RoomsManager::HasInstance()) {
        RoomsManager& rooms = RoomsManager::Instance();
        if (Room* room = rooms.GetRoomByIndex(rooms.finalRoomIndex))
            room->CreateMonkeyTrophyByOrder(currentMonkeyToUnlock);
    }
    // The trophy is recorded even when there is no room to build it in. This record also makes a
    // second call for the same monkey return early.
    finalRoom.AddMonkeyTrophy(currentMonkeyToUnlock);
}

void RouletteManager::UnlockCollectible() {
    if (EffectController::HasInstance()) EffectController::Instance().ClaimRoulletePrize();
    if (FinalRoomCollectiblesManager* m = FinalRoomCollectiblesManager::instance.get())
        m->UnlockCollectible(currentCollectible);
}
