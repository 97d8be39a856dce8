/*
 * Runs the animator on a simulated clock and checks the poses, states and events that result. Each
 * test parses a small controller, advances the test world by exact steps and compares the values
 * with those worked out from the clip's keys. Receiver records events and can act from inside
 * them, which is how the tests change the state, swap the controller or destroy objects in the
 * middle of an update. The last tests cover a shipped asset and fading on the real renderers.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "anim_fakes.hpp"
#include "engine/anim/animator.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/testing/test_world.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"

using anim_test::FakeRenderer;
using anim_test::Receiver;
using engine::Animator;
using engine::AnimatorController;
using engine::GameObject;
using engine::TestWorld;
using engine::Vector3;

namespace {

// Reports a failed parse at once, so a typing error in a test's JSON is not mistaken for an
// animator fault.
std::shared_ptr<const AnimatorController> Controller(const char* json) {
    auto c = AnimatorController::Parse(json, "test");
    EXPECT_NE(c, nullptr);
    return c;
}

// The world is declared first because members are built in order and the objects below are created
// in it. Its frames last 0.1 seconds unless a test changes that.
class Animators : public ::testing::Test {
protected:
    TestWorld tw{0.1};
    GameObject& go = GameObject::Create("animated");
    Animator& animator = go.AddComponent<Animator>();
    Receiver& receiver = go.AddComponent<Receiver>();

    std::string State() const { return std::string(animator.GetCurrentAnimatorStateInfo().name); }
};

// One clip drives six kinds of property, on the animated object itself and on descendants found by
// path.
TEST_F(Animators, ClipsMoveScaleTurnFadeSwapPicturesAndSwitchObjects) {
    GameObject& child = GameObject::Create("Child", &go.transform());
    auto& renderer = child.AddComponent<FakeRenderer>();
    GameObject& badge = GameObject::Create("Badge", &child.transform());
    // Starts switched off, so the clip must find and switch on an inactive object.
    badge.SetActive(false);
    go.transform().SetLocalPosition({0, 0, 5});
    animator.SetController(Controller(R"({
        "clips": [{"name": "show", "length": 1, "curves": [
            {"property": "position", "keys": [{"t": 0, "v": [0, 0]}, {"t": 1, "v": [10, 20]}]},
            {"path": "Child", "property": "scale", "keys": [{"t": 0, "v": [0, 0, 1]}, {"t": 1, "v": [2, 2, 1]}]},
            {"property": "rotation", "interpolation": "step", "keys": [{"t": 0, "v": 0}, {"t": 0.5, "v": 90}]},
            {"path": "Child", "property": "alpha", "keys": [{"t": 0, "v": 0}, {"t": 1, "v": 1}]},
            {"path": "Child", "property": "sprite", "keys": [{"t": 0, "v": "a"}, {"t": 0.5, "v": "b"}]},
            {"path": "Child/Badge", "property": "active", "keys": [{"t": 0, "v": false}, {"t": 0.7, "v": true}]}]}],
        "states": [{"name": "show", "clip": "show"}]})"));
    // Five frames bring the clip to 0.5. The position is halfway to 10 and 20, the scale halfway
    // to 2, and the keys at 0.5 already apply, while the badge's key at 0.7 does not.
    tw.Step(5);
    EXPECT_NEAR(go.transform().localPosition().x, 5, 1e-4);
    EXPECT_NEAR(go.transform().localPosition().y, 10, 1e-4);
    EXPECT_EQ(go.transform().localPosition().z, 5);  // two numbers leave depth alone
    EXPECT_NEAR(child.transform().localScale().x, 1, 1e-4);
    EXPECT_EQ(go.transform().localEulerAngles().z, 90);
    EXPECT_NEAR(renderer.alpha, 0.5f, 1e-4);
    EXPECT_EQ(renderer.sprite, "b");
    EXPECT_FALSE(badge.activeSelf());
    tw.Step(5);
    EXPECT_NEAR(go.transform().localPosition().y, 20, 1e-4);
    EXPECT_TRUE(badge.activeSelf());
    // Ten frames have passed, yet only "a" and then "b" were written.
    EXPECT_EQ(renderer.spriteWrites, 2);  // written when the key changes only
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo().normalizedTime, 1.0f);
}

// Walks one controller through each kind of parameter. The clip loops, so apart from the exit time
// of "tapped" only conditions can cause a change.
TEST_F(Animators, TransitionsFollowTriggersBoolsIntsAndFloats) {
    animator.SetController(Controller(R"({
        "parameters": [{"name": "tap", "type": "trigger"}, {"name": "open", "type": "bool"},
                       {"name": "phase", "type": "int", "default": 1}, {"name": "heat", "type": "float"}],
        "clips": [{"name": "c", "length": 1, "loop": true}],
        "states": [
            {"name": "idle", "clip": "c", "transitions": [
                {"to": "opened", "conditions": [{"param": "open"}]},
                {"to": "phase2", "conditions": [{"param": "phase", "op": "equals", "value": 2}]}]},
            {"name": "opened", "clip": "c", "transitions": [
                {"to": "idle", "conditions": [{"param": "open", "op": "ifNot"}]},
                {"to": "hot", "conditions": [{"param": "heat", "op": "greater", "value": 0.5}]}]},
            {"name": "phase2", "clip": "c"},
            {"name": "hot", "clip": "c"},
            {"name": "tapped", "clip": "c", "transitions": [{"to": "idle", "exitTime": 1}]}],
        "anyState": [{"to": "tapped", "conditions": [{"param": "tap"}], "canTransitionToSelf": false}]})"));
    // Nothing applies yet: "open" is false and "phase" starts at 1, not 2.
    tw.Step();
    EXPECT_EQ(State(), "idle");
    animator.SetBool("open", true);
    tw.Step();
    EXPECT_EQ(State(), "opened");
    // 0.4 is below the limit of 0.5, so the state must hold. The next value, 0.7, passes it.
    animator.SetFloat("heat", 0.4f);
    tw.Step();
    EXPECT_EQ(State(), "opened");
    animator.SetFloat("heat", 0.7f);
    tw.Step();
    EXPECT_EQ(State(), "hot");

    // The trigger works from "hot", which has no transitions of its own, because it is tied to any
    // state.
    animator.SetTrigger("tap");
    tw.Step();
    EXPECT_EQ(State(), "tapped");
    animator.SetTrigger("tap");  // can't re-enter tapped: stays set, unused
    tw.Step(5);
    EXPECT_EQ(State(), "tapped");
    // A trigger left set would pull the animator back into "tapped" as soon as it reached "idle".
    // Clearing "open" likewise keeps "idle" from moving on to "opened".
    animator.ResetTrigger("tap");
    animator.SetBool("open", false);
    tw.Step(5);  // the exit time takes it back to idle, and nothing triggers it again
    EXPECT_EQ(State(), "idle");
    animator.SetInteger("phase", 2);
    tw.Step();
    EXPECT_EQ(State(), "phase2");
    EXPECT_EQ(animator.GetInteger("phase"), 2);
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Warning), 0);

    // A wrong type and an unknown name are each logged as a warning. This comes after the check
    // for zero warnings, which it would spoil.
    animator.SetBool("phase", true);
    animator.SetTrigger("missing");
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Warning, "is a int, not a bool"), 1);
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Warning, "parameter 'missing' does not exist"), 1);
}

// Two frames of 0.3 make 0.6, which is 0.1 past the end of the 0.5 intro. The loop must start with
// that 0.1, giving x = 1, and the event on the intro's last instant must still run once.
TEST_F(Animators, AnExitTimeHandsTheRestOfTheStepToTheNextState) {
    animator.SetController(Controller(R"({
        "clips": [{"name": "intro", "length": 0.5, "events": [{"t": 0.5, "function": "OnFinishAnimation"}]},
                  {"name": "loop", "length": 1, "loop": true,
                   "curves": [{"property": "position.x", "keys": [{"t": 0, "v": 0}, {"t": 1, "v": 10}]}]}],
        "states": [{"name": "intro", "clip": "intro", "transitions": [{"to": "loop", "exitTime": 1}]},
                   {"name": "loop", "clip": "loop"}]})"));
    tw.SetFrameDelta(0.3);
    tw.Step();
    EXPECT_EQ(State(), "intro");
    tw.Step();
    EXPECT_EQ(State(), "loop");
    EXPECT_EQ(receiver.calls, (std::vector<std::string>{"finish"}));
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo().normalizedTime, 0.1f, 1e-4);
    EXPECT_NEAR(go.transform().localPosition().x, 1, 1e-3);
}

// An event at 0 belongs to the start of each pass and one at the clip's length to its end, so both
// run where two passes meet.
TEST_F(Animators, EventsRunOncePerPassWithTheirArgumentsEvenWhenAStepJumpsPastThem) {
    animator.SetController(Controller(R"({
        "clips": [{"name": "spin", "length": 0.25, "loop": true, "events": [
            {"t": 0, "function": "CallGenericEvent", "int": 0},
            {"t": 0.125, "function": "OnValue", "float": 1.5},
            {"t": 0.25, "function": "OnText", "string": "end"}]}],
        "states": [{"name": "spin", "clip": "spin"}]})"));
    animator.SetUpdateMode(
        engine::AnimatorUpdateMode::UnscaledTime);  // real time: no cap per frame
    tw.SetFrameDelta(1.0);
    // One second over a clip of 0.25 starts passes at 0, 0.25, 0.5, 0.75 and 1, hence five start
    // events but four of each other kind.
    tw.Step();  // four whole passes, and the fifth just begun
    EXPECT_EQ(receiver.Count("generic 0"), 5);
    EXPECT_EQ(receiver.Count("value 1.500000"), 4);
    EXPECT_EQ(receiver.Count("text end"), 4);
    EXPECT_EQ(receiver.calls[0], "generic 0");
    EXPECT_EQ(receiver.calls[3], "generic 0");  // the pass's end, then the next pass's start
    tw.SetFrameDelta(0.0625);
    // Sixteen frames of 0.0625 make one more second, which adds four of each event. Small steps
    // must give the same totals as one large jump.
    tw.Step(16);
    EXPECT_EQ(receiver.Count("generic 0"), 9);
    EXPECT_EQ(receiver.Count("value 1.500000"), 8);
    EXPECT_EQ(receiver.Count("text end"), 8);
}

TEST_F(Animators, EventsOfAClipThatDoesNotLoopRunOnce) {
    animator.SetController(Controller(R"({
        "clips": [{"name": "once", "length": 0.5, "events": [{"t": 0, "function": "OnStartExitAnimation"},
                                                                {"t": 0.25, "function": "OnFinishAnimation"}]}],
        "states": [{"name": "once", "clip": "once"}]})"));
    // Three seconds are six lengths of the clip. The normalised time goes on counting past 1, but
    // the events do not repeat.
    tw.Step(30);
    EXPECT_EQ(receiver.calls, (std::vector<std::string>{"exit", "finish"}));
    EXPECT_GT(animator.GetCurrentAnimatorStateInfo().normalizedTime, 5.0f);
    animator.Play("once");  // finished: plays again from the start
    // 0.3 seconds is enough to pass the second event at 0.25 again.
    tw.Step(3);
    EXPECT_EQ(receiver.calls, (std::vector<std::string>{"exit", "finish", "exit", "finish"}));
}

// Shared by the tests below. The two events of "a" lie close together so that one frame can cross
// both, and "b" animates only the scale, so x shows whether the pose of "a" was undone.
const char* kTwoStates = R"({
    "clips": [{"name": "a", "length": 1, "loop": true,
               "curves": [{"property": "position.x", "keys": [{"t": 0, "v": 0}, {"t": 1, "v": 10}]}],
               "events": [{"t": 0.1, "function": "Jump"}, {"t": 0.2, "function": "OnFinishAnimation"}]},
              {"name": "b", "length": 2, "curves": [{"property": "scale.x", "keys": [{"t": 0, "v": 2}, {"t": 2, "v": 4}]}]}],
    "states": [{"name": "a", "clip": "a"}, {"name": "b", "clip": "b"}]})";

// A frame of 0.3 crosses both events of "a", but the first one switches to "b", so the second must
// be dropped.
TEST_F(Animators, AnEventThatChangesTheStateEndsTheOldStatesEvents) {
    animator.SetController(Controller(kTwoStates));
    receiver.after = [&](const std::string& call) {
        if (call == "jump") animator.Play("b");
    };
    tw.SetFrameDelta(0.3);
    tw.Step();
    EXPECT_EQ(receiver.calls, (std::vector<std::string>{"jump"}));
    EXPECT_EQ(State(), "b");
    EXPECT_EQ(go.transform().localPosition().x,
              0);  // b does not animate x: back to its initial value
    // Unlike a move by exit time, Play hands over nothing of the current frame: "b" stands at its
    // first key. The next frame adds 0.3 of its 2 seconds, which gives 2.3.
    EXPECT_EQ(go.transform().localScale().x, 2);
    tw.Step();
    EXPECT_NEAR(go.transform().localScale().x, 2.3f, 1e-4);
}

// Covers an event that hides the object, one that destroys the animator while it is running, and
// one that destroys the object at the end of the frame.
TEST_F(Animators, AnEventMayHideOrDestroyTheAnimatedObject) {
    animator.SetController(Controller(kTwoStates));
    receiver.after = [&](const std::string& call) {
        if (call == "finish") go.SetActive(false);
    };
    // The first frame reaches 0.15 and crosses only the event at 0.1. The second reaches 0.3 and
    // crosses the one at 0.2, which hides the object.
    tw.SetFrameDelta(0.15);
    tw.Step(2);
    EXPECT_FALSE(go.activeSelf());
    EXPECT_EQ(receiver.calls, (std::vector<std::string>{"jump", "finish"}));
    // Time passes while the object is hidden and must not count when it returns.
    tw.Step(3);
    go.SetActive(true);  // comes back at the entry state, from its start
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo().normalizedTime, 0);
    // The callback is still set, so the replay raises both events again, one in each frame, and
    // hides the object once more.
    tw.Step();
    EXPECT_EQ(receiver.calls.size(), 3u);
    tw.Step();
    EXPECT_EQ(receiver.calls.size(), 4u);
    EXPECT_FALSE(go.activeSelf());

    // An event that destroys the animator itself, or (at the end of the frame) its object.
    GameObject& other = GameObject::Create("doomed");
    auto& a2 = other.AddComponent<Animator>();
    auto& r2 = other.AddComponent<Receiver>();
    a2.SetController(Controller(kTwoStates));
    // The animator is gone before its event returns, so the update must not touch it afterwards.
    // The second event is never raised.
    r2.after = [&](const std::string&) { engine::World::Current().DestroyImmediate(a2); };
    tw.Step(2);
    EXPECT_EQ(r2.calls, (std::vector<std::string>{"jump"}));
    EXPECT_EQ(other.GetComponent<Animator>(), nullptr);
    auto& a3 = other.AddComponent<Animator>();
    a3.SetController(Controller(kTwoStates));
    // Here the object lives on until the frame ends, so the animator must cope with an owner
    // already marked for removal.
    r2.after = [&](const std::string&) { engine::World::Current().Destroy(other, 0); };
    tw.Step(2);
    // Inactive objects are included, so the hidden fixture object is the one animator left.
    EXPECT_EQ(engine::FindObjectsOfType<Animator>(true).size(), 1u);
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Error), 0);
}

// The starting position is not zero, so a pose put back to its own initial values can be told from
// one reset to the origin.
TEST_F(Animators, SwappingTheControllerRestoresThePoseAndStartsTheNewOne) {
    go.transform().SetLocalPosition({1, 1, 0});
    animator.SetController(Controller(kTwoStates));
    tw.Step(5);
    // The curve sets x outright: halfway from 0 to 10 gives 5, with nothing added for the initial
    // 1.
    EXPECT_NEAR(go.transform().localPosition().x, 5, 1e-4);
    auto other = Controller(R"({
        "parameters": [{"name": "level", "type": "int", "default": 3}],
        "clips": [{"name": "grow", "length": 1, "curves": [{"property": "scale", "keys": [{"t": 0, "v": [1, 1]}, {"t": 1, "v": [3, 3]}]}]}],
        "states": [{"name": "grow", "clip": "grow"}]})");
    animator.SetController(other);
    // Checked before any frame runs, so the old pose must be restored by the swap itself. The new
    // controller's entry state and default parameter are ready just as early.
    EXPECT_EQ(go.transform().localPosition(), (Vector3{1, 1, 0}));
    EXPECT_EQ(State(), "grow");
    EXPECT_EQ(animator.GetInteger("level"), 3);
    tw.Step(5);
    // Half of the way from 1 to 3 is 2.
    EXPECT_NEAR(go.transform().localScale().y, 2, 1e-4);
    EXPECT_EQ(go.transform().localPosition(), (Vector3{1, 1, 0}));

    // Swapped from inside one of its own events, as a galaxy change does.
    animator.SetController(Controller(kTwoStates));
    // The first run of this controller already recorded a "finish", which would upset the count
    // below.
    receiver.calls.clear();
    receiver.after = [&](const std::string& call) {
        if (call == "jump") animator.SetController(other);
    };
    // The event at 0.1 swaps the controller in the first frame, so the one at 0.2, due in the
    // second, must not run.
    tw.Step(2);
    EXPECT_EQ(State(), "grow");
    EXPECT_EQ(receiver.Count("finish"), 0);
}

// Follows one animator through its controls in turn, so each expected value depends on the steps
// before it.
TEST_F(Animators, PlayRebindSpeedAndTimeModes) {
    animator.SetController(Controller(kTwoStates));
    tw.Step(5);
    animator.Play("a");  // playing and looping: goes on
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo().normalizedTime, 0.5f, 1e-4);
    // The offset is a share of the clip, not seconds: a quarter of 2 is 0.5. One frame makes it
    // 0.6, or 0.3 of the length.
    animator.Play("b", 0.25f);
    tw.Step();
    const auto info = animator.GetCurrentAnimatorStateInfo();
    EXPECT_TRUE(info.IsName("b"));
    EXPECT_FALSE(info.IsName("a"));
    EXPECT_EQ(info.length, 2);
    EXPECT_NEAR(info.normalizedTime, 0.3f, 1e-4);
    // An unknown state is reported as a warning and leaves the current one playing.
    animator.Play("nowhere");
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Warning, "state 'nowhere' could not be found"), 1);

    animator.Rebind();  // initial pose, entry state
    EXPECT_EQ(go.transform().localScale(), Vector3::one());
    EXPECT_EQ(State(), "a");
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo().normalizedTime, 0);

    // At double speed a frame of 0.1 counts as 0.2, which moves x to 2.
    animator.SetSpeed(2);
    tw.Step();
    EXPECT_NEAR(go.transform().localPosition().x, 2, 1e-4);
    // x must stay at 2 both while the animator is disabled and while the time scale is zero.
    animator.SetEnabled(false);
    tw.Step(3);
    EXPECT_NEAR(go.transform().localPosition().x, 2, 1e-4);
    animator.SetEnabled(true);
    engine::Time::SetTimeScale(0);
    tw.Step(3);
    EXPECT_NEAR(go.transform().localPosition().x, 2, 1e-4);
    // Unscaled time ignores the zero time scale but still obeys the speed, so one frame adds
    // another 2.
    animator.SetUpdateMode(engine::AnimatorUpdateMode::UnscaledTime);
    tw.Step();
    EXPECT_NEAR(go.transform().localPosition().x, 4, 1e-4);
}

// Plays the shipped asset itself, so a change to its states, events or object names can fail this
// test.
TEST_F(Animators, TheGalaxyChangeSampleRaisesItsThreeEventsInOrderAndReplaysWhenShownAgain) {
    GameObject& rocket = GameObject::Create("Rocket", &go.transform());
    auto& fade = GameObject::Create("Fade", &go.transform()).AddComponent<FakeRenderer>();
    const auto path = std::filesystem::path(__FILE__).parent_path() /
                      "../../../assets/animators/galaxy_change.json";
    animator.SetController(AnimatorController::Load(path.string()));
    std::vector<std::string> states;
    // Notes the state in which each event arrives. Only the third hides the object, as the list
    // keeps growing and never has three entries again.
    receiver.after = [&](const std::string&) {
        states.push_back(State());
        if (states.size() == 3) go.SetActive(false);  // the manager hides the animation at its end
    };
    // Early in the animation the fade must be mostly clear and the rocket far to the left.
    tw.Step();
    EXPECT_LT(fade.alpha, 0.5f);
    EXPECT_LT(rocket.transform().localPosition().x, -100);
    tw.Advance(3);
    EXPECT_EQ(states, (std::vector<std::string>{"Entering", "Loop", "Exit"}));
    EXPECT_FALSE(go.activeSelf());
    go.SetActive(true);
    // Long enough for the first event of the replay but not the second, which shows that it began
    // again at "Entering".
    tw.Advance(0.65);
    EXPECT_EQ(states.size(), 4u);
    EXPECT_EQ(states.back(), "Entering");
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Warning), 0);
}

// Uses the real components instead of the fake one, since each stores its opacity in its own way.
TEST_F(Animators, AnAlphaCurveFadesImagesTextsCanvasGroupsAndSpriteRenderers) {
    using engine::Color;
    auto& image = engine::CreateUIObject("Image", &go.transform()).AddComponent<engine::Image>();
    // An opacity other than 1 shows later whether a rebind restores the object's own value or just
    // a full one.
    image.SetColor({0.2f, 0.4f, 0.6f, 0.8f});
    auto& text = engine::CreateUIObject("Text", &go.transform()).AddComponent<engine::Text>();
    auto& group =
        engine::CreateUIObject("Group", &go.transform()).AddComponent<engine::CanvasGroup>();
    auto& sprite =
        GameObject::Create("Sprite", &go.transform()).AddComponent<engine::SpriteRenderer>();
    sprite.SetColor({1, 0.5f, 0, 1});
    std::string curves;
    // Builds the same curve, from 1 down to 0, for each of the four paths.
    for (const char* path : {"Image", "Text", "Group", "Sprite"})
        curves += std::string(curves.empty() ? "" : ",") + R"({"path": ")" + path +
                  R"(", "property": "alpha", "keys": [{"t": 0, "v": 1}, {"t": 1, "v": 0}]})";
    const std::string json = R"({"clips": [{"name": "fade", "length": 1, "curves": [)" + curves +
                             R"(]}], "states": [{"name": "fade", "clip": "fade"}]})";
    animator.SetController(Controller(json.c_str()));
    const auto alphas = [&] {
        return std::vector<float>{image.color().a, text.color().a, group.alpha(), sprite.color().a};
    };
    tw.Step(4);
    // After 0.4 seconds each has 0.6. The image does too, though it began at 0.8, because the
    // curve replaces the opacity and does not multiply it.
    for (float a : alphas()) EXPECT_NEAR(a, 0.6f, 1e-4);
    // Twelve frames run past the one-second clip, whose last key then holds at exactly zero.
    tw.Step(8);
    EXPECT_EQ(alphas(), (std::vector<float>{0, 0, 0, 0}));
    // Only the opacity moves; a rebind puts back what each had.
    EXPECT_EQ(image.color(), (Color{0.2f, 0.4f, 0.6f, 0}));
    EXPECT_EQ(sprite.color(), (Color{1, 0.5f, 0, 0}));
    animator.Rebind();
    EXPECT_EQ(alphas(), (std::vector<float>{0.8f, 1, 1, 1}));
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Warning), 0);
}

}  // namespace
