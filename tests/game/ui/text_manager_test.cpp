#include "ui/text_manager.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>

#include "economy/modifiers_control.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/screen.hpp"
#include "engine/sys/culture.hpp"
#include "engine/testing/test_world.hpp"
#include "localization/localize_text.hpp"
#include "scenes/hud_builder.hpp"

using engine::Decimal;

namespace {

// The game scene's display as the builder makes it, in English number format.
class HudTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousCulture_ = engine::Culture::Current().Name();
        engine::Culture::SetCurrent("en-US");
        engine::Screen::SetSize(720, 1280);
        tw.Load([this] {
            engine::GameObject::Create("Camera").AddComponent<engine::Camera>();
            modifiers = &engine::GameObject::Create("Modifiers").AddComponent<ModifiersControl>();
            game::scenes::BuildHud();
        });
        tm = &TextManager::Instance();
    }
    void TearDown() override { engine::Culture::SetCurrent(previousCulture_); }

    static std::string Second() {
        return Localization::LocalizeText::GetTextOnRow(Localization::GameRowId::SECOND_SHORT);
    }
    std::string Coins() { return tm->coinAmountTxt->text(); }
    std::string Rate() { return tm->coinsPerSecTxt->text(); }
    std::string Diamonds() { return tm->diamondAmountTxt->text(); }

    engine::TestWorld tw{0.02};
    engine::Ref<ModifiersControl> modifiers;
    engine::Ref<TextManager> tm;
    std::string previousCulture_;
};

TEST_F(HudTest, InitialTextsBeforeAnyData) {
    ASSERT_TRUE(tm->coinAmountTxt && tm->coinsPerSecTxt && tm->diamondAmountTxt);
    ASSERT_FALSE(Second().empty());
    EXPECT_EQ(Coins(), "0");
    EXPECT_EQ(Rate(), "0/" + Second());
    EXPECT_EQ(Diamonds(), "0");
}

TEST_F(HudTest, HappyMonkeyDoublesTheRateOnlyOnScreen) {
    tm->UpdateCoinsPerSec(150);
    tw.Step();
    EXPECT_EQ(Rate(), "150/" + Second());
    modifiers->happyMonkey = {true, 1, 60, 60, 30};
    tw.Step();
    EXPECT_EQ(Rate(), "300/" + Second());
    EXPECT_EQ(tm->coinsPerSec, Decimal(150));
}

TEST_F(HudTest, CountUpsReachTheirTargetsAndDirectSetsShowAtOnce) {
    tm->UpdateCoinsAmount(Decimal(1234567), false);
    tw.Step();
    EXPECT_EQ(Coins(), "1.234 Mi");

    tm->UpdateCoinsAmount(Decimal(0), false);
    tm->UpdateCoinsAmount(Decimal(1000), true);
    tm->UpdateDiamondsAmount(2500000, true);
    tw.Advance(0.75);
    EXPECT_GT(tm->coinsAmount, Decimal(0));
    EXPECT_LT(tm->coinsAmount, Decimal(1000));
    EXPECT_GT(tm->diamondsAmount, 0);
    tw.Advance(1.0);
    EXPECT_EQ(tm->coinsAmount, Decimal(1000));
    EXPECT_EQ(Coins(), "1,000");
    EXPECT_EQ(Diamonds(), "2.500 Mi");

    // A count-up to an amount past the 64-bit range ends held at its largest value.
    tm->UpdateCoinsAmount(Decimal::MaxValue, true);
    tw.Advance(2);
    EXPECT_EQ(tm->coinsAmount, Decimal(std::numeric_limits<std::int64_t>::max()));
}

// The frame is written out for a person to look at.
TEST_F(HudTest, DrawsTheThreeAmounts) {
    tm->UpdateCoinsAmount(Decimal(12345678901), false);
    tm->UpdateCoinsPerSec(1500);
    tm->UpdateDiamondsAmount(250, false);
    tw.Step(2);
    const engine::Texture& frame = engine::RenderSystem::Get().frame();
    EXPECT_EQ(frame.width(), 720);
    const char* dir = std::getenv("PV_TEST_TMP");
    std::filesystem::create_directories(dir ? dir : "/tmp");
    EXPECT_TRUE(frame.SavePNG(std::string(dir ? dir : "/tmp") + "/hud.png"));
}

TEST(TextManagerRounding, WholeNumberCopiesSaturate) {
    EXPECT_EQ(TextManager::SaturatingInt32(Decimal(std::int64_t{3000000000})),
              std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(TextManager::SaturatingInt32(Decimal::Parse("150.9").value()), 150);
    EXPECT_EQ(TextManager::SaturatingInt32(Decimal::MinValue),
              std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(TextManager::SaturatingWhole(Decimal::MaxValue),
              std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(TextManager::SaturatingWhole(Decimal::Parse("2.5").value()), 2);  // halves to even
}

}  // namespace
