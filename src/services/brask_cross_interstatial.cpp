/*
 * Picks a game, downloads its picture and shows it if the picture arrives in time. StartRoutine
 * drives the sequence: SetGame starts DownloadRoutine through Refresh, and the two coroutines meet
 * through hasBeenLoaded, which one sets and the other polls. The device's preferences keep the
 * last picture, its link and the time of the last showing between runs.
 */
#include "services/brask_cross_interstatial.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/prefs.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene.hpp"
#include "engine/sys/base64.hpp"
#include "engine/sys/culture.hpp"
#include "engine/sys/time_span.hpp"
#include "services/analytics_manager.hpp"
#include "services/cross_promotion_state.hpp"
#include "services/web_picture.hpp"

ENGINE_METHODS(Tarnwick::CrossPromotion::BraskCrossInterstatial, ENGINE_M(ClickBanner),
               ENGINE_M(ClickPromo), ENGINE_M(Close))

namespace Tarnwick::CrossPromotion {

using engine::Prefs;

void BraskCrossInterstatial::Start() {
    StartCoroutine(StartRoutine());
}

// The handler captures this object, so it must not outlive the object's active time.
void BraskCrossInterstatial::OnDisable() {
    sceneLoaded_.Disconnect();
}

std::optional<engine::DateTime> BraskCrossInterstatial::RecentShowing() {
    const std::string text = Prefs::GetString(kLastDateKey, "");
    if (text.empty()) return std::nullopt;
    // Written in the culture of its day; a text the current culture cannot read counts as empty.
    std::optional<engine::DateTime> stored = engine::Culture::Current().ParseDateTime(text);
    if (!stored) return std::nullopt;
    // The stored text was written from UtcNow, so both sides are UTC readings. An age of 5 h 59
    // min still counts as recent and exactly 6 h does not; a stored time in the future gives a
    // negative span and counts as recent.
    const engine::TimeSpan since =
        engine::DateTime::SpecifyKind(engine::DateTime::UtcNow(),
                                      engine::DateTimeKind::Unspecified) -
        *stored;
    if (since >= engine::TimeSpan::FromHours(kThrottleHours)) return std::nullopt;
    return stored;
}

engine::Task BraskCrossInterstatial::StartRoutine() {
    canLeave = true;
    // Blocks only the showing at the end: the game is still chosen and its picture downloaded,
    // which renews the stored copy.
    const bool recentlyShown = RecentShowing().has_value();
    if (gameName.empty()) engine::Log::Error("BraskCrossInterstatial: this game's name is not set");
    if (tutorialFinishedKey.empty())
        engine::Log::Error("BraskCrossInterstatial: the tutorial key is not set");
    const std::vector<BraskGame>* games = CrossPromotionState::games();
    std::optional<std::vector<BraskGame>> list;
    // Copied before the first wait, so the choice does not depend on the shared list staying in
    // place.
    if (games) list = *games;
    co_await engine::WaitForSeconds(0.01);
    if (list) {
        if (std::optional<std::size_t> chosen =
                ChooseGame(*list, gameName, [](int n) { return engine::Random::Range(0, n); })) {
            SetGame((*list)[*chosen]);
        }
    }
    sceneLoaded_ = engine::SceneManager::sceneLoaded().Subscribe(
        *this, [this](engine::Scene, engine::LoadSceneMode) { cancelLoad = true; });
    // Written on each run that gets this far, whether or not a picture is shown.
    if (!tutorialFinishedKey.empty()) Prefs::SetInt(tutorialFinishedKey, 1);
    co_await engine::WaitForSeconds(loadingTimeLogo);
    // At most 51 waits of 0.2 s, about 10.2 s after the logo time; a finished picture or a scene
    // load ends it sooner.
    for (int polls = 0; !hasBeenLoaded && polls < kMaxPolls && !cancelLoad; ++polls)
        co_await engine::WaitForSeconds(kPollSeconds);
    if (hasBeenLoaded && !cancelLoad && !recentlyShown) {
        if (engine::GameObject* ui = uiGO.get()) ui->SetActive(true);
        // Saved only on a showing, so a cancelled or late picture does not use up the six hours.
        Prefs::SetString(kLastDateKey,
                         engine::Culture::Current().FormatDateTime(engine::DateTime::UtcNow()));
        CustomAnaliticsEvents::ShowCrossPromo(_game ? _game->name : std::string());
    }
}

void BraskCrossInterstatial::SetGame(const BraskGame& game) {
    _game = game;
    Refresh();
}

void BraskCrossInterstatial::SetImage(engine::Image* image) {
    _image = image;
    Refresh();
}

void BraskCrossInterstatial::FindImage() {
    if (_image) return;
    if (engine::GameObject* bg = background.get()) _image = bg->GetComponent<engine::Image>();
}

void BraskCrossInterstatial::Refresh() {
    FindImage();
    GoToWeb* web = webPageBtn.get();
    // With no game, or once the stored picture is in use, the button takes the stored link and no
    // download starts.
    if (!_game || usingMemory) {
        if (web) web->SetWebLink(Prefs::GetString(kWebLinkKey, ""));
        return;
    }
    if (gameObject().activeInHierarchy()) StartCoroutine(DownloadRoutine(_game->intersitial));
    const std::string& link = _game->StoreLink();
    if (web) web->SetWebLink(link);
    // Kept for the branch above, also in later runs.
    Prefs::SetString(kWebLinkKey, link);
}

engine::Task BraskCrossInterstatial::DownloadRoutine(std::string url) {
    // Cleared so that StartRoutine waits for this picture and not an earlier one.
    hasBeenLoaded = false;
    WebPicture picture;
    co_await WebPicture::Download(url, &picture);
    if (!picture && Prefs::HasKey(kImageKey)) {
        // The copy of the last picture that came; one that no longer decodes is not shown.
        if (std::optional<std::vector<std::uint8_t>> png =
                engine::Base64::Decode(Prefs::GetString(kImageKey))) {
            picture = WebPicture::Decode(std::string(png->begin(), png->end()), kImageKey);
            // Set only after the stored copy has decoded; from then on Refresh keeps to the stored
            // link.
            if (picture) usingMemory = true;
        }
    } else if (picture) {
        usingMemory = false;
        // The limit is 196,608 bytes, which Base64 turns into 262,144 characters. A larger picture
        // is still shown, but the older copy stays stored.
        if (picture.png.size() <= kMaxStoredPngBytes)
            Prefs::SetString(kImageKey, engine::Base64::Encode(picture.png));
    }
    if (!picture) co_return;
    FindImage();
    if (engine::Image* image = _image.get()) image->SetSprite(picture.sprite());
    // Set after the sprite is in place, because StartRoutine may show the panel as soon as it sees
    // this.
    hasBeenLoaded = true;
    canLeave = true;
}

void BraskCrossInterstatial::ClickBanner(const std::string& value) {
    CustomAnaliticsEvents::ClickCrossPromo(value);
}

// Sends an empty name when no game was chosen.
void BraskCrossInterstatial::ClickPromo() {
    CustomAnaliticsEvents::ClickCrossPromo(_game ? _game->name : std::string());
}

void BraskCrossInterstatial::Close() {
    if (engine::GameObject* ui = uiGO.get()) ui->SetActive(false);
}

}  // namespace Tarnwick::CrossPromotion
