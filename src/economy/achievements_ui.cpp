/*
 * Shows the current achievement tiers as pooled cards, pays out claims and switches the badge. The
 * window matches cards to the manager's list by achievement type, takes missing ones from the pool
 * and returns those no longer listed. Each card keeps its own copy of the tier, so it stays valid
 * when a claim makes the manager rebuild its list. A claim pays at once and greys the card; the
 * manager's delayed refresh message then brings in the next tier. The badge follows the manager's
 * status message instead.
 */
#include "economy/achievements_ui.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/render/sprite_library.hpp"
#include "foundation/game_data_manager.hpp"
#include "foundation/notification_center.hpp"
#include "localization/language_events.hpp"
#include "localization/localize_text.hpp"
#include "ui/ui_numbers.hpp"
#include "world/game_manager.hpp"

ENGINE_METHODS(AchievementCard_UI, ENGINE_M(ClaimReward))
ENGINE_METHODS(Achievements_UI, ENGINE_M(AchieveentUpdateUI), ENGINE_M(UpdateCardsToShow))
ENGINE_METHODS(AchievementNotificationController, ENGINE_M(AchievementStatusUpdate))

namespace {
using Localization::GameRowId;
// Indexed by the numeric value of AchievementKeys, so a change in the order of that enum needs the
// same change here.
constexpr std::array<GameRowId, kAchievementKeysCount> kTitleRows = {
    GameRowId::MN_06, GameRowId::MN_08, GameRowId::MN_05, GameRowId::MN_01,
    GameRowId::MN_04, GameRowId::MN_10, GameRowId::MN_07, GameRowId::MN_02,
    GameRowId::MN_12, GameRowId::MN_11, GameRowId::MN_03, GameRowId::MN_09};

void SetSprite(engine::Image* image, const std::string& sprite) {
    // An empty name leaves the present sprite in place.
    if (image && !sprite.empty()) image->SetSprite(engine::SpriteLibrary::Load(sprite));
}
void SetActive(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

// --- AchievementCard_UI ---

GameRowId AchievementCard_UI::TitleRow(AchievementKeys key) {
    const int i = static_cast<int>(key);
    return i >= 0 && i < kAchievementKeysCount ? kTitleRows[static_cast<std::size_t>(i)]
                                               : GameRowId::MN_01;
}

float AchievementCard_UI::Progress(const engine::Decimal& value, int goal) {
    // A goal of nothing is reached at once.
    if (goal <= 0) return 1;
    // A value of 30 against a goal of 120 fills 0.25; 150 is clamped to a full bar. The division
    // is done in double before narrowing to float.
    return std::clamp(static_cast<float>(value.ToDouble() / goal), 0.f, 1.f);
}

int AchievementCard_UI::ParticleCount(float prize) {
    // Capping first bounds the loop at ten rounds. A prize of 2.5 counts down 2.5, 1.5, 0.5 and
    // gives 3; zero or less gives none.
    float left = std::min(prize, static_cast<float>(kMaxParticles));
    int n = 0;
    while (left > 0) {
        ++n;
        left -= 1;
    }
    return n;
}

engine::Decimal AchievementCard_UI::CoinPrize(float hoursOfCoins,
                                              const engine::Decimal& coinsPerSecond) {
    // The prize is that many hours of the current income: half an hour at 20 coins per second is
    // 1800 * 20 = 36000.
    const float seconds = hoursOfCoins * 3600.0f;
    return engine::Decimal(seconds) * coinsPerSecond;
}

void AchievementCard_UI::SetRewardAssets(const AchievementSpecifications& tier) {
    shownTier = tier;
    hasTier = true;
    if (monkeyName)
        monkeyName->SetText(Localization::LocalizeText::GetTextOnRow(TitleRow(tier.type)));
    GameDataManager& hub = GameDataManager::Instance();
    if (tier.hoursOfCoins > 0) {
        // The amount is fixed when the card is filled, and ClaimReward pays this figure, not one
        // from a newer income. It is renewed just for coin tiers; ClaimReward makes the same
        // hoursOfCoins test, so an amount left over from an earlier tier is not paid.
        coinPrice = CoinPrize(tier.hoursOfCoins, engine::Decimal(hub.PathData()->coinsPerSecond));
        if (coinRewardText) coinRewardText->SetText(UI_Numbers::ToNumberUI(coinPrice));
        if (hub.CurrentGalaxyData) SetSprite(coinImage.get(), hub.CurrentGalaxyData->UICoinSprite);
    }
    // Coins and diamonds share one label and one image, so this block must follow the coin block
    // for a diamond prize to be what shows.
    if (tier.diamondPrize > 0) {
        if (coinRewardText)
            coinRewardText->SetText(std::to_string(static_cast<int>(tier.diamondPrize)));
        SetSprite(coinImage.get(), diamond);
    }
    const engine::Decimal value = AchievementManager::Instance().ReturnPlayerValue(tier.type);
    if (requiredMonkeysText)
        requiredMonkeysText->SetText(
            UI_Numbers::ToNumberUI(value) + "/" +
            UI_Numbers::ToNumberUI(static_cast<std::int32_t>(tier.number)));
    if (slideImage) slideImage->SetFillAmount(Progress(value, tier.number));
    if (reclaimButton) reclaimButton->SetInteractable(tier.unlocked);
    SetSprite(claimButtonImage.get(), tier.unlocked ? canClaimButtonSprite : normalButtonSprite);
    SetActive(notificationImage.get(), tier.unlocked);
    // Cards are reused, so the unclaimed branch has to undo the objects SetReclaimed switched for
    // an earlier tier.
    if (tier.claimed) {
        SetReclaimed();
    } else {
        SetActive(completeMissionObject.get(), false);
        SetActive(numberText.get(), true);
    }
}

void AchievementCard_UI::SpawnParticles(int amount, InGame::ParticleType type) {
    if (amount <= 0 || !InGame::ParticleManager::HasInstance()) return;
    // The particles are parented to the card's grandparent, outside the card and its container.
    // The rectangle is null when that ancestor is absent or is not a RectTransform.
    engine::Transform* parent = transform().parent();
    engine::Transform* grand = parent ? parent->parent() : nullptr;
    auto* rect = dynamic_cast<engine::RectTransform*>(grand);
    const engine::Vector3 at =
        spawnCoinPosition ? spawnCoinPosition->position() : transform().position();
    InGame::ParticleManager::Instance().SpawnBunchOfParticles(amount, kParticleInterval, type, rect,
                                                              at, false, false);
}

void AchievementCard_UI::ClaimReward() {
    if (!hasTier) return;
    // Only an unlocked tier pays: the button is interactable for no other, and a second tap
    // on the same card (before the window refreshes) finds its tier claimed.
    if (shownTier.claimed || !AchievementManager::Instance().TakeAchievement(shownTier)) return;
    // Marked on the card's own copy before anything is paid, so a repeated call stops at the test
    // above.
    shownTier.claimed = true;
    if (shownTier.hoursOfCoins > 0) {
        engine::Log::Info("Coins");
        // The cap is applied while the amount is still a Decimal, since coin prizes can grow far
        // beyond what is sensible to turn into a float for a particle count.
        SpawnParticles(ParticleCount(static_cast<float>(
                           std::min(coinPrice, engine::Decimal(kMaxParticles)).ToDouble())),
                       InGame::ParticleType::CoinRewardAnimation);
        GameManager::Instance().UpdateCoins(coinPrice, true);
    }
    if (shownTier.diamondPrize > 0) {
        engine::Log::Info("Diamonds");
        SpawnParticles(ParticleCount(shownTier.diamondPrize),
                       InGame::ParticleType::DiamondTravelParticle);
        GameManager::Instance().UpdateDiamonds(static_cast<int>(shownTier.diamondPrize));
    }
    SetReclaimed();
}

void AchievementCard_UI::SetReclaimed() {
    SetActive(completeMissionObject.get(), true);
    SetSprite(coinImage.get(), grayCoinSprite);
    SetActive(numberText.get(), false);
    SetActive(notificationImage.get(), false);
    if (reclaimButton) reclaimButton->SetInteractable(false);
    SetSprite(claimButtonImage.get(), normalButtonSprite);
}

// --- Achievements_UI ---

void Achievements_UI::Awake() {
    Misc::NotificationCenter::Instance().AddObserver(this,
                                                     Save::NotificationKeys::AchieveentUpdateUI);
    // The titles follow the language the rest of the screen shows.
    languageChanged_ = Localization::LanguageEvents::OptionsLanguageChanged().Subscribe(
        *this, [this] { UpdateCardsToShow(); });
}

// Safe to call repeatedly: a card already showing a tier's achievement is refilled in place, and
// new cards are taken just for types without one.
void Achievements_UI::UpdateCardsToShow() {
    engine::Transform* container = requirementContainer.get();
    if (!container) return;
    const auto& listed = AchievementManager::Instance().achievementToShow;
    // Collects the cards into a separate vector, because both loops below reparent cards, which
    // changes the container's children. It is called afresh for each tier to include cards added a
    // moment ago.
    auto cards = [&] {
        std::vector<AchievementCard_UI*> out;
        for (const auto& child : container->children())
            if (auto* c = child->GetComponent<AchievementCard_UI>()) out.push_back(c);
        return out;
    };
    for (const AchievementSpecifications& tier : listed) {
        AchievementCard_UI* card = nullptr;
        for (AchievementCard_UI* c : cards())
            if (c->hasTier && c->shownTier.type == tier.type) card = c;
        if (!card) {
            Misc::Poolers::SimpleObjectPooler* pool = PoolAchievementCard.get();
            engine::GameObject* go = pool ? pool->GetPooledObject() : nullptr;
            if (!go) continue;
            go->SetActive(true);
            go->transform().SetParent(container, false);
            card = go->GetComponent<AchievementCard_UI>();
            if (!card) continue;
        }
        card->SetRewardAssets(tier);
        // The position in the list comes from pointer arithmetic, so the loop must go over the
        // vector by reference. With a spacing of 130 the cards stand at -65, -195 and so on. A
        // tier skipped for want of a pooled card leaves its slot empty.
        const float index = static_cast<float>(&tier - listed.data());
        card->transform().SetLocalPosition({0, -cardSpacing * (index + 0.5f), 0});
    }
    // The scrolled content is as tall as the list.
    if (auto* rect = dynamic_cast<engine::RectTransform*>(container))
        rect->SetSizeDelta({rect->sizeDelta().x, cardSpacing * static_cast<float>(listed.size())});
    // Cards of achievements no longer listed go back to the pool.
    for (AchievementCard_UI* c : cards()) {
        // A card without a tier counts as unlisted too, so stray children of the container are
        // cleared away as well.
        const bool listedStill = c->hasTier && std::any_of(listed.begin(), listed.end(),
                                                           [&](const AchievementSpecifications& t) {
                                                               return t.type == c->shownTier.type;
                                                           });
        if (listedStill) continue;
        c->gameObject().SetActive(false);
        // Without this, a card taken from the pool again could be matched to the achievement it
        // showed before.
        c->hasTier = false;
        Misc::Poolers::SimpleObjectPooler* pool = PoolAchievementCard.get();
        // With no pool or waiting object, the card is detached from the container and left without
        // a parent.
        c->transform().SetParent(
            pool && pool->waitingPool() ? &pool->waitingPool()->transform() : nullptr, false);
    }
}

// --- AchievementNotificationController ---

void AchievementNotificationController::Awake() {
    Misc::NotificationCenter::Instance().AddObserver(
        this, Save::NotificationKeys::AchievementStatusUpdate);
}

void AchievementNotificationController::AchievementStatusUpdate() {
    engine::GameObject* badge = notificationImage.get();
    if (!badge) return;
    const bool on = AchievementManager::Instance().AnyUnlocked();
    // The status message comes every frame, so the badge is touched just when its state differs.
    if (badge->activeSelf() != on) badge->SetActive(on);
}
