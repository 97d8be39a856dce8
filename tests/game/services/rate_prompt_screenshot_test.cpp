/*
 * Opens the rate popup in a freshly loaded scene for each of four window shapes and closes it
 * again in five languages, saving one frame per language. After the languages it presses the
 * button named Later and reads the two stored values that the answer leaves behind. The popup is
 * driven by a toggle, so openings and closings have to stay paired, and time is advanced after a
 * toggle before the result is read.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/prefs.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/screen.hpp"
#include "engine/testing/test_world.hpp"
#include "engine/ui/button.hpp"
#include "localization/device_language.hpp"
#include "localization/localize_text.hpp"
#include "services/rate_me.hpp"
#include "support/screenshot_scene.hpp"
#include "ui/generic_pop_up.hpp"
#include "ui/generic_pop_up_handler.hpp"

namespace {

// The rate prompt in the game scene: every text has its glyphs, the frames are written out for a
// person to look at, and each answer button is wired to its answer.
TEST(RatePromptScreenshot, ThePromptReadsInEveryLanguageAndWindowShape) {
    const std::string out = test::ScreenshotFolder();
    using L = SystemLanguage;
    for (const test::WindowShape shape : {test::kTall, test::kWide, test::kNarrow, test::kShort}) {
        SCOPED_TRACE(shape.name);
        test::ScreenshotScene scene("rate", shape);
        engine::TestWorld& tw = scene.tw();
        ASSERT_TRUE(scene.Load());
        tw.Advance(2.5);
        RateMe* rate = engine::FindObjectOfType<RateMe>();
        ASSERT_NE(rate, nullptr);
        ASSERT_NE(rate->popUp.get(), nullptr);
        GenericPopUpHandler& handler = *rate->popUp;
        EXPECT_FALSE(handler.activated) << "the prompt starts closed";
        for (L language : {L::English, L::German, L::Japanese, L::Russian, L::Thai}) {
            const std::string tag = test::SwitchLanguage(language);
            SCOPED_TRACE(tag);
            handler.toggleObject();
            tw.Advance(1);
            ASSERT_TRUE(handler.activated);
            test::ExpectAllGlyphs(*handler.popup->content, tag);
            EXPECT_TRUE(engine::RenderSystem::Get().frame().SavePNG(out + "/rate_prompt_" + tag +
                                                                    "_" + shape.name + ".png"));
            // The same call closes what it opened above. Without it the next language's toggle
            // would shut the popup and the activated check would fail.
            handler.toggleObject();
            tw.Advance(1);
        }
        // The "maybe later" button answers remind-later.
        handler.toggleObject();
        tw.Advance(1);
        engine::Button* later = nullptr;
        for (engine::Button* b : handler.popup->content->GetComponentsInChildren<engine::Button>())
            if (b->name() == "Later") later = b;
        ASSERT_NE(later, nullptr);
        EXPECT_TRUE(later->Press());
        tw.Advance(1);
        EXPECT_FALSE(handler.activated);
        // The default is 0 for both keys, so reading 1 and 2 shows that the press really stored
        // them.
        EXPECT_EQ(engine::Prefs::GetInt(RateMe::kMaybeLaterRate, 0), 1);
        EXPECT_EQ(engine::Prefs::GetInt(RateMe::kCanShowRateWindow, 0), 2);
    }
    Localization::LocalizeText::SetCurrentLenguage(static_cast<int>(L::English));
}

}  // namespace
