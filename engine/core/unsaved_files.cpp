/*
 * Keeps a duplicate-free list of paths per world: a failed write adds its path and a later
 * successful one removes it.
 */
#include "engine/core/unsaved_files.hpp"

#include <algorithm>

#include "engine/core/world.hpp"

namespace engine {

void UnsavedFiles::Note(const std::string& path, bool written) {
    if (!World::HasCurrent()) return;
    auto& paths = World::Current().GetOrAddState<UnsavedFiles>().paths_;
    const auto it = std::find(paths.begin(), paths.end(), path);
    if (written && it != paths.end()) paths.erase(it);
    if (!written && it == paths.end()) paths.push_back(path);
}

// Returns a copy, which later notes do not change.
std::vector<std::string> UnsavedFiles::Of(World& world) {
    return world.GetOrAddState<UnsavedFiles>().paths_;
}

}  // namespace engine
