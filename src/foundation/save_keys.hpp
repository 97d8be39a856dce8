/*
 * Gives the rest of the program a closed set of named tags under which saved values are stored and
 * looked up. Each constant wraps a view of a string literal, and the private constructor keeps
 * other code from making new ones. The class only declares the constants and the header defines
 * them below it, since a class cannot hold constexpr objects of its own type while it is still
 * incomplete. A tag is part of the file format: change its text, and values already saved under
 * the old one are no longer found.
 */
#pragma once
#include <string_view>

namespace Misc::Constants {

// The save tags. Each key's Value is its own name, except the two file name stems and
// ACHIEVEMENTS, whose stored spelling existing files already use.
class SaveKeys {
public:
    // The view points at a string literal, so it stays valid for the whole run.
    constexpr std::string_view Value() const { return value_; }

    // These two are file name stems: SaveManager adds the extension to them and stores nothing
    // under them as tags.
    static const SaveKeys SAVE_FILE_NAME;
    static const SaveKeys SAVE_DIAMONDS_FILE_NAME;

    static const SaveKeys SAVE_FILE_VERSION;
    static const SaveKeys PATH_INDEX;
    static const SaveKeys DIAMONDS;
    static const SaveKeys PATHS_DATA;
    static const SaveKeys ACHIEVEMENTS;
    static const SaveKeys ACHIEVEMENT_EXTRA;
    static const SaveKeys FINAL_ROOM_DATA;
    static const SaveKeys COLLECTIBLES_BY_GALAXY;
    static const SaveKeys DAILY_REWARD_DATA;
    static const SaveKeys DAILY_REWARD_EXTRA_DATA;
    static const SaveKeys PURCHASED_MONKEYS;
    static const SaveKeys FINISHED_TUTORIAL_INDEX;
    static const SaveKeys DISABLED_TUTORIAL_INDEXES;
    static const SaveKeys FLYING_MONKEYS_CATCHED;
    static const SaveKeys LOOTBOX_OPENED;
    static const SaveKeys ABSOLUTE_START_PLAY_TIME;
    static const SaveKeys GAME_LAST_CLOSED_TIME;
    static const SaveKeys BABY_MONKEYS_CREATED;
    // Stored once for each galaxy: SaveManager appends the galaxy's text to the tag, as it does
    // for the two other per-galaxy keys, COLLECTIBLES_IN_GALAXY and LOOTBOX_CHEST_INDEX.
    static const SaveKeys HAPPY_MONKEY_USES;
    static const SaveKeys COLLECTIBLES_IN_GALAXY;
    static const SaveKeys LOOTBOX_CHEST_INDEX;
    // One date for the whole game, although the chest index is kept by galaxy.
    static const SaveKeys LOOTBOX_CHEST_DATE;
    static const SaveKeys HAS_DONE_FIRST_MISSION;
    static const SaveKeys PIGGY_BANK_OPEN;
    static const SaveKeys PIGGY_BANK_DUPLICATE;
    static const SaveKeys FLYING_MONKEY_APPEAR;
    static const SaveKeys FLYING_MONKEY_SEEN_AD;
    static const SaveKeys ROULETTE_APPEAR;
    static const SaveKeys ROULETTE_SEEN_AD;
    static const SaveKeys MUSIC_SAVED;
    static const SaveKeys FX_SAVED;
    // Its spelling is the stored tag, as the macro below makes it.
    static const SaveKeys LANGUAGED_SAVED;
    static const SaveKeys IOS_PERMISSION;
    // Goes into the diamonds file, unlike the other tags in use, so clearing the main file leaves
    // it.
    static const SaveKeys HAS_CLAIMED_TESTER_REWARD;

    // Tags no operation reads or writes.
    static const SaveKeys COINS;
    static const SaveKeys CURRENT_ROOM;
    static const SaveKeys UNLOCKED_ROOMS;
    static const SaveKeys UNLOCKED_PLANETS;
    static const SaveKeys UNLOCKED_MONKEYS;
    static const SaveKeys BABY_CONTAINERS;
    static const SaveKeys MAX_MONKEY_ORDER;
    static const SaveKeys TOTAL_MONKEYS_DISCOVERED;
    static const SaveKeys MONKEYS_IN_QUEUE;
    static const SaveKeys LOOTBOX_REMAINING_TIME;
    static const SaveKeys BONUS_REMAINING_TIME;
    static const SaveKeys DAILY_MISSION_REMAINING_TIME;
    static const SaveKeys CURRENT_DAILY_REWARD;
    static const SaveKeys LAST_LOOT_BOX_USED_TIME;
    static const SaveKeys PURCHASED_UPGRADES;
    static const SaveKeys BABY_MONKEY_MAKER;
    static const SaveKeys LAUNCHED_ROCKETS;
    static const SaveKeys QUEUE_ROCKETS;
    static const SaveKeys MONKEY_ITEM;
    static const SaveKeys POWERUP_ITEM;

private:
    constexpr explicit SaveKeys(std::string_view value) : value_(value) {}
    std::string_view value_;
};

// Stringizes the identifier, so name and tag cannot drift apart; renaming a key defined this way
// also renames its stored tag.
#define PV_SAVE_KEY(name) inline constexpr SaveKeys SaveKeys::name{#name};
// Defined by hand because text and identifier differ here: the macro would give "SAVE_FILE_NAME",
// not "SAVE_FILE".
inline constexpr SaveKeys SaveKeys::SAVE_FILE_NAME{"SAVE_FILE"};
inline constexpr SaveKeys SaveKeys::SAVE_DIAMONDS_FILE_NAME{"SAVE_DIAMONDS_FILE"};
inline constexpr SaveKeys SaveKeys::ACHIEVEMENTS{"ACHIEVEWMENTAS"};
PV_SAVE_KEY(SAVE_FILE_VERSION)
PV_SAVE_KEY(PATH_INDEX)
PV_SAVE_KEY(DIAMONDS)
PV_SAVE_KEY(PATHS_DATA)
PV_SAVE_KEY(ACHIEVEMENT_EXTRA)
PV_SAVE_KEY(FINAL_ROOM_DATA)
PV_SAVE_KEY(COLLECTIBLES_BY_GALAXY)
PV_SAVE_KEY(DAILY_REWARD_DATA)
PV_SAVE_KEY(DAILY_REWARD_EXTRA_DATA)
PV_SAVE_KEY(PURCHASED_MONKEYS)
PV_SAVE_KEY(FINISHED_TUTORIAL_INDEX)
PV_SAVE_KEY(DISABLED_TUTORIAL_INDEXES)
PV_SAVE_KEY(FLYING_MONKEYS_CATCHED)
PV_SAVE_KEY(LOOTBOX_OPENED)
PV_SAVE_KEY(ABSOLUTE_START_PLAY_TIME)
PV_SAVE_KEY(GAME_LAST_CLOSED_TIME)
PV_SAVE_KEY(BABY_MONKEYS_CREATED)
PV_SAVE_KEY(HAPPY_MONKEY_USES)
PV_SAVE_KEY(COLLECTIBLES_IN_GALAXY)
PV_SAVE_KEY(LOOTBOX_CHEST_INDEX)
PV_SAVE_KEY(LOOTBOX_CHEST_DATE)
PV_SAVE_KEY(HAS_DONE_FIRST_MISSION)
PV_SAVE_KEY(PIGGY_BANK_OPEN)
PV_SAVE_KEY(PIGGY_BANK_DUPLICATE)
PV_SAVE_KEY(FLYING_MONKEY_APPEAR)
PV_SAVE_KEY(FLYING_MONKEY_SEEN_AD)
PV_SAVE_KEY(ROULETTE_APPEAR)
PV_SAVE_KEY(ROULETTE_SEEN_AD)
PV_SAVE_KEY(MUSIC_SAVED)
PV_SAVE_KEY(FX_SAVED)
PV_SAVE_KEY(LANGUAGED_SAVED)
PV_SAVE_KEY(IOS_PERMISSION)
PV_SAVE_KEY(HAS_CLAIMED_TESTER_REWARD)
PV_SAVE_KEY(COINS)
PV_SAVE_KEY(CURRENT_ROOM)
PV_SAVE_KEY(UNLOCKED_ROOMS)
PV_SAVE_KEY(UNLOCKED_PLANETS)
PV_SAVE_KEY(UNLOCKED_MONKEYS)
PV_SAVE_KEY(BABY_CONTAINERS)
PV_SAVE_KEY(MAX_MONKEY_ORDER)
PV_SAVE_KEY(TOTAL_MONKEYS_DISCOVERED)
PV_SAVE_KEY(MONKEYS_IN_QUEUE)
PV_SAVE_KEY(LOOTBOX_REMAINING_TIME)
PV_SAVE_KEY(BONUS_REMAINING_TIME)
PV_SAVE_KEY(DAILY_MISSION_REMAINING_TIME)
PV_SAVE_KEY(CURRENT_DAILY_REWARD)
PV_SAVE_KEY(LAST_LOOT_BOX_USED_TIME)
PV_SAVE_KEY(PURCHASED_UPGRADES)
PV_SAVE_KEY(BABY_MONKEY_MAKER)
PV_SAVE_KEY(LAUNCHED_ROCKETS)
PV_SAVE_KEY(QUEUE_ROCKETS)
PV_SAVE_KEY(MONKEY_ITEM)
PV_SAVE_KEY(POWERUP_ITEM)
#undef PV_SAVE_KEY

}  // namespace Misc::Constants
