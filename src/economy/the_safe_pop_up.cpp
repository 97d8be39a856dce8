#include "economy/the_safe_pop_up.hpp"

#include "foundation/save_manager.hpp"
#include "ui/generic_pop_up_handler.hpp"
#include "ui/ui_numbers.hpp"
#include "world/game_manager.hpp"

void TheSafePopUp::SetSafeQuantity(const engine::Decimal& amount) {
    coinsToDuplicate = amount;
    if (collectedCoinsText) collectedCoinsText->SetText(UI_Numbers::ToNumberUI(amount));
}

void TheSafePopUp::EnablePopUp(const engine::Decimal& amount) {
    offlineCoins = amount;
    Misc::SaveManager::Instance().SavePiggyBankOpen();
    if (handler) handler->toggleObject();
    GameManager::Instance().UpdateCoins(offlineCoins, true);
}
