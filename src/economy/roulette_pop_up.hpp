#pragma once
#include <array>
#include <string>

#include "engine/core/event.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/image.hpp"
#include "foundation/notification_center.hpp"
#include "foundation/save/save_collectible_keys.hpp"
#include "ui/generic_pop_up.hpp"

class RouletteCard;

// The roulette a golden container opens: a wheel of the galaxy's 18 monkeys spins, slowing with
// every turn, stops on the drawn monkey's room and shows it on a card; a new trophy is followed
// by a collectible card, an owned one by the sad card, from which a video spins again.
class RoulettePopUp : public GenericPopUp {
    ENGINE_BEHAVIOUR(RoulettePopUp, GenericPopUp)
public:
    static inline engine::Ref<RoulettePopUp> instance;

    static constexpr int kSlots = 18;
    // The wheel's slots of each room's six monkeys, and the angle the wheel stops at for a monkey
    // of that room.
    static constexpr std::array<std::array<int, 6>, 3> kRoomSlots{{
        {2, 5, 8, 11, 14, 17},
        {0, 3, 6, 9, 12, 15},
        {1, 4, 7, 10, 13, 16},
    }};
    static constexpr std::array<float, 3> kStopAngles{-320, -360, -340};
    static constexpr double kWaitBeforeSpin = 1.6;
    static constexpr float kPreSpinAngle = 30;
    static constexpr float kPreSpinSeconds = 1;
    static constexpr double kSettleSeconds = 1;
    static constexpr float kMarkerSpeed = 1.2f;

    std::array<engine::Ref<engine::Image>, kSlots> monkeyImages;
    engine::Ref<engine::GameObject> rouletteTitle;
    engine::Ref<engine::GameObject> rouletteObject;
    engine::Ref<engine::GameObject> rouletteMarker;
    engine::Ref<engine::GameObject> normalCardObject;
    engine::Ref<engine::GameObject> sadCardObject;
    engine::Ref<engine::Image> blueMonkeyImage;
    engine::Ref<engine::Image> yellowMonkeyImage;
    engine::Ref<engine::Image> redMonkeyImage;
    int rouletteLoops = 4;
    float rouletteLoopTime = 0.5f;

    int currentMonkeyOrder = 1;
    Save::CollectibleKeys currentCollectible = Save::CollectibleKeys::ArcadeDog;
    int monkeyRoomIndex = 0;
    bool isDuplicatedMonkey = false;
    engine::Vector3 finalRotation{0, 0, 0};
    engine::Tween loopTween;

    const std::string& CurrentMonkeyGalaxyName() const { return currentMonkeyGalaxyName; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Message: opens the roulette for the galaxy it names (none: the last one's galaxy).
    void ShowRoulette(const Misc::NotificationCenter::Notification& notification);
    // Button on the sad card: a video, whose reward spins again.
    void SpinRouletteAgain();
    // The card after a new trophy: a collectible, or the popup closes.
    void ActivateItemCard();
    void CloseRoulettePopUp();

    // Called by name.
    void FirstRouletteSpin();
    void ActivateMonkeyCard();

    // The marker's swing speed (0 stops it).
    float markerSpeed() const { return markerSpeed_; }
    // Whether the wheel's main spin runs.
    bool spinning() const { return loopTween.IsActive(); }

    std::string currentMonkeyGalaxyName;

private:
    void SetMonkeyImages();
    void SetTrueMonkeyImage();
    void HideLargeImages();
    void RouletteAnimation();
    void ActivateRoulette();
    void OnRouletteLoopComplete();
    void StopRouletteMarker();
    void SetMarkerSpeed(float speed);
    bool ContentShown() const;
    void Open();
    RouletteCard* NormalCard() const;
    RouletteCard* SadCard() const;

    void StopForClose();

    float markerSpeed_ = 0;
    engine::Tween markerTween_;
    engine::Connection closing_;
};
