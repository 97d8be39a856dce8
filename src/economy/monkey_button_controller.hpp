/*
 * Holds the state and entry points of a single store button. The store's button controller assigns
 * referencedMonkeySO, calls Initialize, then shows or hides the game object according to Order().
 * From then on it asks for price refreshes and switches the badge on or off, while
 * hasNotificationActive is what it reads back to learn whether a badge is pending.
 */
#pragma once
#include <memory>
#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/object.hpp"
#include "engine/core/task.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "foundation/data_assets/monkey_item_so.hpp"

class CoinIconUI;

// One store entry's button: the monkey, its income, its two prices and the two purchases.
class MonkeyButtonController : public engine::Behaviour {
    ENGINE_BEHAVIOUR(MonkeyButtonController, engine::Behaviour)
public:
    static constexpr float kFullRoomSeconds = 3;

    // Shared with the shop's catalogue and read-only here. Null when the galaxy has fewer entries
    // than buttons or the id has no match, so it must be tested before use.
    std::shared_ptr<const MonkeyItemSO> referencedMonkeySO;
    engine::Ref<engine::Text> priceInCoinsText, priceInDiamonsText, monkeyName, coinsPerSecondText;
    engine::Ref<engine::Image> buttonBuyWithCoins, buttonBuyWithDiamonds, monkeyImage, planetImage;
    std::string enabledButtonSprite, disabledButtonSprite, enableDiamondSprite,
        disableDiamondSprite;
    engine::Color enableColorText{1, 1, 1, 1};
    engine::Color disabledColorText{1, 0.35f, 0.35f, 1};
    engine::Ref<engine::GameObject> fullRoomAnimation;
    engine::Ref<engine::GameObject> notificationImage;
    engine::Ref<CoinIconUI> coinIconUI;
    bool hasNotificationActive = false;

    // The monkey order sold; 0 without an entry.
    int Order() const { return referencedMonkeySO ? referencedMonkeySO->monkeyOrderToCreate : 0; }

    // Runs on every galaxy load, also with a null entry, so it has to cope with both repeats and
    // an empty button.
    void Initialize();
    void LanguageChanged();
    void UpdatePrice();
    void UpdatePriceText(int id);
    void ActivateNotification();
    void ClearNotification();
    void ShowFullRoomText();
    void BuyMonkey();
    void BuyMonkeyWithDiamonds();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Purchase(bool withDiamonds);
    void Refuse(engine::Text* priceText, engine::Vector2 home);
    engine::Task ShowFullRoom();
    engine::Connection languageChanged_;
    engine::Vector2 coinTextHome_, diamondTextHome_;
};
