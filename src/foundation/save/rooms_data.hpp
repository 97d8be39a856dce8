#pragma once
#include <memory>

#include "foundation/save/save_unlocked_rooms.hpp"

namespace SaveFormat {
template <class T>
struct Layout;
}  // namespace SaveFormat

class RoomsData {
public:
    int RoomIndex = 0;  // the room shown last

    Save::UnlockedRooms& UnlockedRooms() {
        if (!unlockedRooms_) unlockedRooms_ = std::make_shared<Save::UnlockedRooms>();
        return *unlockedRooms_;
    }
    void SetUnlockedRooms(std::shared_ptr<Save::UnlockedRooms> v) { unlockedRooms_ = std::move(v); }

private:
    template <class>
    friend struct SaveFormat::Layout;  // writes a part not created yet as its default

    std::shared_ptr<Save::UnlockedRooms> unlockedRooms_;
};
