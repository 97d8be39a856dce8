/*
 * Builds each room constant on its first call and returns that same object afterwards.
 */
#include "foundation/room_keys.hpp"

namespace Misc::Constants {

const RoomKeys& RoomKeys::ROOM_1() {
    static const RoomKeys k(0, "Room 1");
    return k;
}

const RoomKeys& RoomKeys::ROOM_2() {
    static const RoomKeys k(1, "Room 2");
    return k;
}

}  // namespace Misc::Constants
