/*
 * Follows the list of promoted games from the service to the screen. The first tests cover the
 * shared state: how long a stored list stays fresh, when a new one is requested, and what a bad
 * reply leaves behind. The later ones cover the components that receive the list and turn it into
 * visible objects, pictures, links and analytics events. Downloads finish while the world is
 * stepped, so the tests step until a condition holds before they check the result. List and time
 * are kept in memory as well as in the preferences, which is why several tests make a new world to
 * read the stored values afresh.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/core/prefs.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/services/cross_promotion_fixture.hpp"
#include "services/brask_cross_actions.hpp"
#include "services/brask_cross_game_banner.hpp"
#include "services/brask_cross_list.hpp"
#include "services/brask_cross_promo.hpp"
#include "services/cross_promotion_state.hpp"
#include "services/go_to_web.hpp"

namespace {

using engine::GameObject;
using engine::Prefs;
using Tarnwick::CrossPromotion::BraskGame;
using Tarnwick::CrossPromotion::CrossPromotionState;

// These must match the keys that the state and the fixture's StoreList use; with another spelling
// a stored list is not found.
constexpr const char* kJsonKey = "BRASK_CROSS_PROMOTION_JSON_STRING";
constexpr const char* kTimeKey = "BRASK_CROSS_PROMOTION_LAST_UPDATED";

class CrossPromotionTest : public ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        // 2026-12-26 12:00:00, a whole minute, so stored times lose nothing.
        tw.clock().SetUtcTicks(engine::DateTime(2026, 12, 26, 12, 0, 0).Ticks());
    }
    // A BraskCrossActions as the scene creates it; true once its download ended.
    BraskCrossActions& CreateActions(bool download = true) {
        BraskCrossActions* a = nullptr;
        tw.Load([&] {
            GameObject& go = GameObject::Create("Actions");
            // Inactive until downloadOnEnable is set, because enabling the component is what
            // starts the download.
            go.SetActive(false);
            a = &go.AddComponent<BraskCrossActions>();
            a->downloadOnEnable = download;
            go.SetActive(true);
        });
        return *a;
    }
    // The condition also holds when no download was begun, so this alone does not prove that a
    // request was made. The tests that need proof count requests or events.
    bool WaitForDownload() {
        return test::StepUntil(tw, [] { return !CrossPromotionState::downloading(); });
    }
};

TEST_F(CrossPromotionTest, AListIsFreshForOneDay) {
    const std::string list = ListText({Game("Other")});
    struct Case {
        double minutesAgo;
        bool fresh;
    };
    // The limit is inclusive: at exactly 24 hours, 1440 minutes, the list still counts as fresh,
    // and one minute later it does not.
    const Case cases[] = {{0, true}, {23 * 60 + 59, true}, {24 * 60, true}, {24 * 60 + 1, false}};
    for (const Case& c : cases) {
        // A world for each case, so that a list or time held in memory by the case before cannot
        // answer for this one.
        engine::TestWorld w(WorldOptions());
        w.clock().SetUtcTicks(tw.clock().UtcNowTicks());
        // Set before the list is stored, since its age is counted back from this clock.
        w.clock().SetFixedOffsetSeconds(0);
        StoreList(list, c.minutesAgo);
        // A stale list is reported as null, although its text is still in the preferences.
        const std::vector<BraskGame>* games = CrossPromotionState::games();
        EXPECT_EQ(games != nullptr, c.fresh) << c.minutesAgo;
        if (games) {
            EXPECT_EQ(games->at(0).name, "Other");
        }
    }
}

TEST_F(CrossPromotionTest, AStaleListIsDownloadedAgainAndAFreshOneIsNot) {
    service.SetRoutes({{"/api/game/", {{"body", ListText({Game("New")})}}}});
    // One minute past the day, so the component has to ask the service.
    StoreList(ListText({Game("Old")}), 24 * 60 + 1);
    std::vector<std::string> received;
    CreateActions();
    // Subscribing after the component has started is early enough, because the reply is handled
    // while the world is stepped below.
    auto sub = CrossPromotionState::SuccessGamesEvent().Subscribe(
        [&](const std::vector<BraskGame>& g) { received.push_back(g.at(0).name); });
    ASSERT_TRUE(WaitForDownload());
    EXPECT_EQ(received, std::vector<std::string>{"New"});
    ASSERT_NE(CrossPromotionState::games(), nullptr);
    EXPECT_EQ(CrossPromotionState::games()->at(0).name, "New");
    // The stored time is that of the download, which makes the new list fresh for another day.
    EXPECT_EQ(Prefs::GetString(kTimeKey), "2026-12-26 12:00");
    EXPECT_EQ(Prefs::GetString(kJsonKey), ListText({Game("New")}));
    EXPECT_EQ(RequestsTo("/api/game/"), 1);

    // A second start within the day reads the stored list and asks nothing.
    engine::Prefs::Save();
    engine::TestWorld::Options same;
    // The second world shares the data folder, so it reads the preferences saved just above.
    same.dataDir = tw.dataDir();
    engine::TestWorld again(same);
    again.clock().SetFixedOffsetSeconds(0);
    again.clock().SetUtcTicks(tw.clock().UtcNowTicks());
    again.Load([] { GameObject::Create("Actions").AddComponent<BraskCrossActions>(); });
    again.Step(3);
    EXPECT_FALSE(CrossPromotionState::downloading());
    // The service has counted since the start of the test and both worlds talk to it, so an
    // unchanged 1 means that the second start sent nothing.
    EXPECT_EQ(RequestsTo("/api/game/"), 1);
    ASSERT_NE(CrossPromotionState::games(), nullptr);
    EXPECT_EQ(CrossPromotionState::games()->at(0).name, "New");
}

TEST_F(CrossPromotionTest, RepliesThatAreNoListKeepTheOldOne) {
    struct Case {
        std::string name;
        nlohmann::json route;
        bool stored;  // the reply text and time were kept
    };
    // The first five replies fail. For the error status the body is a good list, so the status
    // alone rejects it, and the delay of 3000 ms is twice the fixture's total time-out. The last
    // two are valid JSON without a usable list: their text is stored, yet they raise neither the
    // success nor the failure event.
    const Case cases[] = {
        {"not JSON", {{"body", "<html>maintenance</html>"}}, false},
        {"empty", {{"body", ""}}, false},
        {"cut short", {{"body", ListText({Game("New")}).substr(0, 20)}}, false},
        {"error status", {{"status", 503}, {"body", ListText({Game("New")})}}, false},
        {"slower than the time-out",
         {{"body", ListText({Game("New")})}, {"delay_ms", 3000}},
         false},
        {"no games", {{"body", R"({"results":[]})"}}, true},
        {"games not a list", {{"body", R"({"games":"none"})"}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::TestWorld w(WorldOptions());
        w.clock().SetFixedOffsetSeconds(0);
        w.clock().SetUtcTicks(tw.clock().UtcNowTicks());
        // The address was written to the fixture's world; this world needs it too.
        Prefs::SetString(Tarnwick::MakerService::kSettingKey, service.base());
        service.SetRoutes({{"/api/game/", c.route}});
        const std::string old = ListText({Game("Old")});
        StoreList(old, 60);
        // Reading the list once loads it into memory. The last checks need that, because the
        // stored text may be replaced by then.
        ASSERT_NE(CrossPromotionState::games(), nullptr);  // the old list, in memory
        // Dated back after loading, so that the component finds the list stale and starts a
        // download.
        CrossPromotionState::SetLastUpdated(engine::DateTime::Now() -
                                            engine::TimeSpan::FromDays(2));
        int successes = 0, failures = 0;
        auto s = CrossPromotionState::SuccessGamesEvent().Subscribe(
            [&](const std::vector<BraskGame>&) { ++successes; });
        auto f = CrossPromotionState::FailedGameEvent().Subscribe(
            [&](const std::string&) { ++failures; });
        w.Load([] { GameObject::Create("Actions").AddComponent<BraskCrossActions>(); });
        ASSERT_TRUE(test::StepUntil(w, [] { return !CrossPromotionState::downloading(); }));
        EXPECT_EQ(successes, 0);
        // The failure event and the storing exclude each other: one failure when the reply was
        // rejected, none when its text was kept.
        EXPECT_EQ(failures, c.stored ? 0 : 1);
        EXPECT_EQ(Prefs::GetString(kJsonKey) != old, c.stored);
        // Stored anew: fresh again, and the old list stays in memory.
        const std::vector<BraskGame>* games = CrossPromotionState::games();
        // After a rejected reply the time is still two days back, so no list is returned. After a
        // stored one the time is current, and the list in memory is returned again.
        EXPECT_EQ(games != nullptr, c.stored);
        if (games) {
            EXPECT_EQ(games->at(0).name, "Old");
        }
    }
}

TEST_F(CrossPromotionTest, WithoutAServiceNothingIsAskedAndNothingStored) {
    UseService(false);
    int failures = 0;
    // Subscribed before the component exists, so that a failure raised while it starts is counted
    // as well.
    auto f =
        CrossPromotionState::FailedGameEvent().Subscribe([&](const std::string&) { ++failures; });
    CreateActions();
    ASSERT_TRUE(WaitForDownload());
    // Having no service still ends in the failure event, so listeners are told even though no
    // request was sent.
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(Prefs::HasKey(kJsonKey));
    EXPECT_EQ(CrossPromotionState::games(), nullptr);
    EXPECT_TRUE(service.Requests().empty());
}

TEST_F(CrossPromotionTest, StoredTimeIsReadBackToTheMinute) {
    // The seconds are cut off, not rounded: 05:06:59 is stored as 05:06.
    CrossPromotionState::SetLastUpdated(engine::DateTime(2026, 3, 4, 5, 6, 59));
    EXPECT_EQ(Prefs::GetString(kTimeKey), "2026-03-04 05:06");
    // A new world, so that the time comes from the preferences and not from the value just held in
    // memory.
    engine::TestWorld w(WorldOptions());
    Prefs::SetString(kTimeKey, "2026-03-04 05:06");
    EXPECT_EQ(CrossPromotionState::lastUpdated(), engine::DateTime(2026, 3, 4, 5, 6, 0));
    Prefs::SetString(kTimeKey, "04/03/2026 05:06");
    engine::TestWorld w2(WorldOptions());
    Prefs::SetString(kTimeKey, "04/03/2026 05:06");
    // A text in another layout gives no time at all, not a wrong date, and without a time no list
    // is returned.
    EXPECT_EQ(CrossPromotionState::lastUpdated(), std::nullopt);
    EXPECT_EQ(CrossPromotionState::games(), nullptr);
}

// --- banners and lists ---

std::vector<BraskGame> Named(const std::vector<std::string>& names) {
    // The choice looks at names, so the other fields keep their defaults.
    std::vector<BraskGame> out;
    for (const auto& n : names) {
        BraskGame g;
        g.name = n;
        out.push_back(g);
    }
    return out;
}

TEST(BraskCrossPromoChoice, BannersShowDistinctOtherGamesAndOnlyWhatExists) {
    // Expected for a list of names: how many banners get a game, and whether the first game in the
    // list must be on the first banner.
    struct Case {
        std::vector<std::string> names;
        int shown;  // banners with a game
        bool leadsWithGame0;
    };
    // The number shown is the number of other games, at most three: Self, A and B leave two, while
    // A, Self, B, C and D leave four and fill three. The first game leads whenever it is not this
    // one. A list that holds this game twice still shows none.
    const Case cases[] = {
        {{"A", "Self", "B", "C", "D"}, 3, true},
        {{"Self", "A", "B", "C", "D"}, 3, false},
        {{"Self", "A", "B", "C"}, 3, false},
        {{"A", "B", "C"}, 3, true},
        {{"Self", "A", "B"}, 2, false},
        {{"A", "Self", "B"}, 2, true},
        {{"Self", "A"}, 1, false},
        {{"A"}, 1, true},
        {{"Self"}, 0, false},
        {{"Self", "Self"}, 0, false},
        {{}, 0, false},
    };
    for (const Case& c : cases) {
        const std::vector<BraskGame> games = Named(c.names);
        // The draws are random, so the rules are checked for forty seeds. The seeds are fixed, so
        // a failure can be repeated with the number it prints.
        for (std::uint64_t seed = 1; seed <= 40; ++seed) {
            engine::RandomGenerator rng(seed);
            const auto chosen =
                BraskCrossPromo::Choose(games, "Self", [&](int n) { return rng.Range(0, n); });
            std::vector<int> shown;
            for (int i : chosen) {
                // A negative position marks a banner that gets no game.
                if (i < 0) continue;
                ASSERT_LT(i, static_cast<int>(games.size()));
                EXPECT_NE(games[static_cast<std::size_t>(i)].name, "Self");
                // Compared with the positions accepted so far, so a game on two banners fails.
                for (int j : shown) EXPECT_NE(i, j);
                shown.push_back(i);
            }
            EXPECT_EQ(static_cast<int>(shown.size()), c.shown)
                << c.names.size() << " seed " << seed;
            // Shown banners come first; game 0 leads when it is another game.
            for (int k = 0; k < c.shown; ++k) EXPECT_GE(chosen[static_cast<std::size_t>(k)], 0);
            if (c.leadsWithGame0) {
                EXPECT_EQ(chosen[0], 0);
            }
        }
    }
}

class CrossPromotionDisplayTest : public CrossPromotionTest {
protected:
    // Shortcuts to the parts of one banner. The objects belong to the scene, not to this struct.
    struct Banner {
        GameObject* go;
        engine::Image* image;
        GoToWeb* web;
    };
    BraskCrossPromo* promo = nullptr;
    std::vector<Banner> banners;

    // Builds three banners under an inactive root and leaves it inactive, so a test can set routes
    // and store or hand over a list before it activates the component.
    void BuildPromo() {
        tw.Load([&] {
            GameObject& root = GameObject::Create("Banners");
            root.SetActive(false);
            promo = &root.AddComponent<BraskCrossPromo>();
            promo->gameName = "Self";
            for (int k = 0; k < 3; ++k) {
                GameObject& b = GameObject::Create("Banner" + std::to_string(k), &root.transform());
                auto* image = &b.AddComponent<engine::Image>();
                // Disabled at first, so an enabled image later means that a picture was received
                // and decoded.
                image->SetEnabled(false);
                banners.push_back({&b, image, &b.AddComponent<GoToWeb>()});
                promo->banners[static_cast<std::size_t>(k)] = b;
            }
        });
    }
};

TEST_F(CrossPromotionDisplayTest, BannersLinkTheirGamesAndShowOnlyPicturesThatDecode) {
    const std::vector<nlohmann::json> games = {Game("Self"), Game("A"), Game("B"), Game("C")};
    nlohmann::json routes = Pictures({"A", "B"});
    // C's address does answer, but with text, which tests the decoding and not a failed request.
    routes["/img/C-banner.png"] = {{"body", "this is not a picture"}};
    service.SetRoutes(routes);
    StoreList(ListText(games), 5);
    BuildPromo();
    promo->gameObject().SetActive(true);
    // Waits for the requests, not for the images, because the image of C is not going to appear.
    ASSERT_TRUE(test::StepUntil(tw, [&] {
        return RequestsTo("/img/A-banner.png") + RequestsTo("/img/B-banner.png") +
                   RequestsTo("/img/C-banner.png") ==
               3;
    }));
    // The requests have arrived, but their replies may still be on the way; these steps give the
    // component time to handle them.
    tw.Step(20);
    for (int k = 0; k < 3; ++k) {
        // Which banner gets which game depends on a draw, so the expected values follow the name
        // the component reports, not the position.
        const std::string name = promo->gameNames[static_cast<std::size_t>(k)];
        SCOPED_TRACE(name);
        ASSERT_FALSE(name.empty());
        // The link is set for C as well: a picture that fails to decode leaves the banner
        // clickable.
        EXPECT_EQ(banners[static_cast<std::size_t>(k)].web->webpage,
                  "https://example.org/ios/" + name);
        const bool decodes = name != "C";
        // For C the condition holds at once, so the check below runs without waiting for an image.
        ASSERT_TRUE(test::StepUntil(
            tw, [&] { return !decodes || banners[static_cast<std::size_t>(k)].image->enabled(); }));
        EXPECT_EQ(banners[static_cast<std::size_t>(k)].image->enabled(), decodes);
        EXPECT_EQ(static_cast<bool>(banners[static_cast<std::size_t>(k)].image->sprite()), decodes);
    }
    promo->ClickBannerPromo(1);
    // The click is given a banner position and reports the game shown there.
    EXPECT_EQ(events.back(), "Banner Promo Click:" + promo->gameNames[1]);
}

TEST_F(CrossPromotionDisplayTest, ShortListsHideTheBannersTheyCannotFill) {
    service.SetRoutes(Pictures({"A", "B"}));
    BuildPromo();
    // Expected names by banner position, where an empty name stands for a hidden banner.
    struct Case {
        std::vector<std::string> names;
        std::vector<std::string> shown;  // by banner; "" hidden
    };
    const Case cases[] = {
        {{"Self", "A"}, {"A", "", ""}},
        {{"A", "Self"}, {"A", "", ""}},
        {{"Self"}, {"", "", ""}},
        {{}, {"", "", ""}},
    };
    // The same component serves all the cases, so leftovers must be cleared: after A and Self
    // comes a list with Self alone, and banner 0 has to lose its name and be hidden again.
    for (const Case& c : cases) {
        std::vector<nlohmann::json> games;
        for (const auto& n : c.names) games.push_back(Game(n));
        promo->gameObject().SetActive(false);
        // This copy lives until the end of the pass, beyond the activation below, so the pointer
        // handed to HandleGames stays valid.
        const auto list = Tarnwick::CrossPromotion::BraskGames::Parse(ListText(games))->games;
        promo->HandleGames(&*list);
        promo->gameObject().SetActive(true);
        for (int k = 0; k < 3; ++k) {
            const std::string& want = c.shown[static_cast<std::size_t>(k)];
            EXPECT_EQ(banners[static_cast<std::size_t>(k)].go->activeSelf(), !want.empty()) << k;
            EXPECT_EQ(promo->gameNames[static_cast<std::size_t>(k)], want) << k;
        }
    }
}

TEST_F(CrossPromotionDisplayTest, ListEntriesFollowTheListAndInstallOpensTheStorePage) {
    nlohmann::json routes = Pictures({"A", "B"});
    routes.erase("/img/B-icon.png");  // a missing picture
    service.SetRoutes(routes);
    BraskCrossList* list = nullptr;
    std::vector<BraskCrossGameEntry*> entries;
    BraskCrossGameBanner* single = nullptr;
    tw.Load([&] {
        GameObject& root = GameObject::Create("List");
        list = &root.AddComponent<BraskCrossList>();
        // Three entries for a list of two games, so the last one must be hidden.
        for (int i = 0; i < 3; ++i) {
            GameObject& e = GameObject::Create("Entry", &root.transform());
            auto& entry = e.AddComponent<BraskCrossGameEntry>();
            GameObject& icon = GameObject::Create("Icon", &e.transform());
            icon.AddComponent<engine::Image>();
            // The icon, name and button parts sit on objects of their own, each beside the UI
            // component it drives.
            entry.storeIcon = icon.AddComponent<BraskCrossGameIcon>();
            GameObject& name = GameObject::Create("Name", &e.transform());
            name.AddComponent<engine::Text>();
            entry.gameName = name.AddComponent<BraskCrossGameName>();
            GameObject& button = GameObject::Create("Install", &e.transform());
            button.AddComponent<engine::Button>();
            entry.installButton = button.AddComponent<BraskCrossInstallButton>();
            list->items.emplace_back(entry);
            entries.push_back(&entry);
        }
        GameObject& b = GameObject::Create("Single");
        b.AddComponent<engine::Image>();
        single = &b.AddComponent<BraskCrossGameBanner>();
    });
    tw.Step();
    // The list arrives from the service while the entries are up.
    service.SetRoutes([&] {
        // Keeps the pictures served and adds the list. It was not served before, so the entries
        // are already up when it arrives.
        nlohmann::json r = routes;
        r["/api/game/"] = {{"body", ListText({Game("A"), Game("B")})}};
        return r;
    }());
    GameObject::Create("Actions").AddComponent<BraskCrossActions>();
    ASSERT_TRUE(WaitForDownload());
    // Entries are filled from the first on in list order: A, then B, and the third has no game.
    EXPECT_TRUE(entries[0]->gameObject().activeSelf());
    EXPECT_TRUE(entries[1]->gameObject().activeSelf());
    EXPECT_FALSE(entries[2]->gameObject().activeSelf());
    EXPECT_EQ(entries[1]->gameName->_text->text(), "B");
    // This banner is not part of the list, so it gets its game by hand.
    single->SetGame(CrossPromotionState::games()->at(0));
    // B's icon will not appear, so its request is awaited instead. Without that, the check for a
    // missing sprite could pass before the download was even tried.
    ASSERT_TRUE(test::StepUntil(tw, [&] {
        return static_cast<bool>(entries[0]->storeIcon->_image->sprite()) &&
               static_cast<bool>(single->_image->sprite()) && RequestsTo("/img/B-icon.png") == 1;
    }));
    // Gives the failed reply time to be handled before the icon is checked.
    tw.Step(10);
    EXPECT_FALSE(static_cast<bool>(entries[1]->storeIcon->_image->sprite()));

    // Pressing the UI button, not calling the method, also tests that the component listens to it.
    entries[1]->installButton->_button->Press();
    EXPECT_EQ(links->opened, std::vector<std::string>{"https://example.org/ios/B"});
    BraskGame bad;
    // Not a web address. The opener records it as refused, and the number of opened links stays at
    // one.
    bad.iOSLink = "javascript:alert(1)";
    entries[0]->installButton->SetGame(bad);
    entries[0]->installButton->InstallGame();
    EXPECT_EQ(links->opened.size(), 1u);
    EXPECT_EQ(links->refused, std::vector<std::string>{"javascript:alert(1)"});
}

TEST_F(CrossPromotionTest, ShowingTheBannersSendsItsEvent) {
    // No download on enabling, so showing the banners is the one thing under test.
    BraskCrossActions& a = CreateActions(false);
    GameObject& banners = GameObject::Create("Banners");
    banners.SetActive(false);
    a.crossPromoBanners = banners;
    // Activates the banners and sends a single event. It carries no game name, so it is recorded
    // without a colon.
    a.ShowCrossPromo();
    EXPECT_TRUE(banners.activeSelf());
    EXPECT_EQ(events, std::vector<std::string>{"Banners Promo Show"});
}

}  // namespace
