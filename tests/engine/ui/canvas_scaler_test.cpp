/*
 * Checks how a canvas scale factor is worked out from the screen size, first as a plain function
 * and then through live canvases. In the live tests a step must follow each change before the
 * canvas rectangle is read. The expected rectangles are the screen size divided by the scale, and
 * world positions are checked against the screen's edges.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/camera.hpp"
#include "engine/render/render_system.hpp"
#include "ui_test_support.hpp"

namespace {

using namespace engine;

// The blend works on the logarithms of the two ratios: 2 and 1 at an even match give the square
// root of 2, not 1.5. A screen or reference size that is not positive gives a scale of 1.
TEST(CanvasScaler, BlendsWidthAndHeightRatiosInLogSpace) {
    struct Case {
        Vector2 screen;
        float match;
        float scale;
    } cases[] = {
        {{720, 1280}, 0, 1},
        {{720, 1280}, 1, 1},
        {{1080, 1920}, 0.5f, 1.5f},
        {{360, 640}, 0, 0.5f},
        {{1080, 2340}, 0, 1.5f},
        {{1080, 2340}, 1, 2340.0f / 1280},
        {{1440, 1280}, 0.5f, std::sqrt(2.0f)},  // 2x in width, 1x in height
        {{0, 1280}, 0.5f, 1},
        {{-4, -4}, 1, 1},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(CanvasScaler::ScaleWithScreen(c.screen, {720, 1280}, c.match), c.scale, 1e-4f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
    EXPECT_EQ(CanvasScaler::ScaleWithScreen({720, 1280}, {0, 0}, 0), 1);
}

TEST(CanvasScaler, DrivesTheCanvasRectangleFromTheScreen) {
    TestWorld tw;
    Canvas& canvas = test::OverlayCanvas();
    auto* scaler = canvas.GetComponent<CanvasScaler>();
    Screen::SetSize(1080, 2340);
    scaler->SetMatchWidthOrHeight(0);
    tw.Step();
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 1.5f);
    // 1080 x 2340 divided by 1.5 is 720 x 1560, centred on the pivot.
    EXPECT_EQ(canvas.rectTransform()->rect(), (Rect{-360, -780, 720, 1560}));
    // A child stretched over the canvas covers the screen, in screen pixels.
    GameObject& full = CreateUIObject("full", &canvas.transform());
    test::Rt(full).SetStretched();
    tw.Step();
    // Corner 0 is the bottom left and corner 2 the top right.
    const auto corners = test::Rt(full).GetWorldCorners();
    EXPECT_NEAR(corners[0].x, 0, 1e-3f);
    EXPECT_NEAR(corners[0].y, 0, 1e-3f);
    EXPECT_NEAR(corners[2].x, 1080, 1e-2f);
    EXPECT_NEAR(corners[2].y, 2340, 1e-2f);
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
    scaler->SetScaleFactor(2);
    tw.Step();
    EXPECT_EQ(canvas.rectTransform()->rect(), (Rect{-270, -585, 540, 1170}));
    // A minimised window: no size, no division by zero.
    Screen::SetSize(0, 0);
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    tw.Step();
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 1);
    EXPECT_EQ(canvas.rectTransform()->rect().width, 0);
}

TEST(CanvasScaler, ACameraCanvasSitsInFrontOfItsCameraAtTheScreensSize) {
    TestWorld tw;
    Screen::SetSize(720, 1280);
    GameObject& camGo = GameObject::Create("UI Camera");
    camGo.transform().SetPosition({50, 20, -10});
    Camera& cam = camGo.AddComponent<Camera>();
    cam.SetOrthographicSize(5);
    GameObject& go = CreateUIObject("Canvas");
    Canvas& canvas = go.AddComponent<Canvas>();
    canvas.SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas.SetWorldCamera(&cam);
    canvas.SetPlaneDistance(10);
    go.AddComponent<CanvasScaler>();
    GameObject& corner = CreateUIObject("corner", &go.transform());
    // Both anchors at (1, 1) and no size put this object exactly on the canvas's top right corner.
    test::Rt(corner).SetAnchorMin({1, 1});
    test::Rt(corner).SetAnchorMax({1, 1});
    test::Rt(corner).SetSizeDelta({0, 0});
    tw.Step();
    const Vector3 p = corner.transform().position();
    // The orthographic size is half the view's height, so half the width is 5 * 720 / 1280 =
    // 2.8125. The z is the camera's -10 plus the plane distance of 10.
    EXPECT_NEAR(p.x, 50 + 2.8125f, 1e-3f);
    EXPECT_NEAR(p.y, 25, 1e-3f);
    EXPECT_NEAR(p.z, 0, 1e-3f);
    const Vector3 s = cam.WorldToScreenPoint(p);
    EXPECT_NEAR(s.x, 720, 1e-2f);
    EXPECT_NEAR(s.y, 1280, 1e-2f);
    EXPECT_EQ(canvas.eventCamera(), &cam);
}

}  // namespace
