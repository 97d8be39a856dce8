#include "foundation/save/record_layouts.hpp"

#include <functional>
#include <optional>
#include <type_traits>

namespace SaveFormat {

namespace {

// The two archives a record's Fields runs with. Each record is written or read by an archive of
// its own, which remembers the record's version tag; nested records bring their own archives.

// Writes a const record.
class Out {
public:
    explicit Out(SaveWriter& w) : w_(w) {}

    void Tag(int tag) { w_.WriteVersionTag(tag); }
    template <class... F>
    void operator()(const F&... fields) {
        (WriteValue(w_, fields), ...);
    }
    // A field that came with tag `since`: always written (the record carries the newest tag).
    template <class F>
    void Since(int /*since*/, const F& field) {
        WriteValue(w_, field);
    }
    // A value stored through the record's accessors.
    template <class R, class Get, class Set>
    void Property(const R& v, Get get, Set /*set*/) {
        WriteValue(w_, std::invoke(get, v));
    }
    // A collection created on first access: one never created is written as `make` makes it.
    template <class T, class Make>
    void Lazy(const std::optional<T>& field, Make make) {
        if (field) {
            WriteValue(w_, *field);
        } else {
            WriteValue(w_, make());
        }
    }
    // A value stored through a layout of its own rather than its plain form.
    template <class L, class F>
    void Through(const F& field) {
        L::Write(w_, field);
    }

private:
    SaveWriter& w_;
};

// Reads into a new record, so a field not read keeps its default.
class In {
public:
    explicit In(SaveReader& r) : r_(r) {}

    void Tag(int /*tag*/) { tag_ = r_.ReadVersionTag(); }
    template <class... F>
    void operator()(F&... fields) {
        ((fields = ReadValue<F>(r_)), ...);
    }
    template <class F>
    void Since(int since, F& field) {
        if (tag_ >= since) field = ReadValue<F>(r_);
    }
    template <class R, class Get, class Set>
    void Property(R& v, Get /*get*/, Set set) {
        using T = std::remove_cvref_t<std::invoke_result_t<Get, const R&>>;
        std::invoke(set, v, ReadValue<T>(r_));
    }
    template <class T, class Make>
    void Lazy(std::optional<T>& field, Make /*make*/) {
        field = ReadValue<T>(r_);
    }
    template <class L, class F>
    void Through(F& field) {
        field = L::Read(r_);
    }

private:
    SaveReader& r_;
    int tag_ = 0;
};

}  // namespace

#define PV_CLASS_LAYOUT(Type)                                 \
    void Layout<Type>::Write(SaveWriter& w, const Type& v) {  \
        Out a(w);                                             \
        Fields(a, v);                                         \
    }                                                         \
    std::shared_ptr<Type> Layout<Type>::Read(SaveReader& r) { \
        auto v = std::make_shared<Type>();                    \
        In a(r);                                              \
        Fields(a, *v);                                        \
        return v;                                             \
    }

#define PV_VALUE_LAYOUT(Type)                                \
    void Layout<Type>::Write(SaveWriter& w, const Type& v) { \
        Out a(w);                                            \
        Fields(a, v);                                        \
    }                                                        \
    Type Layout<Type>::Read(SaveReader& r) {                 \
        Type v;                                              \
        In a(r);                                             \
        Fields(a, v);                                        \
        return v;                                            \
    }

// ---- PathData ----

template <class A, class R>
void Layout<PathData>::Fields(A& a, R& v) {
    a.Tag(1);
    a(v.monkeysData_, v.roomsData_, v.planetsData_, v.rocketsData_, v.missionsData_, v.shopData_);
    a(v.PathIndex, v.PathUnlocked, v.ExitPathTime, v.Coins, v.LootBoxRemainingTime,
      v.BonusCoinsRemainingTime);
}
PV_CLASS_LAYOUT(PathData)

// ---- monkeys ----

template <class A, class R>
void Layout<MonkeysData>::Fields(A& a, R& v) {
    a.Tag(1);
    a(v.unlockedMonkeys_, v.TotalMonkeysDiscovered, v.MaxMonkeyOrder);
}
PV_CLASS_LAYOUT(MonkeysData)

template <class A, class R>
void Layout<Save::UnlockedMonkeys>::Fields(A& a, R& v) {
    a.Tag(1);
    a(v.monkeyReferences);
}
PV_CLASS_LAYOUT(Save::UnlockedMonkeys)

template <class A, class R>
void Layout<Save::Monkey>::Fields(A& a, R& v) {
    a.Tag(1);
    a(v.monkeyOrder, v.amount, v.coinsPerSecond);
}
PV_VALUE_LAYOUT(Save::Monkey)

// ---- rooms ----

template <class A, class R>
void Layout<RoomsData>::Fields(A& a, R& v) {
    a.Tag(1);
    a(v.RoomIndex, v.unlockedRooms_);
}
PV_CLASS_LAYOUT(RoomsData)

template <class A, class R>
void Layout<Save::UnlockedRooms>::Fields(A& a, R& v) {
    a.Tag(1);
    a(v.roomReferences);
}
PV_CLASS_LAYOUT(Save::UnlockedRooms)

template <class A, class R>
void Layout<Save::Room>::Fields(A& a, R& v) {
    a.Tag(2);
    a(v.monkeyReferences, v.monkeyContainers, v.index, v.isUnlocked, v.unlockedMaxMonkeyOrder);
    a.Since(2, v.monkeyBoxes);
}
PV_CLASS_LAYOUT(Save::Room)

template <class A, class R>
void Layout<Save::BabyMonkeyContainer>::Fields(A& a, R& v) {
    a.Tag(1);
    a(v.position);
}
PV_VALUE_LAYOUT(Save::BabyMonkeyContainer)

template <class A, class R>
void Layout<Save::MonkeyVenderBox>::Fields(A& a, R& v) {
    a.Tag(1);
    a(v.monkeyOrder, v.position);
}
PV_VALUE_LAYOUT(Save::MonkeyVenderBox)

// ---- planets ----

template <class A, class R>
void Layout<PlanetsData>::Fields(A& a, R& v) {
    a.Tag(1);
    a(v.unlockedPlanets_);
}
PV_CLASS_LAYOUT(PlanetsData)

template <class A, class R>
void Layout<Save::UnlockedPlanets>::Fields(A& a, R& v) {
    a.Tag(1);
    a(v.planetReferences);
}
PV_CLASS_LAYOUT(Save::UnlockedPlanets)

template <class A, class R>
void Layout<Save::Planet>::Fields(A& a, R& v) {
    a.Tag(1);
    a(v.index, v.isUnlocked, v.lockedMonkeysProvided, v.currentPhase,
      v.currentRequiredMonkeysAmount, v.queueMonkeys);
}
PV_CLASS_LAYOUT(Save::Planet)

// ---- rockets ----

template <class A, class R>
void Layout<RocketsData>::Fields(A& a, R& v) {
    a.Tag(2);
    a(v.LaunchedRockets, v.QueuedRockets);
    a.Since(2, v.SentRockets);
}
PV_CLASS_LAYOUT(RocketsData)

// `isFirstRocketPlanet` is not stored: false after reading.
template <class A, class R>
void Layout<RocketStructure>::Fields(A& a, R& v) {
    a.Tag(2);
    a(v.planetIndex, v.timeRemaining, v.isQueue);
    a.Since(2, v.rocketId);
}
PV_CLASS_LAYOUT(RocketStructure)

// ---- missions ----

// A mission not set yet is written as an empty one.
template <class A, class R>
void Layout<MissionsData>::Fields(A& a, R& v) {
    a.Tag(1);
    a(v.MissionsRemainingTime, v.CurrentMission);
}
PV_CLASS_LAYOUT(MissionsData)

template <class A, class R>
void Layout<DailyRewardStructure>::Fields(A& a, R& v) {
    a.Tag(1);
    a(v.id, v.timeToComplete, v.diamondsReward, v.requiredMonkeys);
}
PV_CLASS_LAYOUT(DailyRewardStructure)

// The computed flag comes first; the stored field read after it wins.
template <class A, class R>
void Layout<Save::MonkeyForDailyMission>::Fields(A& a, R& v) {
    using M = Save::MonkeyForDailyMission;
    a.Tag(1);
    a.Property(v, &M::IsComplete, &M::SetIsComplete);
    a(v.id, v.monkeyOrder, v.amount, v.diamondReward, v.isComplete, v.currentMonkeys,
      v.hasClaimedReward);
}
PV_CLASS_LAYOUT(Save::MonkeyForDailyMission)

// ---- shop ----

template <class A, class R>
void Layout<ShopData>::Fields(A& a, R& v) {
    a.Tag(1);
    a(v.MonkeyItems, v.PowerUpItems);
}
PV_CLASS_LAYOUT(ShopData)

// The diamond price came with the first tag: files without tags lack it.
template <class A, class R>
void Layout<Save::MonkeyItem>::Fields(A& a, R& v) {
    a.Tag(1);
    a(v.id, v.currentPrice);
    a.Since(1, v.currentDiamondPrice);
    a(v.currentXGrowth);
}
PV_CLASS_LAYOUT(Save::MonkeyItem)

template <class A, class R>
void Layout<Save::PowerUpItem>::Fields(A& a, R& v) {
    a.Tag(2);
    a(v.id, v.currentCoinsLevelPrice, v.currentDiamondsLevelPrice, v.currentDuration,
      v.currentSpawnRatio, v.currentRemainingTime);
    a.Since(2, v.currentLevel);
}
PV_CLASS_LAYOUT(Save::PowerUpItem)

// ---- game-wide records ----

template <class A, class R>
void Layout<AchievementData>::Fields(A& a, R& v) {
    a.Tag(1);
    a(v.indexes);
}
PV_CLASS_LAYOUT(AchievementData)

template <class A, class R>
void Layout<AchievementsExtraData>::Fields(A& a, R& v) {
    a.Tag(1);
    a(v.totalDaysPlayed, v.totalDaysPlayeInARow, v.monkeyExtraData, v.pathExtraData);
}
PV_CLASS_LAYOUT(AchievementsExtraData)

// Bought before merged.
template <class A, class R>
void Layout<MonkeyExtraData>::Fields(A& a, R& v) {
    using M = MonkeyExtraData;
    a.Tag(1);
    a.Property(v, &M::TotalMonkeysBornFromIncubator, &M::SetTotalMonkeysBornFromIncubator);
    a.Property(v, &M::TotalMonkeysBought, &M::SetTotalMonkeysBought);
    a.Property(v, &M::TotalMonkeysMerged, &M::SetTotalMonkeysMerged);
    a.Property(v, &M::TotalMonkeyTaps, &M::SetTotalMonkeyTaps);
    a.Property(v, &M::TotalSpawnerTaps, &M::SetTotalSpawnerTaps);
}
PV_CLASS_LAYOUT(MonkeyExtraData)

// Flying monkeys before treasures.
template <class A, class R>
void Layout<PathExtraData>::Fields(A& a, R& v) {
    a.Tag(1);
    a(v.totalFlyingMonkeyTapped, v.totalTreasuresOpened, v.totalCoinsHistoric, v.iGapReviewShowed,
      v.LastShowNotificationResetDate);
}
PV_CLASS_LAYOUT(PathExtraData)

// The three collections as their properties would create them; read back as stored, so a stored
// table that lacks some collectibles stays without them.
template <class A, class R>
void Layout<FinalRoomData>::Fields(A& a, R& v) {
    a.Tag(1);
    a.Lazy(v.trophyMonkeysData_, &FinalRoomData::NewTrophyMonkeysData);
    a.Lazy(v.collectiblesData_, &FinalRoomData::NewCollectiblesData);
    a.Lazy(v.goldenContainers_, &FinalRoomData::NewGoldenContainers);
}
PV_CLASS_LAYOUT(FinalRoomData)

template <class A, class Key>
void CollectibleKeysLayout::Fields(A& a, Key& v) {
    a.Tag(1);
    a(v);
}

void CollectibleKeysLayout::Write(SaveWriter& w, Save::CollectibleKeys v) {
    Out a(w);
    Fields(a, v);
}

Save::CollectibleKeys CollectibleKeysLayout::Read(SaveReader& r) {
    auto v = Save::CollectibleKeys{};
    In a(r);
    Fields(a, v);
    return v;
}

// No version tag of its own: the nested collectible, written through its own layout, carries one.
template <class A, class R>
void Layout<Save::CollectibleGalaxy>::Fields(A& a, R& v) {
    a.template Through<CollectibleKeysLayout>(v.collectibleKey);
    a(v.galaxyId);
}
PV_VALUE_LAYOUT(Save::CollectibleGalaxy)

template <class A, class R>
void Layout<DailyRewardData>::Fields(A& a, R& v) {
    a.Tag(1);
    a(v.CanClaimReward, v.CanShowDailyRewardNotification);
}
PV_CLASS_LAYOUT(DailyRewardData)

template <class A, class R>
void Layout<DailyRewardExtraData>::Fields(A& a, R& v) {
    a.Tag(1);
    a(v.LastCheckInTime, v.CurrentDayOfReward, v.lastResetTimeMonkeyStore,
      v.nextResetTimeMonkeyStore);
}
PV_CLASS_LAYOUT(DailyRewardExtraData)

#undef PV_CLASS_LAYOUT
#undef PV_VALUE_LAYOUT

}  // namespace SaveFormat
