#pragma once
// The shared set-up of the screenshot tests: where the pictures go, the window shapes, the game
// scene loaded for a returning player in a window of one shape, a switch of language and the
// glyph check of every text shown.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "engine/core/game_object.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/text_layout.hpp"
#include "engine/testing/test_world.hpp"
#include "engine/ui/text.hpp"
#include "foundation/game_data_manager.hpp"
#include "localization/device_language.hpp"
#include "localization/language_column_map.hpp"
#include "localization/language_events.hpp"
#include "localization/localize_text.hpp"
#include "scenes/game_scene.hpp"
#include "support/returning_player.hpp"

namespace test {

struct WindowShape {
    int w, h;
    const char* name;
};
inline constexpr WindowShape kTall{720, 1280, "tall"};
inline constexpr WindowShape kWide{1280, 720, "wide"};
inline constexpr WindowShape kNarrow{540, 1280, "narrow"};
inline constexpr WindowShape kShort{720, 1000, "short"};

// The folder the pictures are written to: $PV_TEST_TMP, else /tmp.
inline std::string ScreenshotFolder() {
    const char* dir = std::getenv("PV_TEST_TMP");
    const std::string out = dir ? dir : "/tmp";
    std::filesystem::create_directories(out);
    return out;
}

// A world for a returning player (its own data folder, named after the test and the shape) in
// a window of the shape; Load builds the game scene and steps until its galaxy is loaded.
class ScreenshotScene {
public:
    ScreenshotScene(const std::string& name, WindowShape shape, double frameDelta = 0)
        : folder_(ReturningPlayerFolder(name + "_" + shape.name)) {
        engine::TestWorld::Options o;
        o.dataDir = folder_;
        if (frameDelta > 0) o.frameDelta = frameDelta;
        world_ = std::make_unique<engine::TestWorld>(o);
        engine::Screen::SetSize(shape.w, shape.h);
    }
    // The world goes first (it saves into the folder as it closes), then the folder.
    ~ScreenshotScene() {
        world_.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    ScreenshotScene(const ScreenshotScene&) = delete;
    ScreenshotScene& operator=(const ScreenshotScene&) = delete;
    engine::TestWorld& tw() { return *world_; }
    [[nodiscard]] bool Load() {
        world_->Load([] { game::scenes::BuildGameScene(); });
        for (int i = 0; i < 500 && !GameDataManager::Instance().LoadedPathData; ++i) world_->Step();
        return static_cast<bool>(GameDataManager::Instance().LoadedPathData);
    }

private:
    std::string folder_;
    std::unique_ptr<engine::TestWorld> world_;
};

// The tag of the language the game now shows.
inline std::string CurrentLanguageTag() {
    return std::string(Localization::LanguageColumnMap::LanguageTagOf(
        Localization::LocalizeText::CurrentLanguageIndex()));
}

// Shows the game in `language`, as the options do, and returns its tag.
inline std::string SwitchLanguage(SystemLanguage language) {
    Localization::LocalizeText::SetCurrentLenguage(static_cast<int>(language));
    Localization::LanguageEvents::OptionsLanguageChanged().Raise();
    return CurrentLanguageTag();
}

// Every text shown under `root` has all its glyphs in the language of `tag`.
inline void ExpectAllGlyphs(const engine::GameObject& root, const std::string& tag) {
    for (const engine::Text* text : root.GetComponentsInChildren<engine::Text>(false)) {
        engine::TextStyle style;
        style.language = tag;
        EXPECT_EQ(engine::TextLayout::MissingGlyphs(text->text(), style), 0) << text->text();
    }
}

}  // namespace test
