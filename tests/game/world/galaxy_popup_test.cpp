// The galaxy popup in the game scene as it ships: its pages, buying a galaxy with diamonds,
// travelling there and back through the change animation, and the piggy-bank preview.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/sys/date_time.hpp"
#include "engine/testing/test_world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "foundation/game_data_manager.hpp"
#include "foundation/notification_center.hpp"
#include "foundation/save/path_data.hpp"
#include "foundation/save/save_power_up_item.hpp"
#include "foundation/save/save_room.hpp"
#include "foundation/save_manager.hpp"
#include "foundation/time_counter_manager.hpp"
#include "localization/localize_text.hpp"
#include "scenes/game_scene.hpp"
#include "support/data_folder.hpp"
#include "ui/generic_pop_up_handler.hpp"
#include "ui/ui_numbers.hpp"
#include "world/final_room_collectibles_manager.hpp"
#include "world/galaxy_collectible_ui.hpp"
#include "world/galaxy_notification.hpp"
#include "world/galaxy_pop_up.hpp"
#include "world/galaxy_popup_manager.hpp"
#include "world/game_manager.hpp"
#include "world/monkey_behaviour.hpp"
#include "world/monkey_manager.hpp"

namespace {

// Counts the galaxy messages and what the change animation was doing when each came.
class LoadProbe : public engine::Behaviour {
    ENGINE_BEHAVIOUR(LoadProbe, engine::Behaviour)
public:
    // Joins a message with the animation state at the moment it arrives, as in change@Loop, so a
    // test can compare order and timing in one vector.
    std::vector<std::string> events;
    void Awake() override {
        auto& nc = Misc::NotificationCenter::Instance();
        nc.AddObserver(this, Save::NotificationKeys::OnStartGalaxyChange);
        nc.AddObserver(this, Save::NotificationKeys::OnFinishLoadingData);
    }
    void OnStartGalaxyChange(const Misc::NotificationCenter::Notification&) {
        events.push_back("change@" + State());
    }
    void OnFinishLoadingData(const Misc::NotificationCenter::Notification&) {
        events.push_back("loaded@" + State());
    }
    static std::string State() {
        switch (GalaxyPopupManager::Instance().CurrentAnimationState) {
            case GalaxyAnimationState::Entering:
                return "Entering";
            case GalaxyAnimationState::Loop:
                return "Loop";
            case GalaxyAnimationState::Exit:
                return "Exit";
            case GalaxyAnimationState::Finished:
                return "Finished";
        }
        return "?";
    }
};
ENGINE_METHODS(LoadProbe, ENGINE_M(OnStartGalaxyChange), ENGINE_M(OnFinishLoadingData))

class GalaxyScene {
public:
    GalaxyScene() : tw(Opts(folder)) {
        tw.Load([this] {
            // Created before the scene, so its Awake has registered it by the time the first load
            // finishes and that loaded message is recorded too.
            probe = &engine::GameObject::Create("Probe").AddComponent<LoadProbe>();
            game::scenes::BuildGameScene();
        });
        UntilLoaded();
        tw.Step(2);
    }
    // Gives up without a failure after 2000 steps, 31.25 s of game time at this frame step, so the
    // caller's own checks have to notice a load that hasn't ended.
    void UntilLoaded() {
        for (int i = 0; i < 2000 && (!hub().LoadedPathData || hub().loading()); ++i) tw.Step();
    }
    GameDataManager& hub() { return GameDataManager::Instance(); }
    GalaxyPopup& popup() { return *GalaxyPopup::instance; }
    GenericPopUpHandler& handler() { return *popup().handler; }
    static bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }
    static engine::Button& ButtonOf(const engine::Ref<engine::GameObject>& go) {
        return *go->GetComponent<engine::Button>();
    }
    // A failed ASSERT leaves this helper but not the calling test, which goes on with its next
    // line.
    void Press(const char* name) {
        engine::GameObject* go = engine::GameObject::Find(name);
        ASSERT_NE(go, nullptr) << name;
        ASSERT_TRUE(go->GetComponent<engine::Button>()->Press()) << name;
    }
    void Open() {
        Press("GalaxyButton");
        tw.Advance(1);
        ASSERT_TRUE(handler().activated);
    }
    // The shown one of the three page buttons, or "none".
    std::string ShownButton() {
        std::string shown = "none";
        int count = 0;
        auto& p = popup();
        // The comma makes the assignment and the count one statement, so both depend on the if.
        // Counting lets two visible buttons come out as several instead of hiding behind the last
        // name.
        for (auto [go, name] :
             {std::pair{p.UnlockBtn, "unlock"}, std::pair{p.discountButton, "discount"},
              std::pair{p.CoolBtn, "cool"}})
            if (Shown(go)) shown = name, ++count;
        return count > 1 ? "several" : shown;
    }
    // Matches by PathIndex, not by place in the list, and returns null when there is no such path.
    // The tests dereference the result at once, so they call UnlockPath(1) before asking for path
    // 1.
    std::shared_ptr<PathData> Path(int i) {
        for (const auto& p : hub().pathsData)
            if (p && p->PathIndex == i) return p;
        return nullptr;
    }

    // Declared before tw because members are initialised in this order and the constructor passes
    // folder to Opts to build tw. For the same reason it is destroyed after the world that uses
    // its path.
    test::DataFolder folder;
    engine::TestWorld tw;
    engine::Ref<LoadProbe> probe;

private:
    static engine::TestWorld::Options Opts(const test::DataFolder& f) {
        engine::TestWorld::Options o;
        o.dataDir = f.str();
        // 1/64 has an exact binary form, so 64 steps add up to one second without rounding.
        o.frameDelta = 1.0 / 64;
        return o;
    }
};

std::string Row(Localization::GameRowId id) {
    return Localization::LocalizeText::GetTextOnRow(id);
}

// Each catalogue entry names text rows the game has and a picture for every room.
TEST(GalaxyPopup, TheCatalogueNamesRealRowsAndRoomPictures) {
    GalaxyScene s;
    auto& m = GalaxyPopupManager::Instance();
    ASSERT_EQ(m.GalaxyList.size(), 2u);
    ASSERT_TRUE(m.comingSoonGalaxy);
    for (const auto& item : {m.GalaxyList[0], m.GalaxyList[1], m.comingSoonGalaxy}) {
        SCOPED_TRACE(item->galaxy_key);
        for (int row : {item->nameKey, item->subtitleKey})
            EXPECT_FALSE(
                Localization::LocalizeText::GetTextOnRow(static_cast<Localization::GameRowId>(row))
                    .empty())
                << row;
        // A negative itemID marks an entry that can't be entered yet and has no pictures; a real
        // galaxy needs one for each of its four rooms.
        EXPECT_EQ(item->PlanetSelectorSprites.size(), item->itemID < 0 ? 0u : 4u);
    }
}

TEST(GalaxyPopup, EachPageShowsItsGalaxyAndExactlyItsButton) {
    using Localization::GameRowId;
    // A null setup leaves the scene as loaded. The price is kept as text and turned back into a
    // number for diamondPrice, so one column checks both the label and the value.
    struct Case {
        const char* name;
        std::function<void(GalaxyScene&)> setup;
        int page;
        std::string button, price, monkeys, trophies, title;
        bool piggy;
    };
    const Case cases[] = {
        {"the current galaxy", nullptr, 0, "cool", "0", "0 / 18", "0 / 18",
         Row(GameRowId::SCIENCE_galaxy), false},
        {"an unowned galaxy", nullptr, 1, "unlock", "500", "0 / 18", "0 / 18",
         Row(GameRowId::New_music_galaxy), false},
        {"discounted after a trophy monkey",
         [](GalaxyScene& s) {
             // 501 halves towards zero.
             auto& m = GalaxyPopupManager::Instance();
             // The entry is copied so that the shared original keeps its price, and the copy
             // replaces it in both the list and the dictionary so that lookups agree. The expected
             // price is 501 / 2 = 250.
             auto item = std::make_shared<GalaxyItemSO>(*m.GalaxyList.at(1));
             item->diamondPrice = 501;
             m.GalaxyList[1] = item;
             m.GalaxyDictionary[1] = item;
             // Order 20 belongs to the second galaxy and earns the discount. The trophy counter
             // still reads 0 / 18, since it follows the saved collectibles count, as the next case
             // shows with 5.
             s.hub().finalRoomData->TrophyMonkeysData().push_back(20);
         },
         1, "discount", "250", "0 / 18", "0 / 18", Row(GameRowId::New_music_galaxy), false},
        {"an owned other galaxy",
         [](GalaxyScene& s) {
             s.hub().UnlockPath(1);
             // The galaxy's orders begin at 19, so a highest order of 25 counts as 25 - 19 + 1 = 7
             // monkeys.
             s.Path(1)->MonkeysData().MaxMonkeyOrder = 25;
             Misc::SaveManager::Instance().SaveCollectiblesFoundInGalaxy(5, "02_GalaxyTwo");
         },
         1, "cool", "500", "7 / 18", "5 / 18", Row(GameRowId::New_music_galaxy), true},
        {"coming soon", nullptr, 2, "none", "0", "0 / 18", "0 / 18",
         Row(GameRowId::COMING_SOON_BIS), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GalaxyScene s;
        if (c.setup) c.setup(s);
        s.Open();
        GalaxyPopup& p = s.popup();
        EXPECT_EQ(p.currentPopUpIndex, 0);  // opened on the current galaxy
        while (p.currentPopUpIndex != c.page) p.ChangeGalaxyRight();
        EXPECT_EQ(s.ShownButton(), c.button);
        EXPECT_EQ(p.diamondPrice, std::stoi(c.price));
        // The discount page writes its price to a label of its own.
        const engine::Text* price =
            c.button == "discount" ? p.discountPrice.get() : p.PriceText.get();
        EXPECT_EQ(price->text(), c.price);
        EXPECT_EQ(p.monkeyCounter->text(), c.monkeys);
        EXPECT_EQ(p.trophyCounter->text(), c.trophies);
        EXPECT_EQ(p.GalaxyTitle->text(), c.title);
        EXPECT_EQ(GalaxyScene::Shown(p.piggyBankObject), c.piggy);
        // Compares both ways for each dot: the current page's must be black and the others must
        // not.
        for (int i = 0; i < static_cast<int>(p.dotsImages.size()); ++i)
            EXPECT_EQ(p.dotsImages[i]->sprite() == p.blackDotSprite, i == c.page) << i;
        EXPECT_EQ(s.tw.log().Count(engine::LogLevel::Error), 0);
    }
}

TEST(GalaxyPopup, TheFirstPageFollowsTheFinalRoomAndPagingWraps) {
    GalaxyScene s;
    GalaxyPopup& p = s.popup();
    // From the final room the popup is expected to offer the next galaxy instead of the current
    // one: page 1 here, and page 2 further down when the player is in galaxy 1.
    s.hub().PathData()->RoomsData().RoomIndex = 3;  // in the final room of galaxy 0
    s.Open();
    EXPECT_EQ(p.currentPopUpIndex, 1);
    p.ChangeGalaxyRight();
    p.ChangeGalaxyRight();
    EXPECT_EQ(p.currentPopUpIndex, 0);  // right from the last page
    p.ChangeGalaxyLeft();
    EXPECT_EQ(p.currentPopUpIndex, 2);  // left from the first
    EXPECT_EQ(p.GalaxyId, -1);
    // In the final room of galaxy 1 the first page is the coming-soon one.
    s.hub().UnlockPath(1);
    s.Path(1)->RoomsData().RoomIndex = 3;
    s.hub().CurrentPathIndex = 1;
    // Called directly because the popup is already open; the first page has to be worked out again
    // from the changed path.
    p.ShowPopupFromMenu(s.handler(), true);
    EXPECT_EQ(p.currentPopUpIndex, 2);
    EXPECT_EQ(s.ShownButton(), "none");
}

TEST(GalaxyPopup, BuyingNeedsThePriceAndChargesOnce) {
    struct Case {
        int diamonds;
        bool bought;
        int left;
    };
    // With more than twice the price, a second press would be able to pay again.
    for (const Case c : {Case{499, false, 499}, Case{500, true, 0}, Case{1200, true, 700}}) {
        SCOPED_TRACE(c.diamonds);
        GalaxyScene s;
        GameManager::Instance().SetCurrentDiamonds(c.diamonds);
        s.Open();
        s.popup().ChangeGalaxyRight();
        ASSERT_EQ(s.ShownButton(), "unlock");
        engine::Button& buy = GalaxyScene::ButtonOf(s.popup().UnlockBtn);
        buy.Press();
        // A single step lets the closing begin, so the second press falls into the animation. With
        // 1200 diamonds a second charge would show as 200 instead of 700.
        s.tw.Step();
        buy.Press();  // again while the popup closes
        EXPECT_EQ(s.hub().CurrentDiamonds, c.left);
        EXPECT_EQ(s.hub().IsPathUnlocked(1), c.bought);
        EXPECT_EQ(s.hub().loading(), c.bought);
        // After a refused purchase the popup stays open and still; after a successful one it is
        // closing or closed.
        EXPECT_EQ(s.handler().activated && !s.handler().animating, !c.bought);
        s.UntilLoaded();
        s.tw.Advance(2);
        EXPECT_EQ(s.hub().CurrentPathIndex, c.bought ? 1 : 0);
        EXPECT_EQ(s.hub().CurrentDiamonds, c.left);
        // The diamonds alone wouldn't reveal a second press that got as far as asking for the
        // galaxy again; this log line would.
        EXPECT_EQ(s.tw.log().Count("ignored: a galaxy is still loading"), 0);
    }
}

// A player buys galaxy two through the head-up button, plays there and travels back.
TEST(GalaxyPopup, APlayerBuysTheSecondGalaxyEntersItAndComesBack) {
    GalaxyScene s;
    // 600 less the price of 500 leaves 100. Travelling back costs nothing, so the same 100 is
    // checked again at the end.
    GameManager::Instance().SetCurrentDiamonds(600);
    s.Open();
    s.Press("Right");
    s.Press("UnlockBtn");
    s.UntilLoaded();
    s.tw.Advance(2);
    EXPECT_EQ(s.hub().CurrentPathIndex, 1);
    EXPECT_EQ(s.hub().CurrentDiamonds, 100);
    ASSERT_NE(s.hub().CurrentGalaxyData, nullptr);
    EXPECT_EQ(s.hub().CurrentGalaxyData->minMonkeyOrder, 19);
    // The new galaxy starts with one monkey of its lowest order.
    std::vector<int> orders;
    for (MonkeyBehaviour* m : MonkeyManager::Instance().ActiveMonkeys()) orders.push_back(m->order);
    EXPECT_EQ(orders, std::vector<int>{19});
    EXPECT_FALSE(GalaxyPopupManager::Instance().GalaxyChangeAnimatorHandler->activeSelf());

    s.Open();
    EXPECT_EQ(s.popup().currentPopUpIndex, 1);
    EXPECT_EQ(s.ShownButton(), "cool");  // the current galaxy
    s.Press("Left");
    EXPECT_EQ(s.ShownButton(), "cool");
    // The roles have swapped: the first galaxy is now the owned one the player is away from, so
    // its page shows the piggy bank.
    EXPECT_TRUE(GalaxyScene::Shown(s.popup().piggyBankObject));
    s.Press("CoolBtn");
    s.UntilLoaded();
    s.tw.Advance(2);
    EXPECT_EQ(s.hub().CurrentPathIndex, 0);
    EXPECT_EQ(s.hub().CurrentGalaxyData->minMonkeyOrder, 1);
    EXPECT_FALSE(s.handler().activated);
    // The first load plays no animation and is seen as Finished. The two trips then add a pair
    // each: the change is announced once the state has reached Loop, the load once it has reached
    // Exit.
    const std::vector<std::string> expected = {"loaded@Finished", "change@Loop", "loaded@Exit",
                                               "change@Loop", "loaded@Exit"};
    EXPECT_EQ(s.probe->events, expected);
    EXPECT_EQ(s.hub().CurrentDiamonds, 100);
    EXPECT_EQ(s.tw.log().Count(engine::LogLevel::Error), 0);
}

// The loader waits on the animation: the change is announced only once the entering part has
// played, the new galaxy only once the looping part has; each event moves one state on.
TEST(GalaxyPopup, TheChangeAnimationStatesGateTheLoader) {
    GalaxyScene s;
    auto& m = GalaxyPopupManager::Instance();
    // Ownership comes first, since SelectGalaxy starts no load for a galaxy that isn't owned, as
    // the last lines show.
    s.hub().UnlockPath(1);
    m.SelectGalaxy(1);
    // Seeded right after SelectGalaxy and before a step, so Entering must be set by the call
    // itself. The loop then adds a state when it differs from the last one seen, over 64 * 5 steps
    // or five seconds.
    std::vector<GalaxyAnimationState> seen{m.CurrentAnimationState};
    for (int i = 0; i < 64 * 5; ++i) {
        s.tw.Step();
        if (m.CurrentAnimationState != seen.back()) seen.push_back(m.CurrentAnimationState);
    }
    using S = GalaxyAnimationState;
    EXPECT_EQ(seen, (std::vector<S>{S::Entering, S::Loop, S::Exit, S::Finished}));
    EXPECT_EQ(s.probe->events,
              (std::vector<std::string>{"loaded@Finished", "change@Loop", "loaded@Exit"}));
    m.OnFinishAnimation();  // a stray event once finished changes nothing
    EXPECT_EQ(m.CurrentAnimationState, S::Finished);
    m.SelectGalaxy(1);  // already there
    m.SelectGalaxy(2);  // not owned
    EXPECT_FALSE(s.hub().loading());
}

TEST(GalaxyPopup, ThePiggyPreviewCountsUntilTheBankIsFull) {
    GalaxyScene s;
    s.hub().UnlockPath(1);
    PathData& other = *s.Path(1);
    auto room = std::make_shared<Save::Room>();
    // The rate is 2 * 60 = 120. With the duration of 3600 s set below, the bank is full at 120 *
    // 3600 = 432000 coins.
    room->monkeyReferences.push_back({19, 2, 60});  // 120 coins a second
    other.RoomsData().UnlockedRooms().roomReferences.push_back(room);
    auto piggy = std::make_shared<Save::PowerUpItem>();
    piggy->currentDuration = 3600;
    other.ShopData().PowerUpItems = {piggy};
    TimeCounterManager& clock = *TimeCounterManager::instance;

    s.Open();
    // The time away is read the first time the preview runs.
    s.hub().PathData()->ExitPathTime = engine::DateTime::Now().AddSeconds(-100);
    s.popup().ChangeGalaxyRight();
    const int played = clock.GalaxyOfflineTime();
    EXPECT_EQ(s.popup().piggyBankCounter->text(),
              UI_Numbers::ToNumberUI(12000.0 + 120.0 * (played + 4)));
    EXPECT_FALSE(GalaxyScene::Shown(s.popup().fullText));
    // Raised to the bank's whole duration. Together with the 100 s away the time is now past full,
    // so the count has to stop at 432000 instead of going on.
    clock.galaxyOfflineTime = 3600;
    s.tw.Step(2);
    EXPECT_EQ(s.popup().piggyBankCounter->text(), UI_Numbers::ToNumberUI(432000.0));
    EXPECT_TRUE(GalaxyScene::Shown(s.popup().fullText));
    EXPECT_TRUE(GalaxyScene::Shown(s.popup().dangerSign));

    // A galaxy without a piggy-bank record counts as an empty, full bank.
    other.ShopData().PowerUpItems.clear();
    // Leaving the page and coming back makes the popup read the emptied shop record.
    s.popup().ChangeGalaxyLeft();
    s.popup().ChangeGalaxyRight();
    s.tw.Step();
    EXPECT_EQ(s.popup().piggyBankCounter->text(), UI_Numbers::ToNumberUI(0.0));
    EXPECT_EQ(s.tw.log().Count(engine::LogLevel::Error), 0);
}

// The badge on the galaxy button: shown once another galaxy's piggy bank has had its duration
// since this galaxy loaded, hidden again at the next load.
TEST(GalaxyPopup, TheBadgeShowsWhenAnotherGalaxysPiggyBankIsFull) {
    GalaxyScene s;
    GalaxyNotification& badge = *engine::FindObjectOfType<GalaxyNotification>();
    auto shown = [&] { return badge.notificationImage->enabled(); };
    EXPECT_FALSE(shown());  // one galaxy: nothing to fill
    auto& piggy = s.hub().PathData()->ShopData().PowerUpItems;
    ASSERT_FALSE(piggy.empty());
    // Galaxy one's bank gets the 5 s, because after the purchase the player is in galaxy two and
    // the first becomes the other one. The badge is then looked at after 4 s and after 4 + 2 = 6
    // s, either side of the limit.
    piggy.front()->currentDuration = 5;
    GameManager::Instance().SetCurrentDiamonds(500);
    s.Open();
    s.Press("Right");
    s.Press("UnlockBtn");
    s.UntilLoaded();
    ASSERT_EQ(s.hub().CurrentPathIndex, 1);
    s.tw.Advance(4);
    EXPECT_FALSE(shown());
    s.tw.Advance(2);
    EXPECT_TRUE(shown());
    GalaxyPopupManager::Instance().SelectGalaxy(0);
    s.UntilLoaded();
    EXPECT_FALSE(shown());  // galaxy one's bank is not counted yet from here
}

// A galaxy's line of the collectibles overview follows the saved count.
TEST(GalaxyPopup, TheCollectibleLineShowsTheSavedCount) {
    GalaxyScene s;
    engine::GameObject& go = engine::CreateUIObject("Line");
    engine::Text& label = go.AddComponent<engine::Text>();
    engine::GameObject& fillObject = engine::CreateUIObject("Fill", &go.transform());
    engine::Image& fill = fillObject.AddComponent<engine::Image>();
    auto& line = go.AddComponent<GalaxyCollectibleUI>();
    // The fields are set before the first step, so the line has them when it first fills its
    // label.
    line.galaxySO = GalaxyPopupManager::Instance().GalaxyDictionary.at(1);
    line.collectiblesProgress = label;
    line.percentageFillImage = fill;
    s.tw.Step();
    EXPECT_EQ(label.text(), "0/18");
    Misc::SaveManager::Instance().SaveCollectiblesFoundInGalaxy(9, "02_GalaxyTwo");
    // No step follows the event, so the line has to update inside the Raise call. 9 of 18 then
    // fills half the image.
    FinalRoomCollectiblesManager::CollectibleUnlocked.Raise();
    EXPECT_EQ(label.text(), "9/18");
    EXPECT_FLOAT_EQ(fill.fillAmount(), 0.5f);
}

}  // namespace
