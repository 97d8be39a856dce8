// Both backends draw the same frame: the headless one keeps it (and writes it on request), the
// window shows it. The window runs here on SDL's dummy video driver, which needs no display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/backend/headless_runner.hpp"
#include "engine/backend/sdl_runner.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/painter.hpp"
#include "engine/render/pixel.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_scaler.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "support/probe.hpp"

namespace {

using namespace engine;

std::string Tmp(const std::string& name) {
    const char* base = std::getenv("PV_TEST_TMP");
    // When the variable is set its folder is used as it is; the subfolder is added only under the
    // system's temporary folder.
    std::filesystem::path dir =
        base ? base : std::filesystem::temp_directory_path() / "plumvale-tests";
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

// Builds the scene the tests share: a camera with a plain background, a ball, a label on a canvas,
// and a probe that records the calls it gets. It has to run while a world is loading it. Nothing
// in it moves by itself, which the test on presenting unchanged frames relies on.
void Scene() {
    GameObject& cam = GameObject::Create("Main Camera");
    cam.transform().SetPosition({0, 0, -10});
    cam.AddComponent<Camera>().SetBackgroundColor({0.2f, 0.3f, 0.5f, 1});
    auto tex = Texture::Create(64, 64);
    Painter(*tex).FillCircle(
        {32, 32}, 28,
        Paint::Radial({24, 24}, 40, Color{1, 1, 0.6f, 1}, Color{0.8f, 0.4f, 0.1f, 1}));
    GameObject& ball = GameObject::Create("ball");
    ball.AddComponent<SpriteRenderer>().SetSprite(Sprite::FromTexture(tex, {0.5f, 0.5f}, 64));
    GameObject& canvas = CreateUIObject("Canvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<CanvasScaler>();
    GameObject& label = CreateUIObject("label", &canvas.transform());
    static_cast<RectTransform&>(label.transform()).SetCentered({600, 100}, {0, 400});
    Text& t = label.AddComponent<Text>();
    t.SetText("Plumvale");
    t.SetFontSize(64);
    t.SetAlignment(TextAnchor::MiddleCenter);
    GameObject::Create("probe").AddComponent<test::Probe>();
}

std::vector<std::uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty list, which then fails at the PNG decoding.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(HeadlessRunner, RunsTheFramesAndWritesTheLastOne) {
    TestWorld tw;
    tw.AddScene("Test", Scene);
    Screen::SetSize(360, 640);
    const std::string path = Tmp("headless.png");
    // A picture left by an earlier run would otherwise let the test pass without anything being
    // written.
    std::filesystem::remove(path);
    HeadlessRunner runner(tw.world());
    runner.SetScreenshotPath(path);
    // Taking the trace also empties it, so what follows holds just the calls of this run.
    test::TakeTrace();
    EXPECT_EQ(runner.Run(5), 0);
    // All five frames advance the world, while the drawing is saved for the one that is written.
    EXPECT_EQ(tw.world().time().frameCount, 5);
    EXPECT_TRUE(tw.world().quitDone());
    // Only the frame written was drawn.
    EXPECT_EQ(RenderSystem::Get().framesRendered(), 1);
    auto png = Texture::DecodePNG(ReadFile(path), path);
    ASSERT_TRUE(png);
    EXPECT_EQ(png->ToRGB(), RenderSystem::Get().frame().ToRGB());
    // A pixel near the corner, away from the ball and the label, so nothing but the background can
    // be there.
    EXPECT_EQ(png->Row(5)[5], pixel::FromColor({0.2f, 0.3f, 0.5f, 1}));  // the camera's background
    const std::vector<std::string> trace = test::TakeTrace();
    // Quit comes last: the run shuts the world down itself before it returns.
    EXPECT_EQ(trace.back(), "probe:Quit");
    // A path that cannot be written fails the run, and says so.
    HeadlessRunner again(tw.world());
    again.SetScreenshotPath("/no/such/folder/x.png");
    EXPECT_EQ(again.Run(1), 1);
}

TEST(HeadlessRunner, WithoutAScreenshotDrawsNothingNobodyReads) {
    TestWorld tw;
    tw.AddScene("Test", Scene);
    Screen::SetSize(360, 640);
    HeadlessRunner runner(tw.world());
    EXPECT_EQ(runner.Run(30), 0);
    EXPECT_EQ(tw.world().time().frameCount, 30);
    // The world still ran its 30 frames; it is just the drawing that is skipped when nobody asks
    // for a picture.
    EXPECT_EQ(RenderSystem::Get().framesRendered(), 0);
}

struct Window : ::testing::Test {
    // SDL reads this variable when its video starts, so it must be set before a test opens a
    // window. The 1 replaces a value that is already there.
    void SetUp() override { setenv("SDL_VIDEODRIVER", "dummy", 1); }
    void TearDown() override { unsetenv("SDL_VIDEODRIVER"); }
};

TEST_F(Window, ShowsTheSameFramePausesWhileAwayAndQuitsOnClose) {
    ASSERT_TRUE(SdlRunner::DisplayAvailable());
    TestWorld tw;
    tw.Load(Scene);
    SdlRunner runner(tw.world());
    SdlRunner::Options o;
    o.logicalWidth = 360;
    o.logicalHeight = 640;
    o.paced = false;
    // A fixed step keeps frame times independent of how fast the test machine runs.
    o.fixedDelta = 0.02;
    ASSERT_TRUE(runner.Open(o));
    EXPECT_EQ(runner.windowWidth(), 360);  // fits the dummy display: not scaled
    EXPECT_EQ(Screen::width(), 360);
    EXPECT_EQ(Screen::height(), 640);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(runner.Frame());
    auto shown = runner.ReadWindow();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->ToRGB(),
              RenderSystem::Get().frame().ToRGB());  // what the window shows is the frame

    // Drops the calls recorded while the scene loaded, so the comparison further down sees only
    // pauses and resumes.
    test::TakeTrace();
    const auto frames = tw.world().time().frameCount;
    const double realtime = tw.world().time().realtime;
    runner.Post(SdlRunner::WindowEvent::Minimize);
    EXPECT_TRUE(runner.Frame());
    EXPECT_TRUE(tw.world().paused());
    // A second call while minimized: it must neither advance the world nor report the pause again.
    runner.Frame();
    EXPECT_EQ(tw.world().time().frameCount, frames);  // no frames while away
    runner.Post(SdlRunner::WindowEvent::Restore);
    runner.Frame();
    EXPECT_FALSE(tw.world().paused());
    EXPECT_GT(tw.world().time().realtime, realtime);  // the time away counts as real time
    runner.Post(SdlRunner::WindowEvent::FocusLost);
    runner.Frame();
    EXPECT_TRUE(tw.world().paused());
    runner.Post(SdlRunner::WindowEvent::FocusGained);
    runner.Frame();
    // Two pairs, one from minimize and restore and one from losing and regaining focus. Each
    // change is reported once, even though Frame ran twice while the window was minimized.
    EXPECT_EQ(test::TakeTrace(),
              (std::vector<std::string>{"probe:Pause(true)", "probe:Pause(false)",
                                        "probe:Pause(true)", "probe:Pause(false)"}));

    // Resizing keeps the scale: the screen follows the window.
    runner.PostResize(300, 400);
    runner.Frame();
    EXPECT_EQ(Screen::width(), 300);
    EXPECT_EQ(Screen::height(), 400);
    // The frame drawn takes the new size too, not just the reported screen size.
    EXPECT_EQ(RenderSystem::Get().frame().width(), 300);

    runner.Post(SdlRunner::WindowEvent::Close);
    // False is how Frame tells its caller to leave the loop. The world is then shut down by Close,
    // which returns the exit code.
    EXPECT_FALSE(runner.Frame());
    EXPECT_EQ(runner.Close(), 0);
    EXPECT_TRUE(tw.world().quitDone());
    // The trace was emptied after the pauses, so a single Quit means that closing neither paused
    // the world again nor quit it twice.
    EXPECT_EQ(test::TakeTrace(), (std::vector<std::string>{"probe:Quit"}));
}

TEST_F(Window, PresentsOnlyFramesThatChanged) {
    TestWorld tw;
    tw.Load(Scene);
    SdlRunner runner(tw.world());
    SdlRunner::Options o;
    o.logicalWidth = 360;
    o.logicalHeight = 640;
    o.paced = false;
    o.fixedDelta = 0.02;
    ASSERT_TRUE(runner.Open(o));
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(runner.Frame());
    // Five frames ran, but the scene is still, so the four after the first bring nothing new to
    // show.
    EXPECT_EQ(runner.framesPresented(), 1);  // a still screen is shown once
    // Something moves: that frame is shown, and what the window shows is it.
    GameObject::Find("ball")->transform().SetPosition({1, 0, 0});
    ASSERT_TRUE(runner.Frame());
    // Only the first of these two frames differs from what is on show. The second repeats it, so
    // the count goes up by one, to 2.
    ASSERT_TRUE(runner.Frame());
    EXPECT_EQ(runner.framesPresented(), 2);
    auto shown = runner.ReadWindow();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->ToRGB(), RenderSystem::Get().frame().ToRGB());
    // A resized window lost its picture: shown again.
    runner.PostResize(300, 400);
    ASSERT_TRUE(runner.Frame());
    // The ball has not moved since, so this third showing comes from the resize alone.
    EXPECT_EQ(runner.framesPresented(), 3);
    EXPECT_EQ(runner.Close(), 0);
}

TEST_F(Window, RunsAFrameCountAndWritesTheLastFrame) {
    TestWorld tw;
    // The scene is only registered here. Run loads it, opens the window, runs the frames and
    // closes, so the test makes none of the separate calls used above.
    tw.AddScene("Test", Scene);
    SdlRunner runner(tw.world());
    SdlRunner::Options o;
    o.logicalWidth = 360;
    o.logicalHeight = 640;
    o.paced = false;
    o.frames = 4;
    // The path is kept in the options, and the file is read back from there after the run.
    o.screenshotPath = Tmp("window.png");
    EXPECT_EQ(runner.Run(o), 0);
    EXPECT_EQ(tw.world().time().frameCount, 4);
    auto png = Texture::DecodePNG(ReadFile(o.screenshotPath), o.screenshotPath);
    ASSERT_TRUE(png);
    // The picture has the logical width asked for.
    EXPECT_EQ(png->width(), 360);
}

}  // namespace
