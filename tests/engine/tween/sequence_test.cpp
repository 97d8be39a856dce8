/*
 * Runs sequences of tweens and callbacks frame by frame in a test world and compares the target's
 * position and scale with values worked out by hand. Named callbacks append to a shared list, so
 * their order and number can be checked too. The cases cover building the time line, long frames,
 * loops, killing, ownership of children, lost targets, and delay with easing.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/testing/test_world.hpp"
#include "engine/tween/sequence.hpp"

using engine::Ease;
using engine::GameObject;
using engine::LoopType;
using engine::Sequence;
using engine::TestWorld;
using engine::Transform;
using engine::Tween;

namespace {

class Sequences : public ::testing::Test {
protected:
    // Linear tweens make expected values simple fractions: 10 units in 1 s is 2.5 after one frame
    // of 0.25 s.
    Sequences() { Tween::SetDefaultEase(Ease::Linear); }
    // Stays declared before the target: members are built in order, and the target needs a world
    // to be created in.
    TestWorld tw{0.25};
    Transform& t = GameObject::Create("target").transform();
    std::vector<std::string> calls;
    // The callback keeps its own copy of the name but a plain pointer to the fixture, so it must
    // not run after the fixture is gone.
    std::function<void()> Rec(std::string name) {
        return [this, name] { calls.push_back(name); };
    }
    float x() const { return t.localPosition().x; }
};

TEST_F(Sequences, AppendJoinInsertPrependIntervalsAndNestedSequencesShareOneTimeLine) {
    Sequence inner = Sequence::Create();
    inner.AppendCallback(Rec("inner start"))
        .Append(Tween::LocalMoveY(t, 1, 0.5f))
        .AppendCallback(Rec("inner end"));
    Sequence s = Sequence::Create();
    s.Append(Tween::LocalMoveX(t, 10, 1))       // 0.5 - 1.5 once prepended
        .Join(Tween::ScaleX(t, 2, 0.5f))        // 0.5 - 1.0
        .AppendInterval(0.5f)                   // 1.5 - 2.0
        .Append(inner)                          // 2.0 - 2.5
        .InsertCallback(0.75f, Rec("at 1.25"))  // moved by the prepend below
        .Prepend(Tween::LocalMoveX(t, -5, 0.5f))
        .AppendCallback(Rec("end"));
    // 0.5 prepended + 1 for the move + 0.5 interval + 0.5 for the inner sequence. The joined scale
    // runs beside the move and adds nothing.
    EXPECT_FLOAT_EQ(s.timelineDuration(), 2.5f);

    struct Sample {
        double time;
        float x, scaleX, y;
    };
    // The prepended move goes from 0 to -5, so x is -2.5 at 0.25. The next move starts from where
    // that one ended: at 1.0 it is half way from -5 to 10, which is 2.5.
    const Sample samples[] = {
        {0.25, -2.5f, 1, 0}, {0.5, -5, 1, 0},     {1.0, 2.5f, 2, 0},
        {1.5, 10, 2, 0},     {2.25, 10, 2, 0.5f}, {2.5, 10, 2, 1},
    };
    double now = 0;
    for (const Sample& sample : samples) {
        SCOPED_TRACE(sample.time);
        // Sample times are absolute while Advance takes a difference.
        tw.Advance(sample.time - now);
        now = sample.time;
        EXPECT_NEAR(x(), sample.x, 1e-4);
        EXPECT_NEAR(t.localScale().x, sample.scaleX, 1e-4);
        EXPECT_NEAR(t.localPosition().y, sample.y, 1e-4);
        // The double is copied from the table, so comparing it exactly is fine. By now the
        // inserted callback has run and the inner sequence has not begun.
        if (sample.time == 1.5) {
            EXPECT_EQ(calls, (std::vector<std::string>{"at 1.25"}));
        }
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"at 1.25", "inner start", "inner end", "end"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(Sequences, AFrameThatSkipsPastSeveralChildrenStartsEachFromWhereTheLastEnded) {
    int completes = 0;
    Sequence s = Sequence::Create();
    s.Append(Tween::LocalMoveX(t, 10, 1))
        .Append(Tween::LocalMoveX(t, 5, 1))
        .AppendCallback(Rec("end"));
    s.SetIgnoreTimeScale().OnComplete([&] { ++completes; });
    tw.SetFrameDelta(1.5);  // real time is not capped per frame
    tw.Step();
    // The first child ends at 10 inside this frame and the second is half way from there to 5. Had
    // the second taken its start before the frame, x would be 2.5.
    EXPECT_NEAR(x(), 7.5f, 1e-4);
    EXPECT_TRUE(calls.empty());
    tw.Step();
    EXPECT_FLOAT_EQ(x(), 5);
    EXPECT_EQ(calls, (std::vector<std::string>{"end"}));
    EXPECT_EQ(completes, 1);
}

struct LoopCase {
    const char* name;
    LoopType type;
    int loops;
    double frame;  // real seconds per frame
    double time;
    float x;
    int starts;   // the callback at 0
    int middles;  // the callback at 0.5
};

TEST_F(Sequences, LoopsReplayChildrenAndRunCallbacksOncePerPass) {
    // A restart plays forward each time, so 1.25 s is 0.25 into pass two: x is 2.5 and the start
    // callback has run twice. A yoyo comes back instead, giving 7.5. Three yoyo passes go forward,
    // back and forward: they end at 10, cross the middle three times, and touch the start at time
    // 0 and at one turning point.
    const LoopCase cases[] = {
        {"restart, mid loop", LoopType::Restart, 3, 0.25, 1.25, 2.5f, 2, 1},
        {"restart, done", LoopType::Restart, 3, 0.25, 3.0, 10, 3, 3},
        {"yoyo, coming back", LoopType::Yoyo, 2, 0.25, 1.25, 7.5f, 1, 1},
        {"yoyo, done", LoopType::Yoyo, 2, 0.25, 2.0, 0, 2, 2},  // the turning points count once
        {"restart, all passes in one frame", LoopType::Restart, 4, 5.0, 5.0, 10, 4, 4},
        {"yoyo, all passes in one frame", LoopType::Yoyo, 3, 5.0, 5.0, 10, 2, 3},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(c.name);
        t.SetLocalPosition({});
        calls.clear();
        int starts = 0;
        int middles = 0;
        Sequence s = Sequence::Create();
        s.AppendCallback([&] { ++starts; })
            .Append(Tween::LocalMoveX(t, 10, 1))
            .InsertCallback(0.5f, [&] { ++middles; });
        s.SetLoops(c.loops, c.type).SetIgnoreTimeScale();
        tw.SetFrameDelta(c.frame);
        tw.Advance(c.time);
        EXPECT_NEAR(x(), c.x, 1e-4);
        EXPECT_EQ(starts, c.starts);
        EXPECT_EQ(middles, c.middles);
        // Cases checked in mid loop are still running and would go on moving the shared target
        // during the next case.
        s.Kill();
    }
}

TEST_F(Sequences, CompleteRunsWhatIsLeftOnceKillRunsNothing) {
    for (bool complete : {true, false}) {
        SCOPED_TRACE(complete);
        t.SetLocalPosition({});
        calls.clear();
        Sequence s = Sequence::Create();
        s.Append(Tween::LocalMoveX(t, 10, 1).OnComplete(Rec("child done")))
            .AppendCallback(Rec("callback"))
            .Append(Tween::LocalMoveY(t, 4, 1));
        s.OnComplete(Rec("sequence done"));
        // Two frames are 0.5 s, half of the first child.
        tw.Step(2);
        s.Kill(complete);
        // Further frames would reveal a callback that runs twice, or a tween still moving after
        // the kill.
        tw.Step(10);
        if (complete) {
            EXPECT_EQ(calls, (std::vector<std::string>{"child done", "callback", "sequence done"}));
            EXPECT_FLOAT_EQ(x(), 10);
            EXPECT_FLOAT_EQ(t.localPosition().y, 4);
        } else {
            EXPECT_TRUE(calls.empty());
            EXPECT_NEAR(x(), 5, 1e-4);
        }
        EXPECT_FALSE(s.IsActive());
    }
}

TEST_F(Sequences, ChildrenBelongToTheirSequence) {
    Tween child = Tween::LocalMoveX(t, 10, 1);
    Sequence s = Sequence::Create();
    s.Append(child);
    child.Kill();  // ignored: the sequence controls it
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Warning, "controlled by its sequence"), 1);
    EXPECT_EQ(Tween::Kill(t), 0);  // kill-by-target finds top-level tweens only
    // The first frame starts the sequence; from then on it refuses new children.
    tw.Step();
    Tween late = Tween::LocalMoveY(t, 1, 1);
    s.Append(late);  // the sequence has started
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Warning, "ignored once the tween has started"), 1);
    Sequence other = Sequence::Create();
    other.Append(child);  // already in a sequence
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Warning, "can't be added"), 1);
    // With the earlier step this makes 1 s, so the child finishes despite the Kill call and the
    // second Append.
    tw.Step(3);
    EXPECT_FLOAT_EQ(x(), 10);
    EXPECT_FALSE(child.IsActive());
    // The refused tween remains an ordinary one, running by itself: 0.75 s of its 1 s have passed.
    EXPECT_TRUE(late.IsActive());
}

TEST_F(Sequences, AChildWhoseTargetDiesEndsQuietlyAndTheSequenceGoesOn) {
    GameObject& doomed = GameObject::Create("doomed");
    int completes = 0;
    Sequence s = Sequence::Create();
    // Both children span 0 to 1 s, so the doomed one is half done when its target is destroyed.
    // Its callback shares the counter with the sequence's, and a count of 2 would show that it
    // ran.
    s.Append(Tween::LocalMoveX(doomed.transform(), 10, 1).OnComplete([&] {
         ++completes;
     })).Join(Tween::LocalMoveX(t, 10, 1));
    s.OnComplete([&] { ++completes; });
    tw.Step(2);
    engine::World::Current().DestroyImmediate(doomed);
    tw.Step(2);
    EXPECT_FLOAT_EQ(x(), 10);
    EXPECT_EQ(completes, 1);  // the sequence's only
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Error), 0);
}

TEST_F(Sequences, DelayAndEaseApplyToTheWholeTimeLine) {
    Sequence s = Sequence::Create();
    s.Append(Tween::LocalMoveX(t, 10, 1)).Append(Tween::LocalMoveY(t, 10, 1));
    // The ease bends the sequence's time and leaves the children linear. After 1.5 s, less the
    // delay, 1 s of 2 has passed; InQuad turns 0.5 into 0.25, which is 0.5 s on the time line and
    // x = 5.
    s.SetDelay(0.5f).SetEase(Ease::InQuad);
    tw.Advance(1.5);  // half way: InQuad puts the time line at 0.5 of 2 s
    EXPECT_NEAR(x(), 5, 1e-4);
    EXPECT_EQ(t.localPosition().y, 0);
    tw.Advance(1);
    EXPECT_FLOAT_EQ(t.localPosition().y, 10);
}

}  // namespace
