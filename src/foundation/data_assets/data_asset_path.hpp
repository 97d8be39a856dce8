#pragma once
#include <string>
#include <string_view>

#include "engine/data/resources.hpp"

// The assets folder (one rule for the whole program: engine::Resources::AssetsRoot).
inline std::string DataAssetsRoot() {
    return engine::Resources::AssetsRoot();
}

// Where a data asset of the given name lies: assets/data/<name>.json.
inline std::string DataAssetPath(std::string_view name) {
    return engine::Resources::DataAssetPath(name);
}
