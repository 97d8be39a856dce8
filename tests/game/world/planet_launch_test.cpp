// The road to the second planet in the real game scene: a rocket of the first planet is on its
// way, the planet bar enters the locked room, its popup shows the request and the filled rocket,
// the launch creates the room's first monkeys and opens it, and the rocket then lands there.
// Frames are written as PNG files under $PV_TEST_TMP (or /tmp) to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/time.hpp"
#include "engine/input/input_system.hpp"
#include "engine/render/render_system.hpp"
#include "engine/testing/test_world.hpp"
#include "foundation/game_data_manager.hpp"
#include "localization/localize_text.hpp"
#include "scenes/game_scene.hpp"
#include "support/data_folder.hpp"
#include "ui/locked_rocket_filling_controller.hpp"
#include "ui/new_monkey_pop_up.hpp"
#include "world/planet_bar_selector_manager.hpp"
#include "world/planet_behaviour.hpp"
#include "world/planet_popups_manager.hpp"
#include "world/rockets_manager.hpp"
#include "world/room_movement.hpp"
#include "world/rooms_manager.hpp"

namespace {

class PlanetLaunch : public ::testing::Test {
protected:
    void SetUp() override {
        tw.Load([] { game::scenes::BuildGameScene(); });
        for (int i = 0; i < 500 && !GameDataManager::Instance().LoadedPathData; ++i) tw.Step();
        tw.Step(2);
    }
    static engine::TestWorld::Options Options(const test::DataFolder& folder) {
        engine::TestWorld::Options o;
        o.dataDir = folder.str();
        o.frameDelta = 1.0 / 64;
        return o;
    }
    Room& room(int i) { return *RoomsManager::Instance().availableRooms.at(i); }
    void Shot(const std::string& name) {
        const char* dir = std::getenv("PV_TEST_TMP");
        const std::string folder = dir ? dir : "/tmp";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(engine::RenderSystem::Get().frame().SavePNG(folder + "/planet_launch_" + name +
                                                                ".png"));
    }

    test::DataFolder folder{"planet-launch"};
    engine::TestWorld tw{Options(folder)};
};

TEST_F(PlanetLaunch, AFlyingRocketOpensTheLockedPlanetWhoseLaunchCreatesItsFirstMonkeys) {
    auto& bar = *PlanetBarSelectorManager::Instance;
    LockedPlanetPopUp& popup = *LockedPlanetPopUp::Instance;
    ASSERT_FALSE(room(1).isUnlocked());
    ASSERT_EQ(bar.planetSelectors.size(), 4u);
    EXPECT_FALSE(bar.planetSelectors[1]->button->interactable()) << "no rocket: button 1 is shut";

    RocketsManager::Instance->CreateNewRocket(0);
    RocketsData& rockets = GameDataManager::Instance().PathData()->RocketsData();
    tw.Advance(11);  // out of the planet's queue and on its way
    ASSERT_EQ(rockets.LaunchedRockets.size(), 1u);
    EXPECT_TRUE(bar.planetSelectors[1]->button->interactable()) << "a flying rocket opens it";

    bar.OnClickPlanet(1);
    tw.Advance(1);
    ASSERT_TRUE(popup.IsPopUpActive());
    EXPECT_EQ(CameraBehaviour::RoomMovement::Instance->activeRoom, 1);
    const int asked = popup.requiredMonkey.amount;
    ASSERT_GE(asked, 1);
    ASSERT_LE(asked, 6);
    EXPECT_EQ(popup.requiredMonkeyText->text(), "0/" + std::to_string(asked));
    EXPECT_EQ(popup.rocketController->ShownCount(), 6);
    EXPECT_TRUE(popup.unlockButton->interactable());
    Shot("1_popup_en");
    for (auto [language, name] : {std::pair{22, "ja"}, {15, "de"}, {36, "th"}, {30, "ru"}}) {
        Localization::LocalizeText::SetCurrentLenguage(language);
        tw.Step();
        Shot(std::string("1_popup_") + name);
    }
    Localization::LocalizeText::SetCurrentLenguage(10);

    NewMonkeyPopUp& prompt = *NewMonkeyPopUp::instance;
    const bool promptBefore = prompt.rateMeViewShown;
    const int order = room(1).minMonkeyOrder;
    popup.Launch();
    tw.Advance(1.2);
    Shot("2_liftoff");
    tw.Advance(3);
    Shot("3_fade");
    tw.Advance(2);
    Shot("4_open");
    EXPECT_TRUE(room(1).isUnlocked());
    EXPECT_FALSE(popup.IsPopUpActive());
    EXPECT_FALSE(popup.rocketAnimator->enabled());
    EXPECT_NE(prompt.rateMeViewShown, promptBefore) << "the rate prompt is asked for";
    const int launched = 1 + (6 - asked + 1) / 2;
    EXPECT_GE(room(1).MonkeyCountByOrder(order), launched);

    // The rocket that waited for the room lands there with one more.
    tw.Advance(5);
    EXPECT_TRUE(rockets.LaunchedRockets.empty());
    EXPECT_EQ(room(1).MonkeyCountByOrder(order), launched + 1);
    Shot("5_landed");
}

}  // namespace
