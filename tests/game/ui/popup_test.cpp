/*
 * Builds popups from a content object, an optional overlay and a handler, and checks how opening
 * and closing one affects the rest. A handler animates its own content and overlay, while
 * PopupsManager keeps the list of open popups that decides which ones give way. The PopUpActivated
 * pref mirrors the state outside the scene. Nearly all tests share one fixture: they call a
 * handler, let simulated time run, then read the handler's flags and the manager's list. The last
 * test covers the forwarding of animation events to a target object.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/prefs.hpp"
#include "engine/input/input_system.hpp"
#include "engine/testing/test_world.hpp"
#include "engine/ui/rect_transform.hpp"
#include "ui/animation_event_handler.hpp"
#include "ui/generic_pop_up_handler.hpp"
#include "ui/popups_manager.hpp"

using engine::GameObject;
using engine::Vector3;
using ::testing::ElementsAre;

namespace {

struct Popup {
    engine::Ref<GenericPopUp> popup;
    engine::Ref<GenericPopUpHandler> handler;
};

// Builds a popup the way a scene does: fields are wired before the handler's Awake runs.
Popup MakePopup(const std::string& name, bool withOverlay = true, bool canDeactivate = true,
                bool canBeDeactivated = true) {
    GameObject& root = engine::CreateUIObject(name);
    auto& popup = root.AddComponent<GenericPopUp>();
    GameObject& content = engine::CreateUIObject("Content", &root.transform());
    popup.content = content;
    if (withOverlay) {
        GameObject& ov = engine::CreateUIObject("Overlay", &root.transform());
        auto& img = ov.AddComponent<engine::Image>();
        // The overlay starts fully transparent, so an alpha of 1 seen later can only come from the
        // fade.
        img.SetColor({0, 0, 0, 0});
        popup.overlay = img;
    }
    auto& h = root.AddComponent<GenericPopUpHandler>();
    h.popup = popup;
    h.canDeactivateOhers = canDeactivate;
    h.canBeDeactivatedByOthers = canBeDeactivated;
    popup.handler = h;
    return {popup, h};
}

class Popups : public ::testing::Test {
protected:
    void SetUp() override {
        tw.Load([this] {
            GameObject::Create("PopupsManager").AddComponent<PopupsManager>();
            a = MakePopup("A");
            b = MakePopup("B");
            // C closes others but never gives way itself, which makes it the popup that can stay
            // open beside another or be listed twice.
            c = MakePopup("C", true, true, false);
            bare = MakePopup("Bare", false);
        });
    }
    // Order and duplicates are kept, so the ElementsAre checks also pin the order of opening.
    std::vector<std::string> Listed() {
        std::vector<std::string> out;
        for (auto& r : PopupsManager::Instance().activedPopups) out.push_back(r->name());
        return out;
    }
    // One second is 50 frames of 0.02 s, well past the 0.217 s an opening takes at the default
    // speed.
    void Settle() { tw.Advance(1); }
    engine::TestWorld tw{0.02};
    Popup a, b, c, bare;
};

TEST_F(Popups, CreatedClosedWithContentHiddenAndTheFlagCleared) {
    EXPECT_FALSE(a.popup->content->activeSelf());
    EXPECT_EQ(a.popup->content->transform().localScale(), Vector3(0, 0, 0));
    EXPECT_FALSE(a.popup->overlay->gameObject().activeSelf());
    // The fallback of -1 tells a stored 0 apart from a key that was never written.
    EXPECT_EQ(engine::Prefs::GetInt("PopUpActivated", -1), 0);
}

TEST_F(Popups, OpensWithScaleAndOverlayFadeAndClosesBack) {
    a.handler->Toggle();
    EXPECT_TRUE(a.handler->animating);
    EXPECT_TRUE(a.popup->content->activeSelf());
    // Five frames are 0.1 s, less than half of the scale animation, so the scale must be strictly
    // between 0 and 1.
    tw.Step(5);
    const float midScale = a.popup->content->transform().localScale().x;
    EXPECT_GT(midScale, 0);
    EXPECT_LT(midScale, 1);
    Settle();
    EXPECT_TRUE(a.handler->activated);
    EXPECT_FALSE(a.handler->animating);
    EXPECT_EQ(a.popup->content->transform().localScale(), Vector3(1, 1, 1));
    EXPECT_FLOAT_EQ(a.popup->overlay->color().a, 1);
    EXPECT_EQ(engine::Prefs::GetInt("PopUpActivated"), 1);
    a.handler->Toggle();
    Settle();
    EXPECT_FALSE(a.handler->activated);
    EXPECT_FALSE(a.popup->content->activeSelf());
    EXPECT_EQ(engine::Prefs::GetInt("PopUpActivated"), 0);
}

TEST_F(Popups, SpeedBasedTimingFollowsTheDistance) {
    // 0 → 1 on three axes at speed 8 is |(1,1,1)| / 8 ≈ 0.217 s; the fade takes 1/8 s.
    a.handler->ShowAnimation();
    // 0.2 s falls between the end of the fade (0.125 s) and the end of the scaling (0.217 s): the
    // overlay is done, yet the popup does not count as activated until the slower part ends.
    tw.Advance(0.2);
    EXPECT_FALSE(a.handler->activated);
    EXPECT_FLOAT_EQ(a.popup->overlay->color().a, 1);
    tw.Advance(0.04);
    EXPECT_TRUE(a.handler->activated);
}

TEST_F(Popups, ToggleWhileAnimatingDoesNothing) {
    a.handler->Toggle();
    tw.Step();
    // Were this call accepted, the popup would turn round and end closed.
    a.handler->Toggle();
    Settle();
    EXPECT_TRUE(a.handler->activated);
}

TEST_F(Popups, OpeningOneClosesThoseThatMayGiveWay) {
    b.handler->ShowAnimation();
    c.handler->ShowAnimation();  // c may deactivate others: b closes
    Settle();
    EXPECT_FALSE(b.handler->activated);
    EXPECT_TRUE(c.handler->activated);
    EXPECT_THAT(Listed(), ElementsAre("C"));
    a.handler->ShowAnimation();  // c may not be deactivated
    Settle();
    EXPECT_THAT(Listed(), ElementsAre("C", "A"));
    EXPECT_TRUE(c.handler->activated);
}

// A popup destroyed while open (twice listed, even) leaves the list; the next popup to open
// meets only live ones.
TEST_F(Popups, APopupDestroyedWhileOpenLeavesTheList) {
    c.handler->ShowAnimation();
    c.handler->ShowAnimation();  // listed twice: it may not be hidden by others
    a.handler->ShowAnimation();
    Settle();
    ASSERT_THAT(Listed(), ElementsAre("C", "C", "A"));
    engine::Destroy(c.popup->gameObject());
    // The list is read only after a frame has run, which gives the destruction time to take
    // effect.
    tw.Step();
    EXPECT_THAT(Listed(), ElementsAre("A"));
    b.handler->ShowAnimation();  // closes A
    Settle();
    EXPECT_THAT(Listed(), ElementsAre("B"));
}

// An open popup that may be hidden is closed by its own second ShowAnimation. C, which may not be
// hidden, gets a second list entry instead, as the test above shows.
TEST_F(Popups, ShowingAnOpenPopupThatMayGiveWayHidesItAgain) {
    a.handler->ShowAnimation();
    Settle();
    a.handler->ShowAnimation();
    Settle();
    EXPECT_FALSE(a.handler->activated);
}

TEST_F(Popups, APopupNotControlledByTheManagerIsNotListed) {
    b.handler->controlledByManager = false;
    int mine = 0;
    auto conn = b.handler->OnStartMyAnimation.Subscribe([&](IPopupBehavior&, bool) { ++mine; });
    b.handler->ShowAnimation();
    // No frame has run yet, so the event is raised inside ShowAnimation itself, and leaving the
    // manager out does not silence it.
    EXPECT_EQ(mine, 1);
    EXPECT_TRUE(Listed().empty());
}

TEST_F(Popups, WithoutOverlayItOpensByScaleAlone) {
    bare.handler->ShowAnimation();
    Settle();
    // With no fade to wait for, the end of the scaling alone must set the flag.
    EXPECT_TRUE(bare.handler->activated);
}

TEST_F(Popups, BackKeyClosesEveryOpenPopupOnlyWhenTheTutorialIsFinished) {
    a.handler->ShowAnimation();
    // Without this, opening C would close A and only one popup would be left for the key to close.
    c.handler->canDeactivateOhers = false;
    c.handler->ShowAnimation();
    Settle();
    // The key is held for one frame and let go in the next, so a handler that reacts to either
    // edge gets to see it.
    auto release = [&] {
        engine::InputSystem::InjectKey(engine::KeyCode::Escape, true);
        tw.Step();
        engine::InputSystem::InjectKey(engine::KeyCode::Escape, false);
        tw.Step();
    };
    engine::Prefs::SetInt("TutorialFinished", 0);
    release();
    Settle();
    EXPECT_TRUE(a.handler->activated);
    // The log line proves that the key did reach the handler and that the pref held it back.
    EXPECT_TRUE(tw.log().Contains("A-Pressed Escape, TutorialFinished: 0"));
    engine::Prefs::SetInt("TutorialFinished", 1);
    release();
    Settle();
    EXPECT_FALSE(a.handler->activated);
    EXPECT_FALSE(c.handler->activated);
}

// The pref follows the latest opening or closing and does not count popups: it reads 0 here
// although C is still open.
TEST_F(Popups, ClosingOneOfTwoOpenPopupsClearsTheFlag) {
    a.handler->ShowAnimation();
    c.handler->canDeactivateOhers = false;
    c.handler->ShowAnimation();
    Settle();
    a.handler->HideAnimation();
    Settle();
    EXPECT_TRUE(c.handler->activated);
    EXPECT_EQ(engine::Prefs::GetInt("PopUpActivated"), 0);
}

TEST_F(Popups, ZeroSpeedOpensAtOnceInsteadOfDividingByZero) {
    // animationTime is used as a speed, so a duration is distance divided by it. With 0 the end
    // state must be set inside ShowAnimation, which is why no frame runs before the checks.
    a.handler->animationTime = 0;
    a.handler->ShowAnimation();
    EXPECT_TRUE(a.handler->activated);
    EXPECT_EQ(a.popup->content->transform().localScale(), Vector3(1, 1, 1));
    EXPECT_THAT(Listed(), ElementsAre("A"));
}

// Records the calls it receives in order, with the event id, so that both the routing and the
// argument can be checked.
struct Animated : engine::Behaviour, IAnimatedGameobject {
    std::vector<std::string> calls;
    void OnFinishAnimation() override { calls.push_back("finish"); }
    void OnStartExitAnimation() override { calls.push_back("exit"); }
    void CallGenericEvent(int id) override { calls.push_back("event " + std::to_string(id)); }
};

TEST(AnimationEventHandler, ForwardsByNameAndWarnsOnceWithoutReceiver) {
    engine::TestWorld tw;
    GameObject& target = GameObject::Create("target");
    auto& anim = target.AddComponent<Animated>();
    GameObject& relay = GameObject::Create("relay");
    auto& h = relay.AddComponent<AnimationEventHandler>();
    h.target = target;
    tw.Step();
    relay.SendMessage("CallGenericEvent", 3);
    relay.SendMessage("OnFinishAnimation");
    EXPECT_THAT(anim.calls, ElementsAre("event 3", "finish"));

    GameObject& lonely = GameObject::Create("lonely");
    auto& none = lonely.AddComponent<AnimationEventHandler>();
    // The target exists but carries no IAnimatedGameobject. Two calls are made below and a single
    // warning is expected, so the second one stays quiet.
    none.target = lonely;
    tw.Step();
    none.OnStartExitAnimation();
    none.OnFinishAnimation();
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Warning, "has no IAnimatedGameobject"), 1);
}

}  // namespace
