#pragma once

namespace SaveFormat {

// The version the game writes. Files saved with 5 or less predate the collectibles table, and a
// record's version tag is written only while the version is above 0, so this stays at 6 or more.
inline constexpr int kCurrentFileVersion = 6;

// The two save-format versions that decide whether record version tags are written and read.
// Passed to every record writer and reader, so the layouts are testable on bytes alone.
struct FileVersions {
    int CurrentFileVersion = kCurrentFileVersion;  // written: tags while above 0
    int LoadedFileVersion = 0;  // the file's SAVE_FILE_VERSION: tags read while above 0
};

}  // namespace SaveFormat
