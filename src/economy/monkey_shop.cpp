/*
 * Carries out monkey purchases for coins or diamonds against the price data of the loaded galaxy.
 * Both purchases follow the same order: read the price, check the balance, check that the room
 * takes the monkey, charge, raise the stored price, then create the box and play the effect. Every
 * refusal comes before the charge, so a failed purchase changes neither balance nor price.
 * CallFinishLoadingData must have run first, because until then path_ is null and the purchases
 * return false.
 */
#include "economy/monkey_shop.hpp"

#include "effects/effect_controller.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/sys/date_time.hpp"
#include "engine/sys/errors.hpp"
#include "foundation/game_data_manager.hpp"
#include "foundation/save/path_data.hpp"
#include "world/game_manager.hpp"
#include "world/monkey_manager.hpp"
#include "world/room.hpp"
#include "world/rooms_manager.hpp"

ENGINE_METHODS(MonkeyShop)

using engine::Decimal;

::ShopData* MonkeyShop::ShopData() const {
    return path_ ? &path_->ShopData() : nullptr;
}

// Replaces path_ on each load, so prices read afterwards belong to the new galaxy. The daily
// reward data is created if absent because InitMonkeyItems receives it by dereference.
void MonkeyShop::CallFinishLoadingData() {
    GameDataManager& hub = GameDataManager::Instance();
    path_ = hub.PathData();
    if (!hub.DailyRewardExtraData)
        hub.DailyRewardExtraData = std::make_shared<::DailyRewardExtraData>();
    path_->ShopData().InitMonkeyItems(availableMonkeyItems, *hub.DailyRewardExtraData,
                                      engine::DateTime::Now());
}

Decimal MonkeyShop::CoinPrice(const MonkeyItemSO& item) const {
    const ::ShopData* shop = ShopData();
    const Save::MonkeyItem* entry = shop ? shop->GetMonkeyItemById(item.itemID) : nullptr;
    const Decimal stored = entry ? entry->currentPrice : Decimal::Zero;
    // With a base price of 50, a stored 0 gives 50 and a stored 75 gives 75. The balance check and
    // the purchase both go through here, so they agree on the amount.
    return stored > Decimal::Zero ? stored : Decimal(item.basePrice);
}

int MonkeyShop::DiamondPrice(const MonkeyItemSO& item) const {
    const ::ShopData* shop = ShopData();
    const Save::MonkeyItem* entry = shop ? shop->GetMonkeyItemById(item.itemID) : nullptr;
    // Unlike the coin price, a stored 0 is returned as it is; the base price is used just for a
    // missing entry.
    return entry ? entry->currentDiamondPrice : item.diamondPrice;
}

bool MonkeyShop::HasMoneyToBuyMonkey(const MonkeyItemSO& item) const {
    return GameManager::Instance().currentCoins() >= CoinPrice(item);
}

bool MonkeyShop::HasDiamondsToBuyMonkey(const MonkeyItemSO& item) const {
    return GameDataManager::Instance().CurrentDiamonds >= DiamondPrice(item);
}

bool MonkeyShop::CanPlaceMonkeyBox(const MonkeyItemSO& item) const {
    const Room* room = RoomsManager::Instance().GetRoomByIndex(item.indexOfRoomToCreate);
    // A room index without a room ends the test here, before the pointer is dereferenced.
    return room &&
           MonkeyManager::Instance().CanCreateMonkey(item.monkeyOrderToCreate, *room, false);
}

bool MonkeyShop::BuyMonkey(const MonkeyItemSO& item) {
    ::ShopData* shop = ShopData();
    if (!shop) return false;
    // Read once and kept, so the amount compared with the balance is exactly the amount charged. A
    // balance equal to the price is enough.
    const Decimal price = CoinPrice(item);
    GameManager& game = GameManager::Instance();
    if (game.currentCoins() < price) return false;
    // Damaged data (an order its room does not take) would charge for a box never placed.
    if (!CanPlaceMonkeyBox(item)) {
        engine::Log::Warning("Buy monkey: order " + std::to_string(item.monkeyOrderToCreate) +
                             " cannot be placed in room " +
                             std::to_string(item.indexOfRoomToCreate) + ": nothing charged");
        return false;
    }
    game.ReduceCoins(price);
    // Comes after the charge because it overwrites the stored price that CoinPrice reads. The
    // lookup may give null, which CalculateModifierAmount accepts.
    CalculateModifierAmount(shop->GetMonkeyItemById(item.itemID), item);
    CreateMonkeyBoxInRoom(item.indexOfRoomToCreate, item.monkeyOrderToCreate);
    EffectController::Instance().playBuyMonkey();
    return true;
}

// Sets what the next coin purchase costs: a stored price of 100 and a modifier of 1.5 store 150,
// and buying again at 150 stores 225.
void MonkeyShop::CalculateModifierAmount(const Save::MonkeyItem* entry, const MonkeyItemSO& item) {
    ::ShopData* shop = ShopData();
    if (!shop) return;
    // A missing entry is created at the base price the purchase charged.
    const Decimal stored = entry ? entry->currentPrice : Decimal(item.basePrice);
    Decimal next;
    try {
        next = stored * Decimal(item.modifier);
    } catch (const engine::OverflowError&) {
        next = Decimal::MaxValue;  // held at the largest price rather than lost
    }
    shop->UpdateMonkeyItemPrice(item.itemID, next, Decimal::Zero);
}

bool MonkeyShop::BuyMonkeyWithDiamonds(const MonkeyItemSO& item) {
    ::ShopData* shop = ShopData();
    if (!shop) return false;
    const int price = DiamondPrice(item);
    GameManager& game = GameManager::Instance();
    if (game.currentDiamonds() < price) return false;
    if (!CanPlaceMonkeyBox(item)) {
        engine::Log::Warning("Buy monkey with diamonds: order " +
                             std::to_string(item.monkeyOrderToCreate) +
                             " cannot be placed in room " +
                             std::to_string(item.indexOfRoomToCreate) + ": nothing charged");
        return false;
    }
    // The method takes a change, not a new balance, so a price of 5 is passed as -5.
    game.UpdateDiamonds(-price);
    if (!shop->GetMonkeyItemById(item.itemID)) {
        // The step needs an entry: a missing one starts at the base prices just charged.
        shop->UpdateMonkeyItemPrice(item.itemID, Decimal(item.basePrice), Decimal::Zero);
        // Looked up again because the earlier lookup returned null; this relies on the call above
        // having added the entry.
        shop->GetMonkeyItemById(item.itemID)->currentDiamondPrice = item.diamondPrice;
    }
    shop->UpdateMonkeyDiamondPrice(item.itemID, availableMonkeyItems);
    CreateMonkeyBoxInRoom(item.indexOfRoomToCreate, item.monkeyOrderToCreate);
    EffectController::Instance().playBuyMonkey();
    return true;
}

void MonkeyShop::CreateMonkeyBoxInRoom(int roomIndex, int monkeyOrder) {
    engine::Log::Info("Monkey Box created");
    MonkeyManager& monkeys = MonkeyManager::Instance();
    monkeys.IncreaseTotalMonkeysBought();
    Room* room = RoomsManager::Instance().GetRoomByIndex(roomIndex);
    // Both purchases make this test before charging. It is repeated here because the method is
    // public and the room is dereferenced below.
    if (!room || !monkeys.CanCreateMonkey(monkeyOrder, *room, false)) return;
    const engine::Vector3 position =
        monkeys.CreateBoxVenderMonkeyContainer(room->LevelBounds(), monkeyOrder);
    // Saves the position that the box was actually given, so the room's saved data matches what
    // was placed.
    room->RoomSaveData().monkeyBoxes.push_back({monkeyOrder, position});
}

void MonkeyShop::CallResetPrices() {
    GameDataManager& hub = GameDataManager::Instance();
    if (!hub.LoadedPathData) return;
    // Fetched afresh so that the reset works on the hub's current galaxy data even if path_ was
    // not set yet.
    path_ = hub.PathData();
    path_->ShopData().ResetItemsPrice(availableMonkeyItems);
    path_->ShopData().ResetItemsDiamondPrice(availableMonkeyItems);
}

void MonkeyShop::Update() {
    if (engine::Input::GetKeyUp(engine::KeyCode::Q)) CallResetPrices();
}
