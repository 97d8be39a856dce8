// Tutorial elements: their snapshots, which triggers reach the tutorial, the popup moments, the
// tap path, and the guards of a recorded state.
#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/testing/test_world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "ui/generic_pop_up_handler.hpp"
#include "ui/tutorial/trigger_tutorial_event.hpp"
#include "ui/tutorial/tutorial_element.hpp"

namespace {

using namespace InGame::Tutorial;

// Loads an empty scene, so a test sees only the objects it creates itself. Component fields are
// wired by hand in the test body, and the order of wiring and activation matters wherever a
// component subscribes on creation.
class TutorialElements : public ::testing::Test {
protected:
    void SetUp() override {
        tw.Load([] {});
    }
    // An interface element with every part a state can name.
    TutorialElement& FullElement(const std::string& key) {
        engine::GameObject& go = engine::CreateUIObject(key);
        auto& element = go.AddComponent<TutorialElement>();
        element._elementKey = key;
        element._targetButton = &go.AddComponent<engine::Button>();
        element._canvasGroup = &go.AddComponent<engine::CanvasGroup>();
        element._targetImage = &go.AddComponent<engine::Image>();
        // The cast is unchecked and relies on CreateUIObject giving the object a RectTransform as
        // its transform. Do not copy it to objects made with GameObject::Create.
        element._targetRectTransform = static_cast<engine::RectTransform*>(&go.transform());
        return element;
    }
    engine::TestWorld tw;
};

// The source is given uneven anchors, pivot, position and colour, so a swapped axis or a dropped
// field would show up in the comparison at the end.
TEST_F(TutorialElements, AStateReadFromOneElementRebuildsItOnAnother) {
    TutorialElement& from = FullElement("Hand");
    auto& rect = *from._targetRectTransform;
    rect.SetAnchorMin({1, 0});
    rect.SetAnchorMax({1, 0.5f});
    rect.SetPivot({0.5f, 1});
    rect.SetAnchoredPosition3D({-76, 196, 2});
    from.transform().SetLocalEulerAngles({0, 0, 30});
    from._targetButton->SetInteractable(false);
    from._canvasGroup->SetInteractable(false);
    from._targetImage->SetColor({0.5f, 0.25f, 1, 0.75f});
    from._handleEvent = true;
    const TutorialElementState state = from.ElementState();
    EXPECT_TRUE(state.hasRectTransform && state.hasButton && state.hasCanvasGroup &&
                state.hasSprite);
    // The rotation is kept as a quaternion in x, y, z, w order. A turn of 30 degrees about z
    // stores the half angle: z = sin 15 = 0.258819 and w = cos 15 = 0.965926.
    EXPECT_NEAR(state.localRotation[2], 0.258819f, 1e-5f);
    EXPECT_NEAR(state.localRotation[3], 0.965926f, 1e-5f);

    TutorialElement& to = FullElement("Other");
    // The target differs from the source in key and activation before the state is applied, so
    // both checks below can pass only if SetElementState wrote them.
    to.gameObject().SetActive(false);
    ASSERT_TRUE(to.SetElementState(state));
    EXPECT_EQ(to.ElementKey(), "Hand");
    EXPECT_TRUE(to.gameObject().activeSelf());
    EXPECT_NEAR(to.transform().localEulerAngles().z, 30, 1e-3f);
    TutorialElementState back = to.ElementState();
    back.localRotation = state.localRotation;  // compared above within rounding
    EXPECT_EQ(back, state);
}

TEST_F(TutorialElements, PositionAndActivationFollowTheStateOnlyWhereTheElementLetsThem) {
    engine::GameObject& go = engine::GameObject::Create("Box");
    go.transform().SetLocalPosition({3, 4, 0});
    auto& element = go.AddComponent<TutorialElement>();
    element._elementKey = "Box";
    // With both control flags off, activation and position belong to the scene: the snapshot
    // leaves the position at zero, and applying a state leaves both alone.
    element._isControlledActivation = false;
    element._isControlledPositiom = false;
    TutorialElementState s = element.ElementState();
    EXPECT_EQ(s.localPosition, (std::array<float, 3>{0, 0, 0})) << "not recorded";
    EXPECT_FALSE(s.hasRectTransform);
    s.isGameobjectActive = false;
    s.localPosition = {9, 9, 9};
    s.handleTutorialEvent = true;
    // Skipping an uncontrolled property is not a refusal: the call still returns true, and the
    // event flag is applied whatever the two control flags say.
    ASSERT_TRUE(element.SetElementState(s));
    EXPECT_TRUE(go.activeSelf());
    EXPECT_EQ(go.transform().localPosition(), engine::Vector3(3, 4, 0));
    EXPECT_TRUE(element.HandleEvent());

    // The very same state is applied again with both flags on, so the flags alone account for the
    // object now switching off and moving to 9, 9, 9.
    element._isControlledActivation = true;
    element._isControlledPositiom = true;
    ASSERT_TRUE(element.SetElementState(s));
    EXPECT_FALSE(go.activeSelf());
    EXPECT_EQ(go.transform().localPosition(), engine::Vector3(9, 9, 9));
}

TEST_F(TutorialElements, AStateNamingAPartTheElementLacksIsRefusedWhole) {
    engine::GameObject& go = engine::GameObject::Create("Plain");
    auto& element = go.AddComponent<TutorialElement>();
    element._elementKey = "Plain";
    // A case switches on one part flag in a snapshot that otherwise fits the element, so the
    // refusal can be traced to that part alone.
    struct Case {
        const char* part;
        void (*set)(TutorialElementState&);
    };
    const Case cases[] = {
        {"button", [](TutorialElementState& s) { s.hasButton = true; }},
        {"canvas group", [](TutorialElementState& s) { s.hasCanvasGroup = true; }},
        {"image", [](TutorialElementState& s) { s.hasSprite = true; }},
        {"rect transform", [](TutorialElementState& s) { s.hasRectTransform = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        TutorialElementState s = element.ElementState();
        // These two values differ from the element's present ones. If the parts were checked after
        // applying had begun, the object would be inactive or handling events after the refusal.
        s.isGameobjectActive = false;
        s.handleTutorialEvent = true;
        c.set(s);
        EXPECT_FALSE(element.SetElementState(s));
        EXPECT_TRUE(go.activeSelf()) << "nothing of the state was applied";
        EXPECT_FALSE(element.HandleEvent());
        // The log builds up over the loop, but the messages name different parts, so the count for
        // the current one stays at 1.
        EXPECT_EQ(tw.log().Count(std::string("has no ") + c.part), 1);
    }
}

TEST_F(TutorialElements, ATriggerReachesTheTutorialOnlyWhileItsElementHandlesEvents) {
    engine::GameObject& go = engine::GameObject::Create("Relay");
    auto& trigger = go.AddComponent<TriggerTutorialEvent>();
    auto& element = go.AddComponent<TutorialElement>();
    element.triggerEventHandler = trigger;
    // The element subscribes when created: give it a fresh creation with the trigger set.
    engine::GameObject& go2 = engine::GameObject::Create("Relay2");
    // Keeping the object inactive puts off the element's creation work until SetActive(true), by
    // which time triggerEventHandler is set. Wiring it on an active object, as done for the first
    // element, comes too late for the subscription.
    go2.SetActive(false);
    auto& trigger2 = go2.AddComponent<TriggerTutorialEvent>();
    auto& element2 = go2.AddComponent<TutorialElement>();
    element2.triggerEventHandler = trigger2;
    go2.SetActive(true);
    int actions = 0;
    auto c = element2.OnTutorialElementAction.Subscribe([&] { ++actions; });
    // The subscription exists by now but _handleEvent is still false, so the event is dropped. The
    // flag is read when the trigger fires, which is why setting it later needs no new
    // subscription.
    trigger2.FireEvent();
    EXPECT_EQ(actions, 0);
    element2._handleEvent = true;
    trigger2.FireEvent();
    EXPECT_EQ(actions, 1);
    trigger.FireEvent();  // another element's trigger
    EXPECT_EQ(actions, 1);
}

TEST_F(TutorialElements, APopupTriggerFiresAtItsOneMomentOfOpeningOrClosing) {
    engine::GameObject& popupObject = engine::CreateUIObject("Popup");
    // The popup stays inactive until its content, handler and timing are all set, so nothing
    // starts up half wired.
    popupObject.SetActive(false);
    auto& popup = popupObject.AddComponent<GenericPopUp>();
    engine::GameObject& content = engine::CreateUIObject("Content", &popupObject.transform());
    popup.content = content;
    auto& handler = popupObject.AddComponent<GenericPopUpHandler>();
    handler.popup = popup;
    handler.controlledByManager = false;
    handler.animationTime = 0.25f;
    handler.animationSpeedBased = false;
    popupObject.SetActive(true);

    int fired[4] = {};
    std::vector<engine::Connection> keep;
    // The loop index doubles as the PopupEvents value: 0 is the start of the entrance, 1 its end,
    // 2 the start of the exit and 3 its end.
    for (int moment = 0; moment < 4; ++moment) {
        engine::GameObject& go = engine::GameObject::Create("Moment");
        go.SetActive(false);
        auto& trigger = go.AddComponent<TriggerPopupEvent>();
        trigger.handler = handler;
        trigger.handledEvent = static_cast<PopupEvents>(moment);
        go.SetActive(true);
        // The moment is captured by value because the loop variable changes and is gone when the
        // events fire; the counters are captured by reference so the test can read them.
        keep.push_back(trigger.OnTriggerEvent.Subscribe([&fired, moment] { ++fired[moment]; }));
    }
    handler.AnimateEntrance();
    EXPECT_EQ(fired[0], 1);
    EXPECT_EQ(fired[1], 0);
    // Half a second is twice the 0.25 animation time, so the entrance is over. The start moments
    // are counted before time advances, the end moments only after it.
    tw.Advance(0.5);
    EXPECT_EQ(fired[1], 1);
    EXPECT_EQ(fired[2], 0);
    handler.AnimateExit();
    EXPECT_EQ(fired[2], 1);
    tw.Advance(0.5);
    EXPECT_EQ(fired[3], 1);
    EXPECT_EQ(fired[0], 1);

    // Without its handler it says so and never fires.
    engine::GameObject& lone = engine::GameObject::Create("Lone");
    // The object is active, so the component is created at once with its handler unset and logs
    // the line during this call.
    lone.AddComponent<TriggerPopupEvent>();
    EXPECT_EQ(tw.log().Count("TriggerPopupEvent on Lone has no popup handler"), 1);
}

}  // namespace
