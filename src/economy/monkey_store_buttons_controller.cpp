/*
 * Fills the store popup's buttons from the current galaxy's item list and keeps their visibility,
 * prices and badges up to date. A finished load assigns the entries, then decides which buttons
 * show, then sets badges, in that order because badges depend on visibility. Later, gold changes
 * refresh prices, the popup's opening refreshes both visibility and prices, and a created monkey
 * can raise a badge. The list of bought orders in the game data is the shared record that keeps a
 * badge from coming back once it has been cleared.
 */
#include "economy/monkey_store_buttons_controller.hpp"

#include <algorithm>

#include "economy/monkey_button_controller.hpp"
#include "economy/monkey_shop.hpp"
#include "economy/shop_manager.hpp"
#include "engine/core/log.hpp"
#include "engine/sys/date_time.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "foundation/data_assets/galaxy_data_so.hpp"
#include "foundation/data_assets/shop_catalogue_so.hpp"
#include "foundation/game_data_manager.hpp"
#include "foundation/notification_center.hpp"
#include "foundation/save/daily_reward_extra_data.hpp"
#include "foundation/save/path_data.hpp"
#include "localization/language_wizard.hpp"
#include "localization/localize_text.hpp"
#include "ui/generic_pop_up_handler.hpp"
#include "world/monkey_manager.hpp"
#include "world/planet_bar_selector_manager.hpp"
#include "world/rooms_manager.hpp"

ENGINE_METHODS(MonkeyStoreButtonsController, ENGINE_M(OnFinishLoadingData), ENGINE_M(GoldUpdated),
               ENGINE_M(TurnOffAllNotifications), ENGINE_M(OnClickPlanet))

namespace {
// Gives null until both the hub and a galaxy's data exist, so callers can run early and fall back
// to defaults.
GameDataManager* LoadedHub() {
    if (!GameDataManager::HasInstance() || !GameDataManager::Instance().LoadedPathData)
        return nullptr;
    return &GameDataManager::Instance();
}
bool Bought(int order) {
    const GameDataManager* hub = LoadedHub();
    if (!hub) return false;
    return std::find(hub->BoughtMonkeys.begin(), hub->BoughtMonkeys.end(), order) !=
           hub->BoughtMonkeys.end();
}
}  // namespace

void MonkeyStoreButtonsController::Awake() {
    auto& center = Misc::NotificationCenter::Instance();
    center.AddObserver(this, Save::NotificationKeys::GoldUpdated);
    center.AddObserver(this, Save::NotificationKeys::OnFinishLoadingData);
    if (GenericPopUpHandler* h = popupHandler.get())
        popupStart_ = h->OnStartMyAnimation.Subscribe(
            *this, [this](IPopupBehavior& p, bool showing) { OnStartPopupAnimation(p, showing); });
    // Published for the store badge's controller, which asks it whether a notification is active.
    Instance = this;
}

void MonkeyStoreButtonsController::OnDestroy() {
    popupStart_ = {};
    monkeyCreated_ = {};
}

int MonkeyStoreButtonsController::MinOrder() {
    const GameDataManager* hub = LoadedHub();
    return hub && hub->CurrentGalaxyData ? hub->CurrentGalaxyData->minMonkeyOrder : 1;
}

int MonkeyStoreButtonsController::MaxOrder() {
    GameDataManager* hub = LoadedHub();
    // Without loaded data the result is 0, which together with the lowest order of 1 leaves just
    // order 1 on offer among positive orders.
    return hub ? hub->PathData()->MonkeysData().MaxMonkeyOrder : 0;
}

bool MonkeyStoreButtonsController::IsOffered(int order, int minOrder, int maxOrder) {
    // With a lowest order of 1 and a highest of 6, orders 1 to 4 are offered and 5 is not. With a
    // highest of 2, order 1 still shows through the first test, although 1 is above 2 - 2 = 0.
    return order == minOrder || order <= maxOrder - 2;
}

void MonkeyStoreButtonsController::OnFinishLoadingData() {
    GameDataManager& hub = GameDataManager::Instance();
    // A named local, so that the reference below has something to bind to that lives until the end
    // of the method when no galaxy data is set.
    const std::vector<int> empty;
    const std::vector<int>& ids =
        hub.CurrentGalaxyData ? hub.CurrentGalaxyData->MonkeyStoreItems : empty;
    const MonkeyShop* store = ShopManager::Instance().tiendaMonos.get();
    // Buttons and ids are paired by position: with 5 buttons and 3 ids, buttons 0 to 2 look up an
    // entry and 3 and 4 get none.
    for (std::size_t i = 0; i < monkeyButtons.size(); ++i) {
        MonkeyButtonController* button = monkeyButtons[i].get();
        if (!button) continue;
        // Cleared first, so an entry from the previous galaxy cannot stay on a button that finds
        // no match now.
        button->referencedMonkeySO = nullptr;
        if (i < ids.size() && store) {
            for (const auto& item : store->availableMonkeyItems)
                if (item && item->itemID == ids[i]) button->referencedMonkeySO = item;
            if (!button->referencedMonkeySO)
                engine::Log::Warning("Monkey store: no store item with id " +
                                     std::to_string(ids[i]));
        }
        // A button without an entry (more buttons than entries, or a missing item) stays hidden.
        button->Initialize();
    }
    // Kept in a single member, so a later galaxy load replaces this connection instead of storing
    // a second one.
    monkeyCreated_ = MonkeyManager::Instance().MonkeyCreated.Subscribe(
        *this, [this](int order) { OnMonkeyCreated(order); });
    // Must precede the badges: ActivateAllNotifications reads the active state that this call
    // sets.
    UpdateMonkeyButtons();
    ActivateAllNotifications();
}

void MonkeyStoreButtonsController::UpdateMonkeyButtons() {
    if (engine::ScrollRect* s = scrollView.get()) s->ResetPosition();
    const int minOrder = MinOrder();
    const int maxOrder = MaxOrder();
    for (const auto& ref : monkeyButtons) {
        MonkeyButtonController* b = ref.get();
        if (!b) continue;
        // The null test is needed because Order() gives 0 without an entry, and 0 would pass
        // IsOffered as soon as the highest order is 2.
        const bool show = b->referencedMonkeySO && IsOffered(b->Order(), minOrder, maxOrder);
        if (b->gameObject().activeSelf() != show) b->gameObject().SetActive(show);
    }
}

void MonkeyStoreButtonsController::ActivateAllNotifications() {
    for (const auto& ref : monkeyButtons) {
        MonkeyButtonController* b = ref.get();
        if (!b) continue;
        // A hidden button or one whose order is already recorded as bought loses its pending flag;
        // the others get a badge.
        if (!b->gameObject().activeSelf() || Bought(b->Order()))
            b->hasNotificationActive = false;
        else
            b->ActivateNotification();
    }
}

void MonkeyStoreButtonsController::UpdatePrices() {
    // Skips the work while the content is hidden. Nothing is lost, as OnStartPopupAnimation
    // refreshes the prices when the popup opens.
    if (contentObject && !contentObject->activeInHierarchy()) return;
    for (const auto& ref : monkeyButtons)
        if (MonkeyButtonController* b = ref.get(); b && b->gameObject().activeInHierarchy())
            b->UpdatePrice();
}

void MonkeyStoreButtonsController::OnStartPopupAnimation(IPopupBehavior&, bool showing) {
    if (!showing) return;
    // Visibility goes first because UpdatePrices skips inactive buttons; a newly offered one would
    // otherwise open with an old price.
    UpdateMonkeyButtons();
    UpdatePrices();
}

void MonkeyStoreButtonsController::OnMonkeyCreated(int order) {
    const GameDataManager* hub = LoadedHub();
    // An order already recorded as bought gets no new badge, however many more of that monkey are
    // created.
    if (!hub || Bought(order)) return;
    for (const auto& ref : monkeyButtons)
        if (MonkeyButtonController* b = ref.get();
            b && b->referencedMonkeySO && b->Order() == order) {
            b->ActivateNotification();
            return;
        }
}

void MonkeyStoreButtonsController::TurnOffAllNotifications() {
    for (const auto& ref : monkeyButtons) {
        MonkeyButtonController* b = ref.get();
        // Limited to buttons really on screen, so an entry that is not displayed keeps its badge
        // for later.
        if (!b || !b->gameObject().activeInHierarchy() || !b->enabled()) continue;
        b->ClearNotification();
        // Records the order so that the Bought test suppresses its badge from now on; no purchase
        // takes place here.
        GameDataManager::Instance().AddBoughtMonkey(b->Order());
    }
    // Posted after the loop, so observers that check the flags find them already cleared.
    Misc::NotificationCenter::Instance().PostNotification(
        this, Save::NotificationKeys::ClearedMonkeyStoreNotifications);
}

// Tests IsOffered instead of the button's active state, so the answer follows the current highest
// order even while the popup is closed and its buttons have not been refreshed.
bool MonkeyStoreButtonsController::HasAnActiveNotification() const {
    const int minOrder = MinOrder();
    const int maxOrder = MaxOrder();
    for (const auto& ref : monkeyButtons)
        if (const MonkeyButtonController* b = ref.get(); b && b->referencedMonkeySO &&
                                                         b->hasNotificationActive &&
                                                         IsOffered(b->Order(), minOrder, maxOrder))
            return true;
    return false;
}

void MonkeyStoreButtonsController::OnClickPlanet(int planetIndex) {
    const Room* current = RoomsManager::Instance().currentRoom.get();
    // Choosing the planet of the room already being viewed closes the popup. The click is passed
    // to the planet bar in either case.
    if (current && current->index() == planetIndex && popupHandler) popupHandler->HideAnimation();
    if (PlanetBarSelectorManager::Instance)
        PlanetBarSelectorManager::Instance->OnClickPlanet(planetIndex);
}

std::string MonkeyStoreButtonsController::FormatCountdown(engine::TimeSpan left) {
    using Localization::GameRowId;
    using Localization::LocalizeText;
    // The total days are cut to a whole number, while hours and minutes are the remainders: 53.5
    // hours left gives 2 days, 5 hours and 30 minutes.
    return "Prices reset in: " + std::to_string(static_cast<long long>(left.TotalDays())) +
           LocalizeText::GetTextOnRow(GameRowId::General_ShortDays) + " " +
           std::to_string(left.Hours()) + " " +
           LocalizeText::GetTextOnRow(GameRowId::General_Hours) + " " +
           std::to_string(left.Minutes()) + " " +
           LocalizeText::GetTextOnRow(GameRowId::General_ShortMinutes);
}

void MonkeyStoreButtonsController::Update() {
    const GameDataManager* hub = LoadedHub();
    if (!hub || !timer || !hub->DailyRewardExtraData) return;
    // Recomputed from the clock on every update instead of counted down, so no drift builds up.
    timer->SetText(FormatCountdown(hub->DailyRewardExtraData->nextResetTimeMonkeyStore -
                                   engine::DateTime::Now()));
}
