/*
 * Loads a catalogue entry by name and picks the data key that suits the display. Load reads the
 * file, parses the JSON and passes it to Parse, which throws on a bad field; Load turns that into
 * a log line and a null pointer. Code that calls Parse directly has to catch for itself.
 */
#include "foundation/data_assets/galaxy_item_so.hpp"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/render/screen.hpp"
#include "engine/sys/file_io.hpp"
#include "foundation/data_assets/data_asset_path.hpp"

namespace {
constexpr std::size_t kMaxRooms = 8;

// Reports a missing field and a wrong type alike as std::runtime_error, so a text in diamondPrice
// gives "bad diamondPrice". A fraction read as int is cut without an error: 4.7 becomes 4.
template <class T>
T Field(const nlohmann::json& j, const char* name, const std::string& file) {
    auto it = j.find(name);
    if (it == j.end()) throw std::runtime_error("Data asset '" + file + "': missing " + name);
    try {
        return it->get<T>();
    } catch (const nlohmann::json::exception&) {
        throw std::runtime_error("Data asset '" + file + "': bad " + name);
    }
}
}  // namespace

const std::string& GalaxyItemSO::galaxy_data_key() const {
    // An exact comparison: scales of 2.75 or 4 both get the sd key. The returned reference is
    // valid only while this object lives.
    return engine::Screen::displayScale() == 3.0f ? galaxy_data_key_hd : galaxy_data_key_sd;
}

GalaxyItemSO GalaxyItemSO::Parse(const nlohmann::json& j, const std::string& file) {
    // Without this an array would be reported as missing itemID, since find matches nothing in it.
    if (!j.is_object()) throw std::runtime_error("Data asset '" + file + "': not an object");
    GalaxyItemSO g;
    g.itemID = Field<int>(j, "itemID", file);
    g.galaxy_key = Field<std::string>(j, "galaxy_key", file);
    g.diamondPrice = Field<int>(j, "diamondPrice", file);
    g.galaxy_data_key_sd = Field<std::string>(j, "galaxy_data_key_sd", file);
    g.galaxy_data_key_hd = Field<std::string>(j, "galaxy_data_key_hd", file);
    // Absent keeps the default of -1, but a value of the wrong type is still an error.
    if (j.contains("nameKey")) g.nameKey = Field<int>(j, "nameKey", file);
    if (j.contains("subtitleKey")) g.subtitleKey = Field<int>(j, "subtitleKey", file);
    // Pairs each JSON name with the member it fills; another optional picture needs only another
    // pair.
    for (auto [name, field] :
         {std::pair{"selectorSprite", &g.selectorSprite}, std::pair{"iconPreview", &g.iconPreview},
          std::pair{"itemPreview", &g.itemPreview}, std::pair{"coinSprite", &g.coinSprite}})
        if (j.contains(name)) *field = Field<std::string>(j, name, file);
    if (j.contains("PlanetSelectorSprites"))
        g.PlanetSelectorSprites = Field<std::vector<std::string>>(j, "PlanetSelectorSprites", file);
    if (g.PlanetSelectorSprites.size() > kMaxRooms)
        throw std::runtime_error("Data asset '" + file + "': bad PlanetSelectorSprites");
    return g;
}

std::shared_ptr<GalaxyItemSO> GalaxyItemSO::Load(std::string_view name) {
    const std::string file = DataAssetPath(name);
    auto text = engine::ReadFile(file);
    if (!text) {
        engine::Log::Error("Data asset '" + file + "': missing");
        return nullptr;
    }
    // Two handlers are needed because the JSON library's exceptions do not derive from
    // std::runtime_error. Theirs lack the file name, so it is added; Parse's messages already
    // carry it.
    try {
        return std::make_shared<GalaxyItemSO>(Parse(nlohmann::json::parse(*text), file));
    } catch (const nlohmann::json::exception& e) {
        engine::Log::Error("Data asset '" + file + "': " + e.what());
    } catch (const std::runtime_error& e) {
        engine::Log::Error(e.what());
    }
    return nullptr;
}
