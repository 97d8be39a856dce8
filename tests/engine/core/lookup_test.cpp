/*
 * Covers the ways to find things in a world: components by type across the scene or along the
 * hierarchy, objects by name or path, and subsystems by type. Inactive objects are left out of
 * scene-wide and child queries unless the caller passes true, while a path search from a Transform
 * includes them. The last test nests worlds to show that a lookup answers from the current one.
 */
#include <gtest/gtest.h>

#include "support/probe.hpp"

using engine::GameObject;
using engine::TestWorld;

namespace {

// Not an engine type: it stands for an interface a component also implements, so lookups can be
// made by interface.
struct IMarker {
    virtual ~IMarker() = default;
};
class Marked : public engine::Behaviour, public IMarker {};
class Plain : public engine::Behaviour {};

// Finds Marked during its own Awake, before Marked's Awake ran.
class EarlyFinder : public engine::Behaviour {
public:
    bool foundUnawoken = false;
    void Awake() override {
        auto* m = engine::FindObjectOfType<Marked>();
        // True only if the lookup found a Marked and that Marked had not awoken; a failed lookup
        // leaves it false.
        foundUnawoken = m && !m->awake();
    }
};

TEST(Lookup, FindObjectOfTypeSkipsInactiveUnlessAsked) {
    TestWorld tw;
    GameObject& off = GameObject::Create("off");
    off.AddComponent<Marked>();
    off.SetActive(false);
    EXPECT_EQ(engine::FindObjectOfType<Marked>(), nullptr);
    EXPECT_NE(engine::FindObjectOfType<Marked>(true), nullptr);
    // A lookup by interface finds the same inactive component through its second base class.
    EXPECT_NE(engine::FindObjectOfType<IMarker>(true), nullptr);
    GameObject::Create("on").AddComponent<Marked>();
    EXPECT_EQ(engine::FindObjectsOfType<Marked>().size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<Marked>(true).size(), 2u);
}

TEST(Lookup, ALookupMayFindAComponentWhoseAwakeHasNotRun) {
    TestWorld tw;
    tw.Load([] {
        // Created first, so its Awake runs while the Marked below already exists but has not
        // awoken.
        GameObject::Create("finder").AddComponent<EarlyFinder>();
        GameObject::Create("marked").AddComponent<Marked>();
    });
    EXPECT_TRUE(engine::FindObjectOfType<EarlyFinder>()->foundUnawoken);
}

TEST(Lookup, ComponentQueriesOnTheHierarchy) {
    TestWorld tw;
    GameObject& root = GameObject::Create("root");
    auto& rootPlain = root.AddComponent<Plain>();
    GameObject& mid = GameObject::Create("mid", &root.transform());
    GameObject& leaf = GameObject::Create("leaf", &mid.transform());
    auto& m1 = leaf.AddComponent<Marked>();
    auto& m2 = leaf.AddComponent<Marked>();

    // With two matches on one object the first added wins. The cast gives the address of the
    // IMarker part, which is the pointer the lookup returns.
    EXPECT_EQ(leaf.GetComponent<IMarker>(), static_cast<IMarker*>(&m1));
    EXPECT_EQ(leaf.GetComponents<Marked>(), (std::vector<Marked*>{&m1, &m2}));
    EXPECT_EQ(root.GetComponentInChildren<Marked>(), &m1);
    // The search climbs two levels, past mid, which has no Plain.
    EXPECT_EQ(leaf.GetComponentInParent<Plain>(), &rootPlain);
    EXPECT_EQ(root.GetComponentsInChildren<Marked>().size(), 2u);

    // Only mid is switched off, yet leaf beneath it becomes inactive in the hierarchy and drops
    // out of the default query.
    mid.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Marked>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Marked>(true), &m1);
}

TEST(Lookup, FindByNameAndPath) {
    TestWorld tw;
    GameObject& root = GameObject::Create("Canvas");
    GameObject& panel = GameObject::Create("Panel", &root.transform());
    GameObject& button = GameObject::Create("Button", &panel.transform());
    GameObject& hidden = GameObject::Create("Hidden", &panel.transform());
    hidden.SetActive(false);

    EXPECT_EQ(GameObject::Find("Button"), &button);
    EXPECT_EQ(GameObject::Find("Canvas/Panel/Button"), &button);
    // The global Find skips inactive objects, unlike the Transform search two lines down.
    EXPECT_EQ(GameObject::Find("Hidden"), nullptr);
    EXPECT_EQ(GameObject::Find("Nope"), nullptr);
    EXPECT_EQ(root.transform().Find("Panel/Hidden"), &hidden.transform());  // inactive included
    EXPECT_EQ(root.transform().Find("Panel/Nope"), nullptr);
    // Children are indexed in creation order, Button 0 and Hidden 1; an index outside that range
    // gives null instead of failing.
    EXPECT_EQ(panel.transform().GetChild(1), &hidden.transform());
    EXPECT_EQ(panel.transform().GetChild(2), nullptr);
    EXPECT_EQ(panel.transform().GetChild(-1), nullptr);
    hidden.transform().SetAsFirstSibling();
    EXPECT_EQ(hidden.transform().GetSiblingIndex(), 0);

    auto roots = engine::SceneManager::GetActiveScene().GetRootGameObjects();
    // Panel, Button and Hidden all hang below Canvas, so it is the only root. The assertion also
    // guards the access to roots[0].
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(roots[0], &root);
}

}  // namespace

namespace {

struct Facility : engine::Subsystem {
    int id = 0;
};

TEST(Lookup, SubsystemsAreThoseOfTheCurrentWorld) {
    // Worlds one after another and one inside another: each sees its own facility, or none.
    for (int round = 1; round <= 2; ++round) {
        TestWorld outer;
        // Null in the second round too: the Facility added in round one went with its world.
        EXPECT_EQ(outer.world().GetSubsystem<Facility>(), nullptr);
        outer.world().AddSubsystem(std::make_unique<Facility>());
        outer.world().GetSubsystem<Facility>()->id = round;
        EXPECT_EQ(outer.world().GetSubsystem<Facility>()->id, round);
        {
            // Becomes the current world until this scope closes, then outer is current again. The
            // ids differ (11 against 1 in round one), so an answer from the wrong world would
            // show.
            TestWorld inner;
            EXPECT_EQ(engine::World::Current().GetSubsystem<Facility>(), nullptr);
            inner.world().AddSubsystem(std::make_unique<Facility>());
            inner.world().GetSubsystem<Facility>()->id = 10 + round;
            EXPECT_EQ(engine::World::Current().GetSubsystem<Facility>()->id, 10 + round);
            EXPECT_EQ(outer.world().GetSubsystem<Facility>()->id, round);
        }
        EXPECT_EQ(engine::World::Current().GetSubsystem<Facility>()->id, round);
    }
}

}  // namespace
