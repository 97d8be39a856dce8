#pragma once
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/object.hpp"
#include "engine/sys/time_span.hpp"
#include "engine/ui/text.hpp"

class MonkeyButtonController;
class GenericPopUpHandler;
class IPopupBehavior;
namespace engine {
class ScrollRect;
}

// The store popup's content: one button per store entry of the galaxy, which of them show,
// their badges and the weekly reset's countdown.
class MonkeyStoreButtonsController : public engine::Behaviour {
    ENGINE_BEHAVIOUR(MonkeyStoreButtonsController, engine::Behaviour)
public:
    static inline engine::Ref<MonkeyStoreButtonsController> Instance;

    std::vector<engine::Ref<MonkeyButtonController>> monkeyButtons;
    engine::Ref<engine::GameObject> contentObject;
    engine::Ref<engine::ScrollRect> scrollView;  // moved back to the top with the content
    engine::Ref<GenericPopUpHandler> popupHandler;
    engine::Ref<engine::Text> timer;

    // Whether an entry of that order is offered: the galaxy's lowest order always, others once
    // the galaxy's highest order is two above them.
    static bool IsOffered(int order, int minOrder, int maxOrder);
    // "Prices reset in: " and the days, hours and minutes to the reset in the current language.
    static std::string FormatCountdown(engine::TimeSpan left);

    void OnFinishLoadingData();
    void GoldUpdated() { UpdatePrices(); }
    void OnMonkeyCreated(int order);
    void OnStartPopupAnimation(IPopupBehavior& popup, bool showing);
    void UpdateMonkeyButtons();
    void UpdatePrices();
    void ActivateAllNotifications();
    bool HasAnActiveNotification() const;
    void TurnOffAllNotifications();
    void OnClickPlanet(int planetIndex);

    void Awake() override;
    void Start() override { UpdatePrices(); }
    void Update() override;
    void OnDestroy() override;

private:
    static int MinOrder();
    static int MaxOrder();
    engine::Connection popupStart_;
    engine::Connection monkeyCreated_;
};
