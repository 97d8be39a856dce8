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
    std::string galaxy_data_key_sd;
    std::string galaxy_data_key_hd;
    // What the galaxy popup and the collection book show of it (optional in the asset): the
    // Game rows of its name and subtitle (-1: none), and pictures by name: its button, icon,
    // preview, coin and one per room.
    int nameKey = -1;
    int subtitleKey = -1;
    std::string selectorSprite;
    std::string iconPreview;
    std::string itemPreview;
    std::string coinSprite;
    std::vector<std::string> PlanetSelectorSprites;

    // The data asset for this display: the hd one at a scale factor of exactly 3.
    const std::string& galaxy_data_key() const;

    // The asset assets/data/<name>.json; null, with one log line naming the file and the field,
    // when it is missing or malformed.
    static std::shared_ptr<GalaxyItemSO> Load(std::string_view name);
    // Throws std::runtime_error naming the file and the field.
    static GalaxyItemSO Parse(const nlohmann::json& j, const std::string& file);
};
