#pragma once
#include <memory>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "foundation/data_assets/galaxy_item_so.hpp"
#include "foundation/save/save_collectible_keys.hpp"

class PokedexRewardElement;

// One galaxy on the collection book's trophies page: its icon and name once owned, and the
// final-room collectibles found there, in the order found, out of 18.
class PokedexGalaxyRewards : public engine::Behaviour {
    ENGINE_BEHAVIOUR(PokedexGalaxyRewards, engine::Behaviour)
public:
    static constexpr int kSlots = 18;

    engine::Ref<engine::Image> galaxyImage;
    engine::Ref<engine::Text> galaxyName, rewardCounter;
    engine::Sprite LockedGalaxyIcon;
    std::vector<engine::Ref<PokedexRewardElement>> rewardElement;
    int galaxyIndex = 0;
    std::shared_ptr<const GalaxyItemSO> galaxyData;
    std::vector<Save::CollectibleKeys> unlockedCollectibleKeys;

    void UpdateGalaxyUI(std::shared_ptr<const GalaxyItemSO> entry);
    void UpdateGalaxyName();
    void UpdateLanguage() { UpdateGalaxyName(); }
    void ShowCollectibleList(const std::vector<Save::CollectibleKeys>& list);
    void ShowCollectibleCard(int slot);

    void Awake() override;

private:
    engine::Connection languageChanged_;
};
