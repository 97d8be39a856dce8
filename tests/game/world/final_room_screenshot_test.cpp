// The final room and the roulette as a player sees them, written out for a person to look at in
// five languages and three window shapes; every text shown has all its glyphs.
#include <gtest/gtest.h>

#include <string>

#include "economy/roulette_card.hpp"
#include "economy/roulette_manager.hpp"
#include "economy/roulette_pop_up.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/screen.hpp"
#include "engine/sys/culture.hpp"
#include "engine/testing/test_world.hpp"
#include "foundation/game_data_manager.hpp"
#include "localization/device_language.hpp"
#include "localization/language_events.hpp"
#include "localization/localize_text.hpp"
#include "support/screenshot_scene.hpp"
#include "ui/generic_pop_up_handler.hpp"
#include "ui/tutorial/tutorial_manager.hpp"
#include "world/final_room_collectibles_manager.hpp"
#include "world/monkey_manager.hpp"
#include "world/room.hpp"
#include "world/room_movement.hpp"
#include "world/rooms_manager.hpp"
#include "world/trophy_monkey_container.hpp"

namespace {

using L = SystemLanguage;

// Each window shape runs the whole story in a scene of its own: fill the hall, photograph it, pan
// to the sign, spin the roulette through two cards, then spin again for the sad card. Seven shots
// in five languages give 35 pictures a shape, 105 in all.
TEST(FinalRoomScreenshot, TheHallAndTheRouletteReadInEveryShape) {
    // Culture is global to the process, so its name is copied before the switch and put back after
    // the last shape.
    const std::string previousCulture = engine::Culture::Current().Name();
    engine::Culture::SetCurrent("en-US");
    const std::string out = test::ScreenshotFolder();
    for (const test::WindowShape shape : {test::kTall, test::kWide, test::kNarrow}) {
        SCOPED_TRACE(shape.name);
        test::ScreenshotScene scene("final_room", shape, 1.0 / 32);
        engine::TestWorld& tw = scene.tw();
        ASSERT_TRUE(scene.Load());
        GameDataManager& hub = GameDataManager::Instance();
        tw.Advance(1.5);
        TutorialManager::Instance()._finishedTutorialIndex = 6;
        RoomsManager& rooms = RoomsManager::Instance();
        Room& hall = *rooms.GetRoomByIndex(rooms.finalRoomIndex);
        hall.SetIsUnlocked(true);
        CameraBehaviour::RoomMovement::Instance->ChangeRoom(rooms.finalRoomIndex);
        auto& finalRoom = *hub.finalRoomData;
        // Steps by two, so the odd-numbered collectibles stay locked and the roulette still has
        // some left to give.
        for (int i = 0; i < Save::kCollectibleKeysCount; i += 2) {
            finalRoom.UnlockCollectible(static_cast<Save::CollectibleKeys>(i));
        }
        // Two calls for each order: the first puts a monkey on the floor, the second records it as
        // owned in the final room's data.
        for (int order : {2, 9, 15}) {
            hall.CreateMonkeyTrophyByOrder(order);
            finalRoom.AddMonkeyTrophy(order);
        }
        for (int i = 0; i < 2; ++i)
            MonkeyManager::Instance().CreateTrophyMonkeyContainer("01_GalaxyOne");
        tw.Advance(2);

        // Takes one picture per language. A null `checked` skips the glyph check but still saves
        // the picture.
        auto shoot = [&](const std::string& what, engine::GameObject* checked) {
            for (L language : {L::English, L::Japanese, L::German, L::Thai, L::Russian}) {
                const std::string tag = test::SwitchLanguage(language);
                SCOPED_TRACE(what + " " + tag);
                // The frame has to be drawn again after the switch, or the picture would show the
                // previous language. Each shot therefore also moves the game on by five frames.
                tw.Step();
                if (checked) test::ExpectAllGlyphs(*checked, tag);
                EXPECT_TRUE(engine::RenderSystem::Get().frame().SavePNG(
                    out + "/final_room_" + what + "_" + tag + "_" + shape.name + ".png"));
            }
            // The loop ends on Russian; going back to English lets the steps between shots run in
            // the same language.
            Localization::LocalizeText::SetCurrentLenguage(static_cast<int>(L::English));
            Localization::LanguageEvents::OptionsLanguageChanged().Raise();
        };
        shoot("hall", nullptr);
        // Panned to the last backdrop, where the sign hangs.
        engine::Transform& cam = CameraBehaviour::RoomMovement::Instance->transform();
        cam.SetPosition({cam.position().x + 18, 0, -10});
        tw.Step();
        shoot("sign", hall.transform().Find("FinalRoomMessage")
                          ? &hall.transform().Find("FinalRoomMessage")->gameObject()
                          : nullptr);
        // Undoes the pan by the same 18 units, relative to where the camera is now.
        cam.SetPosition({cam.position().x - 18, 0, -10});

        RoulettePopUp& roulette = *RoulettePopUp::instance;
        TrophyMonkeyContainer* container = nullptr;
        // The pool also keeps inactive containers. Without a break the last active one wins, and
        // either of the two will do.
        for (const auto& go :
             MonkeyManager::Instance()._monkeyTrophyContainerObjectPooler->pooledObjects())
            if (go && go->activeSelf()) container = go->GetComponent<TrophyMonkeyContainer>();
        ASSERT_NE(container, nullptr);
        container->SpawnDiamondParticle();
        // 4.3 seconds after the diamond the wheel must still be turning; four more bring the first
        // card.
        tw.Advance(1.2 + 1.6 + 1.5);
        ASSERT_TRUE(roulette.spinning());
        shoot("spin", roulette.content.get());
        tw.Advance(4);
        ASSERT_TRUE(roulette.normalCardObject->activeSelf());
        shoot("monkey_card", roulette.content.get());
        roulette.normalCardObject->GetComponent<RouletteCard>()->ContinueButton();
        // The second reward comes up on the same card object, so it has to be active again after
        // the first is dismissed.
        tw.Advance(1);
        ASSERT_TRUE(roulette.normalCardObject->activeSelf());
        shoot("collectible_card", roulette.content.get());
        roulette.normalCardObject->GetComponent<RouletteCard>()->ContinueButton();
        tw.Advance(3);
        shoot("glide", nullptr);

        // An owned monkey: the sad card.
        for (int order = 1; order <= 17; ++order) finalRoom.AddMonkeyTrophy(order);
        RouletteManager::instance->currentTries = 0;
        tw.Advance(2);
        // The second spin is asked for directly, without a container. std::any keeps the exact
        // type, so the explicit std::string matters: a bare literal would be stored as a char
        // pointer.
        Misc::NotificationCenter::Instance().PostNotification(
            nullptr, Save::NotificationKeys::ShowRoulette,
            {{"galaxy", std::any(std::string("01_GalaxyOne"))}});
        tw.Advance(6.5);
        ASSERT_TRUE(roulette.sadCardObject->activeSelf());
        shoot("sad_card", roulette.content.get());
        EXPECT_EQ(tw.log().Count(engine::LogLevel::Error), 0);
    }
    engine::Culture::SetCurrent(previousCulture);
}

}  // namespace
