/*
 * Checks which game the interstitial picks and whether it then appears. The choice is tested as a
 * plain function fed with scripted draws; the other tests build the component in a world, let it
 * download from the local service and wait, and then read its UI, the preferences and the captured
 * events. The steps have a fixed order: start a world, store the list and other preferences in it,
 * build the component, and run the wait to its end. Preferences and clock belong to the current
 * world, so whatever is set before a new one starts has to be set again.
 */
#include "services/brask_cross_interstatial.hpp"

#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/core/prefs.hpp"
#include "engine/core/scene.hpp"
#include "engine/sys/base64.hpp"
#include "engine/sys/culture.hpp"
#include "engine/ui/image.hpp"
#include "game/services/cross_promotion_fixture.hpp"
#include "services/cross_promotion_state.hpp"

namespace {

using engine::GameObject;
using engine::Prefs;
using Tarnwick::CrossPromotion::BraskCrossInterstatial;
using Tarnwick::CrossPromotion::BraskGame;

// Builds games from pairs of a name and a cross_promotion value, the two fields these cases vary.
std::vector<BraskGame> Games(const std::vector<std::pair<std::string, int>>& list) {
    std::vector<BraskGame> out;
    for (const auto& [name, promo] : list) {
        BraskGame g;
        g.name = name;
        g.cross_promotion = promo;
        out.push_back(g);
    }
    return out;
}

TEST(BraskCrossInterstatialChoice, Table) {
    // The expected result is a position in the full list, or nothing when no game can be chosen.
    struct Case {
        std::string name;
        std::vector<std::pair<std::string, int>> games;
        std::vector<int> draws;  // the draws, in order
        std::optional<std::size_t> chosen;
    };
    // A draw counts within the candidates, not the list: with A alone at 2, draw 0 gives A, which
    // is position 1. When the draw hits this game another follows, so draws 0 and 1 end at A.
    // After eleven hits on this game it stands, and position 0 is returned.
    const Case cases[] = {
        {"a featured game", {{"Self", 1}, {"A", 2}, {"B", 1}}, {0}, 1},
        {"this game drawn, then another", {{"Self", 2}, {"A", 2}}, {0, 1}, 1},
        {"this game drawn eleven times stands",
         {{"Self", 2}, {"A", 2}},
         std::vector<int>(11, 0),
         0},
        {"only this game featured, none other promoted", {{"Self", 2}, {"A", 0}}, {}, 0},
        {"only this game featured, others promoted", {{"Self", 2}, {"A", 1}, {"B", 1}}, {}, 0},
        {"promoted only: the other one", {{"Self", 1}, {"A", 1}}, {0, 1}, 1},
        {"promoted only: first draw", {{"A", 1}, {"Self", 1}}, {0}, 0},
        {"nothing promoted", {{"Self", 0}, {"A", 0}, {"B", -1}}, {}, std::nullopt},
        {"empty list", {}, {}, std::nullopt},
    };
    for (const Case& c : cases) {
        std::size_t next = 0;
        std::vector<int> asked;
        const auto chosen = BraskCrossInterstatial::ChooseGame(Games(c.games), "Self", [&](int n) {
            asked.push_back(n);
            // Draws beyond the script return 0 instead of reading past the vector; the count check
            // below then reports them.
            return next < c.draws.size() ? c.draws[next++] : 0;
        });
        EXPECT_EQ(chosen, c.chosen) << c.name;
        EXPECT_EQ(asked.size(), c.draws.size()) << c.name;
    }
}

class InterstitialTest : public ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        // Start copies this time into the worlds it makes, so noon on this day is the starting
        // point for the dates stored below.
        tw.clock().SetUtcTicks(engine::DateTime(2026, 12, 26, 12, 0, 0).Ticks());
    }
    // A fresh start of the game on the fixture's clock (a world of its own, current until it goes).
    std::unique_ptr<engine::TestWorld> Start() {
        auto w = std::make_unique<engine::TestWorld>(WorldOptions());
        // The clock is set before anything is stored, because the ages of the list and of the last
        // showing are counted back from it.
        w->clock().SetFixedOffsetSeconds(0);
        w->clock().SetUtcTicks(tw.clock().UtcNowTicks());
        // The new world has preferences of its own, so the service address must be written again.
        UseService(true);
        return w;
    }
    // Builds the interstitial with its UI, background picture and store button, and takes the
    // first step. It works on the current world's preferences, so they must be filled beforehand.
    void Build(engine::TestWorld& w) {
        w.Load([this] {
            GameObject& root = GameObject::Create("Interstitial");
            // Inactive while the fields are filled, so the component does not start with its
            // references missing. Activating the root at the end starts it.
            root.SetActive(false);
            inter = &root.AddComponent<BraskCrossInterstatial>();
            inter->gameName = "Self";
            inter->tutorialFinishedKey = "CrossInterstitialStarted";
            GameObject& ui = GameObject::Create("UI", &root.transform());
            // The UI starts hidden, so when it is active later the component has turned it on.
            ui.SetActive(false);
            inter->uiGO = ui;
            GameObject& bg = GameObject::Create("Background", &ui.transform());
            image = &bg.AddComponent<engine::Image>();
            inter->background = bg;
            GameObject& button = GameObject::Create("Store", &ui.transform());
            inter->webPageBtn = button.AddComponent<GoToWeb>();
            root.SetActive(true);
        });
        EXPECT_FALSE(inter->canLeave);
        w.Step();
        EXPECT_TRUE(inter->canLeave);  // from its first step on
    }
    // Runs the interstitial's wait to its end (2.1 s, then polls of 0.2 s).
    void RunToTheEnd(engine::TestWorld& w) {
        // Either outcome ends this wait, a finished download or a cancelled showing. The 2.5 s
        // after it cover the 2.1 s delay and two polls of 0.2 s.
        EXPECT_TRUE(test::StepUntil(w, [&] { return inter->hasBeenLoaded || inter->cancelLoad; }));
        w.Advance(2.5);
        EXPECT_TRUE(inter->canLeave);
    }
    // Stores a last showing the given number of hours back, in the current culture's format. Call
    // it after Start, so that it uses the clock and preferences of the world under test.
    static void ShownAgo(double hours) {
        const engine::DateTime when =
            engine::DateTime::UtcNow() - engine::TimeSpan::FromHours(hours);
        Prefs::SetString("lastInsterstitialDate", engine::Culture::Current().FormatDateTime(when));
    }
    void ServeList(bool withPicture = true) {
        // The list is ten minutes old and therefore still fresh. A is the one featured game in it,
        // so the choice is certain. Without routes its picture cannot be downloaded.
        StoreList(ListText({Game("Self", 0), Game("A", 2)}), 10);
        service.SetRoutes(withPicture ? Pictures({"A"}) : nlohmann::json::object());
    }
    bool Shown() const { return inter->uiGO->activeSelf(); }

    BraskCrossInterstatial* inter = nullptr;
    engine::Image* image = nullptr;
};

TEST_F(InterstitialTest, ShownAtMostOnceInSixHours) {
    // With neither an age nor a text given, no last showing is stored.
    struct Case {
        std::string name;
        std::optional<double> shownHoursAgo;
        std::string stored;  // a stored text instead, when not empty
        bool shown;
    };
    // The limit itself counts as elapsed: 5 h 59 min blocks the showing and exactly 6 h allows it.
    // A text that cannot be read counts as never shown. The one in the other culture's format
    // would mean one hour before noon, so it would block the showing if it were read.
    const Case cases[] = {
        {"never shown", std::nullopt, "", true},
        {"5 h 59 min ago", 5 + 59.0 / 60, "", false},
        {"6 h ago", 6, "", true},
        {"a text of another culture", std::nullopt, "26.12.2026 11:00:00", true},
        {"rubbish", std::nullopt, "yesterday-ish", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        auto w = Start();
        ServeList();
        if (c.shownHoursAgo) ShownAgo(*c.shownHoursAgo);
        if (!c.stored.empty()) Prefs::SetString("lastInsterstitialDate", c.stored);
        // Kept to prove that a blocked start leaves the stored date untouched, and that a showing
        // replaces it.
        const std::string before = Prefs::GetString("lastInsterstitialDate");
        Build(*w);
        RunToTheEnd(*w);
        EXPECT_TRUE(inter->hasBeenLoaded);  // chosen and downloaded either way
        EXPECT_EQ(inter->_game->name, "A");
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_TRUE(static_cast<bool>(image->sprite()));
        EXPECT_EQ(inter->webPageBtn->webpage, "https://example.org/ios/A");
        // The key is set in both outcomes, whether or not the interstitial appeared.
        EXPECT_EQ(Prefs::GetInt("CrossInterstitialStarted", 0), 1);
        if (c.shown) {
            EXPECT_EQ(events, std::vector<std::string>{"Cross Promo Show:A"});
            // Just the first ten characters, the date, are compared with the clock. The rest is
            // taken from the stored text itself, since the clock moves on while the world is
            // stepped.
            EXPECT_EQ(Prefs::GetString("lastInsterstitialDate"),
                      engine::Culture::Current()
                              .FormatDateTime(engine::DateTime::UtcNow())
                              .substr(0, 10) +
                          Prefs::GetString("lastInsterstitialDate").substr(10));
            EXPECT_NE(Prefs::GetString("lastInsterstitialDate"), before);
            // The next start has to read this text back, so it must parse in the same culture that
            // wrote it.
            ASSERT_TRUE(engine::Culture::Current().ParseDateTime(
                Prefs::GetString("lastInsterstitialDate")));
        } else {
            EXPECT_TRUE(events.empty());
            EXPECT_EQ(Prefs::GetString("lastInsterstitialDate"), before);
        }
    }
}

TEST_F(InterstitialTest, AFailedDownloadShowsTheStoredPictureWithTheNewLink) {
    {
        auto w = Start();  // a first start keeps the picture it downloaded
        StoreList(ListText({Game("Old", 2)}), 10);
        service.SetRoutes(Pictures({"Old"}));
        Build(*w);
        RunToTheEnd(*w);
        ASSERT_TRUE(Prefs::HasKey("ImgIntersitial"));
        EXPECT_FALSE(inter->usingMemory);
        EXPECT_EQ(Prefs::GetString("WebLink"), "https://example.org/ios/Old");
        // The next world does not see these preferences, so the picture and link are carried over
        // by hand.
        const std::string kept = Prefs::GetString("ImgIntersitial");
        const std::string link = Prefs::GetString("WebLink");

        auto next = Start();  // six hours later, the new game's picture fails
        // Moved before the list is stored, so that the list is dated ten minutes before the new
        // time and stays fresh.
        next->clock().AdvanceSeconds(6 * 3600);
        Prefs::SetString("ImgIntersitial", kept);
        Prefs::SetString("WebLink", link);
        StoreList(ListText({Game("New", 2)}), 10);
        // No routes at all, so the new game's picture fails and the stored one has to be used.
        service.SetRoutes(nlohmann::json::object());
        Build(*next);
        RunToTheEnd(*next);
        EXPECT_TRUE(inter->usingMemory);
        EXPECT_TRUE(Shown());
        // The served pictures are 8 pixels wide, so this width shows that the stored text was
        // decoded into a picture.
        EXPECT_EQ(image->sprite().texture()->width(), 8);
        // Picture and link part ways here: the old game's picture is shown, but the button leads
        // to the newly chosen game, and that link is stored.
        EXPECT_EQ(inter->webPageBtn->webpage, "https://example.org/ios/New");
        EXPECT_EQ(Prefs::GetString("WebLink"), "https://example.org/ios/New");
    }
    // Without a stored copy, or with one that no longer decodes, nothing is shown.
    for (const char* stored : {"", "bm90IGEgcGljdHVyZQ=="}) {
        SCOPED_TRACE(stored);
        auto w = Start();
        if (*stored) Prefs::SetString("ImgIntersitial", stored);
        ServeList(false);
        Build(*w);
        // The longest wait: the 2.1 s delay, 51 polls of 0.2 s and a margin of 0.5 s, 12.8 s in
        // all. After it the player must be able to leave even though nothing was loaded.
        w->Advance(2.1 + 51 * 0.2 + 0.5);
        EXPECT_FALSE(inter->hasBeenLoaded);
        EXPECT_FALSE(Shown());
        EXPECT_FALSE(static_cast<bool>(image->sprite()));
        EXPECT_TRUE(inter->canLeave);
    }
}

TEST_F(InterstitialTest, WithoutAFreshListOrAServiceNothingIsChosen) {
    // The first round has a service but no stored list, the second has neither.
    for (bool withService : {true, false}) {
        auto w = Start();
        // Start has just switched the service on, so this must come after it.
        UseService(withService);
        Build(*w);
        w->Advance(2.1 + 51 * 0.2 + 0.5);
        EXPECT_FALSE(inter->_game.has_value());
        EXPECT_FALSE(Shown());
        EXPECT_TRUE(inter->canLeave);
    }
    // Even with a service set, the interstitial does not fetch a list by itself; it relies on one
    // already stored.
    EXPECT_TRUE(service.Requests().empty());
}

// A scene that becomes active while the interstitial waits (the splash activating the game
// scene it loaded in the background) cancels the showing, even when the picture then comes.
TEST_F(InterstitialTest, ASceneLoadDuringTheWaitCancelsTheShowing) {
    auto w = Start();
    StoreList(ListText({Game("A", 2)}), 10);
    nlohmann::json slowPicture = Png(8, 8);
    // Holds the picture back for 200 ms, so that the scene can become active while the download is
    // still under way.
    slowPicture["delay_ms"] = 200;
    service.SetRoutes({{"/img/A-inter.png", slowPicture}});
    Build(*w);
    const int game = w->AddScene("Game", [] { GameObject::Create("GameRoot"); });
    // Loaded additively, so the scene that holds the interstitial stays loaded beside the new one.
    auto load = engine::SceneManager::LoadSceneAsync(game, engine::LoadSceneMode::Additive);
    load->SetAllowSceneActivation(false);
    w->Advance(1.0);
    EXPECT_FALSE(inter->cancelLoad);  // held: not loaded yet
    load->SetAllowSceneActivation(true);
    ASSERT_TRUE(test::StepUntil(*w, [&] { return load->isDone(); }));
    EXPECT_TRUE(inter->cancelLoad);
    // The download still finishes after the cancel. The flag set by the scene change has to
    // outlast it and keep the UI hidden.
    ASSERT_TRUE(test::StepUntil(*w, [&] { return inter->hasBeenLoaded; }));
    w->Advance(2.5);
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(events.empty());
    // A cancelled showing stores no date, so it does not use up the six hours.
    EXPECT_FALSE(Prefs::HasKey("lastInsterstitialDate"));
}

TEST_F(InterstitialTest, ClicksSendTheirEvents) {
    auto w = Start();
    ServeList();
    Build(*w);
    RunToTheEnd(*w);
    // Drops the event sent by the showing, so that the comparison below sees the clicks alone.
    events.clear();
    // This click reports the chosen game, A, while ClickBanner reports the name it is given.
    inter->ClickPromo();
    inter->ClickBanner("Banner game");
    EXPECT_EQ(events,
              (std::vector<std::string>{"Cross Promo Click:A", "Cross Promo Click:Banner game"}));
    inter->Close();
    EXPECT_FALSE(Shown());
}

}  // namespace
