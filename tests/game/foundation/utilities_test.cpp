/*
 * Checks the small foundation helpers one by one: weighted choice, stepping towards a value,
 * shuffling, slicing, colour tags, nested tables, a countdown timer, an object pool and the scene
 * search. The plain functions are called directly with fixed inputs. Anything that draws random
 * numbers, counts time or needs game objects gets its own TestWorld first, whose constructor
 * argument sets the length of a frame for the timer tests.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/testing/test_world.hpp"
#include "foundation/array_utility.hpp"
#include "foundation/finding_utility.hpp"
#include "foundation/generic_timer.hpp"
#include "foundation/maths.hpp"
#include "foundation/multi_key_dictionary.hpp"
#include "foundation/shuffle_lists.hpp"
#include "foundation/simple_object_pooler.hpp"
#include "foundation/string_extentions.hpp"

using engine::GameObject;
using Misc::Operations::Maths;
using ::testing::ElementsAre;

namespace {

TEST(Maths, ChooseWalksTheWeights) {
    // Each entry is a value and its chance in percent. The first band covers 0 up to but not
    // including 50 and the second starts at 50, so 49.99 gives 5 and 50 gives 10. The top edge,
    // 100, still belongs to the last entry.
    const std::vector<engine::Vector2> halves{{5, 50}, {10, 50}};
    struct Case {
        float r;
        float expected;
    } cases[] = {{0, 5}, {49.99f, 5}, {50, 10}, {99.9f, 10}, {100, 10}};
    for (auto c : cases) EXPECT_EQ(Maths::ChooseWith(halves, c.r), c.expected) << c.r;

    // The chances add up to 99.9 in the first list and to 0 in the empty one; both are refused
    // before a value is chosen.
    for (const std::vector<engine::Vector2>& bad :
         {std::vector<engine::Vector2>{{1, 99.5f}, {2, 0.4f}}, std::vector<engine::Vector2>{}}) {
        try {
            Maths::ChooseWith(bad, 10);
            ADD_FAILURE() << "expected a failure";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Total probability is not 100%");
        }
    }
    engine::TestWorld tw;
    for (int i = 0; i < 100; ++i) {
        // Choose draws its own number, so only membership is checked here, not how often each
        // value comes up.
        float v = Maths::Choose(halves);
        EXPECT_TRUE(v == 5 || v == 10);
    }
}

TEST(Maths, Approach) {
    EXPECT_EQ(Maths::Approach(3, 3, 1), 3);
    EXPECT_EQ(Maths::Approach(0, 10, 4), 4);
    EXPECT_EQ(Maths::Approach(10, 0, 4), 6);
    // A step of 4 from 9 would reach 13; the result stops at the target instead of passing it.
    EXPECT_EQ(Maths::Approach(9, 10, 4), 10);
}

TEST(ShuffleLists, ShufflesInPlaceAndASingleElementDrawsNothing) {
    engine::TestWorld tw;
    // The numbers a seed gives: the next draw after a shuffle shows how many it took.
    auto drawsAfter = [](int skipped) {
        // Seeding again puts the generator back at the start, so skipping n draws gives the number
        // that must follow a shuffle that used n.
        engine::Random::InitState(99);
        for (int i = 0; i < skipped; ++i) engine::Random::Generator().Next();
        return engine::Random::Generator().Next();
    };

    std::vector<int> one{7};
    engine::Random::InitState(99);
    ShuffleLists::Shuffle(one);
    const std::uint64_t afterOne = engine::Random::Generator().Next();
    EXPECT_EQ(afterOne, drawsAfter(0));  // nothing drawn
    EXPECT_THAT(one, ElementsAre(7));

    // Six elements: one draw for each of the five swaps from the end, each in the shrinking
    // range; the result is a reordering of the same elements.
    std::array<int, 6> a{1, 2, 3, 4, 5, 6};
    engine::Random::InitState(99);
    ShuffleLists::Shuffle(a);
    const std::uint64_t next = engine::Random::Generator().Next();
    engine::Random::InitState(99);
    std::array<int, 6> expected{1, 2, 3, 4, 5, 6};
    // Repeats the algorithm by hand: n runs from 6 down to 2, which is five swaps, each putting a
    // random element among the first n into place n - 1. Changing the direction or the range in
    // Shuffle changes the result for a given seed and fails here.
    for (int n = 6; n > 1; --n) std::swap(expected[engine::Random::Range(0, n)], expected[n - 1]);
    EXPECT_EQ(engine::Random::Generator().Next(), next);  // as many draws as swaps
    EXPECT_EQ(a, expected);
    EXPECT_NE(a, (std::array<int, 6>{1, 2, 3, 4, 5, 6}));  // this seed moves something
    std::array<int, 6> sorted = a;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_THAT(sorted, ElementsAre(1, 2, 3, 4, 5, 6));
}

TEST(ArrayUtility, SubArrayChecksItsRange) {
    std::vector<int> d{0, 1, 2, 3, 4};
    EXPECT_THAT(ArrayUtility::SubArray(d, 1, 3), ElementsAre(1, 2, 3));
    // The arguments are start and length. A start equal to the size is allowed with length 0,
    // while 3 and 3 would need six elements out of five.
    EXPECT_TRUE(ArrayUtility::SubArray(d, 5, 0).empty());
    EXPECT_THROW(ArrayUtility::SubArray(d, 3, 3), std::out_of_range);
    EXPECT_THROW(ArrayUtility::SubArray(d, -1, 1), std::out_of_range);
}

TEST(StringExtentions, SetColor) {
    using Utility::StringExtentions::Colors;
    using Utility::StringExtentions::StringExtentions;
    EXPECT_EQ(StringExtentions::SetColor("hi", "red"), "<color=red>hi</color>");
    EXPECT_EQ(StringExtentions::SetColor("hi", Colors::lightblue), "<color=lightblue>hi</color>");
}

TEST(MultiKeyDictionary, IndexingCreatesInnerTables) {
    MultiKeyDictionary<int, std::string, float> m;
    EXPECT_FALSE(m.ContainsKey(1, "a"));
    m[1]["a"] = 2;
    EXPECT_TRUE(m.ContainsKey(1, "a"));
    EXPECT_FALSE(m.ContainsKey(1, "b"));
    // Indexing alone is enough: the inner table now exists with nothing in it, and the one-key
    // ContainsKey already reports it.
    m[2];
    EXPECT_TRUE(m.ContainsKey(2));
}

TEST(GenericTimer, CountsDownAsTextAndFinishes) {
    engine::TestWorld tw(0.25);
    auto& t = GameObject::Create("timer").AddComponent<genericTimer>();
    tw.Step(3);
    EXPECT_EQ(t.getTimerText(), "0:0:0");  // idle at 0
    EXPECT_FALSE(t.hasFinished());
    t.initTimer(3661);
    tw.Step();
    // 3661 seconds less one frame of 0.25 is 3660.75, shown as 1 hour, 1 minute and 0 seconds: the
    // fraction is cut off, not rounded.
    EXPECT_EQ(t.getTimerText(), "1:1:0");
    t.initTimer(1);
    tw.Step(4);  // lands exactly on 0
    EXPECT_EQ(t.getTimerText(), "0:0:0");
    // The finish is looked for one frame after the count has reached 0.
    tw.Step();
    EXPECT_TRUE(t.hasFinished());
}

TEST(GenericTimer, GivenZeroAfterCountingStartedFinishes) {
    engine::TestWorld tw(0.1);
    auto& t = GameObject::Create("timer").AddComponent<genericTimer>();
    t.initTimer(10);
    tw.Step(2);
    // A timer that was never started stays unfinished at 0, as the test above shows; one that has
    // been counting takes 0 as its end.
    t.initTimer(0);
    tw.Step();
    EXPECT_TRUE(t.hasFinished());
}

class PoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Prefabs::Register("Coin", [](GameObject&) {});
    }
    Misc::Poolers::SimpleObjectPooler& MakePool(int size, bool expand) {
        GameObject& go = GameObject::Create("Pool");
        // The object is switched off while the fields are set, because the pool fills itself as
        // soon as it wakes. Setting the template, size or growth flag after SetActive(true) would
        // come too late for that first fill.
        go.SetActive(false);
        auto& p = go.AddComponent<Misc::Poolers::SimpleObjectPooler>();
        p.ObjectToPool = engine::Prefabs::Get("Coin");
        p.PoolSize = size;
        p.PoolCanExpand = expand;
        go.SetActive(true);
        return p;
    }
    // As a member it exists before SetUp runs, so the prefab is registered in a live world.
    engine::TestWorld tw;
};

TEST_F(PoolTest, GrowsWhenItMayAndNamesClonesInOrder) {
    auto& p = MakePool(2, true);
    // Activating a clone is what marks it as taken; without that the next call could hand out the
    // same one. The third request finds both clones busy and makes the pool grow.
    for (int i = 0; i < 3; ++i) p.GetPooledObject()->SetActive(true);
    ASSERT_EQ(p.pooledObjects().size(), 3u);
    EXPECT_EQ(p.pooledObjects()[0]->name(), "Coin-0");
    EXPECT_EQ(p.pooledObjects()[2]->name(), "Coin-2");
    EXPECT_EQ(p.waitingPool()->name(), "[SimpleObjectPooler] Pool");
    p.DespawnAll();
    EXPECT_FALSE(p.pooledObjects()[1]->activeSelf());
}

TEST_F(PoolTest, DoesNotGrowWhenItMayNotAndFreedomFollowsTheHierarchyRule) {
    auto& p = MakePool(2, false);
    p.GetPooledObject()->SetActive(true);
    p.GetPooledObject()->SetActive(true);
    EXPECT_EQ(p.GetPooledObject(), nullptr);
    p.waitingPool()->SetActive(false);  // clones active but under an inactive parent
    EXPECT_NE(p.GetPooledObject(), nullptr);
    // With the hierarchy ignored, only a clone's own active flag counts, and both are still on, so
    // nothing is free.
    p.CheckHierarchy = false;
    EXPECT_EQ(p.GetPooledObject(), nullptr);
}

TEST_F(PoolTest, APoolWithoutTemplateWarnsAtEveryFill) {
    GameObject& go = GameObject::Create("Empty");
    // The object is active here, so the fill runs inside AddComponent with no template set, and
    // the warnings are there without a single step.
    auto& p = go.AddComponent<Misc::Poolers::SimpleObjectPooler>();
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Warning, "doesn't have any object to pool"), 20);
    EXPECT_EQ(p.GetPooledObject(), nullptr);
}

TEST(FindingUtility, ListsRootsDepthFirstWithInactive) {
    engine::TestWorld tw;
    GameObject& a = GameObject::Create("a");
    GameObject& a1 = GameObject::Create("a1", &a.transform());
    GameObject::Create("a1x", &a1.transform()).SetActive(false);
    GameObject::Create("a2", &a.transform());
    GameObject::Create("b");
    std::vector<std::string> names;
    for (auto* go : FindingUtility::FindAllSceneGameobjectsIncludingInactive())
        names.push_back(go->name());
    EXPECT_THAT(names, ElementsAre("a", "a1", "a1x", "a2", "b"));
    // The count includes the starting object: a1 itself and its inactive child a1x.
    EXPECT_EQ(FindingUtility::FindGameobjectsInChildren(a1).size(), 2u);
}

}  // namespace
