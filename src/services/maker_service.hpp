#pragma once
#include <string>
#include <string_view>

namespace Tarnwick {

// The maker's web service. Its base address ("http://host:port", no path) is the setting
// "MakerServiceUrl"; there is no built-in host, so without the setting every address is empty
// and the features that use the service behave as with no connection.
struct MakerService {
    static constexpr std::string_view kSettingKey = "MakerServiceUrl";
    // The base address joined with `path` (which starts with '/'); empty without a base.
    static std::string Url(std::string_view path);
};

}  // namespace Tarnwick
