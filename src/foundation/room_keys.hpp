#pragma once
#include "foundation/enumeration.hpp"

namespace Misc::Constants {

// The two rooms as constants; nothing uses them.
class RoomKeys final : public Enumeration {
public:
    static const RoomKeys& ROOM_1();
    static const RoomKeys& ROOM_2();

private:
    using Enumeration::Enumeration;
};

}  // namespace Misc::Constants
