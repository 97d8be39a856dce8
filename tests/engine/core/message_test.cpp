/*
 * Checks SendMessage, which calls a method by name on each component of an object that lists it.
 * The fixture places First, a bare Behaviour and Second on one object, and handlers append to a
 * shared list, so that list shows who answered and in what order. Further cases cover argument
 * matching, handlers that throw, deactivate or destroy their object, and method tables that
 * inherit.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/probe.hpp"

using engine::GameObject;
using engine::TestWorld;
using ::testing::ElementsAre;

namespace {

// Shared by all tests in this file, so each one must clear it before sending anything.
std::vector<std::string> calls;

struct Note {
    int value;
};

class First : public engine::Behaviour {
    ENGINE_BEHAVIOUR(First, engine::Behaviour)
public:
    void Ping() { calls.push_back("First.Ping"); }
    void Take(int v) { calls.push_back("First.Take " + std::to_string(v)); }
    void OnNote(const Note& n) { calls.push_back("First.OnNote " + std::to_string(n.value)); }
    void Hide() {
        calls.push_back("First.Hide");
        gameObject().SetActive(false);
    }
    void Fail() { throw std::runtime_error("handler failed"); }
    void Vanish() {
        calls.push_back("First.Vanish");
        engine::DestroyImmediate(gameObject());
    }
};
// Makes these methods reachable by name; a message whose name no component lists is silently
// ignored.
ENGINE_METHODS(First, ENGINE_M(Ping), ENGINE_M(Take), ENGINE_M(OnNote), ENGINE_M(Hide),
               ENGINE_M(Fail), ENGINE_M(Vanish))

class Second : public engine::Behaviour {
    ENGINE_BEHAVIOUR(Second, engine::Behaviour)
public:
    void Ping() { calls.push_back("Second.Ping"); }
    // Takes nothing, unlike First's version, so it answers whatever argument is sent.
    void Take() { calls.push_back("Second.Take (no arg)"); }
    void Hide() { calls.push_back("Second.Hide"); }
    void Fail() { calls.push_back("Second.Fail"); }
};
ENGINE_METHODS(Second, ENGINE_M(Ping), ENGINE_M(Take), ENGINE_M(Hide), ENGINE_M(Fail))

// A derived class extends its base's table.
class Derived : public Second {
    ENGINE_BEHAVIOUR(Derived, Second)
public:
    void Extra() { calls.push_back("Derived.Extra"); }
};
// Lists only the new method; Ping and the others come from Second, named as the base in
// ENGINE_BEHAVIOUR.
ENGINE_METHODS(Derived, ENGINE_M(Extra))

class SendMessageTest : public ::testing::Test {
protected:
    void SetUp() override {
        calls.clear();
        go.AddComponent<First>();
        // Sits between the two, so a dispatch has to pass over a component without a table of its
        // own and go on.
        go.AddComponent<engine::Behaviour>();  // has no members
        go.AddComponent<Second>();
    }
    TestWorld tw;
    GameObject& go = GameObject::Create("target");
};

TEST_F(SendMessageTest, CallsEveryComponentThatHasTheMethodInComponentOrder) {
    go.SendMessage("Ping");
    EXPECT_THAT(calls, ElementsAre("First.Ping", "Second.Ping"));
}

TEST_F(SendMessageTest, ArgumentsMatchByTypeAndNoArgumentHandlersStillAnswer) {
    go.SendMessage("Take", 5);
    go.SendMessage("OnNote", Note{3});
    // A std::string does not fit First.Take's int, so that handler is skipped without stopping the
    // dispatch, and only Second answers.
    go.SendMessage("Take", std::string("text"));  // First.Take wants an int
    EXPECT_THAT(calls, ElementsAre("First.Take 5", "Second.Take (no arg)", "First.OnNote 3",
                                   "Second.Take (no arg)"));
}

TEST_F(SendMessageTest, InactiveObjectOrMissingMethodDoesNothing) {
    go.SendMessage("NoSuchMethod");
    go.SetActive(false);
    go.SendMessage("Ping");
    EXPECT_TRUE(calls.empty());
}

TEST_F(SendMessageTest, StopsAtAnObjectThatAnEarlierHandlerDeactivated) {
    go.SendMessage("Hide");
    // Second.Hide is listed too, but First.Hide has switched the object off before its turn comes.
    EXPECT_THAT(calls, ElementsAre("First.Hide"));
}

TEST_F(SendMessageTest, AHandlerThatDestroysItsObjectAtOnceEndsTheDispatchSafely) {
    // The handler's own component is destroyed while it runs. Nothing here may use go afterwards,
    // as the reference dangles.
    go.SendMessage("Vanish");
    EXPECT_THAT(calls, ElementsAre("First.Vanish"));
}

TEST_F(SendMessageTest, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
    go.SendMessage("Fail");
    EXPECT_THAT(calls, ElementsAre("Second.Fail"));
    EXPECT_TRUE(tw.log().Contains("Exception in Fail of 'target': handler failed"));
}

TEST(MethodTable, DerivedTableExtendsItsBase) {
    TestWorld tw;
    calls.clear();
    GameObject& go = GameObject::Create("d");
    auto& d = go.AddComponent<Derived>();
    go.SendMessage("Ping");
    go.SendMessage("Extra");
    EXPECT_THAT(calls, ElementsAre("Second.Ping", "Derived.Extra"));
    EXPECT_TRUE(d.Methods().Has("Ping"));
    // The extension goes one way: Derived's entry must not appear in the base's table.
    EXPECT_FALSE(Second::StaticMethods().Has("Extra"));
}

}  // namespace
