#pragma once
#include "engine/core/behaviour.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

class FinalRoomCollectible;
class PokedexGalaxyRewards;

// One collectible slot of a galaxy on the trophies page: the collectible's picture and name
// once found there ("????" and a locked picture before). A filled slot opens its card.
class PokedexRewardElement : public engine::Behaviour {
    ENGINE_BEHAVIOUR(PokedexRewardElement, engine::Behaviour)
public:
    engine::Ref<engine::Image> rewardImage;
    engine::Ref<engine::Text> rewardName;
    engine::Ref<engine::Button> buttonElement;
    engine::Sprite LockedSprite;
    engine::Ref<FinalRoomCollectible> currentCollectibleReference;
    bool unlocked = false;
    engine::Ref<PokedexGalaxyRewards> galaxyRewardsPokedex;
    int index = 0;

    void UpdateUI();
    void UpdateRewardUI(FinalRoomCollectible* collectible, bool isUnlocked, int slot,
                        PokedexGalaxyRewards* owner);
    void OnClickRewardElement();
};
