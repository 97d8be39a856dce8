/*
 * Checks the camera's conversions between screen pixels, viewport fractions and world units, there
 * and back. One test adds a second camera with its own rectangle, size and depth, and the last
 * gives the screen no usable size. Expected values follow from the orthographic size, which is
 * half the visible height in world units.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "render_test_support.hpp"

namespace {

using namespace engine;

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Camera, ScreenViewportAndWorldConvertBothWays) {
    TestWorld tw;
    Screen::SetSize(720, 1280);
    Camera& cam = test::MakeCamera(5);
    cam.transform().SetPosition({2, 1, -10});
    // 10 units over 1280 pixels: 128 pixels a unit; the screen's centre is the camera's x, y.
    EXPECT_FLOAT_EQ(cam.aspect(), 720.0f / 1280.0f);
    EXPECT_FLOAT_EQ(cam.unitsPerPixel(), 10.0f / 1280.0f);
    // The screen z is the distance from the camera, so 10 from z = -10 lands on z = 0. Half the
    // width is 5 * 720 / 1280 = 2.8125 units, and x = 488 is 128 pixels right of the centre, one
    // unit.
    struct Case {
        Vector3 screen, world;
    } cases[] = {
        {{360, 640, 10}, {2, 1, 0}},
        {{0, 0, 10}, {2 - 2.8125f, 1 - 5, 0}},
        {{720, 1280, 10}, {2 + 2.8125f, 1 + 5, 0}},
        {{488, 640, 10}, {3, 1, 0}},
    };
    for (const Case& c : cases) {
        ExpectNear(cam.ScreenToWorldPoint(c.screen), c.world);
        const Vector3 back = cam.WorldToScreenPoint(c.world);
        EXPECT_NEAR(back.x, c.screen.x, 1e-2f);
        EXPECT_NEAR(back.y, c.screen.y, 1e-2f);
    }
    ExpectNear(cam.ScreenToViewportPoint({180, 960, 0}), {0.25f, 0.75f, 0});
    ExpectNear(cam.ViewportToScreenPoint({0.25f, 0.75f, 0}), {180, 960, 0});
    // y = 6 is the camera's 1 plus its half height 5, the top edge; z comes back as the distance
    // 10.
    ExpectNear(cam.WorldToViewportPoint({2, 6, 0}), {0.5f, 1, 10});
}

TEST(Camera, ASecondCameraWithItsOwnRectAndSizeConvertsByItself) {
    TestWorld tw;
    Screen::SetSize(720, 1280);
    Camera& world = test::MakeCamera(5);
    GameObject& uiGo = GameObject::Create("UI Camera");
    uiGo.transform().SetPosition({100, 0, -10});
    Camera& ui = uiGo.AddComponent<Camera>();
    ui.SetOrthographicSize(640);  // one unit a pixel
    ui.SetDepth(1);
    ui.SetRect({0.5f, 0, 0.5f, 1});  // the right half of the screen
    tw.Step();
    EXPECT_EQ(ui.pixelRect(), (Rect{360, 0, 360, 1280}));
    // 540 is the middle of this camera's 360..720, not of the screen, and z = 0 gives the camera's
    // own plane.
    ExpectNear(ui.ScreenToWorldPoint({540, 640, 0}), {100, 0, -10});
    // The corner is 180 pixels right of that middle and 640 up, at one unit a pixel: 100 + 180 =
    // 280.
    ExpectNear(ui.ScreenToWorldPoint({720, 1280, 0}), {280, 640, -10});
    ExpectNear(world.ScreenToWorldPoint({360, 640, 0}), {0, 0, -10});
    ASSERT_EQ(Camera::allCameras().size(), 2u);
    EXPECT_EQ(Camera::allCameras()[1], &ui);
    EXPECT_EQ(Camera::main(), &world);  // tagged
    uiGo.SetActive(false);
    EXPECT_EQ(Camera::allCameras().size(), 1u);
}

TEST(Camera, NoScreenSizeGivesFiniteAnswersAndAnEmptyFrame) {
    for (auto [w, h] : {std::pair{0, 0}, std::pair{-5, 100}, std::pair{100, -1}}) {
        TestWorld tw;
        Screen::SetSize(w, h);
        Camera& cam = test::MakeCamera(5);
        tw.Step(2);
        const Vector3 p = cam.ScreenToWorldPoint({10, 10, 0});
        const Vector3 s = cam.WorldToScreenPoint({1, 1, 0});
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(s.x) &&
                    std::isfinite(s.y));
        // Width over height has no meaning here, so the aspect falls back to 1.
        EXPECT_EQ(cam.aspect(), 1.0f);
        EXPECT_GE(cam.unitsPerPixel(), 0.0f);
        const Texture& f = RenderSystem::Get().frame();
        EXPECT_EQ(f.width() * f.height(), 0);
    }
}

}  // namespace
