#include "foundation/save/record_layouts.hpp"

namespace SaveFormat {

namespace {
template <class T>
std::shared_ptr<T> ReadNew(SaveReader& r) {
    auto p = std::make_shared<T>();
    Layout<T>::ReadInto(r, *p);
    return p;
}

template <class T>
void PutRef(SaveWriter& w, T& v) {
    WriteValue(w, v);
}
}  // namespace

#define PV_READ_NEW(Type)                                     \
    std::shared_ptr<Type> Layout<Type>::Read(SaveReader& r) { \
        return ReadNew<Type>(r);                              \
    }

// ---- PathData ----

void Layout<PathData>::Write(SaveWriter& w, PathData& v) {
    w.WriteVersionTag(1);
    Layout<MonkeysData>::Write(w, v.MonkeysData());
    Layout<RoomsData>::Write(w, v.RoomsData());
    Layout<PlanetsData>::Write(w, v.PlanetsData());
    Layout<RocketsData>::Write(w, v.RocketsData());
    Layout<MissionsData>::Write(w, v.MissionsData());
    Layout<ShopData>::Write(w, v.ShopData());
    w.WriteInt(v.PathIndex);
    w.WriteBool(v.PathUnlocked);
    w.WriteDateTime(v.ExitPathTime);
    w.WriteDecimal(v.Coins);
    w.WriteFloat(v.LootBoxRemainingTime);
    w.WriteFloat(v.BonusCoinsRemainingTime);
}

void Layout<PathData>::ReadInto(SaveReader& r, PathData& v) {
    r.ReadVersionTag();
    v.SetMonkeysData(Layout<MonkeysData>::Read(r));
    v.SetRoomsData(Layout<RoomsData>::Read(r));
    v.SetPlanetsData(Layout<PlanetsData>::Read(r));
    v.SetRocketsData(Layout<RocketsData>::Read(r));
    v.SetMissionsData(Layout<MissionsData>::Read(r));
    v.SetShopData(Layout<ShopData>::Read(r));
    v.PathIndex = r.ReadInt();
    v.PathUnlocked = r.ReadBool();
    v.ExitPathTime = r.ReadDateTime();
    v.Coins = r.ReadDecimal();
    v.LootBoxRemainingTime = r.ReadFloat();
    v.BonusCoinsRemainingTime = r.ReadFloat();
}
PV_READ_NEW(PathData)

// ---- monkeys ----

void Layout<MonkeysData>::Write(SaveWriter& w, MonkeysData& v) {
    w.WriteVersionTag(1);
    Layout<Save::UnlockedMonkeys>::Write(w, v.UnlockedMonkeys());
    w.WriteInt(v.TotalMonkeysDiscovered);
    w.WriteInt(v.MaxMonkeyOrder);
}

void Layout<MonkeysData>::ReadInto(SaveReader& r, MonkeysData& v) {
    r.ReadVersionTag();
    v.SetUnlockedMonkeys(Layout<Save::UnlockedMonkeys>::Read(r));
    v.TotalMonkeysDiscovered = r.ReadInt();
    v.MaxMonkeyOrder = r.ReadInt();
}
PV_READ_NEW(MonkeysData)

void Layout<Save::UnlockedMonkeys>::Write(SaveWriter& w, Save::UnlockedMonkeys& v) {
    w.WriteVersionTag(1);
    PutRef(w, v.monkeyReferences);
}

void Layout<Save::UnlockedMonkeys>::ReadInto(SaveReader& r, Save::UnlockedMonkeys& v) {
    r.ReadVersionTag();
    v.monkeyReferences = ReadValue<std::vector<Save::Monkey>>(r);
}
PV_READ_NEW(Save::UnlockedMonkeys)

void Layout<Save::Monkey>::Write(SaveWriter& w, const Save::Monkey& v) {
    w.WriteVersionTag(1);
    w.WriteInt(v.monkeyOrder);
    w.WriteInt(v.amount);
    w.WriteDouble(v.coinsPerSecond);
}

Save::Monkey Layout<Save::Monkey>::Read(SaveReader& r) {
    r.ReadVersionTag();
    Save::Monkey v;
    v.monkeyOrder = r.ReadInt();
    v.amount = r.ReadInt();
    v.coinsPerSecond = r.ReadDouble();
    return v;
}

// ---- rooms ----

void Layout<RoomsData>::Write(SaveWriter& w, RoomsData& v) {
    w.WriteVersionTag(1);
    w.WriteInt(v.RoomIndex);
    Layout<Save::UnlockedRooms>::Write(w, v.UnlockedRooms());
}

void Layout<RoomsData>::ReadInto(SaveReader& r, RoomsData& v) {
    r.ReadVersionTag();
    v.RoomIndex = r.ReadInt();
    v.SetUnlockedRooms(Layout<Save::UnlockedRooms>::Read(r));
}
PV_READ_NEW(RoomsData)

void Layout<Save::UnlockedRooms>::Write(SaveWriter& w, Save::UnlockedRooms& v) {
    w.WriteVersionTag(1);
    PutRef(w, v.roomReferences);
}

void Layout<Save::UnlockedRooms>::ReadInto(SaveReader& r, Save::UnlockedRooms& v) {
    r.ReadVersionTag();
    v.roomReferences = ReadValue<std::vector<std::shared_ptr<Save::Room>>>(r);
}
PV_READ_NEW(Save::UnlockedRooms)

void Layout<Save::Room>::Write(SaveWriter& w, Save::Room& v) {
    w.WriteVersionTag(2);
    PutRef(w, v.monkeyReferences);
    PutRef(w, v.monkeyContainers);
    w.WriteInt(v.index);
    w.WriteBool(v.isUnlocked);
    w.WriteBool(v.unlockedMaxMonkeyOrder);
    PutRef(w, v.monkeyBoxes);
}

void Layout<Save::Room>::ReadInto(SaveReader& r, Save::Room& v) {
    const int tag = r.ReadVersionTag();
    v.monkeyReferences = ReadValue<std::vector<Save::Monkey>>(r);
    v.monkeyContainers = ReadValue<std::vector<Save::BabyMonkeyContainer>>(r);
    v.index = r.ReadInt();
    v.isUnlocked = r.ReadBool();
    v.unlockedMaxMonkeyOrder = r.ReadBool();
    v.monkeyBoxes = tag >= 2 ? ReadValue<std::vector<Save::MonkeyVenderBox>>(r)
                             : std::vector<Save::MonkeyVenderBox>{};
}
PV_READ_NEW(Save::Room)

void Layout<Save::BabyMonkeyContainer>::Write(SaveWriter& w, const Save::BabyMonkeyContainer& v) {
    w.WriteVersionTag(1);
    w.WriteVector3(v.position);
}

Save::BabyMonkeyContainer Layout<Save::BabyMonkeyContainer>::Read(SaveReader& r) {
    r.ReadVersionTag();
    Save::BabyMonkeyContainer v;
    v.position = r.ReadVector3();
    return v;
}

void Layout<Save::MonkeyVenderBox>::Write(SaveWriter& w, const Save::MonkeyVenderBox& v) {
    w.WriteVersionTag(1);
    w.WriteInt(v.monkeyOrder);
    w.WriteVector3(v.position);
}

Save::MonkeyVenderBox Layout<Save::MonkeyVenderBox>::Read(SaveReader& r) {
    r.ReadVersionTag();
    Save::MonkeyVenderBox v;
    v.monkeyOrder = r.ReadInt();
    v.position = r.ReadVector3();
    return v;
}

// ---- planets ----

void Layout<PlanetsData>::Write(SaveWriter& w, PlanetsData& v) {
    w.WriteVersionTag(1);
    Layout<Save::UnlockedPlanets>::Write(w, v.UnlockedPlanets());
}

void Layout<PlanetsData>::ReadInto(SaveReader& r, PlanetsData& v) {
    r.ReadVersionTag();
    v.SetUnlockedPlanets(Layout<Save::UnlockedPlanets>::Read(r));
}
PV_READ_NEW(PlanetsData)

void Layout<Save::UnlockedPlanets>::Write(SaveWriter& w, Save::UnlockedPlanets& v) {
    w.WriteVersionTag(1);
    PutRef(w, v.planetReferences);
}

void Layout<Save::UnlockedPlanets>::ReadInto(SaveReader& r, Save::UnlockedPlanets& v) {
    r.ReadVersionTag();
    v.planetReferences = ReadValue<std::vector<std::shared_ptr<Save::Planet>>>(r);
}
PV_READ_NEW(Save::UnlockedPlanets)

void Layout<Save::Planet>::Write(SaveWriter& w, Save::Planet& v) {
    w.WriteVersionTag(1);
    w.WriteInt(v.index);
    w.WriteBool(v.isUnlocked);
    PutRef(w, v.lockedMonkeysProvided);
    w.WriteInt(v.currentPhase);
    w.WriteInt(v.currentRequiredMonkeysAmount);
    w.WriteInt(v.queueMonkeys);
}

void Layout<Save::Planet>::ReadInto(SaveReader& r, Save::Planet& v) {
    r.ReadVersionTag();
    v.index = r.ReadInt();
    v.isUnlocked = r.ReadBool();
    v.lockedMonkeysProvided = ReadValue<std::vector<Save::Monkey>>(r);
    v.currentPhase = r.ReadInt();
    v.currentRequiredMonkeysAmount = r.ReadInt();
    v.queueMonkeys = r.ReadInt();
}
PV_READ_NEW(Save::Planet)

// ---- rockets ----

void Layout<RocketsData>::Write(SaveWriter& w, RocketsData& v) {
    w.WriteVersionTag(2);
    PutRef(w, v.LaunchedRockets);
    PutRef(w, v.QueuedRockets);
    w.WriteInt(v.SentRockets);
}

void Layout<RocketsData>::ReadInto(SaveReader& r, RocketsData& v) {
    const int tag = r.ReadVersionTag();
    v.LaunchedRockets = ReadValue<std::vector<std::shared_ptr<RocketStructure>>>(r);
    v.QueuedRockets = ReadValue<std::vector<std::shared_ptr<RocketStructure>>>(r);
    v.SentRockets = tag >= 2 ? r.ReadInt() : 0;
}
PV_READ_NEW(RocketsData)

void Layout<RocketStructure>::Write(SaveWriter& w, RocketStructure& v) {
    w.WriteVersionTag(2);
    w.WriteInt(v.planetIndex);
    w.WriteFloat(v.timeRemaining);
    w.WriteBool(v.isQueue);
    w.WriteInt(v.rocketId);
}

void Layout<RocketStructure>::ReadInto(SaveReader& r, RocketStructure& v) {
    const int tag = r.ReadVersionTag();
    v.planetIndex = r.ReadInt();
    v.timeRemaining = r.ReadFloat();
    v.isQueue = r.ReadBool();
    v.rocketId = tag >= 2 ? r.ReadInt() : 0;
    v.isFirstRocketPlanet = false;
}
PV_READ_NEW(RocketStructure)

// ---- missions ----

void Layout<MissionsData>::Write(SaveWriter& w, MissionsData& v) {
    w.WriteVersionTag(1);
    w.WriteFloat(v.MissionsRemainingTime);
    // After a save the record always holds a mission object.
    if (!v.CurrentMission) v.CurrentMission = std::make_shared<DailyRewardStructure>();
    Layout<DailyRewardStructure>::Write(w, *v.CurrentMission);
}

void Layout<MissionsData>::ReadInto(SaveReader& r, MissionsData& v) {
    r.ReadVersionTag();
    v.MissionsRemainingTime = r.ReadFloat();
    v.CurrentMission = Layout<DailyRewardStructure>::Read(r);
}
PV_READ_NEW(MissionsData)

void Layout<DailyRewardStructure>::Write(SaveWriter& w, DailyRewardStructure& v) {
    w.WriteVersionTag(1);
    w.WriteInt(v.id);
    w.WriteFloat(v.timeToComplete);
    w.WriteInt(v.diamondsReward);
    PutRef(w, v.requiredMonkeys);
}

void Layout<DailyRewardStructure>::ReadInto(SaveReader& r, DailyRewardStructure& v) {
    r.ReadVersionTag();
    v.id = r.ReadInt();
    v.timeToComplete = r.ReadFloat();
    v.diamondsReward = r.ReadInt();
    v.requiredMonkeys = ReadValue<std::vector<std::shared_ptr<Save::MonkeyForDailyMission>>>(r);
}
PV_READ_NEW(DailyRewardStructure)

void Layout<Save::MonkeyForDailyMission>::Write(SaveWriter& w, Save::MonkeyForDailyMission& v) {
    w.WriteVersionTag(1);
    w.WriteBool(v.IsComplete());
    w.WriteInt(v.id);
    w.WriteInt(v.monkeyOrder);
    w.WriteInt(v.amount);
    w.WriteInt(v.diamondReward);
    w.WriteBool(v.isComplete);
    w.WriteInt(v.currentMonkeys);
    w.WriteBool(v.hasClaimedReward);
}

void Layout<Save::MonkeyForDailyMission>::ReadInto(SaveReader& r, Save::MonkeyForDailyMission& v) {
    r.ReadVersionTag();
    v.SetIsComplete(r.ReadBool());
    v.id = r.ReadInt();
    v.monkeyOrder = r.ReadInt();
    v.amount = r.ReadInt();
    v.diamondReward = r.ReadInt();
    v.isComplete = r.ReadBool();  // the stored field wins over the computed first flag
    v.currentMonkeys = r.ReadInt();
    v.hasClaimedReward = r.ReadBool();
}
PV_READ_NEW(Save::MonkeyForDailyMission)

// ---- shop ----

void Layout<ShopData>::Write(SaveWriter& w, ShopData& v) {
    w.WriteVersionTag(1);
    PutRef(w, v.MonkeyItems);
    PutRef(w, v.PowerUpItems);
}

void Layout<ShopData>::ReadInto(SaveReader& r, ShopData& v) {
    r.ReadVersionTag();
    v.MonkeyItems = ReadValue<std::vector<std::shared_ptr<Save::MonkeyItem>>>(r);
    v.PowerUpItems = ReadValue<std::vector<std::shared_ptr<Save::PowerUpItem>>>(r);
}
PV_READ_NEW(ShopData)

void Layout<Save::MonkeyItem>::Write(SaveWriter& w, Save::MonkeyItem& v) {
    w.WriteVersionTag(1);
    w.WriteInt(v.id);
    w.WriteDecimal(v.currentPrice);
    w.WriteInt(v.currentDiamondPrice);
    w.WriteDecimal(v.currentXGrowth);
}

void Layout<Save::MonkeyItem>::ReadInto(SaveReader& r, Save::MonkeyItem& v) {
    const int tag = r.ReadVersionTag();
    v.id = r.ReadInt();
    v.currentPrice = r.ReadDecimal();
    v.currentDiamondPrice = tag >= 1 ? r.ReadInt() : 0;
    v.currentXGrowth = r.ReadDecimal();
}
PV_READ_NEW(Save::MonkeyItem)

void Layout<Save::PowerUpItem>::Write(SaveWriter& w, Save::PowerUpItem& v) {
    w.WriteVersionTag(2);
    w.WriteInt(v.id);
    w.WriteInt(v.currentCoinsLevelPrice);
    w.WriteInt(v.currentDiamondsLevelPrice);
    w.WriteInt(v.currentDuration);
    w.WriteFloat(v.currentSpawnRatio);
    w.WriteFloat(v.currentRemainingTime);
    w.WriteInt(v.currentLevel);
}

void Layout<Save::PowerUpItem>::ReadInto(SaveReader& r, Save::PowerUpItem& v) {
    const int tag = r.ReadVersionTag();
    v.id = r.ReadInt();
    v.currentCoinsLevelPrice = r.ReadInt();
    v.currentDiamondsLevelPrice = r.ReadInt();
    v.currentDuration = r.ReadInt();
    v.currentSpawnRatio = r.ReadFloat();
    v.currentRemainingTime = r.ReadFloat();
    v.currentLevel = tag >= 2 ? r.ReadInt() : 0;
}
PV_READ_NEW(Save::PowerUpItem)

// ---- game-wide records ----

void Layout<AchievementData>::Write(SaveWriter& w, AchievementData& v) {
    w.WriteVersionTag(1);
    PutRef(w, v.indexes);
}

void Layout<AchievementData>::ReadInto(SaveReader& r, AchievementData& v) {
    r.ReadVersionTag();
    v.indexes = ReadValue<OrderedDictionary<std::string, int>>(r);
}
PV_READ_NEW(AchievementData)

void Layout<AchievementsExtraData>::Write(SaveWriter& w, AchievementsExtraData& v) {
    w.WriteVersionTag(1);
    w.WriteInt(v.totalDaysPlayed);
    w.WriteInt(v.totalDaysPlayeInARow);
    PutRef(w, v.monkeyExtraData);
    PutRef(w, v.pathExtraData);
}

void Layout<AchievementsExtraData>::ReadInto(SaveReader& r, AchievementsExtraData& v) {
    r.ReadVersionTag();
    v.totalDaysPlayed = r.ReadInt();
    v.totalDaysPlayeInARow = r.ReadInt();
    v.monkeyExtraData = ReadValue<std::vector<std::shared_ptr<MonkeyExtraData>>>(r);
    v.pathExtraData = ReadValue<std::vector<std::shared_ptr<PathExtraData>>>(r);
}
PV_READ_NEW(AchievementsExtraData)

void Layout<MonkeyExtraData>::Write(SaveWriter& w, MonkeyExtraData& v) {
    w.WriteVersionTag(1);
    w.WriteInt(v.TotalMonkeysBornFromIncubator());
    w.WriteInt(v.TotalMonkeysBought());  // bought before merged
    w.WriteInt(v.TotalMonkeysMerged());
    w.WriteInt(v.TotalMonkeyTaps());
    w.WriteInt(v.TotalSpawnerTaps());
}

void Layout<MonkeyExtraData>::ReadInto(SaveReader& r, MonkeyExtraData& v) {
    r.ReadVersionTag();
    v.SetTotalMonkeysBornFromIncubator(r.ReadInt());
    v.SetTotalMonkeysBought(r.ReadInt());
    v.SetTotalMonkeysMerged(r.ReadInt());
    v.SetTotalMonkeyTaps(r.ReadInt());
    v.SetTotalSpawnerTaps(r.ReadInt());
}
PV_READ_NEW(MonkeyExtraData)

void Layout<PathExtraData>::Write(SaveWriter& w, PathExtraData& v) {
    w.WriteVersionTag(1);
    w.WriteInt(v.totalFlyingMonkeyTapped);  // flying monkeys before treasures
    w.WriteInt(v.totalTreasuresOpened);
    w.WriteDecimal(v.totalCoinsHistoric);
    w.WriteBool(v.iGapReviewShowed);
    w.WriteDateTime(v.LastShowNotificationResetDate);
}

void Layout<PathExtraData>::ReadInto(SaveReader& r, PathExtraData& v) {
    r.ReadVersionTag();
    v.totalFlyingMonkeyTapped = r.ReadInt();
    v.totalTreasuresOpened = r.ReadInt();
    v.totalCoinsHistoric = r.ReadDecimal();
    v.iGapReviewShowed = r.ReadBool();
    v.LastShowNotificationResetDate = r.ReadDateTime();
}
PV_READ_NEW(PathExtraData)

void Layout<FinalRoomData>::Write(SaveWriter& w, FinalRoomData& v) {
    w.WriteVersionTag(1);
    PutRef(w, v.TrophyMonkeysData());
    PutRef(w, v.CollectiblesData());
    PutRef(w, v.GoldenContainers());
}

void Layout<FinalRoomData>::ReadInto(SaveReader& r, FinalRoomData& v) {
    r.ReadVersionTag();
    v.SetTrophyMonkeysData(ReadValue<std::vector<int>>(r));
    v.SetCollectiblesData(ReadValue<OrderedDictionary<Save::CollectibleKeys, bool>>(r));
    v.SetGoldenContainers(ReadValue<OrderedDictionary<std::string, int>>(r));
}
PV_READ_NEW(FinalRoomData)

void CollectibleKeysLayout::Write(SaveWriter& w, Save::CollectibleKeys v) {
    w.WriteVersionTag(1);
    w.WriteInt(static_cast<int>(v));
}

Save::CollectibleKeys CollectibleKeysLayout::Read(SaveReader& r) {
    r.ReadVersionTag();
    return static_cast<Save::CollectibleKeys>(r.ReadInt());
}

// No version tag of its own: the nested collectible carries one.
void Layout<Save::CollectibleGalaxy>::Write(SaveWriter& w, const Save::CollectibleGalaxy& v) {
    CollectibleKeysLayout::Write(w, v.collectibleKey);
    w.WriteString(v.galaxyId);
}

Save::CollectibleGalaxy Layout<Save::CollectibleGalaxy>::Read(SaveReader& r) {
    Save::CollectibleGalaxy v;
    v.collectibleKey = CollectibleKeysLayout::Read(r);
    v.galaxyId = r.ReadString();
    return v;
}

void Layout<DailyRewardData>::Write(SaveWriter& w, DailyRewardData& v) {
    w.WriteVersionTag(1);
    w.WriteBool(v.CanClaimReward);
    w.WriteBool(v.CanShowDailyRewardNotification);
}

void Layout<DailyRewardData>::ReadInto(SaveReader& r, DailyRewardData& v) {
    r.ReadVersionTag();
    v.CanClaimReward = r.ReadBool();
    v.CanShowDailyRewardNotification = r.ReadBool();
}
PV_READ_NEW(DailyRewardData)

void Layout<DailyRewardExtraData>::Write(SaveWriter& w, DailyRewardExtraData& v) {
    w.WriteVersionTag(1);
    w.WriteDateTime(v.LastCheckInTime);
    w.WriteInt(v.CurrentDayOfReward);
    w.WriteDateTime(v.lastResetTimeMonkeyStore);
    w.WriteDateTime(v.nextResetTimeMonkeyStore);
}

void Layout<DailyRewardExtraData>::ReadInto(SaveReader& r, DailyRewardExtraData& v) {
    r.ReadVersionTag();
    v.LastCheckInTime = r.ReadDateTime();
    v.CurrentDayOfReward = r.ReadInt();
    v.lastResetTimeMonkeyStore = r.ReadDateTime();
    v.nextResetTimeMonkeyStore = r.ReadDateTime();
}
PV_READ_NEW(DailyRewardExtraData)

#undef PV_READ_NEW

}  // namespace SaveFormat
