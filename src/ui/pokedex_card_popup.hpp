#pragma once
#include <optional>

#include "engine/core/event.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/page_scroller.hpp"
#include "engine/ui/text.hpp"
#include "foundation/data_assets/monkey_so.hpp"
#include "ui/generic_pop_up.hpp"

// A discovered monkey's card: portrait, number, name, description, income and whether its
// trophy was won; arrows and swipes page through the galaxy's discovered monkeys.
class PokedexCardPopup : public GenericPopUp {
    ENGINE_BEHAVIOUR(PokedexCardPopup, GenericPopUp)
public:
    static inline engine::Ref<PokedexCardPopup> Instance;

    engine::Ref<engine::Image> planetImage, coinIcon, monkeyImage;
    engine::Ref<engine::Text> monkeyIndex, monkeyName, monkeyDescription, coinsPerSecondText;
    engine::Ref<engine::GameObject> rightArrow, leftArrow;
    engine::Ref<engine::GameObject> CheckRoulette, LockedRoulette;
    engine::Ref<engine::PageScroller> scrollRect;
    bool isUnlockedInFinalRoom = false;
    std::optional<MonkeySO> monkeyData;

    void SetMonkeyData(const MonkeySO& data);
    void UpdateUI();
    void OnClickRightArrow();
    void OnClickLeftArrow();
    // A swipe to the left pages back, like the left arrow; to the right, forward.
    void OnSwipeLeft() { OnClickLeftArrow(); }
    void OnSwipeRight() { OnClickRightArrow(); }
    void ActivateLeftArrow(bool on);
    void ActivateRightArrow(bool on);

    void Awake() override;

private:
    void ShowOrder(int order);
    engine::Connection swipeLeft_, swipeRight_;
};
