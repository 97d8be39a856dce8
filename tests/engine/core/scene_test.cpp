/*
 * Follows scenes through loading, activation, handover and unloading in a world with two of them,
 * Splash at build index 0 and Game at index 1. Probe components record their callbacks in a shared
 * trace, and TakeTrace returns what has gathered and empties it. Tests therefore take the trace
 * once just to drop the setup's entries, then again to see what the step under test caused.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/probe.hpp"

using engine::GameObject;
using engine::LoadSceneMode;
using engine::SceneManager;
using engine::TestWorld;
using test::Probe;
using test::TakeTrace;
using ::testing::ElementsAre;

namespace {

class Scenes : public ::testing::Test {
protected:
    void SetUp() override {
        // Drops whatever an earlier test may have left in the trace.
        TakeTrace();
        tw.AddScene("Splash", [] { GameObject::Create("splash").AddComponent<Probe>(); });
        tw.AddScene("Game", [] {
            GameObject::Create("game1").AddComponent<Probe>();
            GameObject::Create("game2").AddComponent<Probe>();
        });
        // Loads at once, with no Step. Awake and OnEnable of the splash object are dropped by the
        // next line, while its Start waits for the first frame.
        SceneManager::LoadScene(0);
        TakeTrace();
    }
    TestWorld tw;
};

TEST_F(Scenes, AsyncLoadHoldsActivationAtNinetyPercent) {
    auto op = SceneManager::LoadSceneAsync(1, LoadSceneMode::Additive);
    op->SetAllowSceneActivation(false);
    EXPECT_EQ(op->progress(), 0);
    // More frames than the load needs, so the progress rests at 0.9 because activation is held
    // back.
    tw.Step(3);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(engine::FindObjectsOfType<Probe>().size(), 1u);  // not loaded: not found
    EXPECT_THAT(TakeTrace(), ElementsAre("splash:Start"));
    // A scene waiting for activation already counts and has its place in the list, though isLoaded
    // is still false.
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    EXPECT_FALSE(SceneManager::GetSceneAt(1).isLoaded());

    int loadedEvents = 0;
    auto c = SceneManager::sceneLoaded().Subscribe([&](engine::Scene s, LoadSceneMode) {
        EXPECT_EQ(s.name(), "Game");
        ++loadedEvents;
    });
    op->SetAllowSceneActivation(true);
    tw.Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(loadedEvents, 1);
    // No Start appears: the new objects get theirs in a later frame.
    EXPECT_THAT(TakeTrace(),
                ElementsAre("game1:Awake", "game1:OnEnable", "game2:Awake", "game2:OnEnable"));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Splash");  // additive keeps the active scene
}

TEST_F(Scenes, SplashHandsItsObjectsToTheGameSceneAndUnloads) {
    auto op = SceneManager::LoadSceneAsync(1, LoadSceneMode::Additive);
    tw.Step();
    engine::Scene game = SceneManager::GetSceneByBuildIndex(1);
    engine::Scene splash = SceneManager::GetSceneByBuildIndex(0);
    GameObject* moved = GameObject::Find("splash");
    ASSERT_NE(moved, nullptr);
    // Has to come before the unload, or the object would go down with its scene.
    SceneManager::MoveGameObjectToScene(*moved, game);
    EXPECT_TRUE(SceneManager::SetActiveScene(game));
    auto unload = SceneManager::UnloadSceneAsync(splash);
    tw.Step();
    EXPECT_TRUE(unload->isDone());
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_NE(GameObject::Find("splash"), nullptr);
    // game1, game2 and the object moved over.
    EXPECT_EQ(game.rootCount(), 3);
    TakeTrace();
}

TEST_F(Scenes, SingleLoadReplacesScenesButKeepsDontDestroyOnLoad) {
    GameObject& keeper = GameObject::Create("keeper");
    keeper.AddComponent<Probe>();
    engine::DontDestroyOnLoad(keeper);
    tw.Step();
    TakeTrace();
    SceneManager::LoadScene(1);
    // Checked without a Step in between: the plain load replaces the scene within the call.
    EXPECT_EQ(GameObject::Find("splash"), nullptr);
    EXPECT_NE(GameObject::Find("keeper"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Game");
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_DOUBLE_EQ(engine::Time::timeSinceLevelLoad(), 0);
    auto trace = TakeTrace();
    // The old scene is taken down first, so its callbacks lead the trace.
    EXPECT_EQ(trace.front(), "splash:OnDisable");
    EXPECT_EQ(trace[1], "splash:OnDestroy");
}

TEST_F(Scenes, BadBuildIndexIsAnErrorNotACrash) {
    // The two calls report failure differently, with a null operation here and an invalid scene
    // below. Both log an error, hence the count of 2.
    EXPECT_EQ(SceneManager::LoadSceneAsync(7), nullptr);
    EXPECT_FALSE(SceneManager::LoadScene(-1).IsValid());
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Error, "not in the build list"), 2);
}

}  // namespace
