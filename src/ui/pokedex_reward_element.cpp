/*
 * Shows one reward slot as found or locked and passes a click on to the owning galaxy.
 * UpdateRewardUI stores its arguments and UpdateUI draws from the stored fields alone, so it can
 * be run again without them.
 */
#include "ui/pokedex_reward_element.hpp"

#include "localization/localize_text.hpp"
#include "ui/pokedex_galaxy_rewards.hpp"
#include "world/final_room_collectible.hpp"

ENGINE_METHODS(PokedexRewardElement, ENGINE_M(OnClickRewardElement))

void PokedexRewardElement::UpdateRewardUI(FinalRoomCollectible* collectible, bool isUnlocked,
                                          int slot, PokedexGalaxyRewards* owner) {
    currentCollectibleReference = collectible;
    unlocked = isUnlocked;
    index = slot;
    galaxyRewardsPokedex = owner;
    UpdateUI();
}

void PokedexRewardElement::UpdateUI() {
    FinalRoomCollectible* c = currentCollectibleReference.get();
    // The flag alone is not enough: an unlocked slot whose collectible is gone draws as locked.
    const bool shown = unlocked && c;
    if (rewardImage) {
        engine::SpriteRenderer* art = shown ? c->spriteRenderer() : nullptr;
        // A found collectible without a sprite renderer gets the locked picture but still shows
        // its name.
        rewardImage->SetSprite(art ? art->sprite() : LockedSprite);
    }
    if (rewardName)
        rewardName->SetText(shown ? Localization::LocalizeText::GetTextOnRow(c->googleNameKey)
                                  : std::string("????"));
    if (buttonElement) buttonElement->SetInteractable(shown);
}

void PokedexRewardElement::OnClickRewardElement() {
    if (!unlocked || !currentCollectibleReference) return;
    if (PokedexGalaxyRewards* owner = galaxyRewardsPokedex.get()) owner->ShowCollectibleCard(index);
}
