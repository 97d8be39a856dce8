/*
 * Reads whole save files and replaces them without losing records that can still be read. Write
 * loads the old file, scans it, merges the new records with the surviving ones and writes the
 * result in one go. If the old file is damaged or unreadable, it has to be kept under another name
 * first; otherwise nothing is written. No state is held between calls, so each Write starts from
 * what is on disk.
 */
#include "foundation/save/save_storage.hpp"

#include <filesystem>
#include <system_error>

#include "engine/core/log.hpp"
#include "engine/core/unsaved_files.hpp"
#include "engine/sys/file_io.hpp"
#include "foundation/save/save_errors.hpp"

namespace SaveFormat {

namespace fs = std::filesystem;

std::optional<std::string> SaveStorage::Read(const std::string& path) {
    std::error_code ec;
    if (!fs::exists(path, ec)) return std::nullopt;
    const auto size = fs::file_size(path, ec);
    if (ec) throw InvalidDataError("save file " + path + " cannot be read");
    // Tested before the read, so an oversized file is never loaded into memory.
    if (size > kMaxFileBytes) throw InvalidDataError("save file " + path + " is too large");
    auto bytes = engine::ReadFile(path);
    if (!bytes) throw InvalidDataError("save file " + path + " cannot be read");
    return bytes;
}

std::string SaveStorage::DamagedCopyPath(const std::string& path) {
    std::error_code ec;
    std::string candidate = path + ".damaged";
    for (int i = 2; i <= 9 && fs::exists(candidate, ec); ++i)
        candidate = path + ".damaged-" + std::to_string(i);
    return candidate;
}

std::optional<std::string> SaveStorage::KeepAside(const std::string& path, std::string_view bytes) {
    std::error_code ec;
    std::string candidate = path + ".damaged";
    for (int i = 2;; ++i) {
        if (!fs::exists(candidate, ec)) break;
        // The sizes are compared first, so a copy is read only when it could match.
        if (fs::file_size(candidate, ec) == bytes.size() && !ec &&
            engine::ReadFile(candidate) == bytes)
            return candidate;
        // At i = 10 the name just checked is the "-9" one, so leaving here keeps it as the copy to
        // overwrite.
        if (i > 9) break;
        candidate = path + ".damaged-" + std::to_string(i);
    }
    // All ten taken by other bytes: the last is reused.
    if (!engine::WriteFileAtomic(candidate, bytes)) return std::nullopt;
    return candidate;
}

bool SaveStorage::Write(const std::string& path, const std::vector<EncodedRecord>& saved) {
    std::string old;
    bool unreadable = false;
    try {
        if (auto bytes = Read(path)) old = std::move(*bytes);
    } catch (const InvalidDataError& e) {
        unreadable = true;
        engine::Log::Warning(std::string("Save: ") + e.what());
    }
    // The scan holds offsets into old, so old must not change until Rewrite has used them.
    const SaveCodec::Salvage scan = SaveCodec::ScanForRewrite(old);
    if (unreadable || scan.damaged) {
        // Keep what could not be read, so nothing is lost for good.
        std::string copy;
        bool kept = false;
        // An unreadable file gave no bytes to copy, so the file itself is renamed. A damaged one
        // was read, and its bytes are written to a copy.
        if (unreadable) {
            copy = DamagedCopyPath(path);
            std::error_code ec;
            fs::rename(path, copy, ec);
            kept = !ec;
        } else if (auto where = KeepAside(path, old)) {
            copy = *where;
            kept = true;
        } else {
            copy = DamagedCopyPath(path);
        }
        // Stops before the rewrite, which would replace the only copy of the bytes that could not
        // be read.
        if (!kept) {
            engine::Log::Error("Save: " + path + " is damaged and no copy could be kept at " +
                               copy + "; nothing saved");
            engine::UnsavedFiles::Note(path, false);
            return false;
        }
        engine::Log::Warning("Save: " + path + " is damaged (" +
                             (unreadable ? std::string("unreadable") : scan.error) +
                             "); kept a copy as " + copy + ", carried over " +
                             std::to_string(scan.records.size()) + " readable records");
    }
    std::string why;
    const bool written =
        engine::WriteFileAtomic(path, SaveCodec::Rewrite(old, scan.records, saved), &why);
    engine::UnsavedFiles::Note(path, written);
    if (!written) {
        engine::Log::Error("Save: could not write " + path + " (" + why + ")");
        return false;
    }
    return true;
}

bool SaveStorage::Delete(const std::string& path) {
    std::error_code ec;
    // The error code overload reports a failure as false instead of throwing.
    return fs::remove(path, ec);
}

}  // namespace SaveFormat
