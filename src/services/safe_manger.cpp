/*
 * Settles a typed promo code in two stages. TryReward first compares it with the local key list,
 * whose progress lives in the preferences; only a code unknown there goes on to BraskNetPromo. The
 * outcome returns through the two events subscribed in Start and ends in AddReward or
 * FailedReward, which write the answer into the same field the code was typed in.
 */
#include "services/safe_manger.hpp"

#include "effects/particle_manager.hpp"
#include "engine/core/log.hpp"
#include "engine/core/prefs.hpp"
#include "engine/sys/decimal.hpp"
#include "services/brask_net_promo.hpp"
#include "ui/bar_manager.hpp"
#include "world/game_manager.hpp"

ENGINE_METHODS(Tarnwick::Promo::SafeManger, ENGINE_M(TryReward))

namespace Tarnwick::Promo {

using engine::Prefs;

void SafeManger::OnEnable() {
    SetField(kIdleText);
}

void SafeManger::Start() {
    success_ = BraskNetPromo::SuccesfullPromoEvent().Subscribe(
        *this, [this](const NetReward& r) { AddReward(r); });
    failed_ = BraskNetPromo::FailedPromoEvent().Subscribe(
        *this, [this](const std::string& s) { FailedReward(s); });
}

void SafeManger::SetField(std::string_view text) {
    if (engine::InputField* f = field.get()) f->SetText(text);
}

void SafeManger::TryReward() {
    engine::InputField* f = field.get();
    if (!f || f->text().empty()) return;
    // A copy, because a redeemed code makes CompareWithBasementKeys overwrite the field.
    const std::string typed = f->text();
    // BadCall means "not in the local list", so it is the one status that continues to the web
    // service.
    if (CompareWithBasementKeys(typed) != BasementKeyStatus::BadCall) return;
    BraskNetPromo::CallPromoCode(typed);
}

// Both sides pass through SlugKey, so they are compared in the same form. With the default list,
// "rocket" before "banana" gives WrongOrder and stores nothing; after "banana" it gives GoodCall
// and stores 1 as the last id. The preference key uses the spelling in the list, so changing an
// entry there loses its redeemed mark.
SafeManger::BasementKeyStatus SafeManger::CompareWithBasementKeys(std::string_view typed) {
    const std::string code = BraskNetPromo::SlugKey(typed);
    for (std::size_t i = 0; i < BasementKeys.size(); ++i) {
        if (BraskNetPromo::SlugKey(BasementKeys[i]) != code) continue;
        const std::string key = std::string(kKeyPrefix) + BasementKeys[i];
        if (Prefs::HasKey(key)) {
            SetField(kRedeemedText);
            return BasementKeyStatus::Redeemed;
        }
        // The test for i > 0 lets the first key through and keeps the index i - 1 in range.
        if (i > 0 && Prefs::GetInt(std::string(kKeyPrefix) + BasementKeys[i - 1], 0) == 0)
            return BasementKeyStatus::WrongOrder;
        Prefs::SetInt(kLastIdKey, static_cast<int>(i));
        Prefs::SetInt(key, 1);
        return BasementKeyStatus::GoodCall;
    }
    return BasementKeyStatus::BadCall;
}

void SafeManger::Effect(bool diamonds) {
    if (!InGame::ParticleManager::HasInstance()) return;
    engine::RectTransform* bar = planetBarRect.get();
    if (!bar && BarManager::instance) bar = BarManager::instance->planetBar.get();
    InGame::ParticleManager::Instance().GenerateUIParticle(
        diamonds ? InGame::ParticleType::DiamondTravelParticle
                 : InGame::ParticleType::CoinCompleteMission,
        bar, transform().position(), false, false);
}

void SafeManger::AddReward(const NetReward& reward) {
    for (const NetRewardBundle& bundle : reward.bundles) {
        // Each bundle is judged alone: quantities 5, -1 and 10 grant 5 and 10. The -1 that Parse
        // gives an out-of-range number is refused here, while 1000000 itself still passes.
        if (bundle.quantity < 0 || bundle.quantity > kMaxQuantity) {
            engine::Log::Warning("Promo reward of " + std::to_string(bundle.quantity) + " " +
                                 bundle.reward_type + " refused");
            continue;
        }
        Effect(bundle.IsGems());
        if (bundle.IsGems()) {
            GameManager::Instance().UpdateDiamonds(bundle.quantity);
        } else {
            GameManager::Instance().UpdateCoins(engine::Decimal(bundle.quantity), false);
        }
    }
    SetField(reward.reply.empty() ? kEmptyReplyText : std::string_view(reward.reply));
}

void SafeManger::FailedReward(const std::string& response) {
    SetField(response.empty() ? kRedeemedText : std::string_view(response));
}

}  // namespace Tarnwick::Promo
