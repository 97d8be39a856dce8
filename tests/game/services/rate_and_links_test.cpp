/*
 * Checks the rating prompt and the links the game opens, with a recording opener in place of the
 * real one so that nothing leaves the process. The prompt's state lives in two Prefs flags: the
 * answers write them, and asking for certain monkey descriptions can set the prompt to show again.
 * Link tests count what the recorder opened and what it refused.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/prefs.hpp"
#include "engine/platform/link_opener.hpp"
#include "engine/testing/test_world.hpp"
#include "engine/ui/rect_transform.hpp"
#include "localization/language_controller.hpp"
#include "services/go_to_web.hpp"
#include "services/open_url_controller.hpp"
#include "services/rate_me.hpp"
#include "ui/generic_pop_up.hpp"
#include "ui/generic_pop_up_handler.hpp"

namespace {

using engine::Prefs;

class RateAndLinksTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto opener = std::make_unique<engine::RecordingLinkOpener>();
        // The raw pointer is taken before the move, as Install then owns the recorder. It stays
        // valid until TearDown installs something else.
        links = opener.get();
        engine::LinkOpener::Install(std::move(opener));
        tw.Load([this] {
            engine::GameObject& root = engine::CreateUIObject("RatePopUp");
            auto& popup = root.AddComponent<GenericPopUp>();
            popup.content = engine::CreateUIObject("Content", &root.transform());
            handler = &root.AddComponent<GenericPopUpHandler>();
            // The pop-up and its handler refer to each other, so both links are set before the
            // first step runs them.
            handler->popup = popup;
            popup.handler = *handler;
            rate = &root.AddComponent<RateMe>();
        });
        tw.Step();
    }
    // Takes the recorder out so that it doesn't stay installed for later tests.
    void TearDown() override { engine::LinkOpener::Install(nullptr); }
    engine::TestWorld tw;
    engine::RecordingLinkOpener* links = nullptr;
    GenericPopUpHandler* handler = nullptr;
    RateMe* rate = nullptr;
};

TEST_F(RateAndLinksTest, EveryAnswerClosesThePromptAndOnlyRemindLaterKeepsItComingBack) {
    struct Case {
        // A plain function pointer is enough, since the lambdas capture nothing and get the RateMe
        // as an argument.
        void (*answer)(RateMe&);
        int from;
        int maybeLater;
        bool opensStore;
    };
    const Case cases[] = {{[](RateMe& r) { r.Rate(); }, 1, 0, true},
                          {[](RateMe& r) { r.DontRate(); }, 1, 0, false},
                          {[](RateMe& r) { r.RemindLater(); }, 1, 1, false},
                          {[](RateMe& r) { r.Rate(); }, 0, 0, true}};
    Prefs::SetString(RateMe::kStorePageSetting, "https://store.example/plumvale");
    for (const Case& c : cases) {
        links->opened.clear();
        Prefs::SetInt(RateMe::kCanShowRateWindow, c.from);
        // Starts from the opposite of the expected value, so the answer has to write the flag.
        // RemindLater expects 1 and starts at 0; Rate expects 0 and starts at 1.
        Prefs::SetInt(RateMe::kMaybeLaterRate, 1 - c.maybeLater);
        // This toggles rather than opens, so each case relies on the one before having left the
        // prompt closed.
        handler->toggleObject();
        tw.Advance(1);
        ASSERT_TRUE(handler->activated);
        c.answer(*rate);
        tw.Advance(1);
        EXPECT_FALSE(handler->activated);
        // All three answers end at 2, and the last case shows that Rate does so from 0 as well as
        // from 1.
        EXPECT_EQ(Prefs::GetInt(RateMe::kCanShowRateWindow, -1), 2);
        EXPECT_EQ(Prefs::GetInt(RateMe::kMaybeLaterRate, -1), c.maybeLater);
        EXPECT_EQ(links->opened.size(), c.opensStore ? 1u : 0u);
    }
}

TEST_F(RateAndLinksTest, AfterRemindLaterOnlyTheRemindLaterOrdersBringThePromptBack) {
    // A monkey description shown (order > 0) or an answer given, and the flags after it.
    struct Step {
        int order;
        void (*answer)(RateMe&);
        int canShow;
        int maybeLater;
    };
    // State carries from row to row, so their order matters. Order 7 sets the prompt to show;
    // after RemindLater, order 8 changes nothing but 13 brings it back, with the later flag kept.
    // Once DontRate has cleared that flag, neither 20 nor 9 revives the prompt.
    const Step cycle[] = {
        {7, nullptr, 1, 0},  {0, [](RateMe& r) { r.RemindLater(); }, 2, 1}, {8, nullptr, 2, 1},
        {13, nullptr, 1, 1}, {0, [](RateMe& r) { r.DontRate(); }, 2, 0},    {20, nullptr, 2, 0},
        {9, nullptr, 2, 0},
    };
    for (const Step& s : cycle) {
        SCOPED_TRACE(s.order ? "description of order " + std::to_string(s.order) : "an answer");
        // Order 0 marks an answer row; the other rows have a null answer. The description text is
        // discarded because only the effect of the call on the flags matters here.
        if (s.order)
            Localization::LanguageController::GetLocalizedMonkeyDescription(s.order);
        else
            s.answer(*rate);
        EXPECT_EQ(Prefs::GetInt(RateMe::kCanShowRateWindow, 0), s.canShow);
        EXPECT_EQ(Prefs::GetInt(RateMe::kMaybeLaterRate, 0), s.maybeLater);
    }
}

TEST_F(RateAndLinksTest, OnlyHttpAndHttpsLinksOpen) {
    auto& url = engine::GameObject::Create("Url").AddComponent<OpenUrlController>();
    auto& web = engine::GameObject::Create("Web").AddComponent<GoToWeb>();
    // The right scheme alone isn't enough: the link with a semicolon and spaces starts with https
    // and is still refused.
    const std::pair<std::string, bool> cases[] = {
        {"https://plumvale.example/news", true}, {"http://plumvale.example/", true},
        {"file:///etc/passwd", false},           {"javascript:alert(1)", false},
        {"https://x.example/; rm -rf ~", false}, {"--help", false},
    };
    for (const auto& [link, opens] : cases) {
        SCOPED_TRACE(link);
        links->opened.clear();
        links->refused.clear();
        url.url = link;
        url.OpenURL();
        web.SetWebLink(link);
        web.OpenWebPage();
        Prefs::SetString(RateMe::kStorePageSetting, link);
        rate->Rate();
        // Three, because each link goes through OpenURL, OpenWebPage and Rate. Counting refusals
        // as well shows that a bad link reached the opener and was turned down there.
        EXPECT_EQ(links->opened.size(), opens ? 3u : 0u);
        EXPECT_EQ(links->refused.size(), opens ? 0u : 3u);
    }
    // The last case above left three refusals, which would spoil the final check.
    links->refused.clear();
    url.url.clear();
    url.OpenURL();  // an empty link does nothing at all
    Prefs::SetString(RateMe::kStorePageSetting, "");
    rate->Rate();  // nor does an unset store page
    EXPECT_TRUE(links->refused.empty());
}

}  // namespace
