/*
 * Lists rooms by shared pointer, so a copied list refers to the same Room objects.
 */
#pragma once
#include <memory>
#include <vector>

#include "foundation/save/save_room.hpp"

namespace Save {

class UnlockedRooms {
public:
    std::vector<std::shared_ptr<Room>> roomReferences;
};

}  // namespace Save
