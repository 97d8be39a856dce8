// The road to the second planet in the real game scene: a rocket of the first planet is on its
// way, the planet bar enters the locked room, its popup shows the request and the filled rocket,
// the launch creates the room's first monkeys and opens it, and the rocket then lands there.
// Frames are written as PNG files under $PV_TEST_TMP (or /tmp) to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

#include "engine/core/time.hpp"
#include "engine/input/input_system.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/screen.hpp"
#include "engine/testing/test_world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "foundation/game_data_manager.hpp"
#include "localization/language_events.hpp"
#include "localization/localize_text.hpp"
#include "scenes/game_scene.hpp"
#include "support/data_folder.hpp"
#include "support/rate_prompt.hpp"
#include "support/returning_player.hpp"
#include "ui/locked_rocket_filling_controller.hpp"
#include "ui/new_monkey_pop_up.hpp"
#include "world/planet_bar_selector_manager.hpp"
#include "world/planet_behaviour.hpp"
#include "world/planet_popups_manager.hpp"
#include "world/planet_selection_elements_handler.hpp"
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
        test::FinishFirstTutorialPart(folder.str());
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

    // The labels redraw at the options popup's language event, as when the player picks one.
    void SetLanguage(int language) {
        Localization::LocalizeText::SetCurrentLenguage(language);
        Localization::LanguageEvents::OptionsLanguageChanged().Raise();
        tw.Step();
    }
    // A rocket of the planet before `target` on its way, the bar entering the locked room, and
    // the launch played to its end.
    void OpenByLaunch(int target) {
        RocketsManager::Instance->CreateNewRocket(target - 1);
        RocketsData& rockets = GameDataManager::Instance().PathData()->RocketsData();
        for (int i = 0; i < 40 * 64 && rockets.LaunchedRockets.empty(); ++i) tw.Step();
        ASSERT_FALSE(rockets.LaunchedRockets.empty()) << "a rocket of planet " << target - 1;
        PlanetBarSelectorManager::Instance->OnClickPlanet(target);
        tw.Advance(1);
        LockedPlanetPopUp& popup = *LockedPlanetPopUp::Instance;
        ASSERT_TRUE(popup.IsPopUpActive()) << "room " << target;
        ASSERT_TRUE(popup.unlockButton->interactable()) << "room " << target;
        popup.Launch();
        tw.Advance(6.5);
        ASSERT_TRUE(room(target).isUnlocked()) << "room " << target;
        ASSERT_FALSE(popup.IsPopUpActive());
    }
    // The head-up planet button, as the player presses it.
    static bool PressPlanetButton() {
        engine::GameObject* go = engine::GameObject::Find("PlanetInfoButton");
        auto* button = go ? go->GetComponent<engine::Button>() : nullptr;
        return button && button->Press();
    }

    static constexpr int kEnglish = 10;
    static constexpr std::pair<int, const char*> kLanguages[] = {
        {22, "ja"}, {15, "de"}, {36, "th"}, {30, "ru"}};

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
    for (auto [language, name] : kLanguages) {
        SetLanguage(language);
        Shot(std::string("1_popup_") + name);
    }
    SetLanguage(kEnglish);

    NewMonkeyPopUp& prompt = *NewMonkeyPopUp::instance;
    GenericPopUpHandler& rate = RatePrompt(prompt);
    const bool promptBefore = rate.activated || rate.animating;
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
    EXPECT_NE(rate.activated || rate.animating, promptBefore) << "the rate prompt is asked for";
    const int launched = 1 + (6 - asked + 1) / 2;
    EXPECT_GE(room(1).MonkeyCountByOrder(order), launched);

    // The rocket that waited for the room lands there with one more.
    tw.Advance(5);
    EXPECT_TRUE(rockets.LaunchedRockets.empty());
    EXPECT_EQ(room(1).MonkeyCountByOrder(order), launched + 1);
    Shot("5_landed");
}

// Planets 1 and 2 and the final room open in turn, each through its launch; the planet button
// then shows each open room's planet, its look following the room.
TEST_F(PlanetLaunch, EveryPlanetAndTheFinalRoomOpenInTurnAndShowTheirPlanet) {
    UnlockedPlanetPopUp& info = *PlanetPopupsManager::Instance->unlockedPlanetPopUp;
    const struct {
        int room;
        const char* state;
    } kRooms[] = {{0, "Phase1"}, {1, "Robo1"}, {2, "Disco1"}, {3, ""}};
    for (const auto& c : kRooms) {
        SCOPED_TRACE(c.room);
        if (c.room > 0) {
            OpenByLaunch(c.room);
            if (HasFatalFailure()) return;
        }
        ASSERT_EQ(CameraBehaviour::RoomMovement::Instance->activeRoom, c.room);
        ASSERT_TRUE(PressPlanetButton());
        tw.Advance(0.5);
        EXPECT_TRUE(room(c.room).referencedPlanet->isUnlocked) << "opens with its room";
        EXPECT_EQ(info.transform().localScale().x, 1.0f);
        EXPECT_EQ(info.lastPlanetAnimation, c.state);
        if (*c.state) {
            EXPECT_TRUE(info.planetAnimator->GetCurrentAnimatorStateInfo().IsName(c.state));
        }
        EXPECT_EQ(info.currentPlanetName->text(), room(c.room).referencedPlanet->structure.name);
        Shot("planet_" + std::to_string(c.room));
        // A second press shows it again rather than scaling it away.
        ASSERT_TRUE(PressPlanetButton());
        tw.Advance(0.5);
        EXPECT_EQ(info.transform().localScale().x, 1.0f);
        info.Disable();
        tw.Advance(0.5);
        EXPECT_EQ(info.transform().localScale().x, 0.0f);
    }

    // The status panel's selection window followed the arrivals: every room shows.
    PlanetSelectionElementsHandler& selection = *PlanetSelectionElementsHandler::instance;
    ASSERT_EQ(selection.planetSelectors.size(), 4u);
    for (const auto& selector : selection.planetSelectors)
        EXPECT_TRUE(selector->gameObject().activeSelf()) << selector->planetID;

    // The card of the last monkey found goes, as the player closes it, and so does the rate
    // prompt that may follow it.
    if (NewMonkeyPopUp::instance->popUpOn) NewMonkeyPopUp::instance->CloseNewMonkeyPopUp();
    tw.Advance(1.5);
    if (GenericPopUpHandler& rate = RatePrompt(*NewMonkeyPopUp::instance); rate.activated)
        rate.AnimateExit();
    tw.Advance(1);
    // Back along the bar, then room by room by dragging the mouse leftwards across the floor.
    PlanetBarSelectorManager::Instance->OnClickPlanet(0);
    tw.Advance(2);
    ASSERT_EQ(CameraBehaviour::RoomMovement::Instance->activeRoom, 0);
    for (int next : {1, 2, 3}) {
        // A drag that starts on a monkey or a button is theirs: start on bare floor.
        engine::Vector2 start{-1, -1};
        for (float y = 300; y < 1000 && start.x < 0; y += 40)
            for (float x = 560; x > 380 && start.x < 0; x -= 30)
                if (!PlanetBarSelectorManager::IsPointerOverUIObject({x, y}) &&
                    !PlanetBarSelectorManager::IsPointerOverObject({x, y}))
                    start = {x, y};
        ASSERT_GE(start.x, 0) << "no bare floor in room " << next - 1;
        engine::InputSystem::InjectMouseMove(start);
        engine::InputSystem::InjectMouseButton(0, true);
        tw.Step();
        engine::InputSystem::InjectMouseMove({start.x - 150, start.y + 5});
        tw.Step();
        engine::InputSystem::InjectMouseMove({start.x - 340, start.y + 10});
        tw.Step();
        engine::InputSystem::InjectMouseButton(0, false);
        tw.Advance(2);
        EXPECT_EQ(CameraBehaviour::RoomMovement::Instance->activeRoom, next);
    }
}

// The popups and the bar in every window shape and five languages, to look at.
TEST_F(PlanetLaunch, PopupsAndBarInEveryShapeAndLanguage) {
    UnlockedPlanetPopUp& info = *PlanetPopupsManager::Instance->unlockedPlanetPopUp;
    RocketsManager::Instance->CreateNewRocket(0);
    tw.Advance(11);
    PlanetBarSelectorManager::Instance->OnClickPlanet(1);
    tw.Advance(1);
    ASSERT_TRUE(LockedPlanetPopUp::Instance->IsPopUpActive());
    const std::pair<int, int> kShapes[] = {{720, 1280}, {1280, 720}, {540, 1280}, {720, 1000}};
    const auto each = [&](const std::string& what) {
        for (auto [w, h] : kShapes) {
            engine::Screen::SetSize(w, h);
            tw.Step();  // the popups fit themselves to the new shape
            for (auto [language, name] : kLanguages) {
                SetLanguage(language);
                Shot(what + "_" + std::to_string(w) + "x" + std::to_string(h) + "_" + name);
            }
            SetLanguage(kEnglish);
            Shot(what + "_" + std::to_string(w) + "x" + std::to_string(h) + "_en");
        }
        engine::Screen::SetSize(720, 1280);
    };
    each("locked");
    LockedPlanetPopUp::Instance->ClosePopUp();
    PlanetBarSelectorManager::Instance->OnClickPlanet(0);
    tw.Advance(2);
    ASSERT_TRUE(PlanetPopupsManager::OpenCurrentPlanetPopUp());
    tw.Advance(0.5);
    ASSERT_EQ(info.transform().localScale().x, 1.0f);
    each("unlocked");
}

// The bar's stations and the planet button are whole on screen and under no other head-up
// element in every window shape, so each takes its own taps.
TEST_F(PlanetLaunch, TheBarIsClearOfTheOtherButtonsInEveryShape) {
    const auto onScreen = [](const char* name) {
        engine::GameObject* go = engine::GameObject::Find(name);
        EXPECT_NE(go, nullptr) << name;
        if (!go) return std::array<float, 4>{};
        const auto corners =
            static_cast<const engine::RectTransform&>(go->transform()).GetWorldCorners();
        std::array<float, 4> r{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
        for (const auto& c : corners) {
            r[0] = std::min(r[0], c.x);
            r[1] = std::min(r[1], c.y);
            r[2] = std::max(r[2], c.x);
            r[3] = std::max(r[3], c.y);
        }
        return r;
    };
    const auto overlap = [](const std::array<float, 4>& a, const std::array<float, 4>& b) {
        return a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3];
    };
    const char* mine[] = {"Station_0", "Station_1", "Station_2", "Station_3", "PlanetInfoButton"};
    const char* others[] = {"CoinPanel",         "DiamondPanel",   "HappyMonkeyFrame",
                            "MonkeyStoreButton", "UpgradesButton", "HappyMonkeyButton",
                            "OfferwallButton",   "LootboxButton",  "RocketSpeedButton"};
    const std::pair<int, int> kShapes[] = {{720, 1280}, {1280, 720}, {540, 1280}, {720, 1000}};
    for (auto [w, h] : kShapes) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        engine::Screen::SetSize(w, h);
        tw.Step(3);
        for (const char* name : mine) {
            const auto r = onScreen(name);
            EXPECT_GE(r[0], 0) << name;
            EXPECT_GE(r[1], 0) << name;
            EXPECT_LE(r[2], static_cast<float>(w)) << name;
            EXPECT_LE(r[3], static_cast<float>(h)) << name;
            for (const char* other : others)
                EXPECT_FALSE(overlap(r, onScreen(other))) << name << " under " << other;
        }
        Shot("bar_" + std::to_string(w) + "x" + std::to_string(h));
    }
    engine::Screen::SetSize(720, 1280);
}

}  // namespace
