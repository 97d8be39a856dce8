#include "world/galaxy_popup_manager.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/sys/file_io.hpp"
#include "foundation/game_data_manager.hpp"
#include "world/data_asset_path.hpp"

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
}  // namespace

ENGINE_METHODS(GalaxyPopupManager, ENGINE_M(SelectGalaxy), ENGINE_M(StartGalaxyChangeAnimation),
               ENGINE_M(OnFinishAnimation))

void GalaxyPopupManager::Awake() {
    Singleton::Awake();
    if (GalaxyList.empty()) LoadCatalogue(*this);
    GalaxyDictionary.clear();
    for (const auto& item : GalaxyList) {
        if (item) GalaxyDictionary.emplace(item->itemID, item);
    }
}

void GalaxyPopupManager::SelectGalaxy(int index) {
    GameDataManager& hub = GameDataManager::Instance();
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
    CurrentAnimationState = GalaxyAnimationState::Entering;
    handler->SetActive(true);
}

void GalaxyPopupManager::OnFinishAnimation() {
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
