/*
 * Pins down when coroutines start, resume and end. A test starts a Task by its registered name or
 * passes the Task itself, moves time on with Step or Advance, and reads the result from the steps
 * list, from counters or from the scheduler's LiveTasks. Code before the first wait runs inside
 * StartCoroutine, and the rest runs during later frames. Frames last 0.1 s unless a test changes
 * that.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/probe.hpp"

using engine::Coroutine;
using engine::GameObject;
using engine::Task;
using engine::TestWorld;
using engine::Time;
using ::testing::ElementsAre;

namespace {

// Outlives each test, so the fixture clears it before a test begins.
std::vector<std::string> steps;

class Runner : public engine::Behaviour {
    ENGINE_BEHAVIOUR(Runner, engine::Behaviour)
public:
    int ticks = 0;

    Task Ticker() {
        // Has no end of its own. It stays among the live tasks until something stops it or its
        // object goes, which the tests on stopping rely on.
        while (true) {
            co_await engine::WaitForSeconds(1);
            ++ticks;
        }
    }
    Task TwoSteps() {
        steps.push_back("first step");
        co_await engine::WaitForNextFrame();
        steps.push_back("second step");
    }
    Task Inner() {
        steps.push_back("inner start");
        co_await engine::WaitForNextFrame();
        steps.push_back("inner end");
    }
    Task Outer() {
        steps.push_back("outer start");
        co_await Inner();
        steps.push_back("outer end");
    }
    Task Throws() {
        co_await engine::WaitForNextFrame();
        throw std::runtime_error("task failed");
    }
    Task StopsItself() {
        steps.push_back("before stop");
        // The call returns and the body runs on as far as the next co_await, where the task ends.
        gameObject().SetActive(false);  // ends this very task
        co_await engine::WaitForNextFrame();
        steps.push_back("after stop");
    }
    Task WithArg(int n) {
        steps.push_back("arg " + std::to_string(n));
        // Makes the method a coroutine although it waits for nothing.
        co_return;
    }
};
// StartCoroutine and StopCoroutine find a method by its text name through this list.
ENGINE_METHODS(Runner, ENGINE_M(Ticker), ENGINE_M(TwoSteps), ENGINE_M(Inner), ENGINE_M(Outer),
               ENGINE_M(Throws), ENGINE_M(StopsItself), ENGINE_M(WithArg))

class Tasks : public ::testing::Test {
protected:
    void SetUp() override { steps.clear(); }
    // The order of these members matters: the world must exist before the object is created in it,
    // and the object before the component is added.
    TestWorld tw{0.1};
    GameObject& go = GameObject::Create("runner");
    Runner& r = go.AddComponent<Runner>();
};

TEST_F(Tasks, FirstStepRunsSynchronously) {
    r.StartCoroutine("TwoSteps");
    EXPECT_THAT(steps, ElementsAre("first step"));
    tw.Step();
    EXPECT_THAT(steps, ElementsAre("first step", "second step"));
    EXPECT_EQ(tw.world().scheduler().LiveTasks(), 0u);
}

TEST_F(Tasks, AOneSecondRepeatResumesInTheFirstFrameReachingItsEndAndNeverTwiceInAFrame) {
    r.StartCoroutine("Ticker");
    // Nine frames make 0.9 s, short of the one second. The tenth must be enough even though 0.1
    // has no exact binary form and a plain sum may fall a hair below 1.
    tw.Step(9);
    EXPECT_EQ(r.ticks, 0);
    tw.Step();  // ten frames of 0.1 s
    EXPECT_EQ(r.ticks, 1);
    tw.SetFrameDelta(0.3);
    // After the tick at 1.0 the frames end at 1.3, 1.6, 1.9, 2.2 and so on. The second tick comes
    // at 2.2, and the next wait counts from there, so the third comes at 3.4 and the fourth would
    // need 4.4. Counting from the due times 2, 3 and 4 instead would give one tick more by 4.0.
    tw.Step(10);  // 3 s of game time: one tick per frame at most, each a second after the last
    EXPECT_EQ(r.ticks, 3);
}

TEST_F(Tasks, LongFramesAreCappedByMaximumDeltaTime) {
    r.StartCoroutine("Ticker");
    // The game clock takes only a third of a second from this frame, too little for the one-second
    // wait, while the unscaled delta keeps the full 10.
    tw.SetFrameDelta(10);
    tw.Step();
    EXPECT_NEAR(Time::time(), 0.0 + 1.0 / 3.0, 1e-6);
    EXPECT_NEAR(Time::deltaTime(), 1.0 / 3.0, 1e-6);
    EXPECT_NEAR(Time::unscaledDeltaTime(), 10, 1e-6);
    EXPECT_EQ(r.ticks, 0);
}

TEST_F(Tasks, TimeScaleZeroStopsScaledWaitsButNotRealTime) {
    struct Both : engine::Behaviour {
        int scaled = 0, real = 0;
        Task Scaled() {
            co_await engine::WaitForSeconds(0.5);
            ++scaled;
        }
        Task Real() {
            co_await engine::WaitForSecondsRealtime(0.5);
            ++real;
        }
    };
    auto& b = go.AddComponent<Both>();
    b.StartCoroutine(b.Scaled());
    b.StartCoroutine(b.Real());
    // Set after both tasks have begun to wait. Ten frames are then 1 s of real time, past the 0.5
    // s of one wait, while game time stays at 0 and the other makes no headway.
    Time::SetTimeScale(0);
    tw.Step(10);
    EXPECT_EQ(b.scaled, 0);
    EXPECT_EQ(b.real, 1);
    EXPECT_EQ(Time::time(), 0);
    Time::SetTimeScale(1);
    // Five frames of 0.1 s are just the 0.5 s that the scaled wait still needs in full.
    tw.Step(5);
    EXPECT_EQ(b.scaled, 1);
}

TEST_F(Tasks, NestedTaskRunsAsAStepOfItsParent) {
    r.StartCoroutine("Outer");
    EXPECT_THAT(steps, ElementsAre("outer start", "inner start"));
    // One frame brings both ends: the parent goes on in the same frame in which its nested task
    // finishes.
    tw.Step();
    EXPECT_THAT(steps, ElementsAre("outer start", "inner start", "inner end", "outer end"));
}

TEST_F(Tasks, StopByNameStopsEveryInstanceAndStopAllStopsTheRest) {
    r.StartCoroutine("Ticker");
    r.StartCoroutine("Ticker");
    Coroutine two = r.StartCoroutine("TwoSteps");
    EXPECT_EQ(tw.world().scheduler().LiveTasks(), 3u);
    // The name ends both Tickers at once, whereas the handle used below ends a single task.
    r.StopCoroutine("Ticker");
    EXPECT_EQ(tw.world().scheduler().LiveTasks(), 1u);
    EXPECT_TRUE(two.running());
    r.StopCoroutine(two);
    EXPECT_FALSE(two.running());
    r.StartCoroutine("Ticker");
    r.StartCoroutine("Outer");
    r.StopAllCoroutines();
    EXPECT_EQ(tw.world().scheduler().LiveTasks(), 0u);
}

TEST_F(Tasks, DeactivationEndsTasksButDisablingTheBehaviourDoesNot) {
    r.StartCoroutine("Ticker");
    r.SetEnabled(false);
    tw.Advance(1.05);
    EXPECT_EQ(r.ticks, 1);
    go.SetActive(false);
    EXPECT_EQ(tw.world().scheduler().LiveTasks(), 0u);
    // Activating the object again does not bring its tasks back, so two more seconds add no tick.
    go.SetActive(true);
    tw.Advance(2);
    EXPECT_EQ(r.ticks, 1);
}

TEST_F(Tasks, ATaskThatDeactivatesItsObjectEndsAtItsNextWait) {
    r.StartCoroutine("StopsItself");
    tw.Step(3);
    EXPECT_THAT(steps, ElementsAre("before stop"));
    EXPECT_EQ(tw.world().scheduler().LiveTasks(), 0u);
}

TEST_F(Tasks, DestructionEndsTasks) {
    r.StartCoroutine("Ticker");
    engine::DestroyImmediate(go);
    EXPECT_EQ(tw.world().scheduler().LiveTasks(), 0u);
    // The object and its component are gone, so r and go must not be used any more. These frames
    // only show that nothing tries to resume the task.
    tw.Step(20);
}

TEST_F(Tasks, ThrowingTaskIsLoggedAndEnds) {
    r.StartCoroutine("Throws");
    tw.Step(2);
    // The exception stops at the scheduler: Step returns normally and the task no longer counts as
    // live.
    EXPECT_EQ(tw.world().scheduler().LiveTasks(), 0u);
    EXPECT_TRUE(tw.log().Contains("Exception in task of 'runner': task failed"));
}

TEST_F(Tasks, CannotStartOnAnInactiveObjectOrAnUnknownName) {
    r.StartCoroutine("Nope");
    EXPECT_TRUE(tw.log().Contains("'Nope' couldn't be started"));
    go.SetActive(false);
    EXPECT_FALSE(r.StartCoroutine("TwoSteps"));
    // TwoSteps adds its first entry synchronously, so an empty list proves that its body was not
    // entered.
    EXPECT_TRUE(steps.empty());
}

TEST_F(Tasks, StartByNameWithAnArgument) {
    r.StartCoroutine("WithArg", 9);
    EXPECT_THAT(steps, ElementsAre("arg 9"));
}

TEST_F(Tasks, WaitsForConditionsOperationsOtherTasksFramesAndFixedSteps) {
    struct Waiter : engine::Behaviour {
        bool flag = false;
        std::shared_ptr<engine::AsyncOperation> op;
        Coroutine other;
        std::vector<std::string> log;
        Task Until() {
            co_await engine::WaitUntil([this] { return flag; });
            log.push_back("until");
            co_await engine::WaitWhile([this] { return flag; });
            log.push_back("while");
        }
        Task ForOp() {
            co_await op;
            log.push_back("op");
        }
        Task ForOther() {
            co_await other;
            log.push_back("other");
        }
        Task EndOfFrame() {
            co_await engine::WaitForEndOfFrame();
            log.push_back("end of frame " + std::to_string(Time::frameCount()));
        }
        Task Fixed() {
            co_await engine::WaitForFixedUpdate();
            log.push_back("fixed");
        }
    };
    // Poll returns a flag, which lets the test choose the frame in which the operation completes.
    struct ManualOp : engine::AsyncOperation {
        bool finish = false;
        bool Poll() override { return finish; }
    };
    auto& w = go.AddComponent<Waiter>();
    auto op = std::make_shared<ManualOp>();
    // The world has to know the operation in order to poll it; the waiting task only holds a
    // pointer to it.
    tw.world().AddOperation(op);
    w.op = op;
    // This task has no end, so the one waiting for it can go on only when it is stopped, which
    // counts as finished.
    w.other = r.StartCoroutine("Ticker");
    w.StartCoroutine(w.Until());
    w.StartCoroutine(w.ForOp());
    w.StartCoroutine(w.ForOther());
    w.StartCoroutine(w.EndOfFrame());
    w.StartCoroutine(w.Fixed());
    tw.Step();
    // A frame of 0.1 s holds several fixed steps of 0.02 s, but the task waits for just one of
    // them and logs once.
    EXPECT_THAT(w.log, ElementsAre("fixed", "end of frame 1"));
    // Lets the first wait pass. The same task then waits for the flag to drop again, so "while"
    // has to wait for a later frame.
    w.flag = true;
    op->finish = true;
    tw.Step();
    EXPECT_THAT(w.log, ElementsAre("fixed", "end of frame 1", "until", "op"));
    w.flag = false;
    r.StopCoroutine(w.other);
    tw.Step();
    // Tasks resume in the order they suspended: "while" suspended again after "other" did.
    EXPECT_THAT(w.log, ElementsAre("fixed", "end of frame 1", "until", "op", "other", "while"));
}

TEST_F(Tasks, AWaitUntilThatAlreadyHoldsGoesOnAtOnce) {
    struct Quick : engine::Behaviour {
        bool done = false;
        Task Run() {
            // The condition is tested before suspending, so the task finishes within
            // StartCoroutine and no Step is needed.
            co_await engine::WaitUntil([] { return true; });
            done = true;
        }
    };
    auto& q = go.AddComponent<Quick>();
    q.StartCoroutine(q.Run());
    EXPECT_TRUE(q.done);
}

}  // namespace
