/*
 * Pins down which copy of a component each singleton base class treats as the instance when there
 * are none, one or several. Each test builds a fresh TestWorld first, adds copies through
 * GameObject, and then asks Instance() or searches the scene by name. Removal of surplus copies
 * shows only after a frame has run, hence the Step calls before those checks.
 */
#include <gtest/gtest.h>

#include "engine/testing/test_world.hpp"
#include "foundation/singleton.hpp"

using engine::GameObject;
using namespace Misc::Singletons;

namespace {

class Plain : public Singleton<Plain> {};
class OwnAwake : public Singleton<OwnAwake> {
public:
    void Awake() override {}  // does not register: becomes the instance at its first lookup
};
class Keeper : public PersistentSingleton<Keeper> {};
class Humble : public PersistentHumbleSingleton<Humble> {};

TEST(Singleton, InstanceFindsOrCreates) {
    engine::TestWorld tw;
    Plain& created = Plain::Instance();
    EXPECT_EQ(&Plain::Instance(), &created);
    EXPECT_EQ(created.gameObject().name(), "Singleton");

    GameObject& go = GameObject::Create("holder");
    auto& own = go.AddComponent<OwnAwake>();
    // Has to come before Instance(), because that lookup is what makes the component the instance.
    EXPECT_FALSE(OwnAwake::HasInstance());
    EXPECT_EQ(&OwnAwake::Instance(), &own);  // found by the lookup
}

TEST(Singleton, TheLatestCopyWinsAndADestroyedInstanceIsFoundAgain) {
    engine::TestWorld tw;
    auto& first = GameObject::Create("first").AddComponent<Plain>();
    auto& second = GameObject::Create("second").AddComponent<Plain>();
    EXPECT_EQ(&Plain::Instance(), &second);
    // No frame is run in this test, so the object must go at once and not at the end of a frame.
    engine::DestroyImmediate(second.gameObject());
    EXPECT_EQ(&Plain::Instance(), &first);
}

TEST(PersistentSingleton, TheFirstCopyWinsAndSurvivesSceneChanges) {
    engine::TestWorld tw;
    tw.AddScene("one", [] { GameObject::Create("keeper1").AddComponent<Keeper>(); });
    tw.AddScene("two", [] { GameObject::Create("keeper2").AddComponent<Keeper>(); });
    engine::SceneManager::LoadScene(0);
    Keeper& k = Keeper::Instance();
    EXPECT_TRUE(k._enabled);
    engine::SceneManager::LoadScene(1);
    tw.Step();  // the second copy's object is destroyed at the end of the frame
    EXPECT_EQ(&Keeper::Instance(), &k);
    EXPECT_EQ(GameObject::Find("keeper2"), nullptr);
    EXPECT_EQ(engine::FindObjectsOfType<Keeper>().size(), 1u);
}

TEST(PersistentHumbleSingleton, OlderCopiesGiveWayToTheNewest) {
    engine::TestWorld tw;
    GameObject::Create("old").AddComponent<Humble>();
    // Puts five frames between the two copies, so that one is clearly older than the other.
    tw.Step(5);
    GameObject::Create("new").AddComponent<Humble>();
    tw.Step();
    EXPECT_EQ(GameObject::Find("old"), nullptr);
    EXPECT_NE(GameObject::Find("new"), nullptr);
}

}  // namespace
