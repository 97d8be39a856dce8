/*
 * Checks the final room from two sides. The first tests drive a bare FinalRoomData, so its rules
 * on trophies, collectible flags and golden containers are tried without a loaded game. The rest
 * build on WorldFixture, which supplies the scene, its managers and the clock tw; there a call on
 * one object is judged by what reaches the record, the save, the analytics and the listeners. Data
 * that the load itself must react to goes in through beforeLoad, while other set-up follows
 * WorldFixture::SetUp.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "economy/roulette_manager.hpp"
#include "engine/core/random.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/sys/culture.hpp"
#include "engine/ui/text.hpp"
#include "foundation/notification_center.hpp"
#include "foundation/save_manager.hpp"
#include "localization/localize_text.hpp"
#include "services/analytics_manager.hpp"
#include "ui/tutorial/tutorial_manager.hpp"
#include "world/final_room_collectible.hpp"
#include "world/final_room_message.hpp"
#include "world/trophy_monkey_container.hpp"
#include "world_fixture.hpp"

namespace {

using Key = Save::CollectibleKeys;
constexpr const char* kOne = "01_GalaxyOne";
constexpr const char* kTwo = "02_GalaxyTwo";

std::vector<int> Orders(int from, int to) {
    std::vector<int> v;
    for (int o = from; o <= to; ++o) v.push_back(o);
    return v;
}

// ---- the record's rules -------------------------------------------------------------------------

TEST(FinalRoomData, TrophyRangesPerGalaxy) {
    struct Case {
        std::vector<int> orders;
        const char* galaxy;
        bool all;
    };
    // Eighteen entries but seventeen distinct orders, with 18 missing. A check that counted wins
    // instead of looking at the orders would call the first galaxy complete.
    std::vector<int> withDuplicates = Orders(1, 17);
    withDuplicates.push_back(17);
    // Orders 1 to 18 belong to the first galaxy and 19 to 36 to the second. Both ranges are also
    // tried against the wrong galaxy, and the third galaxy stays incomplete even with 1 to 36
    // present.
    const Case cases[] = {
        {Orders(1, 18), kOne, true},   {Orders(1, 17), kOne, false},
        {Orders(19, 36), kOne, false}, {Orders(19, 36), kTwo, true},
        {Orders(1, 18), kTwo, false},  {Orders(1, 36), "03_GalaxyThree", false},
        {withDuplicates, kOne, false},
    };
    for (const Case& c : cases) {
        FinalRoomData data;
        for (int o : c.orders) data.AddMonkeyTrophy(o);
        EXPECT_EQ(data.HasAllTrophyMonkeysInGalaxy(c.galaxy), c.all)
            << c.galaxy << " with " << c.orders.size() << " orders";
    }
}

TEST(FinalRoomData, TrophiesAreListedOnceInTheOrderWon) {
    FinalRoomData data;
    for (int o : {5, 2, 5, 9, 2}) data.AddMonkeyTrophy(o);
    EXPECT_EQ(data.TrophyMonkeysData(), (std::vector<int>{5, 2, 9}));
    EXPECT_TRUE(data.IsMonkeyTrophyUnlocked(9));
    EXPECT_FALSE(data.IsMonkeyTrophyUnlocked(1));
}

TEST(FinalRoomData, CollectibleFlagsAndTheirCount) {
    FinalRoomData data;
    EXPECT_EQ(data.CollectiblesData().size(), 36u);
    EXPECT_FALSE(data.HasAllCollectibles());
    // Declared before the connection and so destroyed after it: the subscribed lambda writes to
    // this vector by reference.
    std::vector<Key> raised;
    engine::Connection c =
        FinalRoomData::CollectibleFlagSet().Subscribe([&](Key k) { raised.push_back(k); });
    data.UnlockCollectible(Key::Pizza);
    data.UnlockCollectible(Key::Pizza);  // already set: no second reveal
    data.UnlockCollectible(Key::BananaBanner);
    EXPECT_EQ(raised, (std::vector<Key>{Key::Pizza, Key::BananaBanner}));
    EXPECT_EQ(data.GetCurrentCollectiblesNumber(), 2);
    EXPECT_TRUE(data.IsCollectibleUnlocked(Key::Pizza));
    EXPECT_FALSE(data.IsCollectibleUnlocked(Key::Llama));
    for (int i = 0; i < Save::kCollectibleKeysCount; ++i)
        data.UnlockCollectible(static_cast<Key>(i));
    EXPECT_TRUE(data.HasAllCollectibles());

    // A record whose table lost a key: that key counts as locked.
    FinalRoomData partial;
    OrderedDictionary<Key, bool> table;
    table.Add(Key::Map, true);
    // With Map as the sole entry the two queries part ways. Llama is absent and reads as locked,
    // yet HasAllCollectibles answers true because the one entry present is set, so its answer
    // depends on the table being complete.
    partial.SetCollectiblesData(std::move(table));
    EXPECT_FALSE(partial.IsCollectibleUnlocked(Key::Llama));
    EXPECT_TRUE(partial.HasAllCollectibles());
}

TEST(FinalRoomData, GoldenContainerCountsNeverGoBelowZero) {
    FinalRoomData data;
    // An empty table makes the first step a removal from a galaxy without an entry. The lookup
    // below dereferences its result unchecked, so even that removal has to leave an entry holding
    // 0.
    data.SetGoldenContainers({});
    struct Step {
        const char* galaxy;
        int amount;
        int expected;
    };
    // The steps build on one another within a galaxy: 0 - 1 is held at 0, then come 1 and 1 + 2 =
    // 3, then 3 - 5 = -2 is held at 0 again.
    for (const Step s : {Step{kOne, -1, 0}, Step{kOne, 1, 1}, Step{kOne, 2, 3}, Step{kOne, -5, 0},
                         Step{kTwo, 1, 1}, Step{"03_GalaxyThree", -1, 0}}) {
        data.AddRemoveGoldenContainers(s.galaxy, s.amount);
        EXPECT_EQ(data.GoldenContainers().find(s.galaxy)->second, s.expected)
            << s.galaxy << " " << s.amount;
    }
}

// ---- the room in a loaded game ------------------------------------------------------------------

// Receives the roulette's message, as the roulette popup does.
class RouletteListener : public engine::Behaviour {
    ENGINE_BEHAVIOUR(RouletteListener, engine::Behaviour)
public:
    std::vector<std::string> galaxies;
    void ShowRoulette(const Misc::NotificationCenter::Notification& n) {
        std::string g;
        // The value must be stored as a std::string; any_cast throws std::bad_any_cast for another
        // type, a const char* included. A message without a galaxy is recorded as an empty string.
        if (n.data)
            if (auto it = n.data->find("galaxy"); it != n.data->end())
                g = std::any_cast<std::string>(it->second);
        galaxies.push_back(g);
    }
};
ENGINE_METHODS(RouletteListener, ENGINE_M(ShowRoulette))

class FinalRoomTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        TutorialManager::Instance()._finishedTutorialIndex = 6;
        listener = &engine::GameObject::Create("Listener").AddComponent<RouletteListener>();
        Misc::NotificationCenter::Instance().AddObserver(listener.get(),
                                                         Save::NotificationKeys::ShowRoulette);
    }
    // Lists the active pooled objects in pool order. Opening a container deactivates it, so it
    // drops out of the next call, and a test that needs it afterwards has to keep its own
    // reference.
    std::vector<TrophyMonkeyContainer*> Containers() {
        std::vector<TrophyMonkeyContainer*> shown;
        for (const auto& go : monkeys()._monkeyTrophyContainerObjectPooler->pooledObjects())
            if (go && go->activeSelf()) shown.push_back(go->GetComponent<TrophyMonkeyContainer>());
        return shown;
    }
    int Waiting(const std::string& galaxy) {
        auto& c = hub().finalRoomData->GoldenContainers();
        auto it = c.find(galaxy);
        return it == c.end() ? 0 : it->second;
    }
    engine::Ref<RouletteListener> listener;
};

// The clock carries this test: the first container opens at 0 s, the second is refused at 1 s and
// accepted at 1 + 1.1 = 2.1 s, just past the two-second lockout.
TEST_F(FinalRoomTest, AfterAnOpeningNoContainerOpensForTwoSeconds) {
    hub().finalRoomData->AddRemoveGoldenContainers(kOne, 2);
    monkeys().CreateTrophyMonkeyContainer(kOne);
    monkeys().CreateTrophyMonkeyContainer(kOne);
    tw.Step();
    auto shown = Containers();
    ASSERT_EQ(shown.size(), 2u);
    engine::Ref<TrophyMonkeyContainer> first = shown[0], second = shown[1];
    const int diamonds = hub().CurrentDiamonds;

    first->SpawnDiamondParticle();
    first->SpawnDiamondParticle();  // the same tap seen twice opens it once
    EXPECT_FALSE(first->gameObject().activeSelf());
    EXPECT_EQ(Waiting(kOne), 1);
    tw.Advance(1);
    second->SpawnDiamondParticle();
    EXPECT_TRUE(second->gameObject().activeSelf()) << "opened within the lockout";
    EXPECT_EQ(Waiting(kOne), 1);
    // The diamond has arrived: one diamond, and the roulette for the container's galaxy.
    EXPECT_EQ(hub().CurrentDiamonds, diamonds + 1);
    EXPECT_EQ(listener->galaxies, (std::vector<std::string>{kOne}));

    tw.Advance(1.1);
    second->SpawnDiamondParticle();
    EXPECT_FALSE(second->gameObject().activeSelf());
    EXPECT_EQ(Waiting(kOne), 0);
}

// By the time the diamond lands, the pooled object can already stand for another galaxy. The
// galaxy therefore has to be kept from the moment of opening, not read from the container on
// arrival.
TEST_F(FinalRoomTest, TheRouletteOpensForTheGalaxyTheContainerHadWhenOpened) {
    monkeys().CreateTrophyMonkeyContainer(kOne);
    tw.Step();
    ASSERT_EQ(Containers().size(), 1u);
    TrophyMonkeyContainer* c = Containers()[0];
    c->SpawnDiamondParticle();
    // The pool hands the same object out again, for another galaxy, before the diamond lands.
    monkeys().CreateTrophyMonkeyContainer(kTwo);
    // Without this check the test would prove nothing if the pool handed out a different object,
    // because c would then still name the first galaxy.
    ASSERT_EQ(c->OriginalGalaxy(), kTwo);
    tw.Advance(1.5);
    EXPECT_EQ(listener->galaxies, (std::vector<std::string>{kOne}));
}

// A row has to keep listed within the 36 - lockedAtAll unlocked keys, as the listed ones are taken
// from them. expectedList is listed + lockedAtAll capped at 18: 10 + 3 gives 13, while 10 + 26 is
// cut to 18.
struct TopUpCase {
    int listed;        // collectibles credited to the first galaxy
    int lockedAtAll;   // collectibles still locked, every galaxy together
    int expectedList;  // the list's length after the start
};

// The topping up happens while the game starts, so the record, the list and the save are prepared
// in beforeLoad; changes made after the load would come too late for it.
class TopUpTest : public WorldFixture, public ::testing::WithParamInterface<TopUpCase> {
protected:
    WorldOptions Options() override {
        WorldOptions o;
        o.beforeLoad = [](GameDataManager& hub) {
            const TopUpCase c = GetParam();
            auto& room = *hub.finalRoomData;
            for (int order = 1; order <= 18; ++order) room.AddMonkeyTrophy(order);
            const int unlocked = Save::kCollectibleKeysCount - c.lockedAtAll;
            // Flags are written straight into the table, from key 0 upwards, so no
            // CollectibleFlagSet event goes out for them. With 3 locked, keys 0 to 32 are set and
            // the last three are left to draw.
            for (int i = 0; i < unlocked; ++i) room.CollectiblesData()[static_cast<Key>(i)] = true;
            for (int i = 0; i < c.listed; ++i)
                hub.UnlockCollectibleByGalaxy(static_cast<Key>(i), kOne);
            Misc::SaveManager::Instance().SaveCollectiblesFoundInGalaxy(c.listed, kOne);
        };
        return o;
    }
};

TEST_P(TopUpTest, AFirstGalaxyWithEveryTrophyGetsItsMissingCollectibles) {
    const TopUpCase c = GetParam();
    // How many the start had to draw: 18 - 10 = 8 in the first row and 13 - 10 = 3 in the second.
    // The flags grow by the same number, so the second row ends with 36 - 3 + 3 = 36 set.
    const int added = c.expectedList - c.listed;
    EXPECT_EQ(static_cast<int>(hub().collectiblesByGalaxy()[kOne].size()), c.expectedList);
    EXPECT_EQ(hub().finalRoomData->GetCurrentCollectiblesNumber(),
              Save::kCollectibleKeysCount - c.lockedAtAll + added);
    EXPECT_EQ(Misc::SaveManager::Instance().LoadCollectiblesFoundInGalaxy(kOne),
              std::min(c.listed + added, 18));
    EXPECT_EQ(collectibles().currentGalaxyCollectibles, std::min(c.listed + added, 18));
}

INSTANTIATE_TEST_SUITE_P(Counts, TopUpTest,
                         ::testing::Values(TopUpCase{10, 26, 18},  // 8 drawn
                                           TopUpCase{10, 3, 13},   // stops when none is left
                                           TopUpCase{18, 18, 18},  // nothing to do
                                           TopUpCase{0, 36, 18}));

// Records the three signals an unlock sends out: the reveal, the static CollectibleUnlocked event
// and the analytics entry. The handlers are attached after the base set-up, so signals from the
// load itself aren't counted.
class UnlockCollectibleTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        revealed_ = collectibles().CollectibleRevealed.Subscribe(
            [this](engine::Vector3, bool onStart, engine::GameObject* g) {
                reveals.push_back({onStart, g});
            });
        unlocked_ =
            FinalRoomCollectiblesManager::CollectibleUnlocked.Subscribe([this] { ++unlocks; });
        AnalyticsManager::SetSink(
            [this](const std::string& name, const AnalyticsManager::Parameters& p) {
                if (name == "Final_Room_Data")
                    events.push_back(p.at("galaxy_name") + ":" + p.at("objects_unlocked"));
            });
    }
    // The sink is static and its lambda holds a pointer to this fixture, so it is removed before
    // the fixture is destroyed.
    void TearDown() override { AnalyticsManager::SetSink(nullptr); }
    struct Reveal {
        bool onStart;
        engine::GameObject* go;
    };
    std::vector<Reveal> reveals;
    std::vector<std::string> events;
    int unlocks = 0;

private:
    engine::Connection revealed_, unlocked_;
};

TEST_F(UnlockCollectibleTest, ARouletteCollectibleIsRecordedCountedSavedAndRevealed) {
    auto& save = Misc::SaveManager::Instance();
    // The count lives both in the save and in the manager, so both start at 4 and both must reach
    // 5. The per-galaxy list is separate, hence its single entry beside a count of 5.
    save.SaveCollectiblesFoundInGalaxy(4, kOne);
    collectibles().currentGalaxyCollectibles = 4;
    collectibles().UnlockCollectible(Key::Pizza);
    EXPECT_TRUE(hub().finalRoomData->IsCollectibleUnlocked(Key::Pizza));
    EXPECT_EQ(hub().collectiblesByGalaxy()[kOne], (std::vector<Key>{Key::Pizza}));
    EXPECT_EQ(collectibles().currentGalaxyCollectibles, 5);
    EXPECT_EQ(save.LoadCollectiblesFoundInGalaxy(kOne), 5);
    EXPECT_EQ(events, (std::vector<std::string>{"01_GalaxyOne:5"}));
    EXPECT_EQ(unlocks, 1);
    // Shown once for the record (on start) and once for the camera to glide to.
    ASSERT_EQ(reveals.size(), 2u);
    EXPECT_TRUE(reveals[0].onStart);
    EXPECT_FALSE(reveals[1].onStart);
    EXPECT_EQ(reveals[1].go->GetComponent<FinalRoomCollectible>()->collectibleType, Key::Pizza);
    EXPECT_TRUE(reveals[1].go->activeSelf());
}

TEST_F(UnlockCollectibleTest, AnAlreadyUnlockedCollectibleIsNeitherListedTwiceNorCountedPast18) {
    auto& save = Misc::SaveManager::Instance();
    hub().finalRoomData->UnlockCollectible(Key::Pizza);
    hub().UnlockCollectibleByGalaxy(Key::Pizza, kOne);
    save.SaveCollectiblesFoundInGalaxy(18, kOne);
    // Setting the flag raises an on-start reveal that doesn't belong to the call under test. After
    // clearing it, the camera's reveal is the one left, because a flag already set raises no
    // second event.
    reveals.clear();
    collectibles().UnlockCollectible(Key::Pizza);
    EXPECT_EQ(hub().collectiblesByGalaxy()[kOne].size(), 1u);
    EXPECT_EQ(save.LoadCollectiblesFoundInGalaxy(kOne), 18);
    EXPECT_EQ(events, (std::vector<std::string>{"01_GalaxyOne:18"}));
    // Its other steps run again.
    EXPECT_EQ(unlocks, 1);
    ASSERT_EQ(reveals.size(), 1u);
    EXPECT_FALSE(reveals[0].onStart);
}

// ---- the roulette's draws -----------------------------------------------------------------------

class RouletteDrawTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        roulette = &engine::GameObject::Create("Roulette").AddComponent<RouletteManager>();
        // Seeded after the load, so random numbers used while loading can't shift the draws and a
        // run repeats.
        engine::Random::InitState(1234);
    }
    void Own(const std::vector<int>& orders) {
        for (int o : orders) hub().finalRoomData->AddMonkeyTrophy(o);
    }
    engine::Ref<RouletteManager> roulette;
};

// Free draws cover 17 of a galaxy's 18 orders: 1 to 17 in the first, 19 to 35 in the second. The
// next test shows the top order 18 coming from the forced pick instead.
TEST_F(RouletteDrawTest, FreeDrawsNeverGiveTheGalaxysTopOrder) {
    for (const char* galaxy : {kOne, kTwo}) {
        const int low = galaxy == std::string(kOne) ? 1 : 19;
        // One slot more than the draws may fill: index 17 stands for the top order and must stay
        // false, which is why 17 hits are expected. If the draws are even, 400 of them give an
        // order about 23 hits, so a gap isn't plain bad luck.
        std::vector<bool> seen(18, false);
        for (int i = 0; i < 400; ++i) {
            const int order = roulette->GetMonkeyToUnlock(galaxy);
            ASSERT_GE(order, low) << galaxy;
            ASSERT_LE(order, low + 16) << galaxy;
            seen[static_cast<std::size_t>(order - low)] = true;
        }
        EXPECT_EQ(std::count(seen.begin(), seen.end(), true), 17) << galaxy;
        EXPECT_EQ(roulette->CurrentTries(), 0) << "no owned monkey was drawn";
    }
}

TEST_F(RouletteDrawTest, TwoOwnedDrawsForceTheLowestMissingOrder) {
    struct Case {
        std::vector<int> owned;
        int forced;
    };
    // Index 4 holds order 5, so this leaves 1 to 4, 6 to 17 and then 18. The missing 5 can also
    // turn up in a free draw, whereas the missing 18 of the other row needs the forced pick.
    std::vector<int> allBut5 = Orders(1, 17);
    allBut5.erase(allBut5.begin() + 4);
    allBut5.push_back(18);
    for (const Case& c : {Case{Orders(1, 17), 18}, Case{allBut5, 5}}) {
        // Both rows share one record. With the first row's orders left in, the second would find 1
        // to 18 owned and nothing to force.
        hub().finalRoomData->TrophyMonkeysData().clear();
        Own(c.owned);
        roulette->currentTries = 0;
        int draws = 0;
        // Owned draws count (a draw of the missing one does not) until two have come.
        while (roulette->CurrentTries() < 2 && draws < 1000) {
            roulette->GetMonkeyToUnlock(kOne);
            ++draws;
        }
        // The cap of 1000 ends the loop if the count stops moving, and this check tells that apart
        // from success. With 1 to 17 owned two draws are enough; with 5 missing, a drawn 5 adds to
        // draws but not to the count.
        ASSERT_EQ(roulette->CurrentTries(), 2);
        EXPECT_EQ(roulette->GetMonkeyToUnlock(kOne), c.forced);
        EXPECT_EQ(roulette->currentMonkeyToUnlock, c.forced) << "the grant reads the forced pick";
        EXPECT_EQ(roulette->CurrentTries(), 0);
    }
    // Every order owned: no pick, and the count stays.
    Own(Orders(1, 18));
    // Set to 2 so that a forced pick is due while nothing is left to force. The -1 reports that
    // and must not be taken for an order.
    roulette->currentTries = 2;
    EXPECT_EQ(roulette->GetMonkeyToUnlock(kOne), -1);
    EXPECT_EQ(roulette->CurrentTries(), 2);
}

TEST_F(RouletteDrawTest, TheLastLockedCollectibleIsDrawnOnlyWhenItIsTheOnlyOne) {
    auto& flags = hub().finalRoomData->CollectiblesData();
    auto lockOnly = [&](std::vector<Key> locked) {
        for (auto& [k, v] : flags) v = std::find(locked.begin(), locked.end(), k) == locked.end();
    };
    lockOnly({Key::SplatoonRoller, Key::WickTrophy, Key::RickMortyGun});
    std::set<Key> drawn;
    // The optional is dereferenced unchecked, which holds because three collectibles are locked;
    // with none locked the result is empty, as the end of this test shows.
    for (int i = 0; i < 200; ++i) drawn.insert(*roulette->GetRandomCollectible());
    EXPECT_EQ(drawn, (std::set<Key>{Key::SplatoonRoller, Key::WickTrophy}));
    lockOnly({Key::RickMortyGun});
    EXPECT_EQ(roulette->GetCollectibleUnlock(), Key::RickMortyGun);
    EXPECT_EQ(roulette->currentCollectible, Key::RickMortyGun);
    lockOnly({});
    EXPECT_FALSE(roulette->GetRandomCollectible().has_value());
}

}  // namespace

namespace {

// The scene gives the rebuild fewer backdrops than the global asset names.
class FewerBackdropsTest : public WorldFixture {
protected:
    WorldOptions Options() override {
        WorldOptions o;
        o.beforeLoad = [this](GameDataManager&) {
            engine::Transform* first = room(3).transform().Find("Backdrop_0");
            collectibles().finalRoomBackgrounds = {
                first->gameObject().GetComponent<engine::SpriteRenderer>()};
        };
        return o;
    }
};

TEST_F(FewerBackdropsTest, TheRebuildPaintsOnlyTheBackdropsThereAre) {
    // Makes sure the data names more backdrops than the one the list holds; otherwise the mismatch
    // wouldn't be tried.
    ASSERT_GE(hub().CurrentGameData->FinalRoomBackgrounds.size(), 2u);
    EXPECT_EQ(collectibles().finalRoomBackgrounds.size(), 1u);
    rooms().UpdateCurrentRoom(3);  // the art shows when the room does
    EXPECT_EQ(collectibles().finalRoomBackgrounds[0]->sprite().name(),
              hub().CurrentGameData->FinalRoomBackgrounds[0]);
}

TEST_F(FinalRoomTest, TheSignThanksThePlayerAndCountsTheGalaxysMonkeys) {
    engine::GameObject& go = engine::GameObject::Create("Sign");
    // Inactive while it is put together, so the sign can't be switched on before both text fields
    // are set.
    go.SetActive(false);
    auto& sign = go.AddComponent<FinalRoomMessage>();
    sign.dadaText = &go.AddComponent<engine::Text>();
    engine::GameObject& count = engine::GameObject::Create("Count", &go.transform());
    sign.monkeysDiscoveredText = &count.AddComponent<engine::Text>();
    struct Case {
        int discovered;
        const char* shown;
    };
    for (const Case c : {Case{0, ""}, Case{7, "7"}, Case{1234, "1,234"}}) {
        // Changed while the sign is off. The texts are checked right after activation with no step
        // in between, so they have to be filled as the sign turns on; a count of 0 gives a blank,
        // not a zero.
        hub().PathData()->MonkeysData().TotalMonkeysDiscovered = c.discovered;
        go.SetActive(true);
        EXPECT_EQ(sign.monkeysDiscoveredText->text(), c.shown);
        EXPECT_EQ(sign.dadaText->text(), Localization::LocalizeText::GetTextOnRow(
                                             Localization::GameRowId::THANKS_FOR_PLAYING));
        // Turned off so that the next SetActive(true) is a real change and the new count is read.
        go.SetActive(false);
    }
}

}  // namespace
