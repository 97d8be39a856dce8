#pragma once
#include <string>

#include "engine/core/object.hpp"
#include "engine/sys/date_time.hpp"
#include "engine/sys/decimal.hpp"
#include "foundation/singleton.hpp"

class FinalRoomCollectiblesManager;
class GenericPopUpHandler;

// The one owner of coins and diamonds while the game runs: coins live in the current galaxy's
// record and never fall below 0, diamonds in the game-data hub; every change reaches the
// display. Also pays the coins earned while away, answers the back key with the leave prompt,
// freezes the game clock around videos and keeps the play-time clocks.
class GameManager : public Misc::Singletons::PersistentSingleton<GameManager> {
    ENGINE_BEHAVIOUR(GameManager, Misc::Singletons::PersistentSingleton<GameManager>)
public:
    float safeIdleTime = 60;  // fewest counted seconds for which the time away is paid
    engine::Ref<GenericPopUpHandler> leavePopUp;
    engine::Decimal offlineCoins;
    bool canShowSafeScreen = true;
    engine::Ref<FinalRoomCollectiblesManager> collectibleManager;

    engine::Decimal currentCoins() const;
    void SetCurrentCoins(const engine::Decimal& coins);
    int currentDiamonds() const;
    void SetCurrentDiamonds(int diamonds);
    bool CansShowSafeScreen() const { return canShowSafeScreen; }
    void SetCansShowSafeScreen(bool canShow) { canShowSafeScreen = canShow; }

    double TotalPlayTime() const;
    double SessionPlayTime() const;
    double TimeSinceApplicationWasClosed() const;

    // Adds the magnitude of `amount`: a negative amount never lowers the coins.
    void UpdateCoins(const engine::Decimal& amount, bool animate);
    // Takes the magnitude of `amount` off, stopping at 0.
    void ReduceCoins(const engine::Decimal& amount);
    // Adds `amount` with its sign; spending callers test the balance first.
    void UpdateDiamonds(int amount);
    void DuplicateOfflineCoins();
    void PauseGame(bool setPaused);
    void LeaveGame();

    void AddCoinsFromOffline();
    // The argument is not read: the counted seconds come from "The Safe".
    void UpdateCoinsWhenResumed(float secondsPaused);
    void ReactivateTheSafe();

    // The coins earned in `seconds` away, the first `happySeconds` of them doubled: the rooms'
    // share always, the collectibles' share only when `doubleCollectibles`. Held at the decimal's
    // largest value.
    static engine::Decimal OfflinePayout(int seconds, int happySeconds,
                                         const engine::Decimal& roomsRate,
                                         const engine::Decimal& collectiblesRate,
                                         bool doubleCollectibles);

    // A log label: "Monkey[" order "] " and the name in the order's monkey data (nothing after
    // the blank for an order without data).
    static std::string GetMonkeyName(int order);

    void OnFinishLoadingData();
    void OnResumeGame();

    // Own creation step: registers the observers and keeps the object in its scene.
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void PayOffline(bool doubleCollectibles);
    void SendAnalyticsCounters();
    void ReloadClocks();

    engine::DateTime _absoluteStartPlayTime;
    engine::DateTime _sessionStartPlayTime;
    engine::DateTime _gameLastClosedTime;
};
