#pragma once
#include <memory>

#include "engine/sys/date_time.hpp"
#include "engine/sys/decimal.hpp"
#include "foundation/save/missions_data.hpp"
#include "foundation/save/monkeys_data.hpp"
#include "foundation/save/planets_data.hpp"
#include "foundation/save/rockets_data.hpp"
#include "foundation/save/rooms_data.hpp"
#include "foundation/save/shop_data.hpp"

namespace SaveFormat {
template <class T>
struct Layout;
}  // namespace SaveFormat

// A galaxy's whole progress. The six parts are created on first access, so a part never used is
// still written, empty.
class PathData {
public:
    PathData();

    int PathIndex = 0;
    bool PathUnlocked = false;
    engine::DateTime ExitPathTime;  // the local clock at construction
    engine::Decimal Coins{3000};
    int coinsPerSecond = 0;              // not saved
    float LootBoxRemainingTime = 0;      // seconds
    float BonusCoinsRemainingTime = 0;   // seconds
    float BabySpawnerRemainingTime = 0;  // not saved

    ::MonkeysData& MonkeysData() { return Part(monkeysData_); }
    ::RoomsData& RoomsData() { return Part(roomsData_); }
    ::PlanetsData& PlanetsData() { return Part(planetsData_); }
    ::RocketsData& RocketsData() { return Part(rocketsData_); }
    ::MissionsData& MissionsData() { return Part(missionsData_); }
    ::ShopData& ShopData() { return Part(shopData_); }
    void SetMonkeysData(std::shared_ptr<::MonkeysData> v) { monkeysData_ = std::move(v); }
    void SetRoomsData(std::shared_ptr<::RoomsData> v) { roomsData_ = std::move(v); }
    void SetPlanetsData(std::shared_ptr<::PlanetsData> v) { planetsData_ = std::move(v); }
    void SetRocketsData(std::shared_ptr<::RocketsData> v) { rocketsData_ = std::move(v); }
    void SetMissionsData(std::shared_ptr<::MissionsData> v) { missionsData_ = std::move(v); }
    void SetShopData(std::shared_ptr<::ShopData> v) { shopData_ = std::move(v); }

private:
    template <class>
    friend struct SaveFormat::Layout;  // writes a part not created yet as its default

    template <class T>
    static T& Part(std::shared_ptr<T>& p) {
        if (!p) p = std::make_shared<T>();
        return *p;
    }

    std::shared_ptr<::MonkeysData> monkeysData_;
    std::shared_ptr<::RoomsData> roomsData_;
    std::shared_ptr<::PlanetsData> planetsData_;
    std::shared_ptr<::RocketsData> rocketsData_;
    std::shared_ptr<::MissionsData> missionsData_;
    std::shared_ptr<::ShopData> shopData_;
};
