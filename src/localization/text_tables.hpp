#pragma once
#include <type_traits>

#include "localization/game.hpp"
#include "localization/title.hpp"
#include "localization/trophy.hpp"
#include "localization/world_01.hpp"
#include "localization/world_02.hpp"
#include "localization/world_03.hpp"
#include "localization/world_04.hpp"
#include "localization/world_05.hpp"
#include "localization/world_06.hpp"

namespace Localization {

// The table of a row id type, for the tables the game reads through its lookups (Title is not one).
template <class Id>
struct TableOf;
template <>
struct TableOf<GameRowId> {
    using type = Game;
};
template <>
struct TableOf<TrophyRowId> {
    using type = Trophy;
};
template <>
struct TableOf<World_01RowId> {
    using type = World_01;
};
template <>
struct TableOf<World_02RowId> {
    using type = World_02;
};
template <>
struct TableOf<World_03RowId> {
    using type = World_03;
};
template <>
struct TableOf<World_04RowId> {
    using type = World_04;
};
template <>
struct TableOf<World_05RowId> {
    using type = World_05;
};
template <>
struct TableOf<World_06RowId> {
    using type = World_06;
};

template <class Id>
concept TextRowId = requires {
    typename TableOf<Id>::type;
};

}  // namespace Localization
