/*
 * Draws a loot reward, shows it, lets a video double it and pays it out. ShowLootBoxReward fills
 * currentReward and resets the flags; OnClickButtonDuplicate asks for the video, and
 * DuplicateReward applies its result while waitingAdResult is set. Collect starts the exit, where
 * OnStartExitAnimation pays through GiveReward, and after exitSeconds OnFinishAnimation hides the
 * popup. Whether the loot is a chest's or the monkey's is read from LootBoxManager, so its type
 * must be set before the popup is shown.
 */
#include "economy/flying_monkey_pop_up.hpp"

#include <algorithm>
#include <limits>

#include "economy/loot_box_manager.hpp"
#include "economy/the_safe_pop_up.hpp"
#include "effects/effect_controller.hpp"
#include "effects/particle_manager.hpp"
#include "effects/sound_controller.hpp"
#include "engine/core/random.hpp"
#include "engine/render/sprite_library.hpp"
#include "engine/ui/rect_transform.hpp"
#include "foundation/data_assets/galaxy_data_so.hpp"
#include "foundation/game_data_manager.hpp"
#include "foundation/save/path_data.hpp"
#include "foundation/save/path_extra_data.hpp"
#include "foundation/save_manager.hpp"
#include "localization/localize_text.hpp"
#include "services/ads_controller.hpp"
#include "services/analytics_manager.hpp"
#include "ui/info_pop_up.hpp"
#include "ui/ui_numbers.hpp"
#include "world/game_manager.hpp"

ENGINE_METHODS(FlyingMonkeyPopUp, ENGINE_M(OnClickButtonDuplicate), ENGINE_M(Collect),
               ENGINE_M(OnStartExitAnimation), ENGINE_M(OnFinishAnimation),
               ENGINE_M(CallGenericEvent))

namespace {
void SetSprite(engine::Ref<engine::Image>& image, const std::string& name) {
    if (engine::Image* i = image.get()) i->SetSprite(engine::SpriteLibrary::Load(name));
}
void Cinematic(bool on) {
    if (SoundController* s = SoundController::instance.get()) s->TurnOnOffCinematicMusicMode(on);
}
}  // namespace

void FlyingMonkeyPopUp::Start() {
    auto& save = Misc::SaveManager::Instance();
    currentFlyingMonkeysCatched = save.LoadFlyingMonkeysCatched();
    currentLootboxesOpened = save.LoadLootboxOpened();
}

bool FlyingMonkeyPopUp::Showing() const {
    const engine::GameObject* a = animationParent.get();
    return a && a->activeSelf();
}

void FlyingMonkeyPopUp::ShowLootBoxReward() {
    EffectController::Instance().PlayLootBoxSound();
    Cinematic(true);
    // The reward is drawn before the parent is activated, so the images and text are already
    // filled in when it appears.
    SelectRewardForLootBox();
    waitingAdResult = false;
    // Clearing paid_ arms the payment for this showing; while it is set, Collect and
    // OnStartExitAnimation pay nothing.
    paid_ = false;
    doubleOrNothing = false;
    if (engine::GameObject* a = animationParent.get()) a->SetActive(true);
    canFinish = false;
    GameDataManager::Instance().PathExtraData().totalTreasuresOpened += 1;
}

// For a treasure chest the index decides the kind: 0 gives diamonds, 1 gives coins and 2 keeps the
// random draw. Monkey loot uses the draw and the third chest's pictures whatever the index is.
void FlyingMonkeyPopUp::SelectRewardForLootBox() {
    LootBoxManager* manager = LootBoxManager::instance.get();
    LootboxReward fallback;
    // A reference, so the kind chosen below lands in the manager's own loot before GetReward is
    // called on it. Without a manager a local default stands in.
    LootboxReward& loot = manager ? manager->loot : fallback;
    const int index = manager ? std::clamp(manager->CurrentLootboxChestIndex(), 0, 2) : 2;
    const int draw = engine::Random::Range(0, 100);
    // Draws of 0 to 49 give coins, the rest diamonds, so the odds are even.
    RewardType kind = draw < 50 ? RewardType::Coins : RewardType::Diamond;
    const std::string* closed = &thirdLootboxChest;
    const std::string* opened = &openThirdLootboxChest;
    if (loot.lootboxType == LootboxType::TreasureChest && index == 1) {
        kind = RewardType::Coins;
        closed = &secondLootboxChest;
        opened = &openSecondLootboxChest;
    } else if (loot.lootboxType == LootboxType::TreasureChest && index == 0) {
        kind = RewardType::Diamond;
        closed = &firstLootboxChest;
        opened = &openFirstLootboxChest;
    }
    loot.rewardType = kind;
    currentReward.type = kind;
    currentReward.rewardId = 0;
    currentReward.OnlyAfterSixFlyingMonkeys = false;
    SetSprite(chestImage, *closed);
    SetSprite(openChestImage, *opened);
    GameDataManager& hub = GameDataManager::Instance();
    const int rate = hub.LoadedPathData ? hub.PathData()->coinsPerSecond : 0;
    currentReward.value = loot.GetReward(rate, engine::Random::Generator());
    SetRewardsAssets();
    // The cycle may move on only now, because the index was needed above for the kind and the
    // pictures. Monkey loot does not advance it.
    if (manager && loot.lootboxType == LootboxType::TreasureChest)
        manager->UpdateLootboxChestIndex();
}

void FlyingMonkeyPopUp::SetRewardsAssets() {
    if (currentReward.type == RewardType::Coins) {
        const auto& galaxy = GameDataManager::Instance().CurrentGalaxyData;
        if (galaxy) SetSprite(rewardImage, galaxy->HappyCoinSprite);
        if (engine::Text* t = rewardText.get())
            t->SetText(UI_Numbers::ToNumberUI(currentReward.value));
    } else if (currentReward.type == RewardType::Diamond) {
        SetSprite(rewardImage, diamonSprite);
        if (engine::Text* t = rewardText.get())
            t->SetText(currentReward.value.ToInvariantString() + " " +
                       Localization::LocalizeText::GetTextOnRow(Localization::GameRowId::Gems));
    }
}

void FlyingMonkeyPopUp::OnClickButtonDuplicate() {
    // Set before the ad call, so that a result arriving during the call would still be accepted by
    // DuplicateReward. A missing or refused ad takes it back.
    waitingAdResult = true;
    AdsController* ads = AdsController::instance.get();
    if (ads && ads->DuplicateLootBoxAd()) {
        EffectController::Instance().playBuyPowerUp();
    } else {
        waitingAdResult = false;
        InfoPopUp::OpenInfoPopUp(InfoPopUp::kNoConnection);
    }
}

void FlyingMonkeyPopUp::DuplicateReward() {
    if (!waitingAdResult) return;
    // Clearing the flag makes one video double once: 500 becomes 1000, and a repeated call returns
    // above instead of making it 2000.
    waitingAdResult = false;
    currentReward.value = engine::Decimal::SaturatingMultiply(currentReward.value, 2);
    SetRewardsAssets();
    doubleOrNothing = true;
}

// Counts only while the popup shows an unpaid reward. Payment comes at once and the wait covers
// just the exit, so a second press in that time is ignored.
void FlyingMonkeyPopUp::Collect() {
    if (!Showing() || paid_) return;
    OnStartExitAnimation();
    StartCoroutine(FinishAfterExit());
}

engine::Task FlyingMonkeyPopUp::FinishAfterExit() {
    co_await engine::WaitForSeconds{exitSeconds};
    OnFinishAnimation();
}

void FlyingMonkeyPopUp::OnStartExitAnimation() {
    canFinish = true;
    if (paid_) return;
    paid_ = true;
    GiveReward();
}

void FlyingMonkeyPopUp::GiveReward() {
    Cinematic(false);
    currentFlyingMonkeysCatched += 1;
    Misc::SaveManager::Instance().SaveFlyingMonkeysCatched(currentFlyingMonkeysCatched);
    GameManager& game = GameManager::Instance();
    if (currentReward.type == RewardType::Diamond) {
        // Casting a double beyond int's range is undefined, so the value is first held between 0
        // and the largest int. The cast drops fractions: 7.9 pays 7.
        const int diamonds = static_cast<int>(
            std::clamp<double>(currentReward.value.ToDouble(), 0, std::numeric_limits<int>::max()));
        game.UpdateDiamonds(diamonds);
        StartCoroutine(DiamondsAnimationCoroutine(diamonds));
    } else if (currentReward.type == RewardType::Coins) {
        game.UpdateCoins(currentReward.value, true);
        if (InGame::ParticleManager::HasInstance())
            InGame::ParticleManager::Instance().SpawnBunchOfParticles(
                TheSafePopUp::CoinsInBurst(currentReward.value), 0.05f,
                InGame::ParticleType::CoinRewardAnimation, GetComponent<engine::RectTransform>(),
                {0, 0, 0}, false, true);
    }
    EffectController::Instance().playBuyPowerUp();
}

// Only for show, as the whole amount was added before this starts. One particle leaves per 0.2 s,
// so 5 diamonds take about a second.
engine::Task FlyingMonkeyPopUp::DiamondsAnimationCoroutine(int amount) {
    for (int i = 0; i < amount; ++i) {
        if (InGame::ParticleManager::HasInstance())
            InGame::ParticleManager::Instance().GenerateUIParticle(
                InGame::ParticleType::DiamondTravelParticle, GetComponent<engine::RectTransform>(),
                transform().position(), true, false);
        co_await engine::WaitForSeconds{0.2f};
    }
}

void FlyingMonkeyPopUp::OnFinishAnimation() {
    const LootBoxManager* manager = LootBoxManager::instance.get();
    // UpdateLootboxChestIndex stored the claimed chest's type name before moving on, so this
    // reports the chest just paid, not the next one.
    if (manager && manager->loot.lootboxType == LootboxType::TreasureChest)
        AnalyticsManager::LootboxClaimedReward(manager->CurrentLootboxType(),
                                               manager->SawLootboxAd());
    if (engine::GameObject* a = animationParent.get()) a->SetActive(false);
    GameManager::Instance().SetCansShowSafeScreen(true);
}
