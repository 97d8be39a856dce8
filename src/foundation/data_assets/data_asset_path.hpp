#pragma once
#include <cstdlib>
#include <string>
#include <string_view>

// The assets folder: PV_ASSETS_DIR from the environment when set, else the source tree's.
inline std::string DataAssetsRoot() {
    const char* env = std::getenv("PV_ASSETS_DIR");
    return (env && *env) ? std::string(env) : std::string(PV_ASSETS_DIR);
}

// Where a data asset of the given name lies: assets/data/<name>.json.
inline std::string DataAssetPath(std::string_view name) {
    return DataAssetsRoot() + "/data/" + std::string(name) + ".json";
}
