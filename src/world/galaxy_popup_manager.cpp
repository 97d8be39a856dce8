/*
 * Supplies the galaxy catalogue and steps the full-screen animation that covers a galaxy change.
 * Awake fills the list from an asset if the scene left it empty, then indexes it by item id for
 * lookups. An adapter installed at program start hands the list, the index and the animation state
 * to the foundation code, which so needs no knowledge of the world classes. A change sets the
 * state to Entering, and each OnFinishAnimation call moves it on until Finished.
 */
#include "world/galaxy_popup_manager.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/sys/file_io.hpp"
#include "foundation/data_assets/data_asset_path.hpp"
#include "foundation/galaxy_world.hpp"
#include "foundation/game_data_manager.hpp"
#include "world/monkey_manager.hpp"
#include "world/rooms_manager.hpp"

namespace {
// The catalogue's editor wiring: {"GalaxyList": [asset names], "comingSoonGalaxy": name}.
void LoadCatalogue(GalaxyPopupManager& m) {
    const std::string file = DataAssetPath("GalaxyCatalogue");
    auto text = engine::ReadFile(file);
    if (!text) {
        engine::Log::Error("Data asset '" + file + "': missing");
        return;
    }
    try {
        const auto j = nlohmann::json::parse(*text);
        // A missing GalaxyList key throws and is logged below, while a name whose asset does not
        // load is skipped. Entries added before an exception stay in the list.
        for (const auto& name : j.at("GalaxyList")) {
            if (auto item = GalaxyItemSO::Load(name.get<std::string>()))
                m.GalaxyList.push_back(item);
        }
        if (j.contains("comingSoonGalaxy"))
            m.comingSoonGalaxy = GalaxyItemSO::Load(j["comingSoonGalaxy"].get<std::string>());
    } catch (const nlohmann::json::exception& e) {
        engine::Log::Error("Data asset '" + file + "': GalaxyList: " + e.what());
    }
}
// The world as the foundation sees it: the scene's galaxy manager and rooms, found when asked.
class WorldForFoundation final : public GalaxyWorld {
public:
    const GalaxyItems& Galaxies() override { return GalaxyPopupManager::Instance().GalaxyList; }
    const Catalogue& GalaxyCatalogue() override {
        return GalaxyPopupManager::Instance().GalaxyDictionary;
    }
    void StartGalaxyChangeAnimation() override {
        GalaxyPopupManager::Instance().StartGalaxyChangeAnimation();
    }
    GalaxyAnimationState GalaxyChangeState() override {
        // A manager destroyed mid-change (scene unloading) must not be recreated by a wait.
        if (!GalaxyPopupManager::HasInstance()) return GalaxyAnimationState::Finished;
        return GalaxyPopupManager::Instance().CurrentAnimationState;
    }
    void SpawnFirstMonkey() override {
        // The monkey's order comes from the galaxy's first room, but the count goes to the room on
        // display, and only when the monkey was really created, so the record never runs ahead of
        // the scene.
        auto& rooms = RoomsManager::Instance();
        Room* first = rooms.GetRoomByIndex(0);
        Room* shown = rooms.currentRoom.get();
        if (!first || !shown) {
            engine::Log::Error("LoadPath: no room to place the galaxy's first monkey in");
            return;
        }
        const int order = first->minMonkeyOrder;
        if (MonkeyManager::Instance().CreateMonkey(order)) shown->UpdateMonkeyReference(order, 1);
    }
};

WorldForFoundation worldForFoundation;
// Installed during static initialisation, by way of a bool that exists only to run the call. The
// adapter is defined above it, so it is already constructed by then.
[[maybe_unused]] const bool worldInstalled = (GalaxyWorld::Install(&worldForFoundation), true);
}  // namespace

ENGINE_METHODS(GalaxyPopupManager, ENGINE_M(SelectGalaxy), ENGINE_M(StartGalaxyChangeAnimation),
               ENGINE_M(OnFinishAnimation))

void GalaxyPopupManager::Awake() {
    Singleton::Awake();
    // A list wired by the scene takes precedence; the asset is read only when there is none.
    if (GalaxyList.empty()) LoadCatalogue(*this);
    GalaxyDictionary.clear();
    for (const auto& item : GalaxyList) {
        // emplace keeps the entry already present, so of two items with the same id the first in
        // the list wins.
        if (item) GalaxyDictionary.emplace(item->itemID, item);
    }
}

void GalaxyPopupManager::SelectGalaxy(int index) {
    GameDataManager& hub = GameDataManager::Instance();
    // Choosing the current galaxy or a locked one is ignored without a log line; only an owned
    // galaxy missing from the catalogue is reported as an error.
    if (index == hub.CurrentPathIndex || !hub.IsPathUnlocked(index)) return;
    auto it = GalaxyDictionary.find(index);
    if (it == GalaxyDictionary.end() || !it->second) {
        engine::Log::Error("Path id: " + std::to_string(index) + " is not in the galaxy catalogue");
        return;
    }
    hub.LoadPath(index, *it->second, false);
}

void GalaxyPopupManager::StartGalaxyChangeAnimation() {
    auto* handler = GalaxyChangeAnimatorHandler.get();
    if (!handler) {
        // Nothing would ever move the state on, and the loader would wait for good.
        engine::Log::Warning("GalaxyPopupManager: no galaxy-change animation; changing at once");
        CurrentAnimationState = GalaxyAnimationState::Finished;
        return;
    }
    // Set before the object is shown, because an animation event arriving while the state is still
    // Finished would be ignored.
    CurrentAnimationState = GalaxyAnimationState::Entering;
    handler->SetActive(true);
}

void GalaxyPopupManager::OnFinishAnimation() {
    // Three calls complete a change: Entering to Loop, Loop to Exit, then Exit to Finished, which
    // also hides the object. A call beyond that has no effect.
    switch (CurrentAnimationState) {
        case GalaxyAnimationState::Entering:
            CurrentAnimationState = GalaxyAnimationState::Loop;
            break;
        case GalaxyAnimationState::Loop:
            CurrentAnimationState = GalaxyAnimationState::Exit;
            break;
        case GalaxyAnimationState::Exit:
            if (auto* handler = GalaxyChangeAnimatorHandler.get()) handler->SetActive(false);
            CurrentAnimationState = GalaxyAnimationState::Finished;
            break;
        case GalaxyAnimationState::Finished:
            break;
    }
}
