// Trigger contacts on every fixed step: enter, stay and exit per side, and no callback to what an
// earlier callback of the same step deactivated or destroyed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/circle_collider_2d.hpp"
#include "engine/physics/physics_2d_system.hpp"
#include "engine/testing/test_world.hpp"

using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::Collider2D;
using engine::GameObject;
using engine::TestWorld;
using engine::Vector2;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

std::vector<std::string> trace;

// Records "self:Kind(other)" (self: the object's name and the recorder's mark) and runs an
// optional reaction.
class Recorder : public engine::Behaviour {
public:
    std::string mark;
    std::function<void(const char* kind, Collider2D& other)> react;
    void OnTriggerEnter2D(Collider2D& o) override { Rec("Enter", o); }
    void OnTriggerStay2D(Collider2D& o) override { Rec("Stay", o); }
    void OnTriggerExit2D(Collider2D& o) override { Rec("Exit", o); }

private:
    void Rec(const char* kind, Collider2D& o) {
        trace.push_back(gameObject().name() + mark + ":" + kind + "(" + o.gameObject().name() +
                        ")");
        if (react) react(kind, o);
    }
};

class TriggerContacts : public ::testing::Test {
protected:
    void SetUp() override { trace.clear(); }
    BoxCollider2D& Make(const char* name, float x, bool trigger) {
        GameObject& go = GameObject::Create(name);
        go.transform().SetPosition({x, 0, 0});
        go.AddComponent<Recorder>();
        auto& box = go.AddComponent<BoxCollider2D>();
        box.SetIsTrigger(trigger);
        return box;
    }
    std::vector<std::string> Step() {
        trace.clear();
        tw.Step();
        return trace;
    }
    TestWorld tw{0.02};
};

TEST_F(TriggerContacts, EnterStayExitOnEveryFixedStep) {
    BoxCollider2D& a = Make("a", 0, true);
    BoxCollider2D& b = Make("b", 3, false);
    EXPECT_THAT(Step(), IsEmpty());
    b.transform().SetPosition({0.5f, 0, 0});
    EXPECT_THAT(Step(), ElementsAre("a:Enter(b)", "b:Enter(a)"));
    EXPECT_THAT(Step(), ElementsAre("a:Stay(b)", "b:Stay(a)"));
    // Two fixed steps in one frame: two stays.
    tw.SetFrameDelta(0.04);
    EXPECT_THAT(Step(), ElementsAre("a:Stay(b)", "b:Stay(a)", "a:Stay(b)", "b:Stay(a)"));
    tw.SetFrameDelta(0.02);
    b.transform().SetPosition({1, 0, 0});  // edge to edge: apart
    EXPECT_THAT(Step(), ElementsAre("a:Exit(b)", "b:Exit(a)"));
    EXPECT_THAT(Step(), IsEmpty());
    EXPECT_EQ(engine::Physics2DSystem::Find()->contactCount(), 0u);

    // Neither a trigger: nothing. Two colliders of one object: nothing.
    a.SetIsTrigger(false);
    b.transform().SetPosition({0, 0, 0});
    EXPECT_THAT(Step(), IsEmpty());
    // The circle is newer than b's box, so b's side goes first.
    a.gameObject().AddComponent<CircleCollider2D>().SetIsTrigger(true);
    EXPECT_THAT(Step(), ElementsAre("b:Enter(a)", "a:Enter(b)"));
}

TEST_F(TriggerContacts, DisablingDeactivatingOrResizingEndsAContact) {
    BoxCollider2D& a = Make("a", 0, true);
    BoxCollider2D& b = Make("b", 0.5f, false);
    Step();
    a.SetEnabled(false);
    EXPECT_THAT(Step(), ElementsAre("a:Exit(b)", "b:Exit(a)"));  // a's object is still active
    a.SetEnabled(true);
    EXPECT_THAT(Step(), ElementsAre("a:Enter(b)", "b:Enter(a)"));
    b.gameObject().SetActive(false);
    EXPECT_THAT(Step(), ElementsAre("a:Exit(b)"));
    b.gameObject().SetActive(true);
    Step();
    b.SetSize({0, 0});
    EXPECT_THAT(Step(), ElementsAre("a:Exit(b)", "b:Exit(a)"));
    b.SetSize({-1, 2});
    EXPECT_THAT(Step(), IsEmpty());
    b.SetSize({1, 1});
    EXPECT_THAT(Step(), ElementsAre("a:Enter(b)", "b:Enter(a)"));
    engine::DestroyImmediate(b.gameObject());
    EXPECT_THAT(Step(), IsEmpty());  // nothing to name as the other: no exit
}

TEST_F(TriggerContacts, AnObjectDeactivatedByItsFirstCallbackGetsNoSecond) {
    // A dragged monkey over two others: the first merge switches it off.
    BoxCollider2D& m = Make("m", 0, true);
    Make("x", 0.5f, true);
    Make("y", -0.5f, true);
    m.GetComponent<Recorder>()->react = [&](const char*, Collider2D&) {
        m.gameObject().SetActive(false);
    };
    EXPECT_THAT(Step(), ElementsAre("m:Enter(x)"));
    // x was skipped, so it has nothing to exit; m is off and hears nothing.
    EXPECT_THAT(Step(), IsEmpty());
    m.GetComponent<Recorder>()->react = nullptr;
    m.gameObject().SetActive(true);
    EXPECT_THAT(Step(), ElementsAre("m:Enter(x)", "x:Enter(m)", "m:Enter(y)", "y:Enter(m)"));
}

TEST_F(TriggerContacts, APartnerDeactivatedOrDestroyedMidStepIsSkipped) {
    BoxCollider2D& m = Make("m", 0, true);
    BoxCollider2D& x = Make("x", 0.5f, false);
    Make("y", -0.5f, false);
    // m's first enter switches x off and destroys y: neither hears from m.
    m.GetComponent<Recorder>()->react = [&](const char*, Collider2D& other) {
        if (&other == &x) {
            x.gameObject().SetActive(false);
            engine::DestroyImmediate(*GameObject::Find("y"));
        }
    };
    EXPECT_THAT(Step(), ElementsAre("m:Enter(x)"));
    m.GetComponent<Recorder>()->react = nullptr;
    EXPECT_THAT(Step(), ElementsAre("m:Exit(x)"));

    // A second behaviour on the object is not called once the first one switched the object off.
    BoxCollider2D& p = Make("p", 10, true);
    Make("q", 10.5f, false);
    p.GetComponent<Recorder>()->react = [&](const char*, Collider2D&) {
        p.gameObject().SetActive(false);
    };
    p.gameObject().AddComponent<Recorder>();
    EXPECT_THAT(Step(), ElementsAre("p:Enter(q)"));
}

TEST_F(TriggerContacts, CallbacksReachTheBehavioursTheObjectHasNow) {
    BoxCollider2D& a = Make("a", 0, true);
    Make("b", 0.5f, false);
    Step();
    auto add = [&](const char* mark) -> Recorder& {
        auto& r = a.gameObject().AddComponent<Recorder>();
        r.mark = mark;
        return r;
    };
    Recorder& second = add("2");
    EXPECT_THAT(Step(), ElementsAre("a:Stay(b)", "a2:Stay(b)", "b:Stay(a)"));
    engine::DestroyImmediate(*a.GetComponent<Recorder>());
    EXPECT_THAT(Step(), ElementsAre("a2:Stay(b)", "b:Stay(a)"));
    // One gone and another come between two steps: as many behaviours as before, not the same.
    engine::DestroyImmediate(second);
    add("3");
    EXPECT_THAT(Step(), ElementsAre("a3:Stay(b)", "b:Stay(a)"));
    // One added by a callback hears from the next step on; one destroyed by a callback before
    // its turn hears nothing.
    Recorder& third = *a.GetComponent<Recorder>();
    Recorder* fourth = nullptr;
    third.react = [&](const char*, Collider2D&) {
        if (!fourth) fourth = &add("4");
    };
    EXPECT_THAT(Step(), ElementsAre("a3:Stay(b)", "b:Stay(a)"));
    EXPECT_THAT(Step(), ElementsAre("a3:Stay(b)", "a4:Stay(b)", "b:Stay(a)"));
    third.react = [&](const char*, Collider2D&) {
        if (fourth) engine::DestroyImmediate(*fourth);
        fourth = nullptr;
    };
    EXPECT_THAT(Step(), ElementsAre("a3:Stay(b)", "b:Stay(a)"));
}

TEST_F(TriggerContacts, ACallbackThatThrowsEndsOnlyItself) {
    BoxCollider2D& a = Make("a", 0, true);
    Make("b", 0.5f, false);
    a.GetComponent<Recorder>()->react = [](const char*, Collider2D&) {
        throw std::runtime_error("boom");
    };
    EXPECT_THAT(Step(), ElementsAre("a:Enter(b)", "b:Enter(a)"));
    EXPECT_TRUE(tw.log().Contains("boom"));
}

}  // namespace
