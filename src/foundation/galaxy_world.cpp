#include "foundation/galaxy_world.hpp"

#include "engine/core/log.hpp"

namespace {
// Not owned: whoever installs a world must keep it alive until it is replaced.
GalaxyWorld* installed = nullptr;

// Without a world there is no galaxy to load: an empty catalogue and no animation to wait on.
class NoGalaxyWorld final : public GalaxyWorld {
public:
    const GalaxyItems& Galaxies() override { return items_; }
    const Catalogue& GalaxyCatalogue() override { return catalogue_; }
    void StartGalaxyChangeAnimation() override {}
    GalaxyAnimationState GalaxyChangeState() override { return GalaxyAnimationState::Finished; }
    void SpawnFirstMonkey() override {
        engine::Log::Error("LoadPath: no game world to place the galaxy's first monkey in");
    }

private:
    GalaxyItems items_;
    Catalogue catalogue_;
};
}  // namespace

GalaxyWorld& GalaxyWorld::Get() {
    if (installed) return *installed;
    // Created on the first call without a world and then reused, so references to its empty lists
    // stay valid.
    static NoGalaxyWorld none;
    engine::Log::Error("No game world is installed: the galaxy catalogue is empty");
    return none;
}

// Returns the world it replaces so that the caller can put it back later; passing null uninstalls.
GalaxyWorld* GalaxyWorld::Install(GalaxyWorld* world) {
    GalaxyWorld* previous = installed;
    installed = world;
    return previous;
}
