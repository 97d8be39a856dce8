#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"
#include "engine/core/game_object.hpp"
#include "engine/sys/date_time.hpp"
#include "engine/ui/image.hpp"
#include "services/brask_game.hpp"
#include "services/go_to_web.hpp"

namespace Tarnwick::CrossPromotion {

// The splash scene's cross-promotion interstitial: a full-screen picture of one of the maker's
// other games with a button to its store page, shown at most once every six hours. It lets the
// splash leave as soon as it starts, so it never delays the start of the game; a scene load
// while it waits for its picture cancels the showing.
class BraskCrossInterstatial : public engine::Behaviour {
    ENGINE_BEHAVIOUR(BraskCrossInterstatial, engine::Behaviour)
public:
    static constexpr const char* kLastDateKey = "lastInsterstitialDate";
    static constexpr const char* kImageKey = "ImgIntersitial";
    static constexpr const char* kWebLinkKey = "WebLink";
    static constexpr double kThrottleHours = 6;
    static constexpr int kMaxPolls = 51;
    static constexpr double kPollSeconds = 0.2;
    // A stored picture larger than this is not kept (the key-value store is small).
    static constexpr std::size_t kMaxStoredPngBytes = 192 * 1024;

    bool canLeave = false;
    engine::Ref<engine::GameObject> background;
    engine::Ref<engine::GameObject> uiGO;
    engine::Ref<GoToWeb> webPageBtn;
    std::string gameName;
    std::string tutorialFinishedKey;
    float loadingTimeLogo = 2.1f;
    bool hasBeenLoaded = false;
    bool usingMemory = false;
    bool cancelLoad = false;
    std::optional<BraskGame> _game;
    engine::Ref<engine::Image> _image;

    void Start() override;
    void OnDisable() override;

    void SetGame(const BraskGame& game);
    void SetImage(engine::Image* image);
    void ClickBanner(const std::string& value);
    void ClickPromo();
    // Hides the interstitial (its close button).
    void Close();

    // The stored time of the last showing, or nullopt when it is empty, unreadable or at least
    // six hours old.
    static std::optional<engine::DateTime> RecentShowing();
    // The chosen game's list index, or nullopt; `draw(n)` gives 0 up to but not including n.
    template <class Draw>
    static std::optional<std::size_t> ChooseGame(const std::vector<BraskGame>& games,
                                                 const std::string& gameName, Draw draw);

private:
    engine::Task StartRoutine();
    void Refresh();
    engine::Task DownloadRoutine(std::string url);
    void FindImage();
    engine::Connection sceneLoaded_;
};

template <class Draw>
std::optional<std::size_t> BraskCrossInterstatial::ChooseGame(const std::vector<BraskGame>& games,
                                                              const std::string& gameName,
                                                              Draw draw) {
    std::vector<std::size_t> featured, promoted;
    for (std::size_t i = 0; i < games.size(); ++i) {
        if (games[i].cross_promotion > 1) featured.push_back(i);
        if (games[i].cross_promotion > 0) promoted.push_back(i);
    }
    // Up to 11 draws avoid this game; the last draw stands.
    auto drawAmong = [&](const std::vector<std::size_t>& from) {
        std::size_t pick = from[static_cast<std::size_t>(draw(static_cast<int>(from.size())))];
        for (int tries = 1; tries < 11 && games[pick].name == gameName; ++tries)
            pick = from[static_cast<std::size_t>(draw(static_cast<int>(from.size())))];
        return pick;
    };
    if (!featured.empty()) {
        if (featured.size() == 1 && games[featured[0]].name == gameName) return featured[0];
        return drawAmong(featured);
    }
    if (!promoted.empty()) return drawAmong(promoted);
    return std::nullopt;
}

}  // namespace Tarnwick::CrossPromotion
