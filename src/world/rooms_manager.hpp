#pragma once
#include <vector>

#include "engine/core/object.hpp"
#include "foundation/singleton.hpp"
#include "world/room.hpp"

// The galaxy's rooms in order, the last one being the final room.
class RoomsManager : public Misc::Singletons::Singleton<RoomsManager> {
public:
    std::vector<engine::Ref<Room>> availableRooms;
    int finalRoomIndex = 3;

    // Becomes the instance at the first lookup, not when created.
    void Awake() override {}
};
