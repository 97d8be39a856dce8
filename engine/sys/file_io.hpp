#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Replaces a file atomically: writes a temporary file beside it, flushes it to disk and renames
// it over the target, creating missing folders. False (and the old file intact) on failure.
// The temporary file's name is unique, so writers of one file never share it.
bool WriteFileAtomic(const std::string& path, std::string_view bytes);
// The same; on failure `why` says which step failed and the system's reason.
bool WriteFileAtomic(const std::string& path, std::string_view bytes, std::string* why);
// The whole file, or nullopt when it cannot be read.
std::optional<std::string> ReadFile(const std::string& path);

}  // namespace engine
