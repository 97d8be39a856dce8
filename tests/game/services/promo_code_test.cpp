#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/core/prefs.hpp"
#include "engine/net/http_request.hpp"
#include "engine/platform/device_identity.hpp"
#include "engine/sys/culture.hpp"
#include "engine/ui/input_field.hpp"
#include "game/world/world_fixture.hpp"
#include "services/brask_net_promo.hpp"
#include "services/maker_service.hpp"
#include "services/safe_manger.hpp"
#include "support/stand_in_service.hpp"

namespace {

using engine::Decimal;
using engine::GameObject;
using engine::Prefs;
using Tarnwick::Promo::BraskNetPromo;
using Tarnwick::Promo::SafeManger;
using Status = SafeManger::BasementKeyStatus;

// Only case and plain spaces change: the tab stays, and the two-byte UTF-8 letter is lowered too,
// so the lowering isn't limited to ASCII.
TEST(PromoCodeSlug, LowerCaseWithoutSpacesOnEveryDevice) {
    struct Case {
        const char* typed;
        const char* slug;
    };
    const Case cases[] = {
        {"  Big Banana  ", "bigbanana"},
        {"PROMO2024", "promo2024"},
        {"INVITE", "invite"},
        {"\xC3\x84PFEL", "\xC3\xA4pfel"},  // Ä
        {"a\tb", "a\tb"},                  // only U+0020 goes
        {"", ""},
    };
    // The same table must hold under each culture, because a slug that varied with the device
    // would no longer match the stored codes.
    for (const char* culture : {"en-US", "tr-TR", "de-DE"}) {
        ASSERT_TRUE(engine::Culture::SetCurrent(culture));
        for (const Case& c : cases) EXPECT_EQ(BraskNetPromo::SlugKey(c.typed), c.slug) << culture;
    }
    // Where the device's own rules would have made a code with "I" unmatchable.
    ASSERT_TRUE(engine::Culture::SetCurrent("tr-TR"));
    EXPECT_NE(engine::Culture::Current().ToLower("INVITE"), "invite");
    // The culture is process-wide and would carry over into later tests.
    engine::Culture::ResetCurrent();
}

class PromoCodeTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        ASSERT_TRUE(service.running());
        // Saved before the change so that TearDown can restore the limits for other tests.
        saved_ = engine::HttpLimits::Defaults();
        engine::HttpLimits quick;
        quick.connectTimeoutMs = 1000;
        quick.totalTimeoutMs = 1500;
        engine::HttpLimits::SetDefaults(quick);
        Prefs::SetString(Tarnwick::MakerService::kSettingKey, service.base());
        GameObject& panel = GameObject::Create("PromoPanel");
        // The panel stays inactive while its field and keys are set, and is switched on only once
        // the wiring is complete.
        panel.SetActive(false);
        GameObject::Create("NetPromo").AddComponent<BraskNetPromo>();
        GameObject& input = GameObject::Create("Field", &panel.transform());
        field = &input.AddComponent<engine::InputField>();
        safe = &panel.AddComponent<SafeManger>();
        safe->field = *field;
        // The position in this list is the order in which the codes must be used.
        safe->BasementKeys = {"first", "second"};
        panel.SetActive(true);
        tw.Step(2);
    }
    void TearDown() override { engine::HttpLimits::SetDefaults(saved_); }

    // Types a code, confirms and waits for the panel's answer.
    std::string Claim(const std::string& code) {
        field->SetText(code);
        safe->TryReward();
        // The wait ends when the text differs from what was typed, so a reply equal to the code
        // would look like no answer at all.
        EXPECT_TRUE(test::StepUntil(tw, [&] { return field->text() != code; }));
        return field->text();
    }
    // A route carries its payload under "json" or "body", with optional "status" and "delay_ms".
    void Reply(const nlohmann::json& route) { service.SetRoutes({{"/api/claimV2/", route}}); }

    test::StandInService service;
    engine::InputField* field = nullptr;
    SafeManger* safe = nullptr;

private:
    engine::HttpLimits saved_;
};

TEST_F(PromoCodeTest, TheFieldReadsDotsWhenThePanelOpens) {
    EXPECT_EQ(field->text(), "...");
}

TEST_F(PromoCodeTest, LocalCodesGoInListOrderOnce) {
    struct Step {
        const char* typed;
        Status status;
        const char* field;  // what the field shows after
    };
    // The rows build on each other. "Second" is refused while "first" is unused; "F I R S T" slugs
    // to "first" and is accepted; the same code again counts as redeemed; then "SECOND" has its
    // turn. Only a redeemed code rewrites the field.
    const Step steps[] = {
        {"Second", Status::WrongOrder, "Second"}, {"F I R S T", Status::GoodCall, "F I R S T"},
        {"first", Status::Redeemed, "(=u.u=)"},   {"SECOND", Status::GoodCall, "SECOND"},
        {"second", Status::Redeemed, "(=u.u=)"},  {"third", Status::BadCall, "third"},
    };
    for (const Step& s : steps) {
        field->SetText(s.typed);
        EXPECT_EQ(safe->CompareWithBasementKeys(s.typed), s.status) << s.typed;
        EXPECT_EQ(field->text(), s.field) << s.typed;
    }
    EXPECT_EQ(Prefs::GetInt("BASEMENTKEY_first", 0), 1);
    EXPECT_EQ(Prefs::GetInt("BASEMENTKEY_second", 0), 1);
    // Holds the zero-based index of the last accepted key, so "second" gives 1. The default of -1
    // can't be mistaken for an index.
    EXPECT_EQ(Prefs::GetInt("BASEMENTKEY_LASTID", -1), 1);
    EXPECT_TRUE(service.Requests().empty());  // local codes never reach the service
}

TEST_F(PromoCodeTest, AClaimSendsTheDeviceAndTheCodeAndGrantsBundlesInOrder) {
    nlohmann::json reply = {{"reply", "Thank you!"}};
    // The reward types differ in case on purpose: both "gems" and "COINS" must be recognised.
    reply["bundles"] = nlohmann::json::array({{{"reward_type", "gems"}, {"quantity", 5}},
                                              {{"reward_type", "COINS"}, {"quantity", 1000}}});
    Reply({{"json", reply}});
    GameManager::Instance().SetCurrentCoins(Decimal(10));
    const int diamonds = GameManager::Instance().currentDiamonds();
    // Spaces inside the code go as well as those around it, which is why the form below carries
    // "bigbanana".
    EXPECT_EQ(Claim("  Big Ban ana "), "Thank you!");
    EXPECT_EQ(GameManager::Instance().currentDiamonds(), diamonds + 5);
    EXPECT_EQ(GameManager::Instance().currentCoins(), Decimal(1010));
    const auto requests = service.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["path"], "/api/claimV2/");
    EXPECT_EQ(requests[0]["form"]["reward"], "bigbanana");
    EXPECT_EQ(requests[0]["form"]["uuid"], engine::DeviceIdentity::UniqueIdentifier());
    EXPECT_TRUE(BraskNetPromo::initialized());
    EXPECT_EQ(BraskNetPromo::root().bundles.size(), 2u);
}

// Of the four amounts only the 3 is granted. -50 is negative, 2000000000 fits a 32-bit int but is
// still refused, and 99999999999 doesn't fit one. A refused bundle doesn't stop the ones after it.
nlohmann::json Amounts() {
    nlohmann::json reply = {{"reply", "ok"}};
    reply["bundles"] =
        nlohmann::json::array({{{"reward_type", "GEMS"}, {"quantity", -50}},
                               {{"reward_type", "GEMS"}, {"quantity", 2000000000}},
                               {{"reward_type", "Gems"}, {"quantity", 3}},
                               {{"reward_type", "GEMS"}, {"quantity", 99999999999LL}}});
    return {{"json", reply}};
}

TEST_F(PromoCodeTest, RepliesAndFailuresShowTheirText) {
    struct Case {
        std::string name;
        nlohmann::json route;
        std::string shown;
        int diamonds;  // granted
    };
    // An empty reply text shows "(=n.n=)", and each failure shows "(=u.u=)", even when an error
    // status comes with a reply of its own. The slow route waits 3000 ms against a total limit of
    // 1500 ms.
    const Case cases[] = {
        {"nothing to grant",
         {{"json", {{"reply", ""}, {"bundles", nlohmann::json::array()}}}},
         "(=n.n=)",
         0},
        {"no bundles at all", {{"json", {{"reply", "Used"}}}}, "Used", 0},
        {"error status", {{"status", 500}, {"json", {{"reply", "x"}}}}, "(=u.u=)", 0},
        {"not found", {{"status", 404}, {"body", ""}}, "(=u.u=)", 0},
        {"not JSON", {{"body", "<html>"}}, "(=u.u=)", 0},
        {"too slow", {{"json", {{"reply", "late"}}}, {"delay_ms", 3000}}, "(=u.u=)", 0},
        {"negative and huge amounts refused", Amounts(), "ok", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reply(c.route);
        // Read anew for each case, as the balance carries over from one to the next.
        const int before = GameManager::Instance().currentDiamonds();
        EXPECT_EQ(Claim("code"), c.shown);
        EXPECT_EQ(GameManager::Instance().currentDiamonds(), before + c.diamonds);
    }
}

TEST_F(PromoCodeTest, WithoutAServiceTheClaimFailsAtOnce) {
    // Removes the service address that SetUp stored, leaving the claim nowhere to go.
    Prefs::DeleteKey(Tarnwick::MakerService::kSettingKey);
    EXPECT_EQ(Claim("code"), "(=u.u=)");
    EXPECT_TRUE(service.Requests().empty());
}

}  // namespace
