/*
 * Pins down when a behaviour's hooks run, from creation through activation, frames and pause to
 * destruction. Most tests attach a Probe, which records its hooks as "object:Hook"; TakeTrace
 * returns that record and empties it, so each comparison covers only what happened since the
 * previous call. Work done inside tw.Load or a prefab builder has its Awake held back until the
 * builder has finished, whereas AddComponent on an active object outside them awakes it at once.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/probe.hpp"

using engine::GameObject;
using engine::TestWorld;
using test::Probe;
using test::TakeTrace;
using ::testing::ElementsAre;

namespace {

class Lifecycle : public ::testing::Test {
protected:
    // Drops anything recorded earlier, so a test compares only its own hooks.
    void SetUp() override { TakeTrace(); }
    TestWorld tw;
};

TEST_F(Lifecycle, AddComponentOnActiveObjectAwakesAndEnablesAtOnce) {
    GameObject& go = GameObject::Create("a");
    go.AddComponent<Probe>();
    EXPECT_THAT(TakeTrace(), ElementsAre("a:Awake", "a:OnEnable"));
    tw.Step();
    EXPECT_THAT(TakeTrace(), ElementsAre("a:Start"));
}

TEST_F(Lifecycle, InactiveObjectWaitsForItsFirstActivation) {
    GameObject& go = GameObject::Create("a");
    go.SetActive(false);
    go.AddComponent<Probe>();
    tw.Step(3);
    EXPECT_TRUE(TakeTrace().empty());
    go.SetActive(true);
    EXPECT_THAT(TakeTrace(), ElementsAre("a:Awake", "a:OnEnable"));
}

TEST_F(Lifecycle, SceneActivationRunsEveryAwakeInCreationOrderBeforeAnyStart) {
    tw.Load([] {
        GameObject& a = GameObject::Create("a");
        GameObject& b = GameObject::Create("b", &a.transform());
        b.AddComponent<Probe>();
        a.AddComponent<Probe>();  // created after b's
        GameObject::Create("c").AddComponent<Probe>();
    });
    // Each OnEnable directly follows its own Awake; enabling is not a separate pass after all the
    // Awakes. Component creation order decides, so child b comes before its parent a.
    EXPECT_THAT(TakeTrace(), ElementsAre("b:Awake", "b:OnEnable", "a:Awake", "a:OnEnable",
                                         "c:Awake", "c:OnEnable"));
    tw.Step();
    EXPECT_THAT(TakeTrace(), ElementsAre("b:Start", "a:Start", "c:Start"));
}

TEST_F(Lifecycle, StartRunsOnceBeforeTheFirstUpdateAndNeverInAwakesCallStack) {
    GameObject& go = GameObject::Create("a");
    auto& p = go.AddComponent<Probe>();
    p.recordUpdates = true;
    EXPECT_FALSE(p.started());
    tw.Step(2);
    EXPECT_THAT(TakeTrace(), ElementsAre("a:Awake", "a:OnEnable", "a:Start", "a:Update",
                                         "a:LateUpdate", "a:Update", "a:LateUpdate"));
    // Toggling between frames runs OnDisable and OnEnable at once, but the next frame goes
    // straight to Update because Start has already run.
    p.SetEnabled(false);
    p.SetEnabled(true);
    tw.Step();
    EXPECT_THAT(TakeTrace(), ElementsAre("a:OnDisable", "a:OnEnable", "a:Update", "a:LateUpdate"));
}

TEST_F(Lifecycle, DisabledBehaviourAwakesButStartsOnlyOnceEnabled) {
    tw.Load([] {
        auto& p = GameObject::Create("a").AddComponent<Probe>();
        // Runs before the held-back Awake, so the probe awakes without ever being enabled, and
        // Start waits along with OnEnable.
        p.SetEnabled(false);
    });
    tw.Step(2);
    EXPECT_THAT(TakeTrace(), ElementsAre("a:Awake"));
    engine::FindObjectOfType<Probe>()->SetEnabled(true);
    tw.Step();
    EXPECT_THAT(TakeTrace(), ElementsAre("a:OnEnable", "a:Start"));
}

TEST_F(Lifecycle, ActiveSelfAndActiveInHierarchyDifferAndParentsDisableChildren) {
    GameObject& parent = GameObject::Create("p");
    GameObject& child = GameObject::Create("c", &parent.transform());
    child.AddComponent<Probe>();
    TakeTrace();
    parent.SetActive(false);
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_THAT(TakeTrace(), ElementsAre("c:OnDisable"));
    child.SetActive(false);  // already inactive in the hierarchy: nothing to disable
    parent.SetActive(true);
    EXPECT_TRUE(TakeTrace().empty());
    // The child's own flag was cleared while its parent was off, so reactivating the parent alone
    // was not enough; both flags must be set before OnEnable runs.
    child.SetActive(true);
    EXPECT_THAT(TakeTrace(), ElementsAre("c:OnEnable"));
}

TEST_F(Lifecycle, ReparentingUnderAnInactiveParentDisables) {
    GameObject& off = GameObject::Create("off");
    off.SetActive(false);
    GameObject& go = GameObject::Create("a");
    go.AddComponent<Probe>();
    TakeTrace();
    go.transform().SetParent(&off.transform());
    EXPECT_THAT(TakeTrace(), ElementsAre("a:OnDisable"));
    // Back at the root no inactive ancestor remains. The object's own flag never changed, so the
    // move alone enables it.
    go.transform().SetParent(nullptr);
    EXPECT_THAT(TakeTrace(), ElementsAre("a:OnEnable"));
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrame) {
    GameObject& go = GameObject::Create("a");
    go.AddComponent<Probe>();
    engine::Ref<GameObject> ref(go);
    tw.Step();
    TakeTrace();
    engine::Destroy(go);
    EXPECT_TRUE(ref);  // still there until the frame ends
    // Destroy was called between frames, so the removal comes at the end of this step. OnDisable
    // precedes OnDestroy.
    tw.Step();
    EXPECT_FALSE(ref);
    EXPECT_THAT(TakeTrace(), ElementsAre("a:OnDisable", "a:OnDestroy"));
}

TEST_F(Lifecycle, TimedDestroyWaitsForGameTime) {
    GameObject& go = GameObject::Create("a");
    engine::Ref<GameObject> ref(go);
    engine::Destroy(go, 1.0);
    // 0.9 is short of the 1.0 delay; the further 0.2 brings game time to 1.1, past it.
    tw.Advance(0.9);
    EXPECT_TRUE(ref);
    tw.Advance(0.2);
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, OnDestroyOnlyForBehavioursThatAwoke) {
    GameObject& go = GameObject::Create("a");
    go.SetActive(false);
    go.AddComponent<Probe>();
    // The object was inactive before the Probe was added, so Awake never ran and neither OnDisable
    // nor OnDestroy is owed.
    engine::DestroyImmediate(go);
    EXPECT_TRUE(TakeTrace().empty());
}

// A prefab's builder sets fields after AddComponent; Awake must see them.
class Configured : public engine::Behaviour {
public:
    int value = 0;
    int seenInAwake = -1;
    void Awake() override { seenInAwake = value; }
};

TEST_F(Lifecycle, InstantiateAwakesTheCloneAfterItsBuilder) {
    engine::Prefabs::Register("thing", [](GameObject& root) {
        auto& c = root.AddComponent<Configured>();
        c.value = 7;
        // The label is set after AddComponent, like value above, and still shows in the Awake
        // entry, so children of the clone wait for the builder as well.
        GameObject::Create("child", &root.transform()).AddComponent<Probe>().label = "child";
    });
    GameObject* go = engine::Instantiate("thing");
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->name(), "thing(Clone)");
    // 7 means Awake ran after the builder's assignment; 0 would mean it ran inside AddComponent,
    // and -1 that it never ran.
    EXPECT_EQ(go->GetComponent<Configured>()->seenInAwake, 7);
    EXPECT_THAT(TakeTrace(), ElementsAre("child:Awake", "child:OnEnable"));
    engine::LogCapture log;
    EXPECT_EQ(engine::Instantiate("missing"), nullptr);
    EXPECT_TRUE(log.Contains("no prefab named 'missing'"));
}

TEST_F(Lifecycle, ThrowingHookIsLoggedAndTheOthersStillRun) {
    struct Thrower : engine::Behaviour {
        void Start() override { throw std::runtime_error("boom"); }
    };
    GameObject::Create("bad").AddComponent<Thrower>();
    GameObject::Create("good").AddComponent<Probe>().recordUpdates = true;
    TakeTrace();
    tw.Step();
    EXPECT_THAT(TakeTrace(), ElementsAre("good:Start", "good:Update", "good:LateUpdate"));
    // The error line names both the hook and the object, and a single throw gives a single line.
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Error, "Exception in Start of 'bad': boom"), 1);
}

TEST_F(Lifecycle, PauseAndQuitReachEveryAwakeBehaviourAndNoFrameRunsWhilePaused) {
    GameObject::Create("a").AddComponent<Probe>();
    auto& off = GameObject::Create("b").AddComponent<Probe>();
    // b has already awoken, so it still gets Pause and Quit; being disabled only keeps it out of
    // the per-frame hooks.
    off.SetEnabled(false);
    tw.Step();
    TakeTrace();
    const auto frames = engine::Time::frameCount();
    tw.Pause();
    tw.Step(5);
    EXPECT_EQ(engine::Time::frameCount(), frames);
    tw.Resume(30);
    tw.Quit();
    EXPECT_THAT(TakeTrace(), ElementsAre("a:Pause(true)", "b:Pause(true)", "a:Pause(false)",
                                         "b:Pause(false)", "a:Quit", "b:Quit"));
    // One frame of 0.02 plus the 30 passed to Resume. The five steps made while paused add
    // nothing.
    EXPECT_DOUBLE_EQ(engine::Time::realtimeSinceStartup(), 0.02 + 30);
}

}  // namespace
