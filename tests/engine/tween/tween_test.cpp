/*
 * Checks the tween engine by moving a test world on in fixed frames and comparing the target's
 * values, the callback counts and the log lines with numbers worked out by hand. The fixture owns
 * the world, one target object and its transform; a test starts tweens, passes time with Step
 * (frames) or Advance (seconds) and reads the transform or captured variables back. Each test gets
 * its own fixture, and with it a new world, so no tween carries over to the next test. Table tests
 * share one world between their rows, so they reset the target and end the old tween themselves.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/testing/test_world.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/rect_transform.hpp"
#include "fakes.hpp"

using engine::Decimal;
using engine::Ease;
using engine::GameObject;
using engine::LoopType;
using engine::RotateMode;
using engine::TestWorld;
using engine::Transform;
using engine::Tween;
using engine::Vector2;
using engine::Vector3;
using tween_test::FakeGroup;
using tween_test::FakeImage;

namespace {

// The members are built in the order they are declared, so the world must stay first: the target
// object is created in it.
class Tweens : public ::testing::Test {
protected:
    // This body runs after the members are built, so the setting reaches the new world, whose own
    // default is another ease. With linear easing a value is proportional to time, and the
    // expected numbers below depend on that.
    Tweens() { Tween::SetDefaultEase(Ease::Linear); }
    TestWorld tw{0.1};
    GameObject& go = GameObject::Create("target");
    Transform& t = go.transform();
    float x() const { return t.localPosition().x; }
};

// Reads the target's x in Update, so the order of tweens and updates shows.
class Watcher : public engine::Behaviour {
public:
    // Must be set before the first step, since Update reads through it without a check.
    Transform* watched = nullptr;
    std::vector<float> seen;
    std::function<void()> onFirstUpdate;
    void Update() override {
        // The exchange empties the member before the call, so the function runs in the first
        // Update only.
        if (onFirstUpdate) std::exchange(onFirstUpdate, nullptr)();
        seen.push_back(watched->localPosition().x);
    }
};

TEST_F(Tweens, AdvanceEachFrameBeforeUpdateAndCompleteOnTime) {
    auto& w = GameObject::Create("watcher").AddComponent<Watcher>();
    w.watched = &t;
    int completed = 0;
    // Ten units in one second at 0.1 s a frame makes one unit a frame.
    Tween tween = Tween::LocalMoveX(t, 10, 1).OnComplete([&] { ++completed; });
    EXPECT_TRUE(tween.IsPlaying());
    tw.Step();
    ASSERT_EQ(w.seen.size(), 1u);
    EXPECT_NEAR(w.seen[0], 1, 1e-4);  // the tween phase ran before Update
    // Nine frames have now run, 0.9 s of 1 s, so completion must not have come yet; the tenth
    // frame brings it.
    tw.Step(8);
    EXPECT_EQ(completed, 0);
    tw.Step();
    EXPECT_FLOAT_EQ(x(), 10);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tween.IsActive());
    // Further frames must not call the completion again, and the finished tween must be gone from
    // the active count.
    tw.Step(3);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(Tweens, ATweenMadeInUpdateFirstMovesInTheNextFrame) {
    auto& w = GameObject::Create("watcher").AddComponent<Watcher>();
    w.watched = &t;
    // Update runs after the tween phase, so this tween has missed the phase of its own frame. It
    // stands at 0 after the first step and at 1 after the second.
    w.onFirstUpdate = [&] { Tween::LocalMoveX(t, 10, 1); };
    tw.Step();
    EXPECT_EQ(x(), 0);
    tw.Step();
    EXPECT_NEAR(x(), 1, 1e-4);
}

// One row: loops of one second each, the total time passed, and the x expected at that moment.
struct LoopCase {
    LoopType type;
    int loops;
    double time;
    float expected;
};

// At 1.25 s the second loop is a quarter done. Restart begins again from 0 and gives 2.5, Yoyo
// runs back from 10 and gives 7.5, and Incremental goes on from 10 and gives 12.5. A Yoyo of two
// loops therefore ends where it began, at 0.
TEST_F(Tweens, LoopsRestartYoyoOrIncrement) {
    const LoopCase cases[] = {
        {LoopType::Restart, 3, 0.5, 5},         {LoopType::Restart, 3, 1.25, 2.5},
        {LoopType::Restart, 3, 2.75, 7.5},      {LoopType::Restart, 3, 3.0, 10},
        {LoopType::Yoyo, 3, 1.25, 7.5},         {LoopType::Yoyo, 3, 2.25, 2.5},
        {LoopType::Yoyo, 3, 3.0, 10},           {LoopType::Yoyo, 2, 2.0, 0},
        {LoopType::Incremental, 3, 1.25, 12.5}, {LoopType::Incremental, 3, 3.0, 30},
    };
    // Every time in the table is a whole number of quarter seconds, and a quarter is exact in
    // binary, so a row ends exactly on a frame.
    tw.SetFrameDelta(0.25);
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + " x" + std::to_string(c.loops) +
                     " at " + std::to_string(c.time));
        t.SetLocalPosition({});
        int loopCalls = 0;
        Tween tween = Tween::LocalMoveX(t, 10, 1).SetLoops(c.loops, c.type).OnLoopComplete([&] {
            ++loopCalls;
        });
        tw.Advance(c.time);
        EXPECT_NEAR(x(), c.expected, 1e-4);
        // The cast drops the fraction: 2.75 s means two finished loops. At 3.0 s the last loop
        // counts as well, giving three.
        EXPECT_EQ(loopCalls, static_cast<int>(c.time));
        EXPECT_EQ(tween.IsActive(), c.time < c.loops);
        // A row that stops before its last loop leaves a live tween, which would go on moving the
        // target during the next row.
        tween.Kill();
    }
}

TEST_F(Tweens, EndlessLoopsRunUntilCompletedAtTheEndOfTheCurrentLoop) {
    Tween tween = Tween::LocalMoveX(t, 10, 1).SetLoops(-1, LoopType::Yoyo);
    // Twenty whole loops have passed and half of the next. Loops with an even number, counted from
    // 0, run from 0 to 10, so x is 5.
    tw.Advance(20.5);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_NEAR(x(), 5, 1e-3);
    EXPECT_EQ(tween.CompletedLoops(), 20);
    tween.Complete();  // loop 20 plays forwards
    EXPECT_FLOAT_EQ(x(), 10);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(Tweens, DelayWaitsAndTheStartValueIsReadWhenTheTweenStarts) {
    tw.SetFrameDelta(0.25);
    int starts = 0;
    Tween::LocalMoveX(t, 10, 1).SetDelay(0.5f).OnStart([&] { ++starts; });
    tw.Step();
    t.SetLocalPosition({4, 0, 0});  // moved during the delay: the tween starts from here
    // The second quarter second uses up the 0.5 s delay. The tween starts in this frame and reads
    // 4 as its start, with none of its own time spent yet.
    tw.Step();
    EXPECT_EQ(starts, 1);
    EXPECT_FLOAT_EQ(x(), 4);
    // Half of the way from 4 to 10 is 7. A start value read when the tween was made would give 5
    // here.
    tw.Step(2);
    EXPECT_FLOAT_EQ(x(), 7);
    tw.Step(4);
    EXPECT_EQ(starts, 1);
    EXPECT_FLOAT_EQ(x(), 10);
}

TEST_F(Tweens, RelativeAndFromChangeWhereTheTweenGoes) {
    t.SetLocalPosition({2, 0, 0});
    // With SetRelative the 3 is an offset from the start, so the tween goes from 2 to 5.
    Tween::LocalMoveX(t, 3, 1).SetRelative();
    tw.Advance(1);
    EXPECT_FLOAT_EQ(x(), 5);

    t.SetLocalPosition({2, 0, 0});
    // From swaps the ends: the tween runs from the given 8 back to the 2 where the target stood,
    // passing 5 halfway.
    Tween::LocalMoveX(t, 8, 1).From();
    EXPECT_FLOAT_EQ(x(), 8);  // jumps to the given end at once
    tw.Advance(0.5);
    EXPECT_NEAR(x(), 5, 1e-4);
    tw.Advance(0.5);
    EXPECT_FLOAT_EQ(x(), 2);

    // With true the given value is an offset from the current position: it starts at 2 + 8 = 10
    // and returns to 2.
    Tween::LocalMoveX(t, 8, 1).From(true);
    EXPECT_FLOAT_EQ(x(), 10);
    tw.Advance(1);
    EXPECT_FLOAT_EQ(x(), 2);
}

TEST_F(Tweens, SpeedBasedDurationsFollowTheChange) {
    t.SetLocalScale(Vector3::zero());
    // With SetSpeedBased the last argument is a speed in units a second instead of a duration. The
    // scale changes by (1, 1, 1), a distance of the square root of 3, so it takes 1.732 / 8 s.
    Tween scale = Tween::Scale(t, Vector3::one(), 8).SetSpeedBased();
    auto& image = go.AddComponent<FakeImage>();
    image.SetColor({1, 1, 1, 0.5f});
    Tween fade = Tween::Fade(image, 1, 8).SetSpeedBased();
    Tween still = Tween::LocalMoveX(t, 0, 8).SetSpeedBased();
    // The durations are read after a step because they depend on the start values, which a tween
    // reads when it starts.
    tw.Step();
    EXPECT_NEAR(scale.duration(), std::sqrt(3.0f) / 8, 1e-5);  // about 0.217 s
    EXPECT_NEAR(fade.duration(), 0.125, 1e-6);  // a fade is one unit, whatever its size
    EXPECT_FALSE(still.IsActive());             // nothing to cover: done at once
    // Three frames make 0.3 s, enough for both the 0.217 s scale and the 0.125 s fade.
    tw.Step(2);
    EXPECT_EQ(t.localScale(), Vector3::one());
    EXPECT_FLOAT_EQ(image.color().a, 1);
}

// One way of stopping a tween, with the x and the number of completion calls it must leave behind.
struct StopCase {
    const char* name;
    std::function<void(Tween&, GameObject&)> stop;
    float x;
    int completes;
};

TEST_F(Tweens, KillLeavesTheValueWithoutCallbacksCompleteJumpsToTheEndWithThem) {
    const StopCase cases[] = {
        {"Kill()", [](Tween& tween, GameObject&) { tween.Kill(); }, 4, 0},
        {"Kill(true)", [](Tween& tween, GameObject&) { tween.Kill(true); }, 10, 1},
        {"Complete()", [](Tween& tween, GameObject&) { tween.Complete(); }, 10, 1},
        {"Kill(transform)", [](Tween&, GameObject& g) { EXPECT_EQ(Tween::Kill(g.transform()), 1); },
         4, 0},
        {"Kill(transform, true)", [](Tween&, GameObject& g) { Tween::Kill(g.transform(), true); },
         10, 1},
        {"Kill(gameObject)", [](Tween&, GameObject& g) { EXPECT_EQ(Tween::Kill(g), 1); }, 4, 0},
        {"Complete(transform)",
         [](Tween&, GameObject& g) { EXPECT_EQ(Tween::Complete(g.transform()), 1); }, 10, 1},
        {"KillAll()", [](Tween&, GameObject&) { Tween::KillAll(); }, 4, 0},
    };
    for (const StopCase& c : cases) {
        SCOPED_TRACE(c.name);
        t.SetLocalPosition({});
        int completes = 0;
        Tween tween = Tween::LocalMoveX(t, 10, 1).OnComplete([&] { ++completes; });
        // Four frames bring x to 4. A plain kill must leave it there without a callback, while a
        // completing stop moves it to 10 and calls once.
        tw.Step(4);
        EXPECT_TRUE(Tween::IsTweening(t));
        c.stop(tween, go);
        EXPECT_NEAR(x(), c.x, 1e-4);
        EXPECT_EQ(completes, c.completes);
        EXPECT_FALSE(tween.IsActive());
        EXPECT_FALSE(Tween::IsTweening(t));
        // Ten more frames would be enough to finish the tween, so unchanged numbers show that it
        // is really gone.
        tw.Step(10);
        EXPECT_NEAR(x(), c.x, 1e-4);
        EXPECT_EQ(completes, c.completes);
    }
}

TEST_F(Tweens, KillByTargetSparesOtherTargetsAndTweensMadeByItsCallbacks) {
    Transform& other = GameObject::Create("other").transform();
    // The completion runs inside the Kill call below and adds a tween on the same target. Kill
    // must neither count that new tween nor end it.
    Tween mine = Tween::LocalMoveX(t, 10, 1).OnComplete([&] { Tween::LocalMoveY(t, 5, 1); });
    Tween theirs = Tween::LocalMoveX(other, 10, 1);
    EXPECT_EQ(Tween::Kill(t, true), 1);
    EXPECT_FALSE(mine.IsActive());
    EXPECT_TRUE(theirs.IsActive());
    EXPECT_TRUE(Tween::IsTweening(t));  // the tween its completion started
    tw.Advance(1);
    EXPECT_FLOAT_EQ(t.localPosition().y, 5);
}

TEST_F(Tweens, ScaledTimeFreezesAtTimeScaleZeroUnscaledGoesOn) {
    Transform& other = GameObject::Create("other").transform();
    Tween::LocalMoveX(t, 10, 1);
    Tween::LocalMoveX(other, 10, 1).SetIgnoreTimeScale();
    engine::Time::SetTimeScale(0);
    // Five frames at time scale 0 give the first tween no time at all, while the second gets 0.5 s
    // of real frame time and reaches 5.
    tw.Step(5);
    EXPECT_EQ(x(), 0);
    EXPECT_NEAR(other.localPosition().x, 5, 1e-4);
    engine::Time::SetTimeScale(1);
    // The scaled tween carries on from 0 as if the freeze had not happened, so it is halfway when
    // the other one finishes.
    tw.Step(5);
    EXPECT_NEAR(x(), 5, 1e-4);
    EXPECT_FLOAT_EQ(other.localPosition().x, 10);
}

TEST_F(Tweens, OwnTimeScaleSlowsEachLoopAsTheRouletteDoes) {
    // Four turns to -320 degrees, each restarting from 0, slowing by 0.1 after each turn.
    tw.SetFrameDelta(0.01);
    std::vector<float> scales;
    // Declared before it is assigned because the loop callback captures it by reference and
    // changes the running tween through it.
    Tween spin;
    spin = Tween::LocalRotate(t, {0, 0, -320}, 0.5f, RotateMode::FullSignedAngle)
               .SetLoops(4)
               .OnLoopComplete([&] {
                   // The scale is recorded before it is lowered, so the entries are 1, 0.9, 0.8
                   // and 0.7.
                   scales.push_back(spin.timeScale());
                   spin.SetTimeScale(spin.timeScale() - 0.1f);
               });
    tw.Advance(0.25);
    EXPECT_NEAR(t.localEulerAngles().z, -160, 1e-2);  // the full signed angle, not 40 degrees back
    // A loop of 0.5 s takes 0.5 / scale in world time, so the four take 0.5 + 0.556 + 0.625 +
    // 0.714 = 2.395 s. This stops 0.02 s short of that, after the 0.25 s already passed, and the
    // 0.04 s below crosses the end.
    tw.Advance(0.5 + 0.5 / 0.9 + 0.5 / 0.8 + 0.5 / 0.7 - 0.25 - 0.02);
    EXPECT_TRUE(spin.IsActive());
    tw.Advance(0.04);
    EXPECT_FALSE(spin.IsActive());
    ASSERT_EQ(scales.size(), 4u);
    EXPECT_NEAR(scales[3], 0.7f, 1e-5);
    EXPECT_NEAR(t.localEulerAngles().z, -320, 1e-3);
}

// Angles around z in degrees; half is the angle expected midway through the turn.
struct RotateCase {
    RotateMode mode;
    float start;
    float end;
    float half;
};

// Shortest takes the difference into half a turn: 0 to -320 is +40, so halfway is 20, and 350 to
// 10 is +20, so halfway is 360. The full signed angle keeps the difference as given: 350 to 10 is
// -340, so halfway is 180. Angles are compared as they are, without wrapping to 0..360.
TEST_F(Tweens, RotationsTurnTheShortestWayOrTheFullSignedAngle) {
    const RotateCase cases[] = {
        {RotateMode::Shortest, 0, -320, 20},  {RotateMode::FullSignedAngle, 0, -320, -160},
        {RotateMode::Shortest, 350, 10, 360}, {RotateMode::FullSignedAngle, 350, 10, 180},
        {RotateMode::Shortest, 0, 540, 90},
    };
    for (const RotateCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " to " + std::to_string(c.end));
        t.SetLocalEulerAngles({0, 0, c.start});
        Tween::LocalRotate(t, {0, 0, c.end}, 1, c.mode);
        tw.Advance(0.5);
        EXPECT_NEAR(t.localEulerAngles().z, c.half, 1e-3);
        // The turn is only half done and would go on into the next case.
        Tween::Kill(t);
    }
}

TEST_F(Tweens, CountUpsShowWholeStepsAndLandExactlyOnTheEnd) {
    std::int64_t coins = 0;
    std::vector<std::int64_t> seen;
    // The end is too large for 32 bits, and a float cannot hold it exactly, so the final check
    // fails if the value passes through either.
    Tween::To([&] { return coins; },
              [&](std::int64_t v) {
                  coins = v;
                  seen.push_back(v);
              },
              1'000'000'000'003, 1.5f);
    std::int32_t diamonds = 0;
    Tween::To([&] { return diamonds; }, [&](std::int32_t v) { diamonds = v; }, 7, 1);
    double ratio = 1;
    Tween::To([&] { return ratio; }, [&](double v) { ratio = v; }, 0.25, 1);
    tw.Advance(0.5);
    EXPECT_EQ(diamonds, 4);  // 3.5 rounds up
    EXPECT_DOUBLE_EQ(ratio, 0.625);
    tw.Advance(1);
    EXPECT_EQ(coins, 1'000'000'000'003);
    EXPECT_EQ(diamonds, 7);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    // The setter is called once a frame for 1.5 s / 0.1 s = 15 frames, with no extra call when the
    // tween is made or ends.
    EXPECT_EQ(seen.size(), 15u);
}

TEST_F(Tweens, DecimalCountUpsKeepDecimalDigitsAndAnOverflowEndsTheTweenWithALogLine) {
    using namespace engine::decimal_literals;
    Decimal shown = 0;
    Tween::To([&] { return shown; }, [&](Decimal v) { shown = v; }, 12.50_m, 1);
    tw.Advance(0.5);
    EXPECT_NEAR(shown.ToDouble(), 6.25, 1e-6);
    tw.Advance(0.5);
    // The trailing zero shows that the tween lands on the given end value itself, digits included.
    EXPECT_EQ(shown.ToString(), "12.50");

    Decimal big = 0;
    // The second incremental loop would have to climb from MaxValue towards twice that, which a
    // Decimal cannot hold. The tween then ends with a single error line, and the variable keeps
    // the last value that fitted.
    Tween huge = Tween::To([&] { return big; }, [&](Decimal v) { big = v; }, Decimal::MaxValue, 1)
                     .SetLoops(2, LoopType::Incremental);
    tw.Advance(1.5);
    EXPECT_FALSE(huge.IsActive());
    EXPECT_EQ(big, Decimal::MaxValue);
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Error, "Tween stopped"), 1);
}

TEST_F(Tweens, ColourAlphaFillAndAnchoredPositionWorkOnAnyTargetOfThatShape) {
    auto& image = go.AddComponent<FakeImage>();
    auto& group = go.AddComponent<FakeGroup>();
    GameObject& ui = engine::CreateUIObject("panel");
    // The cast relies on CreateUIObject giving the object a RectTransform as its transform.
    auto& rect = static_cast<engine::RectTransform&>(ui.transform());
    Tween::Tint(image, {1, 0, 0, 1}, 1);
    Tween::Fill(image, 0, 1);
    Tween::Fade(group, 0, 1);
    Tween::AnchorPosY(rect, 100, 1);
    tw.Advance(0.5);
    EXPECT_NEAR(image.color().g, 0.5f, 1e-5);
    EXPECT_NEAR(image.fillAmount(), 0.5f, 1e-5);
    EXPECT_NEAR(group.alpha(), 0.5f, 1e-5);
    EXPECT_NEAR(rect.anchoredPosition().y, 50, 1e-3);

    // Ends the half-done tint too, which would otherwise overwrite the colour set next.
    Tween::Kill(go);
    image.SetColor({0.2f, 0.4f, 0.6f, 1});
    Tween::Fade(image, 0, 1);  // a colour target: only its alpha moves
    tw.Advance(1);
    EXPECT_EQ(image.color(), (engine::Color{0.2f, 0.4f, 0.6f, 0}));
}

TEST_F(Tweens, ADestroyedTargetEndsItsTweensQuietly) {
    int updates = 0;
    int completes = 0;
    Tween move =
        Tween::LocalMoveX(t, 10, 1).OnUpdate([&] { ++updates; }).OnComplete([&] { ++completes; });
    auto& image = GameObject::Create("image").AddComponent<FakeImage>();
    float linked = 0;
    // A tween over two lambdas has no object of its own; SetTarget ties its life to the image.
    Tween::To([&] { return linked; }, [&](float v) { linked = v; }, 1, 1).SetTarget(image);
    tw.Step(3);
    engine::World::Current().DestroyImmediate(go);
    // Unlike the immediate destroy above, this one takes effect at the end of the next frame, so
    // the linked tween may still move once more. Its value is therefore read after that step.
    engine::World::Current().Destroy(image.gameObject(), 0);
    tw.Step();  // the image dies at the end of this frame
    const float linkedAtDeath = linked;
    tw.Step(20);
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(completes, 0);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FLOAT_EQ(linked, linkedAtDeath);
    EXPECT_EQ(Tween::ActiveCount(), 0);
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Error), 0);
}

TEST_F(Tweens, CallbacksComeInOrderAndOncePerLoopWhenAFrameSkipsAhead) {
    std::vector<std::string> calls;
    // Three loops of 0.05 s take 0.15 s, so a single frame of 0.3 s covers the whole tween. The
    // update comes once for the frame, but the loop callback comes once for each loop.
    Tween::LocalMoveX(t, 10, 0.05f)
        .SetLoops(3)
        .OnStart([&] { calls.push_back("start"); })
        .OnUpdate([&] { calls.push_back("update"); })
        .OnLoopComplete([&] { calls.push_back("loop"); })
        .OnComplete([&] { calls.push_back("complete"); });
    tw.SetFrameDelta(0.3);
    tw.Step();
    EXPECT_EQ(calls,
              (std::vector<std::string>{"start", "update", "loop", "loop", "loop", "complete"}));
    EXPECT_FLOAT_EQ(x(), 10);
}

TEST_F(Tweens, CallbacksMayKillRestartOrStartTweensAndAThrowEndsOnlyTheCallback) {
    int updates = 0;
    Tween self;
    self = Tween::LocalMoveX(t, 10, 1).OnUpdate([&] {
        // The value is written before OnUpdate is called, so a kill in the second update leaves x
        // at 2.
        if (++updates == 2) self.Kill();
    });
    Transform& other = GameObject::Create("other").transform();
    int throws = 0;
    // A tween of 0.3 s gets three updates. Each one throws and is logged, yet the tween still
    // reaches its end.
    Tween::LocalMoveX(other, 10, 0.3f).OnUpdate([&] {
        ++throws;
        throw std::runtime_error("boom");
    });
    tw.Step(5);
    EXPECT_EQ(updates, 2);
    EXPECT_NEAR(x(), 2, 1e-4);
    EXPECT_EQ(throws, 3);
    EXPECT_FLOAT_EQ(other.localPosition().x, 10);
    EXPECT_EQ(tw.log().Count("boom"), 3);

    // A completion that starts the next tween: that one starts in the next frame.
    t.SetLocalPosition({});
    Tween::LocalMoveX(t, 1, 0.1f).OnComplete([&] { Tween::LocalMoveY(t, 10, 1); });
    tw.Step();
    EXPECT_EQ(t.localPosition().y, 0);
    tw.Step();
    EXPECT_NEAR(t.localPosition().y, 1, 1e-4);
}

TEST_F(Tweens, AKeptTweenRestartsPausesAndPlays) {
    int completes = 0;
    Tween tween =
        Tween::LocalMoveX(t, 10, 0.5f).SetAutoKill(false).OnComplete([&] { ++completes; });
    // Without auto-kill a finished tween stays active but no longer plays, which is what allows
    // the restart.
    tw.Advance(0.5);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_FALSE(tween.IsPlaying());
    tween.Restart();
    EXPECT_EQ(x(), 0);
    // At 20 units a second two frames reach 4. The pause holds it there for five frames, and the
    // last three cover the remaining 6.
    tw.Step(2);
    tween.Pause();
    tw.Step(5);
    EXPECT_NEAR(x(), 4, 1e-4);
    tween.Play();
    tw.Step(3);
    EXPECT_FLOAT_EQ(x(), 10);
    EXPECT_EQ(completes, 2);
}

TEST_F(Tweens, OptionsAfterTheStartAreIgnoredWithALogLine) {
    Tween tween = Tween::LocalMoveX(t, 10, 1);
    tw.Step();
    tween.SetEase(Ease::InQuad).SetLoops(5);
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Warning, "SetEase"), 1);
    // Ten frames in all finish the tween, which shows that SetLoops(5) was ignored as well.
    tw.Step(9);
    EXPECT_FALSE(tween.IsActive());
}

// Uses no fixture, because it needs two worlds one after the other.
TEST(TweenHandles, AreInertOutsideTheWorldThatMadeThem) {
    Tween old;
    {
        TestWorld first;
        old = Tween::LocalMoveX(GameObject::Create("a").transform(), 1, 1);
        EXPECT_TRUE(old.IsActive());
    }
    TestWorld second;
    // This is the first tween of its world, just as the old one was of its own. A handle that knew
    // only a position in a list would mistake one for the other, and the kill below would hit this
    // tween.
    Tween fresh = Tween::LocalMoveX(GameObject::Create("b").transform(), 1, 1);
    EXPECT_FALSE(old.IsActive());
    old.Kill(true);
    old.SetEase(Ease::InBack);
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_EQ(Tween::defaultEase(), Ease::OutQuad);  // each world starts with its own default
}

}  // namespace
