#pragma once
#include <memory>
#include <string_view>

#include "foundation/save/achievement_data.hpp"
#include "foundation/save/achievements_extra_data.hpp"
#include "foundation/save/daily_reward_data.hpp"
#include "foundation/save/daily_reward_extra_data.hpp"
#include "foundation/save/daily_reward_structure.hpp"
#include "foundation/save/final_room_data.hpp"
#include "foundation/save/missions_data.hpp"
#include "foundation/save/monkey_extra_data.hpp"
#include "foundation/save/monkeys_data.hpp"
#include "foundation/save/path_data.hpp"
#include "foundation/save/path_extra_data.hpp"
#include "foundation/save/planets_data.hpp"
#include "foundation/save/record_codec.hpp"
#include "foundation/save/rocket_structure.hpp"
#include "foundation/save/rockets_data.hpp"
#include "foundation/save/rooms_data.hpp"
#include "foundation/save/save_baby_monkey_container.hpp"
#include "foundation/save/save_collectible_galaxy.hpp"
#include "foundation/save/save_collectible_keys.hpp"
#include "foundation/save/save_monkey.hpp"
#include "foundation/save/save_monkey_for_daily_mission.hpp"
#include "foundation/save/save_monkey_item.hpp"
#include "foundation/save/save_monkey_vender_box.hpp"
#include "foundation/save/save_planet.hpp"
#include "foundation/save/save_power_up_item.hpp"
#include "foundation/save/save_room.hpp"
#include "foundation/save/save_unlocked_monkeys.hpp"
#include "foundation/save/save_unlocked_planets.hpp"
#include "foundation/save/save_unlocked_rooms.hpp"
#include "foundation/save/shop_data.hpp"

// The stored layout of every saved record: its fields in their fixed order, listed once in the
// record's Fields (record_layouts.cpp), which both writes and reads them. A record starts with a
// version tag (written while the current file version is above 0, read while the loaded one is);
// fields that came with a later tag are read only from records stored with that tag or a later
// one and keep their defaults otherwise. Writing never changes the record: a part not created
// yet is written as its default.
namespace SaveFormat {

// Fields(a, v) runs the archive `a` over the record's stored fields in order; `v` is const when
// the archive writes.

// Records shared by reference: read as a new shared record.
#define PV_SAVE_CLASS_LAYOUT(Type, Name)                   \
    template <>                                            \
    struct Layout<Type> {                                  \
        static constexpr bool kIsRecord = true;            \
        static constexpr std::string_view TypeName = Name; \
        static void Write(SaveWriter& w, const Type& v);   \
        static std::shared_ptr<Type> Read(SaveReader& r);  \
        template <class Archive, class Record>             \
        static void Fields(Archive& a, Record& v);         \
    };

// Records copied by value.
#define PV_SAVE_VALUE_LAYOUT(Type, Name)                   \
    template <>                                            \
    struct Layout<Type> {                                  \
        static constexpr bool kIsRecord = true;            \
        static constexpr std::string_view TypeName = Name; \
        static void Write(SaveWriter& w, const Type& v);   \
        static Type Read(SaveReader& r);                   \
        template <class Archive, class Record>             \
        static void Fields(Archive& a, Record& v);         \
    };

PV_SAVE_CLASS_LAYOUT(PathData, "PathData")
PV_SAVE_CLASS_LAYOUT(MonkeysData, "MonkeysData")
PV_SAVE_CLASS_LAYOUT(Save::UnlockedMonkeys, "Save.UnlockedMonkeys")
PV_SAVE_VALUE_LAYOUT(Save::Monkey, "Save.Monkey")
PV_SAVE_CLASS_LAYOUT(RoomsData, "RoomsData")
PV_SAVE_CLASS_LAYOUT(Save::UnlockedRooms, "Save.UnlockedRooms")
PV_SAVE_CLASS_LAYOUT(Save::Room, "Save.Room")
PV_SAVE_VALUE_LAYOUT(Save::BabyMonkeyContainer, "Save.BabyMonkeyContainer")
PV_SAVE_VALUE_LAYOUT(Save::MonkeyVenderBox, "Save.MonkeyVenderBox")
PV_SAVE_CLASS_LAYOUT(PlanetsData, "PlanetsData")
PV_SAVE_CLASS_LAYOUT(Save::UnlockedPlanets, "Save.UnlockedPlanets")
PV_SAVE_CLASS_LAYOUT(Save::Planet, "Save.Planet")
PV_SAVE_CLASS_LAYOUT(RocketsData, "RocketsData")
PV_SAVE_CLASS_LAYOUT(RocketStructure, "RocketStructure")
PV_SAVE_CLASS_LAYOUT(MissionsData, "MissionsData")
PV_SAVE_CLASS_LAYOUT(DailyRewardStructure, "DailyRewardStructure")
PV_SAVE_CLASS_LAYOUT(Save::MonkeyForDailyMission, "Save.MonkeyForDailyMission")
PV_SAVE_CLASS_LAYOUT(ShopData, "ShopData")
PV_SAVE_CLASS_LAYOUT(Save::MonkeyItem, "Save.MonkeyItem")
PV_SAVE_CLASS_LAYOUT(Save::PowerUpItem, "Save.PowerUpItem")
PV_SAVE_CLASS_LAYOUT(AchievementData, "AchievementData")
PV_SAVE_CLASS_LAYOUT(AchievementsExtraData, "AchievementsExtraData")
PV_SAVE_CLASS_LAYOUT(MonkeyExtraData, "MonkeyExtraData")
PV_SAVE_CLASS_LAYOUT(PathExtraData, "PathExtraData")
PV_SAVE_CLASS_LAYOUT(FinalRoomData, "FinalRoomData")
PV_SAVE_VALUE_LAYOUT(Save::CollectibleGalaxy, "Save.CollectibleGalaxy")
PV_SAVE_CLASS_LAYOUT(DailyRewardData, "DailyRewardData")
PV_SAVE_CLASS_LAYOUT(DailyRewardExtraData, "DailyRewardExtraData")

#undef PV_SAVE_CLASS_LAYOUT
#undef PV_SAVE_VALUE_LAYOUT

// The collectible written on its own, through its own layout: a version tag, then the value.
// As a dictionary key it is a plain enumeration (its value only).
struct CollectibleKeysLayout {
    static constexpr std::string_view TypeName = "Save.CollectibleKeys";
    static void Write(SaveWriter& w, Save::CollectibleKeys v);
    static Save::CollectibleKeys Read(SaveReader& r);
    template <class Archive, class Key>
    static void Fields(Archive& a, Key& v);
};

}  // namespace SaveFormat
