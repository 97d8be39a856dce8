/*
 * Splits a stored value's address into a path and its parameters in one pass from left to right.
 * The text is walked as views, and only the parts that are kept are copied into the result.
 */
#include "foundation/save/save_identifier.hpp"

#include <algorithm>
#include <cctype>

namespace SaveFormat {

namespace {
std::string Lower(std::string_view s) {
    std::string out(s);
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which
    // bytes above 0x7F would be as plain char.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}
}  // namespace

SaveIdentifier SaveIdentifier::Parse(std::string_view identifier, std::string_view dataFolder) {
    SaveIdentifier id;
    const std::size_t q = identifier.find('?');
    std::string_view file = identifier.substr(0, q);
    if (!file.empty() && file.front() == '/') {
        id.path = std::string(file);
    } else {
        id.path = std::string(dataFolder) + "/" + std::string(file);
    }
    if (q == std::string_view::npos) return id;
    std::string_view rest = identifier.substr(q + 1);
    // Unknown names are skipped, and a repeated name takes its last value.
    while (!rest.empty()) {
        const std::size_t amp = rest.find('&');
        const std::string_view pair = rest.substr(0, amp);
        rest = amp == std::string_view::npos ? std::string_view{} : rest.substr(amp + 1);
        const std::size_t eq = pair.find('=');
        const std::string name = Lower(pair.substr(0, eq));
        const std::string_view value =
            eq == std::string_view::npos ? std::string_view{} : pair.substr(eq + 1);
        if (name == "encrypt") {
            id.encrypt = Lower(value) != "false";
        } else if (name == "password") {
            // The pair is cut at its first '=', so "password=a=b" gives "a=b"; an '&' ends the
            // value.
            id.password = std::string(value);
        } else if (name == "tag") {
            id.tag = std::string(value);
        }
    }
    return id;
}

}  // namespace SaveFormat
