// The shared rule for lists walked while callbacks change them, seen through each list that
// uses it: behaviours, tasks, invokes (events have their own test).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/safe_list.hpp"
#include "support/probe.hpp"

using engine::GameObject;
using engine::TestWorld;
using ::testing::ElementsAre;

namespace {

TEST(SafeList, AddsWaitRemovalsAreMarkedAndCompactedAfterTheOutermostWalk) {
    engine::SafeList<int*> list;
    int a = 1, b = 2, c = 3, d = 4;
    list.Add(&a);
    list.Add(&b);
    list.Add(&c);
    std::vector<int> seen;
    list.ForEach([&](int* p) {
        seen.push_back(*p);
        if (p == &a) {
            list.Remove(&b);
            list.Add(&d);
            // When this inner walk ends, the list must not be compacted yet, as the outer walk
            // still holds its place in it.
            list.ForEach([&](int* q) { seen.push_back(*q * 10); });  // nested walk
        }
    });
    // 1 is the outer visit to a. The inner walk gives 10 and 30, since b is already marked and d
    // still waits. The outer walk then skips b as well and ends with 3.
    EXPECT_THAT(seen, ElementsAre(1, 10, 30, 3));
    // Three entries remain after compaction: a, c and the added d.
    EXPECT_EQ(list.Size(), 3u);
    seen.clear();
    list.ForEach([&](int* p) { seen.push_back(*p); });
    EXPECT_THAT(seen, ElementsAre(1, 3, 4));
}

std::vector<std::string> order;

class Actor : public engine::Behaviour {
public:
    engine::Ref<GameObject> victim;
    bool spawn = false;
    void Update() override {
        order.push_back(gameObject().name());
        if (auto* v = victim.get()) v->SetActive(false);
        if (spawn) {
            // Cleared first, so that a single object is spawned however many frames follow.
            spawn = false;
            GameObject::Create("spawned").AddComponent<Actor>();
        }
    }
};

TEST(WalkRule, UpdateSkipsAReceiverDeactivatedEarlierAndNewOnesWait) {
    TestWorld tw;
    order.clear();
    auto& a = GameObject::Create("a").AddComponent<Actor>();
    GameObject& b = GameObject::Create("b");
    b.AddComponent<Actor>();
    GameObject::Create("c").AddComponent<Actor>();
    // Lets the three actors start and update once, so that the next frame shows only the effect of
    // a's changes.
    tw.Step();
    order.clear();
    a.victim = b;
    a.spawn = true;
    tw.Step();
    // b is missing because a, updated before it, switched its object off in the same walk.
    EXPECT_THAT(order, ElementsAre("a", "c"));  // spawned starts next frame
    order.clear();
    a.victim = nullptr;
    tw.Step();
    EXPECT_THAT(order, ElementsAre("a", "c", "spawned"));
}

class Killer : public engine::Behaviour {
    ENGINE_BEHAVIOUR(Killer, engine::Behaviour)
public:
    engine::Ref<GameObject> victim;
    // Points at a number owned by the test and must be set before Count or Loop runs.
    int* counter = nullptr;
    void Kill() {
        // An empty reference is passed over, so a Killer without a victim just counts in its Loop.
        if (victim) engine::DestroyImmediate(*victim);
    }
    void Count() { ++*counter; }
    engine::Task Loop() {
        while (true) {
            co_await engine::WaitForNextFrame();
            Kill();
            ++*counter;
        }
    }
};
ENGINE_METHODS(Killer, ENGINE_M(Kill), ENGINE_M(Count), ENGINE_M(Loop))

TEST(WalkRule, TasksAndInvokesOfAReceiverDestroyedEarlierInTheWalkDoNotRun) {
    TestWorld tw;
    int count = 0;
    GameObject& ka = GameObject::Create("ka");
    GameObject& kb = GameObject::Create("kb");
    auto& a = ka.AddComponent<Killer>();
    auto& b = kb.AddComponent<Killer>();
    a.counter = b.counter = &count;
    a.victim = kb;
    // Started first, so a's task takes its turn before b's and can destroy kb in time.
    a.StartCoroutine("Loop");
    b.StartCoroutine("Loop");
    tw.Step();
    EXPECT_EQ(count, 1);  // b's task died with b before its turn
    EXPECT_EQ(tw.world().scheduler().LiveTasks(), 1u);

    GameObject& kc = GameObject::Create("kc");
    auto& c = kc.AddComponent<Killer>();
    c.counter = &count;
    // Ends a's Loop, which would otherwise raise the count and destroy kc itself. Now only the two
    // invokes can act.
    a.StopAllCoroutines();
    a.victim = kc;
    a.Invoke("Kill", 0);
    c.Invoke("Count", 0);
    tw.Step();
    // Kill ran first and took kc with it, so the Count already due in the same frame was dropped.
    EXPECT_EQ(count, 1);
    // An invoke without repetition is off the list once it has run.
    EXPECT_FALSE(a.IsInvoking());
}

}  // namespace
