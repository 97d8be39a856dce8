#pragma once
#include <string>
#include <vector>

#include "engine/core/subsystem.hpp"

namespace engine {

class World;

// The files of a world whose last write failed: what the player would lose if the program ended
// now. The exit reports them and fails, so a quit whose final save failed is not a success.
class UnsavedFiles : public WorldState {
public:
    // On the current world, when there is one.
    static void Note(const std::string& path, bool written);
    static std::vector<std::string> Of(World& world);

private:
    std::vector<std::string> paths_;
};

}  // namespace engine
