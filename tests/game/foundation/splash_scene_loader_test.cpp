#include <gtest/gtest.h>

#include "engine/testing/test_world.hpp"
#include "engine/ui/rect_transform.hpp"
#include "foundation/splash_scene_loader.hpp"

using engine::GameObject;
using engine::SceneManager;
using Tarnwick::SplashSceneLoader;

namespace {

// Records what the splash did, frame by frame.
struct Watch {
    std::vector<float> fills;
    int shrinkSteps = 0;
    std::int64_t gameActiveFrame = -1;
    std::int64_t pictureFadedFrame = -1;
    std::int64_t unloadFrame = -1;
};

class SplashTest : public ::testing::Test {
protected:
    void Build(bool fullRoad, bool canLeave) {
        W().AddScene("Splash", [this, fullRoad, canLeave] {
            GameObject& canvas = engine::CreateUIObject("SplashCanvas");
            GameObject& color = engine::CreateUIObject("ColorScreen", &canvas.transform());
            auto& colorImage = color.AddComponent<engine::Image>();
            GameObject& loaderGo = engine::CreateUIObject("Logo", &canvas.transform());
            loaderGo.AddComponent<engine::Image>();
            auto& loader = loaderGo.AddComponent<SplashSceneLoader>();
            loader.colorScreen = colorImage;
            if (fullRoad) {
                GameObject& picture = engine::CreateUIObject("SplashPicture", &canvas.transform());
                loader.gameSplashImage = picture.AddComponent<engine::CanvasGroup>();
                picture.SetActive(false);
            }
            GameObject& bg = engine::CreateUIObject("ProgressBG", &canvas.transform());
            loader.progressBG = bg;
            GameObject& bar = engine::CreateUIObject("ProgressBar", &canvas.transform());
            loader.progressBar = bar.AddComponent<engine::Image>();
            GameObject& cross = GameObject::Create("Interstitial");
            auto& c = cross.AddComponent<Tarnwick::CrossPromotion::BraskCrossInterstatial>();
            if (!canLeave) c.SetEnabled(false);  // never starts: canLeave stays false
            loader.braskCross = c;
            GameObject::Create("Starter").AddComponent<Tarnwick::SplashStarter>().loader = loader;
            loaderRef = loader;
        });
        W().AddScene("Game", [] { GameObject::Create("GameRoot"); });
        SceneManager::LoadScene(0);
    }

    // Runs frames until the splash scene is gone (or a limit), recording as it goes.
    Watch Run() {
        Watch w;
        float lastScale = -1;
        for (int i = 0; i < 2000 && SceneManager::GetSceneByBuildIndex(0).IsValid(); ++i) {
            W().Step();
            SplashSceneLoader* l = loaderRef.get();
            if (!l) break;
            if (l->progressBar) w.fills.push_back(l->progressBar->fillAmount());
            const float s = l->transform().localScale().x;
            if (lastScale > 0 && s < lastScale) ++w.shrinkSteps;
            lastScale = s;
            if (w.gameActiveFrame < 0 && SceneManager::GetActiveScene().name() == "Game")
                w.gameActiveFrame = engine::Time::frameCount();
            if (w.pictureFadedFrame < 0 && l->gameSplashImage && l->gameSplashImage->alpha() <= 0)
                w.pictureFadedFrame = engine::Time::frameCount();
            finalLogoScale = s;
        }
        w.unloadFrame = engine::Time::frameCount();
        return w;
    }

    // One world per run; Fresh() replaces it for a second run in the same test.
    engine::TestWorld& W() { return *world; }
    void Fresh() {
        world.reset();
        world = std::make_unique<engine::TestWorld>(0.02);
    }
    std::unique_ptr<engine::TestWorld> world = std::make_unique<engine::TestWorld>(0.02);
    engine::Ref<SplashSceneLoader> loaderRef;
    float finalLogoScale = -1;
};

TEST_F(SplashTest, FullRoadShrinksFadesFillsAndHandsOverToTheGameScene) {
    Build(true, true);
    Watch w = Run();
    EXPECT_FALSE(SceneManager::GetSceneByBuildIndex(0).IsValid());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Game");
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    // The interstitial, a root of the splash, moved to the game scene; the loader's parent did not.
    EXPECT_NE(GameObject::Find("Interstitial"), nullptr);
    EXPECT_EQ(GameObject::Find("SplashCanvas"), nullptr);
    EXPECT_EQ(w.shrinkSteps, 10);
    EXPECT_EQ(finalLogoScale, 0);
    ASSERT_FALSE(w.fills.empty());
    for (std::size_t i = 1; i < w.fills.size(); ++i) EXPECT_GE(w.fills[i], w.fills[i - 1]);
    EXPECT_EQ(w.fills.back(), 1.0f);
    EXPECT_GT(w.gameActiveFrame, 0);
    EXPECT_LT(w.gameActiveFrame, w.pictureFadedFrame);
}

// Work handed to the splash is done one item a frame from the frame after it starts, long
// before the game scene is shown, on either road.
TEST_F(SplashTest, WorkForTheGameIsDoneOneItemAFrameBehindTheSplash) {
    for (bool fullRoad : {true, false}) {
        Fresh();
        std::vector<std::int64_t> frames;
        Build(fullRoad, true);
        const std::int64_t start = engine::Time::frameCount();
        for (int i = 0; i < 3; ++i)
            loaderRef->prepareAhead.push_back(
                [&] { frames.push_back(engine::Time::frameCount()); });
        Watch w;
        if (fullRoad) {
            w = Run();
        } else {
            for (int i = 0; i < 200; ++i) W().Step();
        }
        ASSERT_EQ(frames.size(), 3u) << fullRoad;
        EXPECT_EQ(frames[0], start + 2) << fullRoad;  // the starter runs in the first frame
        EXPECT_EQ(frames[1], frames[0] + 1);
        EXPECT_EQ(frames[2], frames[1] + 1);
        if (fullRoad) {
            EXPECT_LT(frames.back(), w.gameActiveFrame);
        }
    }
}

TEST_F(SplashTest, ACanLeaveOfFalseDelaysTheUnloadByExactlyOneFixedStep) {
    Build(true, true);
    const std::int64_t leaving = Run().unloadFrame;
    // The same splash with an interstitial that never allows leaving.
    Fresh();
    Build(true, false);
    const std::int64_t waiting = Run().unloadFrame;
    EXPECT_EQ(waiting - leaving, 1);  // one fixed step of 0.02 s is one frame here
}

TEST_F(SplashTest, ShortRoadActivatesTheGameSceneAndLeavesTheSplashLoaded) {
    Build(false, true);
    for (int i = 0; i < 200; ++i) W().Step();
    EXPECT_TRUE(SceneManager::GetSceneByBuildIndex(0).isLoaded());
    EXPECT_TRUE(SceneManager::GetSceneByBuildIndex(1).isLoaded());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Splash");
    EXPECT_EQ(loaderRef->transform().localScale().x, 0);
    EXPECT_LE(loaderRef->colorScreen->color().a, 0);
}

}  // namespace
