/*
 * Turns the service's JSON reply into game records and interprets their colour and link fields.
 * Parse walks the games array and copies the known keys through the two Read overloads, which
 * leave a field at its default when the key is missing or has the wrong type. Colour text is kept
 * as it arrived and parsed only when ColorBG or ColorFG is called, so a bad colour does not reject
 * a game.
 */
#include "services/brask_game.hpp"

#include <nlohmann/json.hpp>

namespace Tarnwick::CrossPromotion {

bool BraskGame::runningOnAndroid = false;

namespace {

// Lists of a few hundred games at most are meant; a longer one is cut there.
constexpr std::size_t kMaxGames = 500;

void Read(const nlohmann::json& j, const char* key, int& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer()) return;
    // Read as long long so that the range check comes before the narrowing: 2147483648 is refused
    // and `out` keeps its value.
    const auto v = it->get<long long>();
    if (v >= INT32_MIN && v <= INT32_MAX) out = static_cast<int>(v);
}

void Read(const nlohmann::json& j, const char* key, std::string& out) {
    auto it = j.find(key);
    if (it != j.end() && it->is_string()) out = it->get<std::string>();
}

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<engine::Color> ParseHtmlColor(std::string_view text) {
    struct Named {
        std::string_view name;
        engine::Color color;
    };
    static constexpr Named kNames[] = {
        {"black", {0, 0, 0, 1}},         {"white", {1, 1, 1, 1}},         {"red", {1, 0, 0, 1}},
        {"green", {0, 0.5f, 0, 1}},      {"blue", {0, 0, 1, 1}},          {"yellow", {1, 1, 0, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},
    };
    // Names match exactly and in lower case; "Red" falls through to the '#' test and gives
    // nullopt.
    for (const Named& n : kNames)
        if (text == n.name) return n.color;
    if (text.empty() || text[0] != '#') return std::nullopt;
    text.remove_prefix(1);
    int digits[8];
    // The length is checked before any digit is stored, so the loop below stays within the eight
    // slots.
    if (text.size() != 3 && text.size() != 4 && text.size() != 6 && text.size() != 8)
        return std::nullopt;
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((digits[i] = Hex(text[i])) < 0) return std::nullopt;
    // Alpha starts at 1 and is overwritten only when the text carries a fourth channel.
    float c[4] = {0, 0, 0, 1};
    const bool shortForm = text.size() <= 4;
    const std::size_t channels = shortForm ? text.size() : text.size() / 2;
    for (std::size_t k = 0; k < channels; ++k) {
        // Multiplying by 17 doubles a short digit: '8' gives 8 * 17 = 136, the same as "88" with 8
        // * 16 + 8. So "#f80" and "#ff8800" are one colour.
        const int v = shortForm ? digits[k] * 17 : digits[2 * k] * 16 + digits[2 * k + 1];
        c[k] = static_cast<float>(v) / 255.0f;
    }
    return engine::Color{c[0], c[1], c[2], c[3]};
}

engine::Color BraskGame::ColorBG() const {
    return ParseHtmlColor(colorBG).value_or(engine::Color{0, 0, 0, 1});
}

engine::Color BraskGame::ColorFG() const {
    return ParseHtmlColor(colorFG).value_or(engine::Color{0, 0, 0, 1});
}

const std::string& BraskGame::StoreLink() const {
    return runningOnAndroid ? androidLink : iOSLink;
}

std::optional<BraskGames> BraskGames::Parse(std::string_view text) {
    // The last argument turns exceptions off; malformed text gives a discarded value instead.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    BraskGames out;
    auto it = j.find("games");
    if (it == j.end() || !it->is_array()) return out;
    std::vector<BraskGame> games;
    for (const nlohmann::json& g : *it) {
        // Counts the games kept, so skipped elements that are not objects do not use up the limit.
        if (games.size() >= kMaxGames) break;
        if (!g.is_object()) continue;
        BraskGame b;
        Read(g, "pk", b.pk);
        Read(g, "order", b.order);
        Read(g, "cross_promotion", b.cross_promotion);
        Read(g, "name", b.name);
        Read(g, "slug", b.slug);
        Read(g, "colorBG", b.colorBG);
        Read(g, "colorFG", b.colorFG);
        Read(g, "logo", b.logo);
        Read(g, "storeIcon", b.storeIcon);
        Read(g, "socialImage", b.socialImage);
        Read(g, "crossPromo", b.crossPromo);
        Read(g, "intersitial", b.intersitial);
        Read(g, "description", b.description);
        Read(g, "androidLink", b.androidLink);
        Read(g, "iOSLink", b.iOSLink);
        games.push_back(std::move(b));
    }
    out.games = std::move(games);
    return out;
}

}  // namespace Tarnwick::CrossPromotion
