#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/save/save_codec.hpp"

namespace SaveFormat {

// The save files on disk. Every write replaces the whole file atomically (a temporary file in
// the same folder, flushed, then renamed over it), so a crash leaves the old file or the new one.
class SaveStorage {
public:
    // No save file grows near this; anything larger is not one.
    static constexpr std::size_t kMaxFileBytes = std::size_t{32} << 20;

    // The file's bytes, or nullopt when there is no file. InvalidDataError when it cannot be
    // read or is too large to be a save file.
    static std::optional<std::string> Read(const std::string& path);

    // Saves the records (in save order) over the file in one rewrite. A file that cannot be
    // scanned is first copied aside, and every record that can still be read is carried over.
    // False, with one log line and the old file as it was, when that fails.
    static bool Write(const std::string& path, const std::vector<EncodedRecord>& saved);

    // False when there was nothing to delete or it could not be deleted.
    static bool Delete(const std::string& path);

    // Keeps the bytes of a damaged file beside it, once: when one of the damaged copies already
    // holds these bytes, that copy's path. nullopt when no copy could be written.
    static std::optional<std::string> KeepAside(const std::string& path, std::string_view bytes);

    // Where the copy of a damaged file goes: "<file>.damaged", or the first of "<file>.damaged-2"
    // to "-9" that is free (the last is reused once all are taken).
    static std::string DamagedCopyPath(const std::string& path);
};

}  // namespace SaveFormat
