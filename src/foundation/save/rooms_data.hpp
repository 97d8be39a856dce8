#pragma once
#include <memory>

#include "foundation/save/save_unlocked_rooms.hpp"

class RoomsData {
public:
    int RoomIndex = 0;  // the room shown last

    Save::UnlockedRooms& UnlockedRooms() {
        if (!unlockedRooms_) unlockedRooms_ = std::make_shared<Save::UnlockedRooms>();
        return *unlockedRooms_;
    }
    void SetUnlockedRooms(std::shared_ptr<Save::UnlockedRooms> v) { unlockedRooms_ = std::move(v); }

private:
    std::shared_ptr<Save::UnlockedRooms> unlockedRooms_;
};
