#include "world/galaxy_popup_manager.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/data/file_io.hpp"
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

void GalaxyPopupManager::Awake() {
    Singleton::Awake();
    if (GalaxyList.empty()) LoadCatalogue(*this);
    GalaxyDictionary.clear();
    for (const auto& item : GalaxyList) {
        if (item) GalaxyDictionary.emplace(item->itemID, item);
    }
}
