// The tutorial manager: which requests start a part, how a part advances and finishes, what a
// first launch does, which monkeys start which parts, and the guards of a step.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/prefs.hpp"
#include "foundation/notification_center.hpp"
#include "services/analytics_manager.hpp"
#include "tutorial_fixture.hpp"

namespace tutorial_test {
namespace {

using Misc::SaveManager;

// Counts the message the manager posts when part 5 finishes.
class DotcomProbe : public engine::Behaviour {
    ENGINE_BEHAVIOUR(DotcomProbe, engine::Behaviour)
public:
    int posts = 0;
    void DotcomFinishedTutorial() { ++posts; }
    void Awake() override {
        Misc::NotificationCenter::Instance().AddObserver(
            this, Save::NotificationKeys::DotcomFinishedTutorial);
    }
};
// AddObserver is given no callback, only the object and the key, so the handler has to be
// registered here to be found by name.
ENGINE_METHODS(DotcomProbe, ENGINE_M(DotcomFinishedTutorial))

class TutorialManagerTest : public TutorialFixture {};

// ---- creation ------------------------------------------------------------------------------

TEST_F(TutorialManagerTest, ANewPlayerLosesTheSaveAndStartsPartZeroAtStepOneWithinCreation) {
    // No finished index is saved, and that is what makes this a new player: diamonds and disabled
    // parts alone do not protect the save from deletion.
    Start(Opts().Saved([](SaveManager& s) {
        s.SaveDiamonds(77);
        s.SaveDisabledTutorials({3});
    }));
    EXPECT_TRUE(manager().IsPlaying());
    EXPECT_EQ(manager().partIndex(), 0);
    EXPECT_EQ(manager().stepIndex(), 1);
    EXPECT_EQ(manager().TooltipKey(), "P0S1");
    EXPECT_TRUE(element(0).gameObject().activeSelf()) << "step 1 is applied";
    EXPECT_EQ(SaveManager::Instance().LoadDiamonds(), 0) << "the save was deleted";
    // The fallback of -1 tells a key that was never written from the 0 that marks a running
    // tutorial.
    EXPECT_EQ(engine::Prefs::GetInt("TutorialFinished", -1), 0);
    EXPECT_EQ(tw.log().Count("START TUTORIAL OF INDEX: 0"), 1);
}

TEST_F(TutorialManagerTest, AReturningPlayerKeepsTheSaveAndRestsOnStepZeroOfTheFinishedPart) {
    Start(Opts().Saved([](SaveManager& s) {
        s.SaveDiamonds(77);
        // The saved index is the one difference that matters from the new player above. With it
        // the manager keeps the save and applies step 0 of part 2, which switches A off.
        s.SaveFinishedTutorialIndex(2);
        s.SaveDisabledTutorials({3});
    }));
    EXPECT_FALSE(manager().IsPlaying());
    EXPECT_EQ(manager().finishedTutorialIndex(), 2);
    EXPECT_TRUE(manager().isDisabledTutorial(3));
    EXPECT_EQ(manager().TooltipKey(), "P2S0");
    EXPECT_FALSE(element(0).gameObject().activeSelf());
    EXPECT_EQ(SaveManager::Instance().LoadDiamonds(), 77);
}

TEST_F(TutorialManagerTest, ASwitchedOffTutorialDeletesNothingAndStartsNothing) {
    Start(Opts().Off().Saved([](SaveManager& s) { s.SaveDiamonds(77); }));
    EXPECT_FALSE(manager().IsPlaying());
    // There is no saved index here either, so the save survives only because the tutorial is
    // switched off. The index stays at -1, and an explicit request is refused as well.
    EXPECT_EQ(manager().finishedTutorialIndex(), -1);
    EXPECT_EQ(SaveManager::Instance().LoadDiamonds(), 77);
    manager().StartTutorial(0);
    EXPECT_FALSE(manager().IsPlaying());
}

// The manager a lookup makes, in a scene without the tutorial, never deletes a save it finds.
TEST(TutorialManagerLookup, AManagerWithoutTutorialKeepsTheSaveAndHoldsNoOneBack) {
    engine::TestWorld::Options o;
    o.withDataDir = true;
    engine::TestWorld tw(o);
    tw.Load([] { SaveManager::Instance().SaveDiamonds(5); });
    // The scene has no manager, so this lookup creates one, after the diamonds were saved. Such a
    // manager has no tutorial asset.
    TutorialManager& manager = TutorialManager::Instance();
    EXPECT_EQ(SaveManager::Instance().LoadDiamonds(), 5);
    // The index is 0 here, not the -1 of a switched-off manager, and merging and tapping are
    // allowed, so a scene without a tutorial does not block the player.
    EXPECT_EQ(manager.finishedTutorialIndex(), 0);
    EXPECT_TRUE(manager.IsMonkeyMergeEnabled());
    EXPECT_TRUE(manager.IsMonkeyTapEnabled());
    // Part 1 is later than the finished index 0, so the request is refused for want of a tutorial
    // and not because of its number.
    manager.StartTutorial(1);
    EXPECT_FALSE(manager.IsPlaying());
}

// ---- requests ------------------------------------------------------------------------------

struct RequestCase {
    const char* name;
    int finished;
    int part;
    bool playing;          // a part runs after the request
    int tutorialFinished;  // "TutorialFinished" after it
};

class TutorialRequest : public TutorialFixture,
                        public ::testing::WithParamInterface<RequestCase> {};

// A part starts only if its index is above the finished one and below the number of parts. The
// finished flag reads 0 while a part runs and 1 after a refused request.
TEST_P(TutorialRequest, StartsOnlyALaterExistingPart) {
    const RequestCase& c = GetParam();
    Start(Opts().Saved([&](SaveManager& s) { s.SaveFinishedTutorialIndex(c.finished); }));
    manager().StartTutorial(c.part);
    EXPECT_EQ(manager().IsPlaying(), c.playing);
    EXPECT_EQ(engine::Prefs::GetInt("TutorialFinished", -1), c.tutorialFinished);
    if (c.playing) {
        EXPECT_EQ(manager().partIndex(), c.part);
        EXPECT_EQ(manager().stepIndex(), 1);
    }
}

// The fixture builds 8 parts by default, so 7 is the last valid index and 8 the first beyond it.
INSTANTIATE_TEST_SUITE_P(Requests, TutorialRequest,
                         ::testing::Values(RequestCase{"Later", 0, 1, true, 0},
                                           RequestCase{"TheFinishedOne", 2, 2, false, 1},
                                           RequestCase{"AnEarlierOne", 3, 1, false, 1},
                                           RequestCase{"TheLast", 0, 7, true, 0},
                                           RequestCase{"BeyondTheParts", 0, 8, false, 1},
                                           RequestCase{"Negative", 0, -1, false, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TutorialManagerTest, ARequestWhilePlayingReplacesThePartAtStepOne) {
    Start(Opts().Saved([](SaveManager& s) { s.SaveFinishedTutorialIndex(0); }));
    manager().StartTutorial(1);
    manager().NextTutorialStep();
    ASSERT_EQ(manager().stepIndex(), 2);
    // Asking for the part already running restarts it, from step 2 back to step 1. It is allowed
    // because the finished index is still 0.
    manager().StartTutorial(1);
    EXPECT_EQ(manager().partIndex(), 1);
    EXPECT_EQ(manager().stepIndex(), 1);
    manager().StartTutorial(2);
    EXPECT_EQ(manager().partIndex(), 2);
    EXPECT_EQ(manager().finishedTutorialIndex(), 0) << "an abandoned part is not finished";
}

// ---- advancing and finishing ---------------------------------------------------------------

TEST_F(TutorialManagerTest, OnlyAnElementWhoseStepLetsItAdvancesThePart) {
    // A new player is already in part 0 at step 1. With the default 3 steps one event moves to
    // step 2, and a second would finish the part.
    Start();
    FireB();  // B never handles events
    EXPECT_EQ(manager().stepIndex(), 1);
    FireA();
    EXPECT_EQ(manager().stepIndex(), 2);
    EXPECT_EQ(manager().TooltipKey(), "P0S2");
}

TEST_F(TutorialManagerTest, FinishingSavesTheIndexRaisesTheEventThenMarksFinished) {
    std::vector<std::string> events;
    AnalyticsManager::SetSink(
        [&](const std::string& name, const auto&) { events.push_back(name); });
    std::vector<int> atFinish;
    // The event is static, so it can be subscribed to before Start has made a manager. The
    // callback records the key's value at the moment of the event, which pins down the order of
    // the two.
    auto connection = TutorialManager::OnTutorialFinished.Subscribe(
        [&] { atFinish.push_back(engine::Prefs::GetInt("TutorialFinished", -1)); });
    // Four steps are numbered 0 to 3 and play begins at 1, so two events lead to steps 2 and 3,
    // and the third runs past the end.
    Start(Opts().Steps(4));
    FireA();
    FireA();
    EXPECT_TRUE(manager().IsPlaying());
    FireA();  // past the last step
    // The sink is global and captures a local vector by reference, so it has to be removed before
    // this test returns.
    AnalyticsManager::SetSink(nullptr);
    EXPECT_FALSE(manager().IsPlaying());
    EXPECT_EQ(manager().stepIndex(), 0);
    EXPECT_EQ(manager().finishedTutorialIndex(), 0);
    EXPECT_EQ(SaveManager::Instance().LoadFinishedTutorialIndex(), 0);
    EXPECT_EQ(atFinish, std::vector<int>{0}) << "raised before the key is written";
    EXPECT_EQ(engine::Prefs::GetInt("TutorialFinished", -1), 1);
    EXPECT_EQ(manager().TooltipKey(), "P0S0") << "the resting step is applied";
    // Steps 2, 3 and then 0 reach the funnel's first phase.
    EXPECT_EQ(events, (std::vector<std::string>{"TutorialEvent_01", "TutorialEvent_02",
                                                "TutorialEvent_12"}));
    EXPECT_EQ(tw.log().Count("SAVE FINISHED TUTORIAL INDEX: 0 part index: 0"), 1);
    // Further events of the finished part do nothing.
    FireA();
    EXPECT_EQ(manager().stepIndex(), 0);
}

TEST_F(TutorialManagerTest, OnlyFinishingPartFivePostsTheDotcomMessage) {
    // Two steps leave only step 1 to play, so a single event finishes a part. The saved index 3
    // lets parts 4 and 5 start in turn.
    Start(Opts().Steps(2).Saved([](SaveManager& s) { s.SaveFinishedTutorialIndex(3); }));
    // The probe registers itself when created, so it must exist before part 5 finishes. Finishing
    // part 4 first shows that it does not count every finish.
    auto& probe = engine::GameObject::Create("Probe").AddComponent<DotcomProbe>();
    manager().StartTutorial(4);
    FireA();
    EXPECT_EQ(manager().finishedTutorialIndex(), 4);
    EXPECT_EQ(probe.posts, 0);
    manager().StartTutorial(5);
    FireA();
    EXPECT_EQ(manager().finishedTutorialIndex(), 5);
    EXPECT_EQ(probe.posts, 1);
}

TEST_F(TutorialManagerTest, MergeAndTapStayOffUntilStepThreeOfTheFirstPartOnly) {
    Start(Opts().Steps(5));
    // The checks run before the event in each pass: steps 1 and 2 have both actions off, 3 and 4
    // have them on. The fourth event runs past step 4 and finishes the part.
    for (int step = 1; step <= 4; ++step) {
        ASSERT_EQ(manager().stepIndex(), step);
        EXPECT_EQ(manager().IsMonkeyMergeEnabled(), step >= 3) << step;
        EXPECT_EQ(manager().IsMonkeyTapEnabled(), step >= 3) << step;
        FireA();
    }
    ASSERT_EQ(manager().finishedTutorialIndex(), 0);
    manager().StartTutorial(1);
    EXPECT_TRUE(manager().IsMonkeyMergeEnabled()) << "at step 1 of a later part";
    EXPECT_TRUE(manager().IsMonkeyTapEnabled());
}

// ---- monkeys -------------------------------------------------------------------------------

struct MonkeyCase {
    const char* name;
    int finished;
    std::vector<int> disabled;
    int order;
    int startedPart;  // -1: none
    // Expected value of isDisabledTutorial for the started part. It is compared only when a part
    // starts, so it has no effect in rows with startedPart -1.
    bool disablesIt;
};

class TutorialMonkeys : public TutorialFixture, public ::testing::WithParamInterface<MonkeyCase> {};

// A monkey's part is subject to the same rule as a request: it must be later than the finished
// one. It must also not be in the disabled list.
TEST_P(TutorialMonkeys, StartTheirPart) {
    const MonkeyCase& c = GetParam();
    Start(Opts().Saved([&](SaveManager& s) {
        s.SaveFinishedTutorialIndex(c.finished);
        s.SaveDisabledTutorials(c.disabled);
    }));
    manager().OnMonkeyCreated(c.order);
    EXPECT_EQ(manager().IsPlaying(), c.startedPart >= 0);
    if (c.startedPart >= 0) {
        EXPECT_EQ(manager().partIndex(), c.startedPart);
        EXPECT_EQ(manager().isDisabledTutorial(c.startedPart), c.disablesIt);
    }
}

// Orders 4, 5 and 6 map to parts 1, 2 and 3, which are disabled as they start. Order 7 maps to
// part 5 and leaves it enabled. With index 0 finished, order 4 starts nothing if part 1 is
// disabled, though the part is still later.
INSTANTIATE_TEST_SUITE_P(
    Orders, TutorialMonkeys,
    ::testing::Values(MonkeyCase{"Order4StartsUpgrades", 0, {}, 4, 1, true},
                      MonkeyCase{"Order5StartsDoubleCoins", 0, {}, 5, 2, true},
                      MonkeyCase{"Order6StartsGalaxy", 0, {}, 6, 3, true},
                      MonkeyCase{"Order4OnceOnly", 0, {1}, 4, -1, false},
                      MonkeyCase{"Order4AfterItsPart", 1, {}, 4, -1, false},
                      MonkeyCase{"Order7StartsDotcomAndKeepsItOpen", 4, {}, 7, 5, false},
                      MonkeyCase{"Order7AfterDotcom", 5, {}, 7, -1, false},
                      MonkeyCase{"Order3Nothing", 0, {}, 3, -1, false},
                      MonkeyCase{"Order8Nothing", 0, {}, 8, -1, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TutorialManagerTest, AMonkeyOfOrderFiveAbandonsTheUpgradesPart) {
    Start(Opts().Saved([](SaveManager& s) { s.SaveFinishedTutorialIndex(0); }));
    manager().OnMonkeyCreated(4);
    FireA();
    manager().OnMonkeyCreated(5);
    EXPECT_EQ(manager().partIndex(), 2);
    EXPECT_EQ(manager().stepIndex(), 1);
    // Part 1 was disabled when it started, not when it finished, so it stays in the list after
    // being abandoned at step 2.
    EXPECT_EQ(SaveManager::Instance().LoadDisabledTutorials(), (std::vector<int>{1, 2}));
}

// ---- guards --------------------------------------------------------------------------------

TEST_F(TutorialManagerTest, AStepThatCannotBeAppliedIsRefusedWithALogLine) {
    Start(Opts()
              .Saved([](SaveManager& s) { s.SaveFinishedTutorialIndex(0); })
              .Configure([](TutorialManager& m) {
                  // Part 1 without steps; part 2 names an element the scene lacks.
                  m._tutorialAsset->_tutorialParts[1]._tutorialSteps.clear();
                  // The unknown element goes in front of A and B. States are applied in order, so
                  // the step stops before it reaches A.
                  m._tutorialAsset->_tutorialParts[2]._tutorialSteps[1].StateElements.insert(
                      m._tutorialAsset->_tutorialParts[2]._tutorialSteps[1].StateElements.begin(),
                      StateOf("Ghost", true, true));
              }));
    // Steps run from 0 to 2, so 3 is one past the end. Bad step numbers and negative parts are
    // refused, whereas a part number that is too high is clamped: 99 becomes 7.
    EXPECT_FALSE(manager().LoadSceneStep(0, 3));
    EXPECT_FALSE(manager().LoadSceneStep(0, -1));
    EXPECT_FALSE(manager().LoadSceneStep(1, 0));
    EXPECT_FALSE(manager().LoadSceneStep(-1, 0));
    EXPECT_TRUE(manager().LoadSceneStep(99, 1)) << "a part beyond the last is the last";
    EXPECT_EQ(manager().TooltipKey(), "P7S1");
    manager().StartTutorial(1);  // no steps: starts and finishes nothing, crashes nothing
    manager().NextTutorialStep();
    // Loading part 7 step 1 above switched A on. Applying a resting step switches it off again;
    // without that, the check after StartTutorial(2) could not show that A was left untouched.
    ASSERT_TRUE(manager().LoadSceneStep(0, 0));
    manager().StartTutorial(2);
    EXPECT_FALSE(element(0).gameObject().activeSelf()) << "the step stopped at the ghost";
    EXPECT_GE(tw.log().Count("No tutorial element 'Ghost'"), 1);
}

TEST_F(TutorialManagerTest, DuplicateElementKeysApplyNothing) {
    Start(Opts().Saved([](SaveManager& s) { s.SaveFinishedTutorialIndex(0); }));
    element(1)._elementKey = "A";
    // The key was changed after creation, so the manager has to gather its elements again before
    // it can notice the clash.
    manager().RefreshTutorialElements();
    EXPECT_FALSE(manager().LoadSceneStep(1, 1));
    // Step 1 would switch A on, so its staying off shows that the duplicate is caught before the
    // first state is applied.
    EXPECT_FALSE(element(0).gameObject().activeSelf());
    EXPECT_EQ(tw.log().Count("Tutorial element key 'A' is used twice"), 1);
}

TEST_F(TutorialManagerTest, SpawnablesShowByKeyAndUnknownKeysOnlyLog) {
    engine::Ref<engine::GameObject> spawnable;
    Start(Opts().Configure([&](TutorialManager& m) {
        engine::GameObject& go = engine::GameObject::Create("Gift");
        go.SetActive(false);
        // The configure callback runs inside Start, so this reference to the local is still valid,
        // and the test can check the object afterwards.
        spawnable = &go;
        m._spawnables.push_back({"gift", &go});
    }));
    manager().ShowSpawnable("nothing");
    EXPECT_EQ(tw.log().Count("No tutorial spawnable 'nothing'"), 1);
    manager().ShowSpawnable("gift");
    EXPECT_TRUE(spawnable->activeSelf());
}

TEST_F(TutorialManagerTest, SaveSceneStepRecordsEveryElementAndMarksTheStepLoadable) {
    Start(Opts().Saved([](SaveManager& s) { s.SaveFinishedTutorialIndex(0); }));
    // The resting step left A inactive and not handling events. Changing both by hand makes the
    // recorded state differ from any resting step, so the snapshot must come from the scene.
    element(0).gameObject().SetActive(true);
    element(0)._handleEvent = true;
    manager().SaveSceneStep(3, 5);
    const auto& steps = manager()._tutorialAsset->_tutorialParts[3]._tutorialSteps;
    // Part 3 had steps 0 to 2. Saving step 5 grows the list to 6 entries, so saving beyond the end
    // is allowed, unlike loading.
    ASSERT_EQ(steps.size(), 6u);
    EXPECT_TRUE(steps[5]._canBeLoaded);
    ASSERT_EQ(steps[5].StateElements.size(), 2u);
    EXPECT_EQ(steps[5].StateElements[0], element(0).ElementState());
    EXPECT_TRUE(steps[5].StateElements[0].handleTutorialEvent);
}

}  // namespace
}  // namespace tutorial_test
