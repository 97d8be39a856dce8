#pragma once
#include <memory>
#include <vector>

#include "engine/core/event.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/page_scroller.hpp"
#include "engine/ui/text.hpp"
#include "foundation/data_assets/galaxy_item_so.hpp"
#include "foundation/save/save_collectible_keys.hpp"
#include "ui/generic_pop_up.hpp"

// A found collectible's card: its picture and name and the galaxy it was found through; arrows
// and swipes page through that galaxy's found collectibles.
class PokedexCollectibleCardPopup : public GenericPopUp {
    ENGINE_BEHAVIOUR(PokedexCollectibleCardPopup, GenericPopUp)
public:
    static inline engine::Ref<PokedexCollectibleCardPopup> Instance;

    engine::Ref<engine::Image> collectibleImage, GalaxyIcon;
    engine::Ref<engine::Text> collectibleName, GalaxyName;
    engine::Ref<engine::GameObject> rightArrow, leftArrow;
    engine::Ref<engine::PageScroller> scrollRect;
    int currentIndex = 0;
    std::vector<Save::CollectibleKeys> unlockedCollectibles;
    std::shared_ptr<const GalaxyItemSO> galaxyData;

    // Fills the card without opening it.
    void SetupCollectibleData(int slot, const std::vector<Save::CollectibleKeys>& list,
                              std::shared_ptr<const GalaxyItemSO> galaxy);
    void UpdateCollectibleUI();
    void OnClickRightArrow();
    void OnClickLeftArrow();
    void OnSwipeLeft() { OnClickLeftArrow(); }
    void OnSwipeRight() { OnClickRightArrow(); }
    void ActivateLeftArrow(bool on);
    void ActivateRightArrow(bool on);

    void Awake() override;

private:
    engine::Connection swipeLeft_, swipeRight_;
};
