/*
 * Checks how the notification center delivers messages to engine components, matching a
 * notification's name to a handler method of the same name. The Observer and Sidekick handlers
 * that return normally append a line to one shared list, so a test registers components, posts,
 * and then compares the list to see who ran and in which order. The fixture empties that list and
 * supplies the world the components live in. Other tests look at the observer counts, the log, or
 * the text and numbers of the keys.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/testing/test_world.hpp"
#include "foundation/notification_center.hpp"

using engine::GameObject;
using Misc::NotificationCenter;
using ::testing::ElementsAre;

namespace {

// File scope lets handlers and test bodies share it without a link between them. It outlives each
// test, so without the clear in SetUp one test's lines would show up in the next.
std::vector<std::string> got;

class Observer : public engine::Behaviour {
    ENGINE_BEHAVIOUR(Observer, engine::Behaviour)
public:
    std::string tag;
    void GoldUpdated() { got.push_back(tag + ":GoldUpdated"); }
    // The payload is read strictly: at() throws if monkeyOrder is missing, and any_cast<int>
    // throws unless the stored value is exactly an int, so 4 works where 4u would not.
    void NewMonkeyUnlocked(const NotificationCenter::Notification& n) {
        got.push_back(tag + ":order " +
                      std::to_string(std::any_cast<int>(n.data->at("monkeyOrder"))));
    }
    void RoomChanged() {
        got.push_back(tag + ":RoomChanged");
        // The handler's own line is already in the list here, so a:RoomChanged comes before
        // anything the nested post causes.
        if (nested)
            NotificationCenter::Instance().PostNotification(this,
                                                            Save::NotificationKeys::GoldUpdated);
        if (removeOther) NotificationCenter::Instance().RemoveObserver(removeOther, "RoomChanged");
    }
    void OnResumeGame() { throw std::runtime_error("observer failed"); }
    bool nested = false;
    // Not owned; null means the handler removes nobody.
    engine::Component* removeOther = nullptr;
};
ENGINE_METHODS(Observer, ENGINE_M(GoldUpdated), ENGINE_M(NewMonkeyUnlocked), ENGINE_M(RoomChanged),
               ENGINE_M(OnResumeGame))

// A second component on an observer's object that has a handler of its own.
class Sidekick : public engine::Behaviour {
    ENGINE_BEHAVIOUR(Sidekick, engine::Behaviour)
public:
    void GoldUpdated() { got.push_back("sidekick:GoldUpdated"); }
};
ENGINE_METHODS(Sidekick, ENGINE_M(GoldUpdated))

class Notifications : public ::testing::Test {
protected:
    void SetUp() override { got.clear(); }
    Observer& Make(const std::string& tag) {
        auto& o = GameObject::Create(tag).AddComponent<Observer>();
        o.tag = tag;
        return o;
    }
    // Declared before center so that the world already exists when Instance() is first called for
    // the test.
    engine::TestWorld tw;
    NotificationCenter& center = NotificationCenter::Instance();
};

// The second registration of b neither adds a delivery nor moves b behind a.
TEST_F(Notifications, DeliversInRegistrationOrderOnceEvenWhenRegisteredTwice) {
    auto& a = Make("a");
    auto& b = Make("b");
    center.AddObserver(&b, "GoldUpdated");
    center.AddObserver(&a, "GoldUpdated");
    center.AddObserver(&b, "GoldUpdated");
    center.PostNotification(&a, Save::NotificationKeys::GoldUpdated);
    EXPECT_THAT(got, ElementsAre("b:GoldUpdated", "a:GoldUpdated"));
}

TEST_F(Notifications, DataReachesHandlersThatTakeTheRecord) {
    auto& a = Make("a");
    center.AddObserver(&a, Save::NotificationKeys::NewMonkeyUnlocked);
    center.PostNotification(&a, "NewMonkeyUnlocked", {{"monkeyOrder", 4}});
    EXPECT_THAT(got, ElementsAre("a:order 4"));
}

// Destroying an object does not touch the list: the count stays 2 until the next post walks it and
// drops the dead entry, giving 1, then 0 after b goes the same way. Pruning leaves the empty list
// in place, unlike RemoveObserver.
TEST_F(Notifications, DestroyedObserverIsSkippedThenPrunedAndTheListStays) {
    auto& a = Make("a");
    auto& b = Make("b");
    center.AddObserver(&a, "GoldUpdated");
    center.AddObserver(&b, "GoldUpdated");
    engine::DestroyImmediate(a.gameObject());
    EXPECT_EQ(center.ObserverCount("GoldUpdated"), 2u);
    center.PostNotification(&b, "GoldUpdated");
    EXPECT_THAT(got, ElementsAre("b:GoldUpdated"));
    EXPECT_EQ(center.ObserverCount("GoldUpdated"), 1u);
    engine::DestroyImmediate(b.gameObject());
    center.PostNotification(nullptr, "GoldUpdated");
    EXPECT_TRUE(center.HasList("GoldUpdated"));
    EXPECT_EQ(center.ObserverCount("GoldUpdated"), 0u);
}

// Two posts but one line: the post made while a was inactive is lost, not queued, and the second
// arrives without registering again.
TEST_F(Notifications, InactiveObserverIsSkippedButStaysRegistered) {
    auto& a = Make("a");
    center.AddObserver(&a, "GoldUpdated");
    a.gameObject().SetActive(false);
    center.PostNotification(nullptr, "GoldUpdated");
    a.gameObject().SetActive(true);
    center.PostNotification(nullptr, "GoldUpdated");
    EXPECT_THAT(got, ElementsAre("a:GoldUpdated"));
}

// Only a is registered. The Sidekick runs because delivery goes to the whole game object, in the
// order its components were added.
TEST_F(Notifications, EveryComponentOfTheObserversObjectWithTheHandlerRuns) {
    auto& a = Make("a");
    a.gameObject().AddComponent<Sidekick>();
    center.AddObserver(&a, "GoldUpdated");
    center.PostNotification(nullptr, "GoldUpdated");
    EXPECT_THAT(got, ElementsAre("a:GoldUpdated", "sidekick:GoldUpdated"));
}

TEST_F(Notifications, NestedPostsAndRemovalDuringAWalk) {
    auto& a = Make("a");
    auto& b = Make("b");
    a.nested = true;
    a.removeOther = &b;
    center.AddObserver(&a, "RoomChanged");
    center.AddObserver(&b, "RoomChanged");
    center.AddObserver(&b, "GoldUpdated");
    center.PostNotification(nullptr, "RoomChanged");
    // The nested post is delivered at once; b was removed during the walk but the walk goes over
    // the list as it was when the post began.
    EXPECT_THAT(got, ElementsAre("a:RoomChanged", "b:GoldUpdated", "b:RoomChanged"));
    got.clear();
    a.nested = false;
    a.removeOther = nullptr;
    center.PostNotification(nullptr, "RoomChanged");
    EXPECT_THAT(got, ElementsAre("a:RoomChanged"));
}

// Both observers throw, so a count of 2 shows that b was still reached after a failed.
TEST_F(Notifications, AThrowingObserverDoesNotSilenceTheOthers) {
    auto& a = Make("a");
    auto& b = Make("b");
    a.gameObject().AddComponent<Sidekick>();
    center.AddObserver(&a, "OnResumeGame");
    center.AddObserver(&b, "OnResumeGame");
    center.PostNotification(nullptr, "OnResumeGame");
    EXPECT_EQ(tw.log().Count("observer failed"), 2);
}

// Three calls but exactly two log entries, which shows that posting a name nobody observes logs
// nothing.
TEST_F(Notifications, EmptyNamesAreLoggedAndUnknownNamesAreQuiet) {
    auto& a = Make("a");
    center.AddObserver(&a, "");
    center.PostNotification(&a, "");
    center.PostNotification(&a, "BabyMonkeyMakerPurchased");
    EXPECT_TRUE(tw.log().Contains("Null name specified for notification in AddObserver."));
    EXPECT_TRUE(tw.log().Contains("Null name sent to PostNotification."));
    EXPECT_EQ(tw.log().Entries().size(), 2u);
}

TEST_F(Notifications, RemovingTheLastObserverDropsTheName) {
    auto& a = Make("a");
    center.AddObserver(&a, "GoldUpdated");
    center.RemoveObserver(&a, "GoldUpdated");
    EXPECT_FALSE(center.HasList("GoldUpdated"));
    center.AddObserver(&a, "GoldUpdated");
    EXPECT_TRUE(center.HasList("GoldUpdated"));
}

TEST(NotificationKeys, NamesAndValues) {
    EXPECT_EQ(Save::ToString(Save::NotificationKeys::AchieveentUpdateUI), "AchieveentUpdateUI");
    EXPECT_EQ(Save::ToString(Save::NotificationKeys::OnFinishLoadingData), "OnFinishLoadingData");
    EXPECT_EQ(static_cast<int>(Save::NotificationKeys::OnFinishLoadingData), 15);
    EXPECT_EQ(Save::ToString(Save::NotificationKeys::RoomChanged), "RoomChanged");
    // A value without a name gives an empty string.
    EXPECT_EQ(Save::ToString(static_cast<Save::NotificationKeys>(30)), "");
}

}  // namespace
