/*
 * SetupCollectibleData stores the slot, a copy of the list and the galaxy, and UpdateCollectibleUI
 * derives the whole card from those three. Arrow clicks and swipes move currentIndex by one and
 * redraw. The index is bounded only by the arrows' visibility, which each redraw sets for the next
 * step.
 */
#include "ui/pokedex_collectible_card_popup.hpp"

#include "engine/render/sprite_library.hpp"
#include "localization/localize_text.hpp"
#include "world/final_room_collectibles_manager.hpp"

ENGINE_METHODS(PokedexCollectibleCardPopup, ENGINE_M(OnClickRightArrow), ENGINE_M(OnClickLeftArrow),
               ENGINE_M(OnSwipeLeft), ENGINE_M(OnSwipeRight))

namespace {
void SetShown(engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.get(); g && g->activeSelf() != on) g->SetActive(on);
}
bool Shown(const engine::Ref<engine::GameObject>& go) {
    const engine::GameObject* g = go.get();
    return g && g->activeSelf();
}
}  // namespace

void PokedexCollectibleCardPopup::Awake() {
    Instance = this;
    if (engine::PageScroller* pager = scrollRect.get()) {
        swipeLeft_ = pager->onSwipeLeft.Subscribe(*this, [this] { OnSwipeLeft(); });
        swipeRight_ = pager->onSwipeRight.Subscribe(*this, [this] { OnSwipeRight(); });
    }
}

void PokedexCollectibleCardPopup::SetupCollectibleData(
    int slot, const std::vector<Save::CollectibleKeys>& list,
    std::shared_ptr<const GalaxyItemSO> galaxy) {
    // The slot isn't range-checked here; the redraw treats an index outside the list as nothing
    // found.
    currentIndex = slot;
    unlockedCollectibles = list;
    galaxyData = std::move(galaxy);
    UpdateCollectibleUI();
}

void PokedexCollectibleCardPopup::UpdateCollectibleUI() {
    // Signed on purpose: for an empty list, count - 1 must be -1, not a huge unsigned value.
    const int count = static_cast<int>(unlockedCollectibles.size());
    FinalRoomCollectible* found = nullptr;
    // The search needs both the room and a valid index; otherwise found stays null. The first
    // object of the matching type wins.
    if (FinalRoomCollectiblesManager* room = FinalRoomCollectiblesManager::instance.get();
        room && currentIndex >= 0 && currentIndex < count)
        for (const auto& c : room->collectiblesInRoom)
            if (c && c->collectibleType ==
                         unlockedCollectibles[static_cast<std::size_t>(currentIndex)]) {
                found = c.get();
                break;
            }
    // A recorded collectible the room has no object for shows as still to find.
    engine::SpriteRenderer* art = found ? found->spriteRenderer() : nullptr;
    // A found collectible without a sprite renderer gets the locked picture but still shows its
    // name.
    if (collectibleImage)
        collectibleImage->SetSprite(art ? art->sprite()
                                        : engine::SpriteLibrary::Load("hud/locked_entry"));
    if (collectibleName)
        collectibleName->SetText(
            found ? Localization::LocalizeText::GetTextOnRow(found->googleNameKey)
                  : std::string("????"));
    // Without a galaxy the previous icon and name stay; a negative nameKey clears the name.
    if (galaxyData) {
        if (GalaxyIcon) GalaxyIcon->SetSprite(engine::SpriteLibrary::Load(galaxyData->iconPreview));
        if (GalaxyName)
            GalaxyName->SetText(galaxyData->nameKey >= 0
                                    ? Localization::LocalizeText::GetTextOnRow(
                                          static_cast<Localization::GameRowId>(galaxyData->nameKey))
                                    : std::string());
    }
    // With three entries, index 0 shows only the right arrow, 1 both and 2 only the left. An empty
    // list at index 0 shows neither.
    ActivateLeftArrow(currentIndex > 0);
    ActivateRightArrow(currentIndex < count - 1);
}

void PokedexCollectibleCardPopup::OnClickRightArrow() {
    // A shown right arrow means the last redraw found a further entry, so the increment stays
    // inside the list. An unset arrow counts as hidden and turns off paging that way, swipes
    // included.
    if (!Shown(rightArrow)) return;
    ++currentIndex;
    UpdateCollectibleUI();
}

void PokedexCollectibleCardPopup::OnClickLeftArrow() {
    if (!Shown(leftArrow)) return;
    --currentIndex;
    UpdateCollectibleUI();
}

void PokedexCollectibleCardPopup::ActivateLeftArrow(bool on) {
    SetShown(leftArrow, on);
}

void PokedexCollectibleCardPopup::ActivateRightArrow(bool on) {
    SetShown(rightArrow, on);
}
