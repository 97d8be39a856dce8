#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

// One entry of the galaxy catalogue (a data asset under assets/data/).
class GalaxyItemSO {
public:
    int itemID = 0;  // the path index; negative for the "coming soon" entry
    std::string galaxy_key;
    int diamondPrice = 0;
    // Rows of the Game text table, by row name: the popup page's title and subtitle.
    std::string nameKey;
    std::string subtitleKey;
    // Pictures by name: the galaxy's button, icon, preview and coin, and one per room.
    std::string selectorSprite;
    std::string iconPreview;
    std::string itemPreview;
    std::string coinSprite;
    std::vector<std::string> PlanetSelectorSprites;
    std::string galaxy_data_key_sd;
    std::string galaxy_data_key_hd;
    // What the collection book shows of it (optional in the asset): its name's Game row (-1:
    // none), its icon and one picture per planet.
    int nameKey = -1;
    std::string iconPreview;
    std::vector<std::string> PlanetSelectorSprites;

    // The data asset for this display: the hd one at a scale factor of exactly 3.
    const std::string& galaxy_data_key() const;

    // The asset assets/data/<name>.json; null, with one log line naming the file and the field,
    // when it is missing or malformed.
    static std::shared_ptr<GalaxyItemSO> Load(std::string_view name);
    // Throws std::runtime_error naming the file and the field.
    static GalaxyItemSO Parse(const nlohmann::json& j, const std::string& file);
};
