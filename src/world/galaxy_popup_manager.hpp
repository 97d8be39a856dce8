#pragma once
#include <map>
#include <memory>
#include <vector>

#include "foundation/singleton.hpp"
#include "world/galaxy_item_so.hpp"

// The galaxy catalogue. So far only the lists the save data reads: the galaxies in path-index
// order and the same entries by item id.
class GalaxyPopupManager : public Misc::Singletons::Singleton<GalaxyPopupManager> {
public:
    // Wired by the scene; when nothing was wired, the catalogue asset "GalaxyCatalogue" fills it.
    std::vector<std::shared_ptr<const GalaxyItemSO>> GalaxyList;
    std::shared_ptr<const GalaxyItemSO> comingSoonGalaxy;
    std::map<int, std::shared_ptr<const GalaxyItemSO>> GalaxyDictionary;

    void Awake() override;
};
