/*
 * Restores the final room from the saved record and books each collectible found later. The first
 * loading-finished message hides the collectibles, shows those flagged as unlocked, places the
 * golden containers and tops up the first galaxy; later messages only reread the current galaxy's
 * name and count. A new find goes through the record shared with the data hub, then the per-galaxy
 * list and the saved count, and ends with the reveal and the events. Subscriptions are made in
 * Awake, so that must run before the loading message is sent.
 */
#include "world/final_room_collectibles_manager.hpp"

#include <algorithm>

#include "economy/roulette_manager.hpp"
#include "economy/roulette_pop_up.hpp"
#include "engine/core/log.hpp"
#include "engine/render/sprite_library.hpp"
#include "foundation/data_assets/global_data_so.hpp"
#include "foundation/game_data_manager.hpp"
#include "foundation/notification_center.hpp"
#include "foundation/save_manager.hpp"
#include "foundation/string_extentions.hpp"
#include "services/analytics_manager.hpp"
#include "world/galaxy_popup_manager.hpp"
#include "world/monkey_manager.hpp"
#include "world/room.hpp"
#include "world/rooms_manager.hpp"

ENGINE_METHODS(FinalRoomCollectiblesManager, ENGINE_M(OnFinishLoadingData))

namespace {
constexpr const char* kFirstGalaxy = "01_GalaxyOne";

// The pop-up manager's entry for the current path index wins; without a manager, an entry or a
// galaxy behind it, the final room record supplies the key.
std::string CurrentGalaxyKey() {
    if (GalaxyPopupManager::HasInstance()) {
        const auto& galaxies = GalaxyPopupManager::Instance().GalaxyDictionary;
        auto it = galaxies.find(GameDataManager::Instance().CurrentPathIndex);
        if (it != galaxies.end() && it->second) return it->second->galaxy_key;
    }
    return FinalRoomData::CurrentGalaxyKey();
}

bool InAnyGalaxyList(GameDataManager& hub, Save::CollectibleKeys key) {
    for (const auto& [galaxy, keys] : hub.collectiblesByGalaxy())
        if (std::find(keys.begin(), keys.end(), key) != keys.end()) return true;
    return false;
}
}  // namespace

void FinalRoomCollectiblesManager::Awake() {
    instance = this;
    Misc::NotificationCenter::Instance().AddObserver(this,
                                                     Save::NotificationKeys::OnFinishLoadingData);
    // A flag reported through this signal is shown as a restored object, with isOnStart true, not
    // as a fresh find.
    flagSet_ = FinalRoomData::CollectibleFlagSet().Subscribe(
        *this, [this](Save::CollectibleKeys key) { RevealCollectible(key, true); });
}

// The room is rebuilt once per run, at the first loading-finished message: the records it reads
// are taken when the data hub starts, after this component's own start.
void FinalRoomCollectiblesManager::OnFinishLoadingData() {
    if (!rebuilt_) {
        RebuildRoom();
        return;
    }
    ReloadGalaxy();
}

void FinalRoomCollectiblesManager::ReloadGalaxy() {
    engine::Log::Info(Utility::StringExtentions::StringExtentions::SetColor(
        "Aqui cargar diferentes llaves de galaxias", "blue"));
    currentGalaxyname = CurrentGalaxyKey();
    currentGalaxyCollectibles =
        Misc::SaveManager::Instance().LoadCollectiblesFoundInGalaxy(currentGalaxyname);
}

// Fills only lists that are still empty, so references set beforehand are kept. Without a rooms
// manager or a final room both lists stay as they are.
void FinalRoomCollectiblesManager::TakeRoomObjects() {
    if (!RoomsManager::HasInstance()) return;
    const RoomsManager& rooms = RoomsManager::Instance();
    const Room* room = rooms.GetRoomByIndex(rooms.finalRoomIndex);
    if (!room) return;
    if (collectiblesInRoom.empty())
        for (FinalRoomCollectible* c :
             room->gameObject().GetComponentsInChildren<FinalRoomCollectible>(true))
            collectiblesInRoom.emplace_back(c);
    if (finalRoomBackgrounds.empty()) {
        // Backdrops must be numbered from 0 without a gap: with Backdrop_0, Backdrop_1 and
        // Backdrop_3 the search stops at 2 and takes two. The position in the list is also the
        // index into the asset names.
        for (int i = 0;; ++i) {
            engine::Transform* t = room->transform().Find("Backdrop_" + std::to_string(i));
            engine::SpriteRenderer* r =
                t ? t->gameObject().GetComponent<engine::SpriteRenderer>() : nullptr;
            if (!r) break;
            finalRoomBackgrounds.emplace_back(r);
        }
    }
}

void FinalRoomCollectiblesManager::RebuildRoom() {
    // Set before the work, so a loading message that arrives during the rebuild takes the short
    // path instead of starting a second one.
    rebuilt_ = true;
    TakeRoomObjects();
    GameDataManager& hub = GameDataManager::Instance();
    // A scene with fewer backdrops than the asset names takes only as many.
    if (const GlobalDataSO* global = hub.CurrentGameData.get()) {
        const std::size_t n =
            std::min(global->FinalRoomBackgrounds.size(), finalRoomBackgrounds.size());
        Room* room =
            RoomsManager::HasInstance()
                ? RoomsManager::Instance().GetRoomByIndex(RoomsManager::Instance().finalRoomIndex)
                : nullptr;
        for (std::size_t i = 0; i < n; ++i) {
            engine::SpriteRenderer* r = finalRoomBackgrounds[i].get();
            if (!r) continue;
            // The room paints its art when it is shown (or ahead on a spare frame).
            if (room) {
                room->SetBackdropArt(*r, global->FinalRoomBackgrounds[i]);
            } else {
                r->SetSprite(engine::SpriteLibrary::Load(global->FinalRoomBackgrounds[i]));
            }
        }
    }
    ReloadGalaxy();
    // Everything is hidden before the unlocked ones are shown; the other way round would hide the
    // restored objects again.
    for (const auto& c : collectiblesInRoom)
        if (FinalRoomCollectible* collectible = c.get()) collectible->gameObject().SetActive(false);
    // The hub and this component share one record, so an unlock made here is seen by both.
    if (!hub.finalRoomData) hub.finalRoomData = std::make_shared<FinalRoomData>();
    finalRoomData = hub.finalRoomData;
    for (const auto& [key, unlocked] : finalRoomData->CollectiblesData())
        if (unlocked) RevealCollectible(key, true);
    if (MonkeyManager::HasInstance()) {
        // Copied: a placement may start the tutorial, which may touch the record.
        const auto containers = finalRoomData->GoldenContainers();
        for (const auto& [galaxy, count] : containers)
            for (int i = 0; i < count; ++i)
                MonkeyManager::Instance().CreateTrophyMonkeyContainer(galaxy);
    }
    CheckForMissingObjectsInGalaxyOne();
}

// Once the first galaxy has all its trophy monkeys, its list is filled up to
// galaxyMaxCollectibles. With a maximum of 5 and 3 listed, the loop draws two more. A galaxy
// without a list counts as 0 found.
void FinalRoomCollectiblesManager::CheckForMissingObjectsInGalaxyOne() {
    if (!finalRoomData || !finalRoomData->HasAllTrophyMonkeysInGalaxy(kFirstGalaxy)) return;
    GameDataManager& hub = GameDataManager::Instance();
    auto& lists = hub.collectiblesByGalaxy();
    auto list = lists.find(kFirstGalaxy);
    const int found = list == lists.end() ? 0 : static_cast<int>(list->second.size());
    if (found > galaxyMaxCollectibles - 1) return;
    auto& save = Misc::SaveManager::Instance();
    // The bound uses the count taken before the loop, so the list growing inside it does not cut
    // the rounds short.
    for (int i = 0; i < galaxyMaxCollectibles - found; ++i) {
        std::optional<Save::CollectibleKeys> key =
            RouletteManager::instance ? RouletteManager::instance->GetCollectibleUnlock()
                                      : RouletteManager::DrawLockedCollectible(*finalRoomData);
        // An empty draw ends the top-up early, leaving the galaxy below its maximum.
        if (!key) break;
        finalRoomData->UnlockCollectible(*key);
        hub.UnlockCollectibleByGalaxy(*key, kFirstGalaxy);
        currentGalaxyCollectibles = std::min(currentGalaxyCollectibles + 1, galaxyMaxCollectibles);
        save.SaveCollectiblesFoundInGalaxy(
            std::min(save.LoadCollectiblesFoundInGalaxy(kFirstGalaxy) + 1, galaxyMaxCollectibles),
            kFirstGalaxy);
        CollectibleUnlocked.Raise();
    }
}

// The find is credited to the galaxy named by the roulette pop-up, or to the one loaded last when
// there is no pop-up or its name is empty.
void FinalRoomCollectiblesManager::UnlockCollectible(Save::CollectibleKeys key) {
    std::string galaxy;
    if (const RoulettePopUp* roulette = RoulettePopUp::instance.get())
        galaxy = roulette->CurrentMonkeyGalaxyName();
    if (galaxy.empty()) galaxy = currentGalaxyname;
    GameDataManager& hub = GameDataManager::Instance();
    if (!hub.finalRoomData) hub.finalRoomData = std::make_shared<FinalRoomData>();
    finalRoomData = hub.finalRoomData;
    // Damaged data may grant a collectible already found: its steps run again, but it is listed
    // once and no galaxy counts more than it can hold.
    finalRoomData->UnlockCollectible(key);
    if (!InAnyGalaxyList(hub, key)) hub.UnlockCollectibleByGalaxy(key, galaxy);
    ++currentGalaxyCollectibles;
    auto& save = Misc::SaveManager::Instance();
    const int loaded = save.LoadCollectiblesFoundInGalaxy(galaxy);
    // With a maximum of 5, a saved 4 becomes 5 and a saved 5 stays 5.
    const int n = loaded < galaxyMaxCollectibles ? loaded + 1 : loaded;
    save.SaveCollectiblesFoundInGalaxy(n, galaxy);
    AnalyticsManager::FinalRoomUnlockedObjects(galaxy, n);
    RevealCollectible(key, false);
    CollectibleUnlocked.Raise();
    // Comes after the record is updated, so the income is worked out with the new collectible in
    // it.
    if (RoomsManager::HasInstance()) RoomsManager::Instance().UpdateCoinsPerSecond();
}

// Shows the first live object of this type and stops there; without a match no event is raised.
// The object is activated before the event, so listeners receive it already active, and isOnStart
// lets them tell a restored object from a new find.
void FinalRoomCollectiblesManager::RevealCollectible(Save::CollectibleKeys key, bool isOnStart) {
    for (const auto& c : collectiblesInRoom) {
        FinalRoomCollectible* collectible = c.get();
        if (!collectible || collectible->collectibleType != key) continue;
        engine::GameObject& go = collectible->gameObject();
        go.SetActive(true);
        CollectibleRevealed.Raise(go.transform().position(), isOnStart, &go);
        return;
    }
}
