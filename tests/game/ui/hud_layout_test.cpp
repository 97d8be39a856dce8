/*
 * Checks that the head-up display fits the window by building the full game scene once for each
 * window shape and language. The data folder and a saved game are prepared first, then the world
 * starts, size and language are set, and the scene is loaded and stepped. The corners of three
 * named panels are then reduced to upright rectangles, which are compared with the window's bounds
 * and, for the first two, with each other.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/prefs.hpp"
#include "engine/render/render_test_support.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/screen_capture.hpp"
#include "engine/testing/test_world.hpp"
#include "engine/ui/rect_transform.hpp"
#include "foundation/game_data_manager.hpp"
#include "localization/player_language.hpp"
#include "scenes/game_scene.hpp"
#include "support/data_folder.hpp"
#include "support/returning_player.hpp"

namespace {

struct ScreenRect {
    float left, bottom, right, top;
    // Strict comparisons make panels that merely share an edge count as apart: a right edge at 300
    // and a left edge at 300 do not overlap.
    bool Overlaps(const ScreenRect& o) const {
        return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
    }
};

ScreenRect OnScreen(const engine::GameObject& go) {
    // The cast is unchecked, so the object passed in must have a RectTransform.
    const auto corners =
        static_cast<const engine::RectTransform&>(go.transform()).GetWorldCorners();
    ScreenRect r{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const auto& c : corners) {
        r.left = std::min(r.left, c.x);
        r.right = std::max(r.right, c.x);
        r.bottom = std::min(r.bottom, c.y);
        r.top = std::max(r.top, c.y);
    }
    return r;
}

// The game scene at four window shapes, each in another language: every panel of the head-up
// display lies whole inside the window, the coin and diamond panels side by side. Each frame is
// kept as hud_<width>x<height>.png in the tests' folder for a look.
TEST(HudLayout, EveryPanelIsWholeOnScreenAtEveryWindowShape) {
    struct Case {
        int width, height, language;
    } cases[] = {
        {1280, 720, 22},  // Japanese
        {720, 1000, 15},  // German
        {540, 1280, 30},  // Russian
        {720, 1280, 36},  // Thai
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        test::DataFolder folder;
        engine::TestWorld::Options options;
        test::FinishFirstTutorialPart(folder.str());
        options.dataDir = folder.str();
        engine::TestWorld tw(options);
        // Size and language are set once the world exists but before the scene is built, so both
        // are in place when the scene loads.
        engine::Screen::SetSize(c.width, c.height);
        engine::Prefs::SetInt(std::string(Localization::PlayerLanguage::kForcedLanguageKey),
                              c.language);
        tw.Load([] { game::scenes::BuildGameScene(); });
        for (int i = 0; i < 500 && !GameDataManager::Instance().LoadedPathData; ++i) tw.Step();
        tw.Step(3);

        std::vector<ScreenRect> panels;
        for (const char* name : {"CoinPanel", "DiamondPanel", "HappyMonkeyFrame"}) {
            engine::GameObject* go = engine::GameObject::Find(name);
            ASSERT_NE(go, nullptr) << name;
            const ScreenRect r = OnScreen(*go);
            EXPECT_GE(r.left, 0) << name;
            EXPECT_GE(r.bottom, 0) << name;
            EXPECT_LE(r.right, c.width) << name;
            EXPECT_LE(r.top, c.height) << name;
            EXPECT_GT(r.right - r.left, 100) << name;  // still a readable size
            panels.push_back(r);
        }
        // Indices 0 and 1 follow the order of the names above; the ASSERT leaves the test on a
        // missing panel, so both entries exist here.
        EXPECT_FALSE(panels[0].Overlaps(panels[1])) << "coins and diamonds overlap";
        EXPECT_TRUE(engine::ScreenCapture::CaptureScreenshot(test::TmpPath(
            "hud_" + std::to_string(c.width) + "x" + std::to_string(c.height) + ".png")));
    }
}

}  // namespace
