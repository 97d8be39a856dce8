/*
 * Shows one galaxy's name, picture and collectible count, and fills its reward slots.
 * UpdateGalaxyUI stores the galaxy and its saved collectible list, and ShowCollectibleList matches
 * that list to the room's objects by position. ShowCollectibleCard later passes the same list on
 * with a slot number, so slot and list order must agree.
 */
#include "ui/pokedex_galaxy_rewards.hpp"

#include "engine/render/sprite_library.hpp"
#include "foundation/game_data_manager.hpp"
#include "localization/localize_text.hpp"
#include "ui/options_manager.hpp"
#include "ui/pokedex_popup.hpp"
#include "ui/pokedex_reward_element.hpp"
#include "world/final_room_collectibles_manager.hpp"

ENGINE_METHODS(PokedexGalaxyRewards, ENGINE_M(UpdateLanguage))

namespace {
// Without the data manager a galaxy counts as not owned and is shown locked.
bool Owned(int pathIndex) {
    return GameDataManager::HasInstance() && GameDataManager::Instance().IsPathUnlocked(pathIndex);
}
}  // namespace

void PokedexGalaxyRewards::Awake() {
    // The event is static, so subscribing doesn't need the options popup to exist yet.
    languageChanged_ =
        OptionsManager::LanguageChanged().Subscribe(*this, [this] { UpdateLanguage(); });
}

void PokedexGalaxyRewards::UpdateGalaxyUI(std::shared_ptr<const GalaxyItemSO> entry) {
    if (!entry) return;
    galaxyIndex = entry->itemID;
    galaxyData = std::move(entry);
    // Follows both assignments because it reads galaxyIndex and galaxyData.
    UpdateGalaxyName();
    const bool owned = Owned(galaxyIndex);
    if (galaxyImage)
        galaxyImage->SetSprite(owned ? engine::SpriteLibrary::Load(galaxyData->iconPreview)
                                     : LockedGalaxyIcon);
    // Kept from the last fill while the save has no list for the galaxy.
    if (GameDataManager::HasInstance())
        if (const auto* found =
                GameDataManager::Instance().collectiblesByGalaxy().TryGet(galaxyData->galaxy_key))
            unlockedCollectibleKeys = *found;
    // Counts the saved keys, so one without an object in the room is included although its slot
    // gets none.
    if (rewardCounter)
        rewardCounter->SetText(std::to_string(unlockedCollectibleKeys.size()) + "/" +
                               std::to_string(kSlots));
    ShowCollectibleList(unlockedCollectibleKeys);
}

void PokedexGalaxyRewards::UpdateGalaxyName() {
    if (!galaxyName || !galaxyData) return;
    const bool named = Owned(galaxyIndex) && galaxyData->nameKey >= 0;
    galaxyName->SetText(named ? Localization::LocalizeText::GetTextOnRow(
                                    static_cast<Localization::GameRowId>(galaxyData->nameKey))
                              : std::string("????"));
}

void PokedexGalaxyRewards::ShowCollectibleList(const std::vector<Save::CollectibleKeys>& list) {
    FinalRoomCollectiblesManager* room = FinalRoomCollectiblesManager::instance.get();
    // Runs over the slots, not the list, so leftover slots are reset as well: with two keys, slots
    // 0 and 1 are looked up and the rest get null. Keys beyond the last slot aren't displayed.
    for (std::size_t i = 0; i < rewardElement.size(); ++i) {
        PokedexRewardElement* slot = rewardElement[i].get();
        if (!slot) continue;
        FinalRoomCollectible* found = nullptr;
        if (i < list.size() && room)
            for (const auto& c : room->collectiblesInRoom)
                if (c && c->collectibleType == list[i]) {
                    found = c.get();
                    break;
                }
        slot->UpdateRewardUI(found, found != nullptr, static_cast<int>(i), this);
    }
}

void PokedexGalaxyRewards::ShowCollectibleCard(int slot) {
    // The card gets the whole list, not just one key, so it can page on from this slot.
    if (PokedexPopup* book = PokedexPopup::Instance.get())
        book->ShowCollectibleCard(slot, unlockedCollectibleKeys, galaxyData);
}
