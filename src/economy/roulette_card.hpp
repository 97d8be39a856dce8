#pragma once
#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "foundation/save/save_collectible_keys.hpp"
#include "ui/i_animated_gameobject.hpp"

// One card of the roulette: a trophy monkey or a collectible, with a continue button that grants
// what the card shows (once per content).
class RouletteCard : public engine::Behaviour, public IAnimatedGameobject {
    ENGINE_BEHAVIOUR(RouletteCard, engine::Behaviour)
public:
    static constexpr int kMonkeyAction = 1;
    static constexpr int kCollectibleAction = 2;
    static constexpr double kExitSeconds = 0.4;

    engine::Ref<engine::Image> itemImage;
    engine::Ref<engine::Text> itemName;
    engine::Ref<engine::Text> itemOrder;
    engine::Ref<engine::GameObject> orderBadge;  // shown with a monkey's order only
    engine::Ref<engine::Image> planetImage;      // optional
    engine::Ref<engine::Image> cardImage;        // optional

    int currentAction = kMonkeyAction;
    bool hasTapButton = false;

    void SetItemsData(int monkeyOrder);
    void SetItemsData(Save::CollectibleKeys collectible);
    // The card's animations: "CC_carta_ruleta" (it comes in) and "carta_salida" (it leaves).
    void PlayState(const char* state);

    // Button.
    void ContinueButton();
    // Called by name.
    void ShowCollectibleCard();
    void ClosePopUp();
    // The popup closes another way (the back key): a shown prize not yet taken is granted, and
    // no next card follows.
    void TakeOnClose();

    // IAnimatedGameobject
    void OnFinishAnimation() override {}
    void OnStartExitAnimation() override {}
    void CallGenericEvent(int eventId) override;

    void OnEnable() override;
    void OnDisable() override;

private:
    // The name in the current language.
    void WriteName();
    void UnlockTrophyMonkey();
    void UnlockCollectible();

    int monkeyOrder_ = 0;
    Save::CollectibleKeys collectible_ = Save::CollectibleKeys::ArcadeDog;
    engine::Connection languageChanged_;
};
