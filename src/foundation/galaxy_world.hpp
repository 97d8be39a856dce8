#pragma once
#include <map>
#include <memory>
#include <vector>

#include "foundation/data_assets/galaxy_item_so.hpp"
#include "foundation/galaxy_animation_state.hpp"

// What the foundation needs of the game world while it loads galaxies and their records: the
// galaxy catalogue, the galaxy-change animation a load waits on, and the first monkey of a new
// galaxy. The world implements it and installs it once; the foundation never names the world's
// classes.
class GalaxyWorld {
public:
    using GalaxyItems = std::vector<std::shared_ptr<const GalaxyItemSO>>;
    using Catalogue = std::map<int, std::shared_ptr<const GalaxyItemSO>>;

    virtual ~GalaxyWorld() = default;

    // The galaxies in the editor's order, and the same ones by path index.
    virtual const GalaxyItems& Galaxies() = 0;
    virtual const Catalogue& GalaxyCatalogue() = 0;
    // Starts the full-screen change animation; its events move GalaxyChangeState on.
    virtual void StartGalaxyChangeAnimation() = 0;
    // Finished when no animation plays (also when the world's galaxy manager is gone).
    virtual GalaxyAnimationState GalaxyChangeState() = 0;
    // One monkey of the first room's lowest order, counted in the room shown.
    virtual void SpawnFirstMonkey() = 0;

    // The installed world, or a stand-in with an empty catalogue (after an error line) when
    // none was installed.
    static GalaxyWorld& Get();
    // Installs `world` (not owned; it outlives every use) and returns the one it replaces.
    static GalaxyWorld* Install(GalaxyWorld* world);
};
