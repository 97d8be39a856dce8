/*
 * Checks the order of phases within a frame, the clocks, the random generator and the log capture.
 * For the frame order, a subsystem and a behaviour append to one shared list as the world calls
 * them, so after a single Step the list is the order itself. The list outlives a test and must be
 * emptied right before the frame of interest.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/probe.hpp"

using engine::GameObject;
using engine::TestWorld;
using engine::Time;
using ::testing::ElementsAre;

namespace {

// Records the frame phases in the order they ran.
std::vector<std::string> phases;

// Marks the phases the world runs for subsystems, so that the behaviour callbacks can be placed
// between them.
struct PhaseSystem : engine::Subsystem {
    void Input() override { phases.push_back("input"); }
    void FixedStep() override { phases.push_back("physics"); }
    void Pointer() override { phases.push_back("pointer"); }
    void Tweens() override { phases.push_back("tweens"); }
    void Animators() override { phases.push_back("animators"); }
    void Render() override { phases.push_back("render"); }
};

class PhaseProbe : public engine::Behaviour {
    ENGINE_BEHAVIOUR(PhaseProbe, engine::Behaviour)
public:
    void Start() override {
        phases.push_back("start");
        // The three loops wait before they log. In the frame of Start, Frames therefore adds
        // nothing, while EndOfFrames can still log because that point lies ahead.
        StartCoroutine(Frames());
        StartCoroutine(EndOfFrames());
        StartCoroutine(FixedSteps());
        // A delay of 0 does not mean an immediate call: Due runs later in the same frame, after
        // Update.
        Invoke("Due", 0);
    }
    void FixedUpdate() override { phases.push_back("fixed"); }
    void Update() override { phases.push_back("update"); }
    void LateUpdate() override { phases.push_back("late"); }
    void Due() { phases.push_back("invoke"); }
    engine::Task Frames() {
        while (true) {
            co_await engine::WaitForNextFrame();
            phases.push_back("task");
        }
    }
    engine::Task EndOfFrames() {
        while (true) {
            co_await engine::WaitForEndOfFrame();
            phases.push_back("end of frame");
        }
    }
    engine::Task FixedSteps() {
        while (true) {
            co_await engine::WaitForFixedUpdate();
            phases.push_back("fixed task");
        }
    }
    void OnDestroy() override { phases.push_back("destroyed"); }
};
ENGINE_METHODS(PhaseProbe, ENGINE_M(Due))

TEST(Frame, PhasesRunInTheDocumentedOrder) {
    // The frame is as long as one fixed step, 0.02 s, so the fixed phases appear exactly once.
    TestWorld tw(0.02);
    tw.world().AddSubsystem(std::make_unique<PhaseSystem>());
    GameObject& go = GameObject::Create("p");
    go.AddComponent<PhaseProbe>();
    // Uses up the first frame with its Start and Invoke entries, which the clear below drops.
    tw.Step();
    phases.clear();
    // Only marks the object. It still takes part in the whole next frame, and "destroyed" comes
    // last.
    engine::Destroy(go);
    tw.Step();
    EXPECT_THAT(phases, ElementsAre("input", "fixed", "physics", "fixed task", "pointer", "tweens",
                                    "update", "task", "animators", "late", "render", "end of frame",
                                    "destroyed"));
}

TEST(Frame, FirstFrameStartsBeforeUpdateAndInvokesRunAfterIt) {
    TestWorld tw(0.02);
    phases.clear();
    GameObject::Create("p").AddComponent<PhaseProbe>();
    tw.Step();
    // There is no "fixed" because the fixed phase precedes Start in this frame, and no "task"
    // because that loop waits for the next one.
    EXPECT_THAT(phases, ElementsAre("start", "update", "invoke", "late", "end of frame"));
}

TEST(Time, ClocksAdvanceWithFramesAndFixedStepsFollowScaledTime) {
    TestWorld tw(0.05);
    auto& p = GameObject::Create("p").AddComponent<test::Probe>();
    tw.Step(20);
    EXPECT_EQ(Time::frameCount(), 20);
    EXPECT_NEAR(Time::time(), 1.0, 1e-9);
    EXPECT_NEAR(Time::unscaledTime(), 1.0, 1e-9);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 1.0, 1e-9);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    // 50 steps of 0.02 s in 1 s; the first frame's two ran before the probe's Start.
    EXPECT_EQ(p.fixedUpdates, 48);
    // A frame of 0.05 s now adds 0.025 s of game time, which makes 1.025 in all. The ten frames at
    // scale 0 further down add nothing to that and run no fixed step.
    Time::SetTimeScale(0.5f);
    tw.Step();
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.025f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.05f);
    Time::SetTimeScale(0);
    const int fixedBefore = p.fixedUpdates;
    tw.Step(10);
    EXPECT_EQ(p.fixedUpdates, fixedBefore);
    EXPECT_NEAR(Time::time(), 1.025, 1e-9);
}

TEST(Random, RangesFollowTheGamesRules) {
    engine::RandomGenerator g(7);
    struct Case {
        int min, max;
    };
    // Whole numbers exclude the maximum, so {0, 1} can only give 0. An empty or reversed range
    // such as {3, 3} or {5, 2} gives the minimum.
    for (Case c : {Case{0, 1}, Case{3, 3}, Case{5, 2}, Case{-4, 4}, Case{420, 840}}) {
        for (int i = 0; i < 500; ++i) {
            int v = g.Range(c.min, c.max);
            if (c.max <= c.min) {
                ASSERT_EQ(v, c.min);
            } else {
                ASSERT_GE(v, c.min);
                ASSERT_LT(v, c.max);
            }
        }
    }
    bool sawMin = false, sawMax = false;
    for (int i = 0; i < 2'000'000 && !(sawMin && sawMax); ++i) {
        // Unlike the whole numbers, floats may reach their upper bound, hence LE and not LT.
        float f = g.Value();
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 1.0f);
        float r = g.Range(2.0f, 3.0f);
        ASSERT_GE(r, 2.0f);
        ASSERT_LE(r, 3.0f);
        sawMin |= (f == 0.0f);
        sawMax |= (f == 1.0f);
    }
    (void)sawMin;
    (void)sawMax;
}

TEST(Random, SeededWorldsRepeatTheirSequence) {
    std::vector<int> first, second;
    {
        TestWorld tw;
        // Seeded after the world has started, so that nothing drawn during its start can shift the
        // sequence.
        engine::Random::InitState(99);
        for (int i = 0; i < 5; ++i) first.push_back(engine::Random::Range(0, 1000));
    }
    {
        TestWorld tw;
        engine::Random::InitState(99);
        for (int i = 0; i < 5; ++i) second.push_back(engine::Random::Range(0, 1000));
    }
    EXPECT_EQ(first, second);
}

TEST(LogCapture, CountsByLevelAndFragment) {
    engine::LogCapture log;
    // Echo is a setting of the whole log and not of this capture, so the test must switch it on
    // again at the end.
    engine::Log::SetEcho(false);
    engine::Log::Info("Merge Monkey Create monkey with order: 3");
    engine::Log::Warning("WARNING: Called clear all data");
    EXPECT_EQ(log.Count("order: 3"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    engine::Log::SetEcho(true);
}

}  // namespace
