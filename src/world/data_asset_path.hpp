#pragma once
#include <cstdlib>
#include <string>
#include <string_view>

// Where a data asset of the given name lies: assets/data/<name>.json, under PV_ASSETS_DIR from
// the environment when set, else the source tree's assets folder.
inline std::string DataAssetPath(std::string_view name) {
    const char* env = std::getenv("PV_ASSETS_DIR");
    std::string root = (env && *env) ? env : PV_ASSETS_DIR;
    return root + "/data/" + std::string(name) + ".json";
}
