#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"

namespace Tarnwick::CrossPromotion {

// One of the maker's games as the web service lists it.
struct BraskGame {
    int pk = 0;
    int order = 0;
    int cross_promotion = 0;
    std::string name;
    std::string slug;
    std::string colorBG;
    std::string colorFG;
    std::string logo;
    std::string storeIcon;
    std::string socialImage;
    std::string crossPromo;
    std::string intersitial;
    std::string description;
    std::string androidLink;
    std::string iOSLink;

    // The colours as HTML colour text ("#RGB", "#RRGGBB", "#RRGGBBAA" or a basic name); black
    // when the text does not parse.
    engine::Color ColorBG() const;
    engine::Color ColorFG() const;
    // The store page for the running platform: the Android link on Android, else the iOS one.
    const std::string& StoreLink() const;

    static bool runningOnAndroid;
};

// The root of the list reply.
struct BraskGames {
    // None when the reply has no `games` array.
    std::optional<std::vector<BraskGame>> games;

    // nullopt when the text is not a JSON object. A missing or mistyped field keeps its
    // default; other fields are ignored.
    static std::optional<BraskGames> Parse(std::string_view text);
};

std::optional<engine::Color> ParseHtmlColor(std::string_view text);

}  // namespace Tarnwick::CrossPromotion
