/*
 * SetMonkeyData keeps a copy of a monkey's data, fills the pictures and texts from it, then lets
 * UpdateUI set the trophy marks and arrows. Arrow clicks and swipes go through ShowOrder, which
 * looks up the neighbouring order and calls SetMonkeyData again. The arrows' active state doubles
 * as the paging limit, so it has to be refreshed with each monkey shown.
 */
#include "ui/pokedex_card_popup.hpp"

#include <cstdio>

#include "engine/render/sprite_library.hpp"
#include "foundation/game_data_manager.hpp"
#include "localization/language_controller.hpp"
#include "localization/localize_text.hpp"
#include "ui/ui_numbers.hpp"
#include "world/monkey_manager.hpp"

ENGINE_METHODS(PokedexCardPopup, ENGINE_M(OnClickRightArrow), ENGINE_M(OnClickLeftArrow),
               ENGINE_M(OnSwipeLeft), ENGINE_M(OnSwipeRight))

namespace {
// Each galaxy spans 18 consecutive orders, split below into three planets of six.
constexpr int kOrdersByGalaxy = 18;

// Art the data names, else the display's stand-in for that kind of picture.
engine::Sprite ArtOr(const std::string& name, const std::string& fallback) {
    return engine::SpriteLibrary::Load(engine::SpriteLibrary::Exists(name) ? name : fallback);
}

void SetShown(engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.get(); g && g->activeSelf() != on) g->SetActive(on);
}
bool Shown(const engine::Ref<engine::GameObject>& go) {
    const engine::GameObject* g = go.get();
    return g && g->activeSelf();
}
}  // namespace

void PokedexCardPopup::Awake() {
    Instance = this;
    if (engine::PageScroller* pager = scrollRect.get()) {
        swipeLeft_ = pager->onSwipeLeft.Subscribe(*this, [this] { OnSwipeLeft(); });
        swipeRight_ = pager->onSwipeRight.Subscribe(*this, [this] { OnSwipeRight(); });
    }
}

void PokedexCardPopup::SetMonkeyData(const MonkeySO& data) {
    monkeyData = data;
    const MonkeySO& m = *monkeyData;
    // Orders count from 1, hence the -1. Order 13 gives 12 / 6 = 2, the third planet; order 19
    // gives 18 % 18 = 0, the first planet of the next galaxy.
    const int planet = ((m.order - 1) % kOrdersByGalaxy) / 6;
    if (planetImage)
        planetImage->SetSprite(ArtOr(m.planetIcon, "planet_dot_" + std::to_string(planet)));
    if (coinIcon) coinIcon->SetSprite(ArtOr(m.coinIcon, "hud/coin"));
    char number[16];
    // Pads to three digits, so order 7 reads "007".
    std::snprintf(number, sizeof number, "%03d", m.order);
    if (monkeyIndex) monkeyIndex->SetText(number);
    if (monkeyName)
        monkeyName->SetText(Localization::LanguageController::GetLocalizedMonkeyName(m.order));
    // Reading the description also sets the rate-prompt and permission flags.
    const std::string description =
        Localization::LanguageController::GetLocalizedMonkeyDescription(m.order);
    // The text is fetched outside this check, so the flags are set even without a label.
    if (monkeyDescription) monkeyDescription->SetText(description);
    if (coinsPerSecondText)
        coinsPerSecondText->SetText(
            UI_Numbers::ToNumberUI(m.coinsPerSecond) + "/" +
            Localization::LocalizeText::GetTextOnRow(Localization::GameRowId::SECOND_SHORT));
    if (monkeyImage) monkeyImage->SetSprite(engine::SpriteLibrary::Load(m.sprite));
    UpdateUI();
}

void PokedexCardPopup::UpdateUI() {
    if (!monkeyData) return;
    const int g = monkeyData->galaxyId, o = monkeyData->order;
    // Without the data manager the trophy shows as locked and the right arrow is hidden.
    GameDataManager* hub = GameDataManager::HasInstance() ? &GameDataManager::Instance() : nullptr;
    isUnlockedInFinalRoom =
        hub && hub->finalRoomData && hub->finalRoomData->IsMonkeyTrophyUnlocked(o);
    SetShown(CheckRoulette, isUnlockedInFinalRoom);
    SetShown(LockedRoulette, !isUnlockedInFinalRoom);
    // The galaxy's first order is 18 * g + 1: for g = 1 the left arrow is hidden at 19 and shown
    // from 20.
    ActivateLeftArrow(o > kOrdersByGalaxy * g + 1);
    ActivateRightArrow(hub && o < hub->MaxUnlockedMonkeyOrderByIndex(g));
}

void PokedexCardPopup::ShowOrder(int order) {
    if (!MonkeyManager::HasInstance()) return;
    // An order without data leaves the current card in place.
    if (const MonkeySO* next = MonkeyManager::Instance().GetMonkeyDataByOrder(order))
        SetMonkeyData(*next);
}

void PokedexCardPopup::OnClickRightArrow() {
    // Swipes arrive here too, so a hidden arrow also stops the swipe.
    if (!monkeyData || !Shown(rightArrow)) return;
    ShowOrder(monkeyData->order + 1);
}

void PokedexCardPopup::OnClickLeftArrow() {
    if (!monkeyData || !Shown(leftArrow)) return;
    ShowOrder(monkeyData->order - 1);
}

void PokedexCardPopup::ActivateLeftArrow(bool on) {
    SetShown(leftArrow, on);
}

void PokedexCardPopup::ActivateRightArrow(bool on) {
    SetShown(rightArrow, on);
}
