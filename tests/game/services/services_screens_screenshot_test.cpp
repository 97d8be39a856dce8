#include <gtest/gtest.h>

#include <string>

#include "engine/core/prefs.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/screen.hpp"
#include "engine/sys/culture.hpp"
#include "engine/testing/test_world.hpp"
#include "localization/device_language.hpp"
#include "localization/localize_text.hpp"
#include "scenes/game_scene.hpp"
#include "scenes/services_builder.hpp"
#include "services/brask_cross_actions.hpp"
#include "services/brask_cross_interstatial.hpp"
#include "services/brask_cross_promo.hpp"
#include "services/cross_promotion_state.hpp"
#include "services/maker_service.hpp"
#include "support/screenshot_scene.hpp"
#include "support/stand_in_service.hpp"

namespace {

using L = SystemLanguage;

// The cross-promotion panel (banners, promo code, share buttons) and the splash interstitial,
// against the stand-in service's sample list: every text has its glyphs in every language, and
// the frames are written out for a person to look at.
TEST(ServicesScreensScreenshot, TheScreensReadInEveryLanguageAndWindowShape) {
    // Declared before the loop so that one running service outlives the scenes of all three
    // shapes.
    test::StandInService service(true);
    ASSERT_TRUE(service.running());
    const std::string previousCulture = engine::Culture::Current().Name();
    engine::Culture::SetCurrent("en-US");
    const std::string out = test::ScreenshotFolder();
    for (const test::WindowShape shape : {test::kTall, test::kWide, test::kNarrow}) {
        SCOPED_TRACE(shape.name);
        test::ScreenshotScene scene("services", shape);
        engine::TestWorld& tw = scene.tw();
        // Written after the scene object exists and before Load, so that the address is already in
        // place when the loaded scene looks for it.
        engine::Prefs::SetString(Tarnwick::MakerService::kSettingKey, service.base());
        ASSERT_TRUE(scene.Load());
        // The list pointer stays null until the games have arrived, and the panel is not opened
        // before then.
        ASSERT_TRUE(test::StepUntil(
            tw, [] { return Tarnwick::CrossPromotion::CrossPromotionState::games() != nullptr; }));
        BraskCrossActions* actions = engine::FindObjectOfType<BraskCrossActions>();
        ASSERT_NE(actions, nullptr);
        actions->ShowCrossPromo();
        engine::GameObject& panel = *actions->crossPromoBanners;
        auto* promo = panel.GetComponentInChildren<BraskCrossPromo>(false);
        ASSERT_NE(promo, nullptr);
        // A banner's image is enabled once it has something to show, so one disabled image keeps
        // the wait going. An empty banner list would end the wait at once.
        ASSERT_TRUE(test::StepUntil(tw, [&] {
            for (auto& b : promo->banners)
                if (!b->GetComponent<engine::Image>()->enabled()) return false;
            return true;
        }));
        for (const std::string& name : promo->gameNames) {
            EXPECT_FALSE(name.empty());
            EXPECT_NE(name, "Plumvale");
        }
        for (L language : {L::English, L::German, L::Japanese, L::Russian, L::Thai}) {
            const std::string tag = test::SwitchLanguage(language);
            SCOPED_TRACE(tag);
            tw.Advance(0.2);
            test::ExpectAllGlyphs(panel, tag);
            EXPECT_TRUE(engine::RenderSystem::Get().frame().SavePNG(out + "/services_panel_" + tag +
                                                                    "_" + shape.name + ".png"));
        }
        // The loop above ends on Thai, so English is restored before the interstitial is built.
        Localization::LocalizeText::SetCurrentLenguage(static_cast<int>(L::English));

        // The interstitial as the splash builds it, shown over the game.
        game::scenes::BuildCrossInterstitial();
        auto* inter = engine::FindObjectOfType<Tarnwick::CrossPromotion::BraskCrossInterstatial>();
        ASSERT_NE(inter, nullptr);
        // Building the interstitial does not show it at once; its root object turns active some
        // steps later, and glyphs and frames are checked from then on.
        ASSERT_TRUE(test::StepUntil(tw, [&] { return inter->uiGO->activeSelf(); }));
        for (L language : {L::English, L::German, L::Japanese, L::Russian, L::Thai}) {
            const std::string tag = test::SwitchLanguage(language);
            SCOPED_TRACE(tag);
            tw.Advance(0.2);
            test::ExpectAllGlyphs(*inter->uiGO, tag);
            EXPECT_TRUE(engine::RenderSystem::Get().frame().SavePNG(
                out + "/services_interstitial_" + tag + "_" + shape.name + ".png"));
        }
        Localization::LocalizeText::SetCurrentLenguage(static_cast<int>(L::English));
        EXPECT_EQ(tw.log().Count(engine::LogLevel::Error), 0);
    }
    // Puts back the culture saved before the loop, since later tests in the same process would
    // otherwise run under en-US.
    engine::Culture::SetCurrent(previousCulture);
}

}  // namespace
