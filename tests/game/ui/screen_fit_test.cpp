/*
 * Checks the parts of the display that adapt to the window's shape, and the bar that shows rocket
 * stations and queue counts. The camera and canvas tests change the screen size after loading and
 * step a frame, so they cover following a resize, while the Scaler test sets the size before its
 * scene loads. Degenerate sizes are part of the cases, because a division by a zero width or
 * height would spoil the values already set. The bar test checks how planet indexes map to
 * stations and badges, including indexes out of range.
 */
#include <gtest/gtest.h>

#include "engine/render/camera.hpp"
#include "engine/render/screen.hpp"
#include "engine/testing/test_world.hpp"
#include "engine/ui/canvas_scaler.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "ui/bar_manager.hpp"
#include "ui/canvas_scaler_controller.hpp"
#include "ui/scale_width_camera.hpp"
#include "ui/scaler.hpp"

namespace {

using Misc::ScaleType;

// One window shape and fitting mode, with the two results expected after a single frame.
struct FitCase {
    int w, h;
    ScaleType type;
    float size;   // the camera's, for orthographicSize 8 authored at 720x1440 (aspect 0.5)
    float match;  // the canvas's
};

class ScreenFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(ScreenFit, CameraAndCanvasFollowTheWindowShape) {
    const FitCase c = GetParam();
    engine::TestWorld tw;
    Misc::ScaleWidthCamera* cameraFit = nullptr;
    Misc::CanvasScalerController* canvasFit = nullptr;
    tw.Load([&] {
        engine::GameObject& cam = engine::GameObject::Create("Camera");
        // Starts at 1, a size no case expects, so a passing check means the fitting component
        // wrote the value.
        cam.AddComponent<engine::Camera>().SetOrthographicSize(1);
        cameraFit = &cam.AddComponent<Misc::ScaleWidthCamera>();
        cameraFit->targetWidth = 720;
        cameraFit->targetHeight = 1440;
        cameraFit->orthographicSize = 8;
        cameraFit->type = c.type;
        engine::GameObject& canvas = engine::CreateUIObject("Canvas");
        auto& scaler = canvas.AddComponent<engine::CanvasScaler>();
        canvasFit = &canvas.AddComponent<Misc::CanvasScalerController>();
        canvasFit->canvasScaler = scaler;
        canvasFit->type = c.type;
    });
    engine::Screen::SetSize(c.w, c.h);
    tw.Step();
    auto* camera = cameraFit->GetComponent<engine::Camera>();
    EXPECT_NEAR(camera->orthographicSize(), c.size, 1e-4);
    EXPECT_FLOAT_EQ(canvasFit->canvasScaler->matchWidthOrHeight(), c.match);
    // A minimised window (no height or no width) keeps what was set.
    for (auto [w, h] : {std::pair{c.w, 0}, std::pair{0, c.h}, std::pair{0, 0}}) {
        // The size and match must survive each of these unchanged, since the aspect cannot be
        // formed from them.
        engine::Screen::SetSize(w, h);
        tw.Step();
        EXPECT_NEAR(camera->orthographicSize(), c.size, 1e-4) << w << "x" << h;
        EXPECT_FLOAT_EQ(canvasFit->canvasScaler->matchWidthOrHeight(), c.match);
    }
    // So does a target without height.
    cameraFit->targetHeight = 0;
    // An aspect of 0.1 would call for a size of 8 * 0.5 / 0.1 = 40 in Width mode if the target
    // were still used, so an unchanged size shows that the update was skipped.
    engine::Screen::SetSize(100, 1000);
    tw.Step();
    EXPECT_NEAR(camera->orthographicSize(), c.size, 1e-4);
}

// Keeping the authored width needs a size of 8 * 0.5 / aspect, and keeping the height needs 8. At
// 540x1440 the aspect is 0.375, below 0.5, so the width rules and the size grows to about 10.67;
// at 1280x720 the height rules and it stays 8. On a square window Width gives 4, Height 8, and
// Middle their mean, 6. The canvas match is 0 for width, 1 for height and 0.5 for the middle.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ScreenFit,
    ::testing::Values(
        // Exactly 0.5: the camera counts it as tall enough, the canvas as narrow.
        FitCase{1080, 2160, ScaleType::AspectRatioDepending, 8, 0},
        FitCase{1280, 720, ScaleType::AspectRatioDepending, 8, 1},
        FitCase{540, 1440, ScaleType::AspectRatioDepending, 8 * 0.5f / 0.375f, 0},
        FitCase{1440, 1440, ScaleType::Width, 4, 0}, FitCase{1440, 1440, ScaleType::Height, 8, 1},
        FitCase{1440, 1440, ScaleType::Middle, 6, 0.5f}));

// The limit is a height of at least twice the width: 1080x2160 passes and 1080x2159 misses by one
// pixel. A width of 0 is refused, although 1280 is more than twice 0.
TEST(Scaler, WidensOnlyScreensTwiceAsTallInWholeNumbers) {
    struct Case {
        int w, h;
        bool tall;
    };
    for (const Case c : {Case{1080, 2159, false}, Case{1080, 2160, true}, Case{720, 1280, false},
                         Case{1125, 2436, true}, Case{0, 1280, false}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        engine::TestWorld tw;
        engine::Screen::SetSize(c.w, c.h);
        EXPECT_EQ(Scaler::isIphoneXType(), c.tall);
        Scaler* scaler = nullptr;
        Scaler* unscaled = nullptr;
        tw.Load([&] {
            scaler = &engine::CreateUIObject("Scaled").AddComponent<Scaler>();
            scaler->Scales = {1.2f};
            // Its Scales list stays empty, so it must keep a scale of 1 even on a tall screen.
            unscaled = &engine::CreateUIObject("NoScales").AddComponent<Scaler>();
        });
        tw.Step();
        EXPECT_FLOAT_EQ(scaler->transform().localScale().x, c.tall ? 1.2f : 1.0f);
        EXPECT_FLOAT_EQ(unscaled->transform().localScale().x, 1.0f);
    }
}

TEST(BarManager, StationsAndQueueBadges) {
    engine::TestWorld tw;
    BarManager* bar = nullptr;
    tw.Load([&] {
        bar = &engine::CreateUIObject("Bar").AddComponent<BarManager>();
        engine::Ref<engine::RectTransform>* stations[] = {
            &bar->earthRocketStation, &bar->moonRocketStation, &bar->robotRocketStation,
            &bar->finalRocketStation};
        // The stations share one name, so the checks below tell them apart by address.
        for (auto* s : stations)
            *s = &static_cast<engine::RectTransform&>(
                engine::CreateUIObject("Station", &bar->transform()).transform());
        // The badge index is the planet number, so these three serve planets 0 to 2.
        for (int i = 0; i < 3; ++i) {
            engine::GameObject& back = engine::CreateUIObject("Back", &bar->transform());
            bar->queuedRocketsBackgrounds.emplace_back(&back);
            bar->queuedRocketsTexts.emplace_back(
                &engine::CreateUIObject("Count", &back.transform()).AddComponent<engine::Text>());
        }
    });
    tw.Step();
    engine::Transform* earth = bar->earthRocketStation.get();
    engine::Transform* moon = bar->moonRocketStation.get();
    engine::Transform* robot = bar->robotRocketStation.get();
    engine::Transform* final = bar->finalRocketStation.get();
    struct Case {
        int planet;
        engine::Transform* start;
        engine::Transform* end;
    };
    // Planets 0 to 2 run from their own station to the next one, and planet 3 starts and ends at
    // the final station. Other numbers, negative ones included, fall back to the whole route from
    // earth to final.
    for (const Case c :
         {Case{0, earth, moon}, Case{1, moon, robot}, Case{2, robot, final}, Case{3, final, final},
          Case{5, earth, final}, Case{7, earth, final}, Case{-1, earth, final}}) {
        EXPECT_EQ(bar->InitialRocketStation(c.planet), c.start) << c.planet;
        EXPECT_EQ(bar->EndRocketStation(c.planet), c.end) << c.planet;
    }
    bar->UpdateBarQueue(1, 3);
    EXPECT_EQ(bar->queuedRocketsTexts[1]->text(), "3");
    EXPECT_TRUE(bar->queuedRocketsBackgrounds[1]->activeSelf());
    // A count of 0 hides the badge but still writes its text, so no old number is left for when it
    // shows again.
    bar->UpdateBarQueue(1, 0);
    EXPECT_EQ(bar->queuedRocketsTexts[1]->text(), "0");
    EXPECT_FALSE(bar->queuedRocketsBackgrounds[1]->activeSelf());
    // Planets the bar has no badge for are ignored.
    for (int planet : {-1, 3, 40}) bar->UpdateBarQueue(planet, 2);
    bar->OpenPlumvalePage();
    EXPECT_TRUE(tw.log().Contains("was not opened"));
}

}  // namespace
