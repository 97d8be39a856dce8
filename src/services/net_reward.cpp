/*
 * Turns the text of a claim reply into a NetReward, with malformed text, wrong types and oversized
 * lists handled without exceptions.
 */
#include "services/net_reward.hpp"

#include <nlohmann/json.hpp>

#include "engine/sys/culture.hpp"

namespace Tarnwick::Promo {

namespace {

// Bounds what one reply can make the game store: of 60 bundle objects the first 50 are kept.
// Entries that are not objects are skipped and do not count.
constexpr std::size_t kMaxBundles = 50;

// Leaves `out` untouched when the key is missing or holds null, a number or anything else but a
// string.
void Read(const nlohmann::json& j, const char* key, std::string& out) {
    auto it = j.find(key);
    if (it != j.end() && it->is_string()) out = it->get<std::string>();
}

}  // namespace

bool NetRewardBundle::IsGems() const {
    return engine::Culture::ToUpperInvariant(reward_type) == "GEMS";
}

std::optional<NetReward> NetReward::Parse(std::string_view text) {
    // The last argument turns exceptions off, so bad text comes back as a discarded value.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    NetReward r;
    Read(j, "slug", r.slug);
    Read(j, "gane", r.gane);
    Read(j, "token", r.token);
    Read(j, "status", r.status);
    Read(j, "created", r.created);
    Read(j, "reply", r.reply);
    auto it = j.find("bundles");
    if (it != j.end() && it->is_array()) {
        for (const nlohmann::json& b : *it) {
            if (r.bundles.size() >= kMaxBundles) break;
            if (!b.is_object()) continue;
            NetRewardBundle bundle;
            Read(b, "reward_type", bundle.reward_type);
            // A quantity written as 5.0 or "5" is not a JSON integer here and leaves the default
            // 0.
            auto q = b.find("quantity");
            // Out of the 32-bit range reads as -1, which granting refuses.
            if (q != b.end() && q->is_number_integer()) {
                const auto v = q->get<long long>();
                bundle.quantity = v >= INT32_MIN && v <= INT32_MAX ? static_cast<int>(v) : -1;
            }
            r.bundles.push_back(std::move(bundle));
        }
    }
    return r;
}

}  // namespace Tarnwick::Promo
