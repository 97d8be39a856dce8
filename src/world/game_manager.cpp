/*
 * Balances are not cached here: reads and writes go through to GameDataManager, and the Update and
 * Reduce methods then push the new value to TextManager. When loading finishes, and again on a
 * resume message, PayOffline turns the seconds counted by ModifiersControl into offlineCoins and
 * hands that sum to the piggy-bank popup, without touching the balance itself. The play-time
 * clocks are three stored moments, refreshed at start and on return from a pause, and compared
 * with the present when asked.
 */
#include "world/game_manager.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "economy/modifiers_control.hpp"
#include "economy/the_safe_pop_up.hpp"
#include "engine/audio/audio_listener.hpp"
#include "engine/core/log.hpp"
#include "engine/core/prefs.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "foundation/game_data_manager.hpp"
#include "foundation/notification_center.hpp"
#include "foundation/save_manager.hpp"
#include "foundation/string_extentions.hpp"
#include "foundation/time_counter_manager.hpp"
#include "services/analytics_manager.hpp"
#include "ui/generic_pop_up_handler.hpp"
#include "ui/text_manager.hpp"
#include "ui/tutorial/tutorial_manager.hpp"
#include "world/final_room_collectibles_manager.hpp"
#include "world/monkey_manager.hpp"
#include "world/rooms_manager.hpp"

ENGINE_METHODS(GameManager, ENGINE_M(OnFinishLoadingData), ENGINE_M(OnResumeGame),
               ENGINE_M(DuplicateOfflineCoins), ENGINE_M(LeaveGame), ENGINE_M(ReactivateTheSafe),
               ENGINE_M(PauseGame))

using engine::Decimal;

namespace {

// Any nonzero value under this key makes Update ignore the back key.
constexpr const char* kPopUpActivated = "PopUpActivated";
// Update opens the leave prompt only while this is 1, which is also its default when nothing is
// stored.
constexpr const char* kTutorialFinished = "TutorialFinished";

// A rate read from outside the decimal world: not a number or negative counts nothing.
Decimal ToDecimalRate(double rate) {
    // The negated test also catches not-a-number, for which every comparison is false; `rate <= 0`
    // would let it through.
    if (!(rate > 0)) return Decimal::Zero;
    return Decimal::SaturatingFromDouble(rate);
}

double SecondsSince(const engine::DateTime& t) {
    // Wall-clock time, so spells with the game paused or closed count too. The result is negative
    // if `t` lies ahead of the present, for example after the device clock was set back.
    return (engine::DateTime::Now() - t).TotalSeconds();
}

}  // namespace

// ---- currencies ----

Decimal GameManager::currentCoins() const {
    return GameDataManager::Instance().PathData()->Coins;
}

// Writes the record alone: the display keeps its old number until UpdateCoins, ReduceCoins or
// OnFinishLoadingData sends a new one.
void GameManager::SetCurrentCoins(const Decimal& coins) {
    GameDataManager::Instance().PathData()->Coins = coins;
}

int GameManager::currentDiamonds() const {
    return GameDataManager::Instance().CurrentDiamonds;
}

void GameManager::SetCurrentDiamonds(int diamonds) {
    GameDataManager::Instance().CurrentDiamonds = diamonds;
}

void GameManager::UpdateCoins(const Decimal& amount, bool animate) {
    // With 100 coins, both 30 and -30 give 130. A sum too large for the decimal stays at its limit
    // instead of overflowing.
    const Decimal coins = Decimal::SaturatingAdd(currentCoins(), Decimal::Abs(amount));
    SetCurrentCoins(coins);
    TextManager::Instance().UpdateCoinsAmount(coins, animate);
}

void GameManager::ReduceCoins(const Decimal& amount) {
    Decimal coins = Decimal::SaturatingSubtract(currentCoins(), Decimal::Abs(amount));
    // Taking 80 from 50 coins gives -30, which becomes 0; the caller is not told that the price
    // was not fully covered.
    if (coins < 0) coins = 0;
    SetCurrentCoins(coins);
    TextManager::Instance().UpdateCoinsAmount(coins, false);
}

void GameManager::UpdateDiamonds(int amount) {
    // Held at the ends of the 32-bit range instead of wrapping.
    const std::int64_t sum = static_cast<std::int64_t>(currentDiamonds()) + amount;
    // Widening before the addition is what lets the clamp work: 2147483647 + 1 is held at
    // 2147483647. A negative sum is kept, so diamonds, unlike coins, can go below 0.
    const int diamonds = static_cast<int>(std::clamp<std::int64_t>(
        sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    SetCurrentDiamonds(diamonds);
    TextManager::Instance().UpdateDiamondsAmount(diamonds, true);
}

void GameManager::DuplicateOfflineCoins() {
    // Adds the sum of the last PayOffline calculation and leaves the field as it is, so a further
    // call adds the same amount again.
    UpdateCoins(offlineCoins, false);
}

void GameManager::PauseGame(bool setPaused) {
    // Resuming sets the scale to 1, whatever it was before the pause.
    engine::Time::SetTimeScale(setPaused ? 0.f : 1.f);
    engine::AudioListener::SetPause(setPaused);
}

void GameManager::LeaveGame() {
    engine::Application::Quit();
}

// ---- play-time clocks ----

double GameManager::TotalPlayTime() const {
    return SecondsSince(_absoluteStartPlayTime);
}
double GameManager::SessionPlayTime() const {
    return SecondsSince(_sessionStartPlayTime);
}
double GameManager::TimeSinceApplicationWasClosed() const {
    return SecondsSince(_gameLastClosedTime);
}

void GameManager::ReloadClocks() {
    auto& save = Misc::SaveManager::Instance();
    _absoluteStartPlayTime = save.LoadAbsoluteStartPlayTime();
    _gameLastClosedTime = save.LoadGameLastClosedTime();
    // The session start is not saved: it becomes the present on each reload, so SessionPlayTime
    // counts from the start or from the last return from a pause.
    _sessionStartPlayTime = engine::DateTime::Now();
}

// ---- time away ----

Decimal GameManager::OfflinePayout(int seconds, int happySeconds, const Decimal& roomsRate,
                                   const Decimal& collectiblesRate, bool doubleCollectibles) {
    // This exit also keeps the clamp below valid, since its upper bound must not be less than 0.
    if (seconds <= 0) return Decimal::Zero;
    // The first happySeconds of the counted seconds pay twice: seconds + min(seconds, happy).
    const std::int64_t doubled = std::clamp(happySeconds, 0, seconds);
    // 64 bits are needed because doubling a large int count would overflow. Example: 100 seconds,
    // 30 of them happy, rooms at 5 and collectibles at 2 give 130 * 5 + 100 * 2 = 850, or 130 * 5
    // + 130 * 2 = 910 when the collectibles double too.
    const std::int64_t roomSeconds = static_cast<std::int64_t>(seconds) + doubled;
    const std::int64_t collectibleSeconds = doubleCollectibles ? roomSeconds : seconds;
    return Decimal::SaturatingAdd(
        Decimal::SaturatingMultiply(roomsRate, roomSeconds),
        Decimal::SaturatingMultiply(collectiblesRate, collectibleSeconds));
}

void GameManager::PayOffline(bool doubleCollectibles) {
    ModifiersControl* modifiers = ModifiersControl::instance.get();
    const int seconds = modifiers ? modifiers->GetSecondsTheSafeWasActive() : 0;
    // Covers a missing ModifiersControl as well, so the pointer can be used freely below.
    // offlineCoins keeps its former value on this path.
    if (seconds <= 0) {
        ReactivateTheSafe();
        return;
    }
    const int happySeconds = modifiers->GetSecondsHappyMonkeyWasActive();
    // Every room counts, the locked ones too; each rate is taken as a decimal, as the sum of
    // a second's income is.
    Decimal roomsRate;
    for (const auto& room : RoomsManager::Instance().availableRooms)
        if (const Room* r = room.get())
            roomsRate = Decimal::SaturatingAdd(roomsRate, ToDecimalRate(r->CoinsPerSecond()));
    // Without a collectibles manager the rate stays 0 and the rooms alone earn.
    double collectiblesRate = 0;
    if (const FinalRoomCollectiblesManager* c = collectibleManager.get())
        collectiblesRate = c->CurrentGalaxyCollectibles() * c->trophyMonkeysCoinsPerSecond;
    offlineCoins = OfflinePayout(seconds, happySeconds, roomsRate, ToDecimalRate(collectiblesRate),
                                 doubleCollectibles);

    // With the default of 60, 45 counted seconds still set offlineCoins, but no popup opens and
    // the safe is not reactivated from here. The same holds while canShowSafeScreen is false.
    if (offlineCoins > 0 && seconds >= safeIdleTime && canShowSafeScreen) {
        if (TheSafePopUp* popup = TheSafePopUp::instance.get()) {
            popup->SetSafeQuantity(offlineCoins);
            popup->EnablePopUp(offlineCoins);
        } else {
            engine::Log::Warning("Offline payout: no piggy-bank popup to pay it");
        }
        if (!modifiers->IsTheSafeActive()) ReactivateTheSafe();
    }
}

void GameManager::AddCoinsFromOffline() {
    // After loading, happy seconds double the rooms' share alone; the resume path below doubles
    // the collectibles' share as well.
    PayOffline(false);
}

void GameManager::UpdateCoinsWhenResumed(float /*secondsPaused*/) {
    PayOffline(true);
}

void GameManager::ReactivateTheSafe() {
    ModifiersControl* modifiers = ModifiersControl::instance.get();
    if (!modifiers) return;
    const bool activated = modifiers->HasActivatedTheSafe();
    engine::Log::Info(Utility::StringExtentions::StringExtentions::SetColor(
        std::string("Call reactivate the safe, was activated?: ") + (activated ? "True" : "False"),
        Utility::StringExtentions::Colors::red));
    // A safe that was never activated is not started by this call, which then leaves nothing but
    // the log line.
    if (activated) modifiers->ReactivateTheSafePowerUp();
}

// ---- log labels ----

std::string GameManager::GetMonkeyName(int order) {
    std::string label = "Monkey[" + std::to_string(order) + "] ";
    // The data's own name (English): a label for the log, not for the player. A label never
    // creates the monkey manager.
    if (MonkeyManager::HasInstance() || engine::FindObjectOfType<MonkeyManager>())
        if (const MonkeySO* data = MonkeyManager::Instance().GetMonkeyDataByOrder(order))
            label += data->monkeyName;
    return label;
}

// ---- messages and engine moments ----

void GameManager::Awake() {
    auto& center = Misc::NotificationCenter::Instance();
    center.AddObserver(this, Save::NotificationKeys::OnFinishLoadingData);
    center.AddObserver(this, Save::NotificationKeys::OnResumeGame);
}

void GameManager::Start() {
    // While a tutorial part plays the back key stays off; the tutorial turns it on when done.
    if (!TutorialManager::Instance().IsPlaying()) engine::Prefs::SetInt(kTutorialFinished, 1);
    ReloadClocks();
    AnalyticsManager::StartGameHour();
}

void GameManager::OnFinishLoadingData() {
    auto& text = TextManager::Instance();
    text.UpdateCoinsAmount(currentCoins(), false);
    text.UpdateDiamondsAmount(currentDiamonds(), false);
    // Must come before the payout, which reads this reference for the collectibles' share.
    collectibleManager = FinalRoomCollectiblesManager::instance;
    AddCoinsFromOffline();
}

void GameManager::OnResumeGame() {
    const float away =
        TimeCounterManager::instance ? TimeCounterManager::instance->GetSecondsOffline() : 0.f;
    UpdateCoinsWhenResumed(away);
}

void GameManager::Update() {
    if (engine::Prefs::GetInt(kPopUpActivated, 0) != 0) return;
    // Reacts to the release, so holding the key down toggles the prompt once.
    if (!engine::Input::GetKeyUp(engine::KeyCode::Escape)) return;
    const int finished = engine::Prefs::GetInt(kTutorialFinished, 1);
    engine::Log::Info("-Pressed Escape, TutorialFinished: " + std::to_string(finished));
    if (finished == 1 && leavePopUp) leavePopUp->toggleObject();
}

void GameManager::SendAnalyticsCounters() {
    auto& save = Misc::SaveManager::Instance();
    // The counters are read from the save at the moment of sending and not reset here, so a pause
    // followed by a quit reports them both times.
    AnalyticsManager::PiggyBankData(save.LoadPiggyBankOpen(), save.LoadPiggyBankDuplicate());
    AnalyticsManager::FlyingMonkeyData(save.LoadFlyingMonkeyAppear(),
                                       save.LoadFlyingMonkeySeenAD());
    AnalyticsManager::RouletteData(save.LoadRouletteAppear(), save.LoadRouletteSeenAD());
}

void GameManager::OnApplicationPause(bool paused) {
    if (paused) {
        // Saved already at the pause, because a mobile system may end a paused app without a quit
        // call. OnApplicationQuit does not write this time.
        _gameLastClosedTime = engine::DateTime::Now();
        Misc::SaveManager::Instance().SaveGameLastClosedTime(_gameLastClosedTime);
        SendAnalyticsCounters();
        return;
    }
    // A resume call that comes before the level has run is skipped; Start loads the clocks in that
    // case.
    if (engine::Time::timeSinceLevelLoad() > 0) ReloadClocks();
}

void GameManager::OnApplicationQuit() {
    SendAnalyticsCounters();
}
