/*
 * Shows that a Ref stops reporting its target once that is destroyed, whether it points to an
 * object, a component, a Transform or an interface. Destruction may come directly, at the end of a
 * frame, through a parent or with the whole world. Reading through such a Ref, or one never set,
 * is an error whose form depends on the build, hence the two branches on NDEBUG.
 */
#include <gtest/gtest.h>

#include "support/probe.hpp"

using engine::GameObject;
using engine::Ref;
using engine::TestWorld;

namespace {

struct IGreeter {
    virtual ~IGreeter() = default;
    virtual int Greet() = 0;
};
class Greeter : public engine::Behaviour, public IGreeter {
public:
    int Greet() override { return 42; }
};

TEST(Ref, ReadsNullOnceTheTargetIsDestroyedAndSoDoItsComponents) {
    TestWorld tw;
    GameObject& go = GameObject::Create("a");
    auto& g = go.AddComponent<Greeter>();
    Ref<GameObject> goRef(go);
    Ref<Greeter> compRef(g);
    // IGreeter knows nothing of the engine, yet a Ref to it must still notice when the component
    // behind it dies.
    Ref<IGreeter> ifaceRef(static_cast<IGreeter*>(&g));
    Ref<engine::Transform> tRef(go.transform());
    ASSERT_TRUE(ifaceRef);
    EXPECT_EQ(ifaceRef->Greet(), 42);
    // As gives a Ref to the same component seen as its interface, so both hold the same address.
    EXPECT_EQ(compRef.As<IGreeter>().get(), ifaceRef.get());

    engine::DestroyImmediate(go);
    EXPECT_FALSE(goRef);
    EXPECT_TRUE(compRef == nullptr);
    EXPECT_FALSE(ifaceRef);
    EXPECT_FALSE(tRef);
}

// Reading through a Ref whose target is gone is a defined failure: a debug build stops at once
// with a clear line; other builds log it and end only the callback that made the mistake.
TEST(Ref, ReadingThroughAGoneTargetFailsClearly) {
    TestWorld tw;
    GameObject& go = GameObject::Create("a");
    Ref<Greeter> ref(go.AddComponent<Greeter>());
    // Never given a target; reading through it must fail in the same way as through a destroyed
    // one.
    Ref<IGreeter> never;
    engine::DestroyImmediate(go);
#ifndef NDEBUG
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The pattern also expects the Ref's type in the message, Greeter here and IGreeter below.
    EXPECT_DEATH(ref->Greet(), "destroyed or was never set.*Greeter");
    EXPECT_DEATH((*never).Greet(), "destroyed or was never set.*IGreeter");
#else
    engine::LogCapture log;
    EXPECT_THROW(ref->Greet(), engine::NullReferenceError);
    EXPECT_THROW((*never).Greet(), engine::NullReferenceError);
    // Each of the two reads logs its own error as well as throwing.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "destroyed or was never set"), 2);

    // A behaviour's callback that trips over it ends alone; the frame and later frames go on.
    struct Reader : engine::Behaviour {
        Ref<Greeter> target;
        int updates = 0;
        void Update() override {
            ++updates;
            target->Greet();
        }
    };
    Reader& reader = GameObject::Create("reader").AddComponent<Reader>();
    reader.target = ref;
    tw.Step();
    tw.Step();
    // The count goes up before the failing read, so 2 proves that Update was called again after
    // its first exception.
    EXPECT_EQ(reader.updates, 2);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Exception in Update"), 2);
#endif
}

TEST(Ref, DestroyingOneComponentLeavesTheObject) {
    TestWorld tw;
    GameObject& go = GameObject::Create("a");
    Ref<Greeter> g(go.AddComponent<Greeter>());
    // Given a component rather than an object, Destroy removes just that component, again only
    // when the frame ends.
    engine::Destroy(*g);
    EXPECT_NE(go.GetComponent<Greeter>(), nullptr);  // until the frame ends
    tw.Step();
    EXPECT_FALSE(g);
    EXPECT_EQ(go.GetComponent<Greeter>(), nullptr);
    EXPECT_TRUE(go.alive());
}

TEST(Ref, StaticsHoldingRefsReadNullAfterTheWorldIsGone) {
    // Static, so it outlives the world that owned its target and must read null rather than
    // dangle.
    static Ref<Greeter> held;
    {
        TestWorld tw;
        held = GameObject::Create("a").AddComponent<Greeter>();
        ASSERT_TRUE(held);
    }
    EXPECT_FALSE(held);
    // A later world starts without the earlier one's components.
    TestWorld next;
    EXPECT_EQ(engine::FindObjectOfType<Greeter>(), nullptr);
}

TEST(Ref, ChildrenAreDestroyedWithTheirParent) {
    TestWorld tw;
    GameObject& p = GameObject::Create("p");
    Ref<GameObject> child(GameObject::Create("c", &p.transform()));
    engine::DestroyImmediate(p);
    EXPECT_FALSE(child);
}

}  // namespace
