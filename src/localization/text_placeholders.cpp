#include "localization/text_placeholders.hpp"

#include "engine/core/log.hpp"
#include "engine/core/prefs.hpp"
#include "engine/core/world.hpp"
#include "localization/text_row.hpp"

namespace Localization {

namespace {
// A web address longer than this is not one; keep it out of every text.
constexpr std::size_t kMaxUrlLength = 512;

std::string GameUrl() {
    if (!engine::World::HasCurrent()) return {};
    std::string url = engine::Prefs::GetString(TextPlaceholders::kGameUrlKey);
    if (url.size() > kMaxUrlLength) {
        engine::Log::Warning(
            "GameWebAddress is too long to be a web address; left out of the text");
        return {};
    }
    return url;
}
}  // namespace

std::string TextPlaceholders::Resolve(const std::string& text) {
    std::size_t at = text.find(kGameUrlToken);
    if (at == std::string::npos) return text;
    const std::string url = GameUrl();
    std::string out;
    out.reserve(text.size() + url.size());
    std::size_t from = 0;
    for (; at != std::string::npos; at = text.find(kGameUrlToken, from)) {
        out.append(text, from, at - from);
        out += url;
        from = at + kGameUrlToken.size();
    }
    out.append(text, from);
    // Without an address the token leaves a blank at the end.
    return std::string(TrimWhiteSpace(out));
}

}  // namespace Localization
