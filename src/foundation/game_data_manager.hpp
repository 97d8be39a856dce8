#pragma once
#include <memory>

#include "foundation/save/file_versions.hpp"
#include "foundation/save/final_room_data.hpp"
#include "foundation/singleton.hpp"

// The hub of the game-wide saved records while the game runs. Only what the save manager and the
// records read is here so far: the two file versions, the current galaxy and the final room.
class GameDataManager : public Misc::Singletons::Singleton<GameDataManager> {
public:
    int CurrentFileVersion = SaveFormat::kCurrentFileVersion;  // editor value, above 0
    int LoadedFileVersion = 0;  // SAVE_FILE_VERSION as loaded at start, 0 when missing
    int CurrentPathIndex = 0;
    std::shared_ptr<FinalRoomData> finalRoomData;
};
