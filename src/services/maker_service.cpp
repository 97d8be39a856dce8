/*
 * Joins a path to the stored base address after trimming trailing slashes: a base ending in "//"
 * and the path "/a" meet with one slash.
 */
#include "services/maker_service.hpp"

#include "engine/core/prefs.hpp"

namespace Tarnwick {

std::string MakerService::Url(std::string_view path) {
    std::string base = engine::Prefs::GetString(kSettingKey, "");
    while (!base.empty() && base.back() == '/') base.pop_back();
    if (base.empty()) return {};
    return base + std::string(path);
}

}  // namespace Tarnwick
