#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/prefs.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/text_layout.hpp"
#include "engine/sys/culture.hpp"
#include "engine/testing/test_world.hpp"
#include "engine/ui/text.hpp"
#include "foundation/game_data_manager.hpp"
#include "localization/device_language.hpp"
#include "localization/language_column_map.hpp"
#include "localization/language_events.hpp"
#include "localization/localize_text.hpp"
#include "scenes/game_scene.hpp"
#include "scenes/services_builder.hpp"
#include "services/brask_cross_actions.hpp"
#include "services/brask_cross_interstatial.hpp"
#include "services/brask_cross_promo.hpp"
#include "services/cross_promotion_state.hpp"
#include "services/maker_service.hpp"
#include "support/returning_player.hpp"
#include "support/stand_in_service.hpp"

namespace {

using L = SystemLanguage;

void ExpectAllGlyphs(const engine::GameObject& root, const std::string& tag) {
    for (const engine::Text* text : root.GetComponentsInChildren<engine::Text>(false)) {
        engine::TextStyle style;
        style.language = tag;
        EXPECT_EQ(engine::TextLayout::MissingGlyphs(text->text(), style), 0) << text->text();
    }
}

// The cross-promotion panel (banners, promo code, share buttons) and the splash interstitial,
// against the stand-in service's sample list: every text has its glyphs in every language, and
// the frames are written out for a person to look at.
TEST(ServicesScreensScreenshot, TheScreensReadInEveryLanguageAndWindowShape) {
    test::StandInService service(true);
    ASSERT_TRUE(service.running());
    const std::string previousCulture = engine::Culture::Current().Name();
    engine::Culture::SetCurrent("en-US");
    const char* dir = std::getenv("PV_TEST_TMP");
    const std::string out = dir ? dir : "/tmp";
    std::filesystem::create_directories(out);
    struct Shape {
        int w, h;
        const char* name;
    };
    for (const Shape shape :
         {Shape{720, 1280, "tall"}, Shape{1280, 720, "wide"}, Shape{540, 1280, "narrow"}}) {
        SCOPED_TRACE(shape.name);
        engine::TestWorld::Options o;
        o.dataDir = test::ReturningPlayerFolder(std::string("services_") + shape.name);
        engine::TestWorld tw(o);
        engine::Prefs::SetString(Tarnwick::MakerService::kSettingKey, service.base());
        engine::Screen::SetSize(shape.w, shape.h);
        tw.Load([] { game::scenes::BuildGameScene(); });
        for (int i = 0; i < 500 && !GameDataManager::Instance().LoadedPathData; ++i) tw.Step();
        ASSERT_TRUE(GameDataManager::Instance().LoadedPathData);
        ASSERT_TRUE(test::StepUntil(
            tw, [] { return Tarnwick::CrossPromotion::CrossPromotionState::games() != nullptr; }));
        BraskCrossActions* actions = engine::FindObjectOfType<BraskCrossActions>();
        ASSERT_NE(actions, nullptr);
        actions->ShowCrossPromo();
        engine::GameObject& panel = *actions->crossPromoBanners;
        auto* promo = panel.GetComponentInChildren<BraskCrossPromo>(false);
        ASSERT_NE(promo, nullptr);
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
            Localization::LocalizeText::SetCurrentLenguage(static_cast<int>(language));
            const auto tag = std::string(Localization::LanguageColumnMap::LanguageTagOf(
                Localization::LocalizeText::CurrentLanguageIndex()));
            SCOPED_TRACE(tag);
            Localization::LanguageEvents::OptionsLanguageChanged().Raise();
            tw.Advance(0.2);
            ExpectAllGlyphs(panel, tag);
            EXPECT_TRUE(engine::RenderSystem::Get().frame().SavePNG(out + "/services_panel_" + tag +
                                                                    "_" + shape.name + ".png"));
        }
        Localization::LocalizeText::SetCurrentLenguage(static_cast<int>(L::English));

        // The interstitial as the splash builds it, shown over the game.
        game::scenes::BuildCrossInterstitial();
        auto* inter = engine::FindObjectOfType<Tarnwick::CrossPromotion::BraskCrossInterstatial>();
        ASSERT_NE(inter, nullptr);
        ASSERT_TRUE(test::StepUntil(tw, [&] { return inter->uiGO->activeSelf(); }));
        for (L language : {L::English, L::German, L::Japanese, L::Russian, L::Thai}) {
            Localization::LocalizeText::SetCurrentLenguage(static_cast<int>(language));
            const auto tag = std::string(Localization::LanguageColumnMap::LanguageTagOf(
                Localization::LocalizeText::CurrentLanguageIndex()));
            SCOPED_TRACE(tag);
            Localization::LanguageEvents::OptionsLanguageChanged().Raise();
            tw.Advance(0.2);
            ExpectAllGlyphs(*inter->uiGO, tag);
            EXPECT_TRUE(engine::RenderSystem::Get().frame().SavePNG(
                out + "/services_interstitial_" + tag + "_" + shape.name + ".png"));
        }
        Localization::LocalizeText::SetCurrentLenguage(static_cast<int>(L::English));
        EXPECT_EQ(tw.log().Count(engine::LogLevel::Error), 0);
    }
    engine::Culture::SetCurrent(previousCulture);
}

}  // namespace
