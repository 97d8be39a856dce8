/*
 * Checks calls scheduled by method name on a Behaviour: single and repeating, cancelled by name or
 * all together, and ended by destruction. The fixture's world advances 0.1 of game time per step,
 * so a due time maps to a step count, and Caller's counter shows how many calls have run.
 */
#include <gtest/gtest.h>

#include "support/probe.hpp"

using engine::GameObject;
using engine::TestWorld;

namespace {

class Caller : public engine::Behaviour {
    ENGINE_BEHAVIOUR(Caller, engine::Behaviour)
public:
    int calls = 0;
    void Tick() { ++calls; }
    void CancelSelf() {
        ++calls;
        CancelInvoke("CancelSelf");
    }
};
ENGINE_METHODS(Caller, ENGINE_M(Tick), ENGINE_M(CancelSelf))

class Invokes : public ::testing::Test {
protected:
    // Declared before go and c, since members initialise in this order and both are created in
    // this world.
    TestWorld tw{0.1};
    GameObject& go = GameObject::Create("caller");
    Caller& c = go.AddComponent<Caller>();
};

TEST_F(Invokes, DelayedCallsRunOnScaledTimeAndSeveralMayBePendingPerName) {
    c.Invoke("Tick", 0.5);
    c.Invoke("Tick", 1.0);
    EXPECT_TRUE(c.IsInvoking("Tick"));
    // Four steps reach 0.4, short of 0.5; the fifth runs the first call.
    tw.Step(4);
    EXPECT_EQ(c.calls, 0);
    tw.Step();
    EXPECT_EQ(c.calls, 1);
    engine::Time::SetTimeScale(0);
    // At scale 0 these frames add no game time, so the second call still needs the five steps from
    // 0.5 to 1.0.
    tw.Step(20);
    EXPECT_EQ(c.calls, 1);
    engine::Time::SetTimeScale(1);
    tw.Step(5);
    EXPECT_EQ(c.calls, 2);
    EXPECT_FALSE(c.IsInvoking("Tick"));
}

TEST_F(Invokes, RepeatingCallsKeepTheirRateUntilCancelled) {
    c.InvokeRepeating("Tick", 0.2, 0.5);
    tw.Advance(1.25);  // at 0.2, 0.7, 1.2
    EXPECT_EQ(c.calls, 3);
    c.CancelInvoke("Tick");
    tw.Advance(2);
    EXPECT_EQ(c.calls, 3);
    EXPECT_FALSE(c.IsInvoking());
}

TEST_F(Invokes, SurviveDeactivationAndEndWithDestruction) {
    c.Invoke("Tick", 0.3);
    c.InvokeRepeating("Tick", 0.3, 1);
    go.SetActive(false);
    tw.Advance(0.35);
    // Both fall due at 0.3; the repeat's next turn, at 1.3, comes after the object is destroyed.
    EXPECT_EQ(c.calls, 2);
    engine::DestroyImmediate(go);
    tw.Advance(3);  // nothing left to call
}

TEST_F(Invokes, CancelAllAndCancellingFromInsideTheCall) {
    c.InvokeRepeating("CancelSelf", 0, 0.1);
    c.Invoke("Tick", 5);
    tw.Step(3);
    // The first call cancels its own repetition, while the pending Tick keeps IsInvoking true.
    EXPECT_EQ(c.calls, 1);
    EXPECT_TRUE(c.IsInvoking());
    c.CancelInvoke();
    EXPECT_FALSE(c.IsInvoking("Tick"));
}

TEST_F(Invokes, BadNamesAndRatesAreLoggedNotScheduled) {
    c.Invoke("Nope", 1);
    c.InvokeRepeating("Tick", 0, 0);
    EXPECT_FALSE(c.IsInvoking());
    EXPECT_TRUE(tw.log().Contains("Trying to Invoke method: caller.Nope couldn't be called."));
    EXPECT_TRUE(tw.log().Contains("the rate must be above 0"));
}

}  // namespace
