#pragma once
#include <memory>
#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "foundation/data_assets/power_up_item_so.hpp"

// One power-up's buy button: its price (free at level 0), its duration or interval now and at
// the next level, and the purchase.
class ModifierButtonController : public engine::Behaviour {
    ENGINE_BEHAVIOUR(ModifierButtonController, engine::Behaviour)
public:
    enum class PowerUpType { Duration = 0, SpawnRatio = 1 };

    std::shared_ptr<const PowerUpItemSO> referencedPowerUpSO;
    engine::Ref<engine::Text> priceInDiamonsText;
    engine::Ref<engine::Text> durationText;  // may be absent
    engine::Ref<engine::Image> buttonBuyWithDiamonds;
    engine::Ref<engine::GameObject> diamondImage;
    std::string enableDiamondSprite, disableDiamondSprite, freeUpgradeSprite;
    engine::Color enabledColorText{1, 1, 1, 1};
    engine::Color disabledColorText{1, 0, 0, 1};
    PowerUpType powerUpType = PowerUpType::Duration;

    // "{0:D}" and the unit row: whole hours when at least one, else minutes, else seconds.
    static std::string FormatDuration(int seconds);

    void UpdatePriceText();
    void CallUpdatePriceText() { UpdatePriceText(); }
    void CheckPrices();
    void BuyPowerUpWithDiamonds();
    void BuyPowerUpWithCoins();
    void OnStartGalaxyChange() {}

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void SetBuyImage(const std::string& sprite, bool enabled, bool interactable);
    engine::Connection languageChanged_;
};
