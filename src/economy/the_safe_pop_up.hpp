#pragma once
#include "engine/core/object.hpp"
#include "engine/sys/decimal.hpp"
#include "engine/ui/text.hpp"
#include "ui/generic_pop_up.hpp"

// The piggy bank: shows the coins earned while away and pays them when it opens.
class TheSafePopUp : public GenericPopUp {
public:
    static inline engine::Ref<TheSafePopUp> instance;

    engine::Ref<engine::Text> collectedCoinsText;
    engine::Decimal coinsToDuplicate;
    engine::Decimal offlineCoins;

    void SetSafeQuantity(const engine::Decimal& amount);
    void EnablePopUp(const engine::Decimal& amount);

    void Awake() override { instance = this; }
};
