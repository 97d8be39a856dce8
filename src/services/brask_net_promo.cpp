/*
 * Sends a promo code to the web service and publishes the outcome through two events.
 * CallPromoCode is static and needs a registered, active instance to run the Claim coroutine on.
 * Claim posts the form, parses the reply and stores it in the current world's state before it
 * raises the success event. The failures it detects raise the other event with one fixed text,
 * while the reason goes to the log.
 */
#include "services/brask_net_promo.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/subsystem.hpp"
#include "engine/core/world.hpp"
#include "engine/net/http_request.hpp"
#include "engine/platform/device_identity.hpp"
#include "engine/sys/culture.hpp"
#include "services/maker_service.hpp"

ENGINE_METHODS(Tarnwick::Promo::BraskNetPromo)

namespace Tarnwick::Promo {

namespace {

// Created on first access in each world, so a new world starts with no reply and `initialized`
// false.
struct State : engine::WorldState {
    RewardSuccessEvent success;
    RewardFailedEvent failed;
    NetReward root;
    std::string rawJson;
    bool initialized = false;
};

State& S() {
    return engine::World::Current().GetOrAddState<State>();
}

constexpr std::size_t kMaxReplyBytes = 64 * 1024;

}  // namespace

std::string BraskNetPromo::URL() {
    return MakerService::Url(kPath);
}

RewardSuccessEvent& BraskNetPromo::SuccesfullPromoEvent() {
    return S().success;
}

RewardFailedEvent& BraskNetPromo::FailedPromoEvent() {
    return S().failed;
}

const NetReward& BraskNetPromo::root() {
    return S().root;
}

const std::string& BraskNetPromo::rawJson() {
    return S().rawJson;
}

bool BraskNetPromo::initialized() {
    return S().initialized;
}

void BraskNetPromo::OnEnable() {
    // The first instance keeps the role; one enabled later does not replace it while the reference
    // holds.
    if (!instance) instance = this;
}

std::string BraskNetPromo::SlugKey(std::string_view s) {
    std::string lower = engine::Culture::ToLowerInvariant(s);
    // Only the space character goes: " AB c1" becomes "abc1", while a tab would stay.
    std::erase(lower, ' ');
    return lower;
}

void BraskNetPromo::CallPromoCode(const std::string& promoCode) {
    // An empty code is dropped without raising either event.
    if (promoCode.empty()) return;
    BraskNetPromo* self = instance.get();
    if (!self || !self->gameObject().activeInHierarchy()) {
        engine::Log::Warning("Promo code: no promo service component in the scene");
        S().failed.Raise(std::string(kFailedText));
        return;
    }
    self->StartCoroutine(self->Claim(promoCode, {}));
}

engine::Task BraskNetPromo::Claim(std::string code, std::string uuid) {
    code = SlugKey(code);
    // CallPromoCode passes no identifier, so its claims use the device's own.
    if (uuid.empty()) uuid = engine::DeviceIdentity::UniqueIdentifier();
    engine::HttpLimits limits = engine::HttpLimits::Defaults();
    limits.maxBytes = kMaxReplyBytes;
    auto request = engine::HttpRequest::PostForm(URL(), {{"uuid", uuid}, {"reward", code}}, limits);
    co_await std::shared_ptr<engine::AsyncOperation>(request);
    if (request->failed()) {
        engine::Log::Warning("Promo code claim failed: " + request->error());
        S().failed.Raise(std::string(kFailedText));
        co_return;
    }
    std::optional<NetReward> parsed = NetReward::Parse(request->text());
    if (!parsed) {
        engine::Log::Warning("Promo code claim: the reply is not a JSON object");
        S().failed.Raise(std::string(kFailedText));
        co_return;
    }
    // The reply is stored before the event is raised, so that a handler which calls root() or
    // rawJson() sees this reply and not the previous one.
    State& s = S();
    s.rawJson = request->text();
    s.initialized = true;
    s.root = std::move(*parsed);
    s.success.Raise(s.root);
}

}  // namespace Tarnwick::Promo
