#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"
#include "engine/core/game_object.hpp"
#include "services/brask_game.hpp"

// The three in-game banners of the maker's other games, each a picture with a store link.
// They show three different games, never this one; with fewer other games only as many banners
// as there are games show, and the rest are hidden.
class BraskCrossPromo : public engine::Behaviour {
    ENGINE_BEHAVIOUR(BraskCrossPromo, engine::Behaviour)
public:
    static constexpr int kBanners = 3;

    // Each with an image (on it or a child) and a GoToWeb.
    std::array<engine::Ref<engine::GameObject>, kBanners> banners;
    std::string gameName;
    std::array<std::string, kBanners> gameNames;
    // The list index each banner shows; -1 for a hidden banner.
    std::array<int, kBanners> shownIndex{-1, -1, -1};

    void Awake() override;
    void OnEnable() override;
    void HandleGames(const std::vector<Tarnwick::CrossPromotion::BraskGame>* games);
    void ClickBannerPromo(int value);

    // The list index for each banner, -1 where no game is left to show; `draw(n)` gives a
    // whole number from 0 up to but not including n.
    template <class Draw>
    static std::array<int, kBanners> Choose(
        const std::vector<Tarnwick::CrossPromotion::BraskGame>& games, const std::string& gameName,
        Draw draw);

private:
    void Show(int banner, const Tarnwick::CrossPromotion::BraskGame& game);
    engine::Task DownloadRoutine(int banner, std::string url);
    engine::Connection success_;
};

template <class Draw>
std::array<int, BraskCrossPromo::kBanners> BraskCrossPromo::Choose(
    const std::vector<Tarnwick::CrossPromotion::BraskGame>& games, const std::string& gameName,
    Draw draw) {
    std::array<int, kBanners> chosen{-1, -1, -1};
    const int n = static_cast<int>(games.size());
    if (n == 0) return chosen;
    auto pick = [&](int from, int exceptA, int exceptB) {
        std::vector<int> open;
        for (int i = from; i < n; ++i)
            if (i != exceptA && i != exceptB && games[static_cast<std::size_t>(i)].name != gameName)
                open.push_back(i);
        return open.empty() ? -1
                            : open[static_cast<std::size_t>(draw(static_cast<int>(open.size())))];
    };
    // Game 0 leads the banners when it is another game; the other two come from index 1 on.
    chosen[0] = games[0].name != gameName ? 0 : pick(1, -1, -1);
    chosen[1] = pick(1, chosen[0], -1);
    chosen[2] = chosen[1] < 0 ? -1 : pick(1, chosen[0], chosen[1]);
    return chosen;
}
