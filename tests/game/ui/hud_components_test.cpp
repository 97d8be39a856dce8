/*
 * Checks three interface components by raising the game's static events and reading what the
 * components did. The score tests load a data hub and a score panel, then announce room changes
 * and an unlocked collectible. The position test builds a new world per screen width. Events take
 * effect on the components directly, but sliding needs time to pass before the position is read.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/render/screen.hpp"
#include "engine/testing/test_world.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "foundation/game_data_manager.hpp"
#include "ui/collectible_score_ui.hpp"
#include "ui/dropdown_selector.hpp"
#include "ui/ui_position_utility.hpp"
#include "world/final_room_collectibles_manager.hpp"
#include "world/room_movement.hpp"
#include "world/rooms_manager.hpp"

using engine::GameObject;

namespace {

TEST(CollectibleScore, CountsFoundCollectiblesAndSlidesWithTheFinalRoom) {
    engine::TestWorld tw(0.02);
    engine::Ref<CollectibleScoreUI> score;
    tw.Load([&] {
        GameObject::Create("Hub").AddComponent<GameDataManager>();
        GameObject& panel = engine::CreateUIObject("Score");
        score = &panel.AddComponent<CollectibleScoreUI>();
        // The panel rests at -100 outside the final room and at 50 inside it, and the two checks
        // at the end expect exactly these values.
        score->minYValue = -100;
        score->maxYValue = 50;
        score->tweenDuration = 0.2f;
        score->collectiblesScoreText =
            &engine::CreateUIObject("Text", &panel.transform()).AddComponent<engine::Text>();
    });
    tw.Step();
    auto& hub = GameDataManager::Instance();
    ASSERT_TRUE(hub.finalRoomData);
    // A reference into the hub's own data, so the change made through it below is what the score
    // counts.
    auto& data = hub.finalRoomData->CollectiblesData();
    const std::size_t total = data.size();
    EXPECT_EQ(score->collectiblesScoreText->text(), "0/" + std::to_string(total));
    // The data changes before the event is raised, because the event carries no collectible and
    // the listener has to count again. With N entries the text goes from 0/N to 1/N.
    data.begin()->second = true;
    FinalRoomCollectiblesManager::CollectibleUnlocked.Raise();
    EXPECT_EQ(score->collectiblesScoreText->text(), "1/" + std::to_string(total));

    CameraBehaviour::RoomMovement::RoomChanged.Raise(RoomsManager::Instance().finalRoomIndex);
    // Longer than the 0.2 second tween, so the panel has reached its end position and can be
    // compared exactly.
    tw.Advance(0.5);
    EXPECT_FLOAT_EQ(score->transform().localPosition().y, 50);
    CameraBehaviour::RoomMovement::RoomChanged.Raise(0);
    tw.Advance(0.5);
    EXPECT_FLOAT_EQ(score->transform().localPosition().y, -100);
}

// The dropdown sits two levels below the score panel, inside a menu object, and the score
// component is given no reference to it.
TEST(CollectibleScore, LeavingTheFinalRoomClosesTheOpenDropdownOnly) {
    engine::TestWorld tw(0.02);
    engine::Ref<CollectibleScoreUI> score;
    engine::Ref<DropdownSelector> dropdown;
    tw.Load([&] {
        GameObject::Create("Hub").AddComponent<GameDataManager>();
        GameObject& panel = engine::CreateUIObject("Score");
        score = &panel.AddComponent<CollectibleScoreUI>();
        GameObject& menu = engine::CreateUIObject("Menu", &panel.transform());
        dropdown =
            &engine::CreateUIObject("Dropdown", &menu.transform()).AddComponent<DropdownSelector>();
    });
    tw.Step();
    std::vector<bool> ends;
    // The returned connection is kept in a local so that the subscription lasts until the end of
    // the test.
    auto heard = DropdownSelector::OnEndAnimation().Subscribe(
        [&](IPopupBehavior&, bool shown) { ends.push_back(shown); });
    const int finalRoom = RoomsManager::Instance().finalRoomIndex;

    ASSERT_FALSE(dropdown->Activated());
    CameraBehaviour::RoomMovement::RoomChanged.Raise(0);  // a closed one stays closed
    EXPECT_FALSE(dropdown->Activated());

    CameraBehaviour::RoomMovement::RoomChanged.Raise(finalRoom);
    dropdown->ToggleDropdown();
    ASSERT_TRUE(dropdown->Activated());
    CameraBehaviour::RoomMovement::RoomChanged.Raise(finalRoom);  // showing keeps it open
    EXPECT_TRUE(dropdown->Activated());
    CameraBehaviour::RoomMovement::RoomChanged.Raise(1);
    EXPECT_FALSE(dropdown->Activated());
    // One opening and one closing. The room changes that should do nothing, to room 0 while closed
    // and to the final room while open, added no entries.
    EXPECT_EQ(ends, (std::vector<bool>{true, false}));
}

TEST(UiPositionUtility, TakesTheFixedPlaceOnlyOnVeryTallScreens) {
    for (int width : {720, 500}) {
        engine::TestWorld tw(0.02);
        // Set before the load, so the component finds the final screen size when it starts.
        engine::Screen::SetSize(width, 1280);
        engine::Ref<UI_PositionUtility> util;
        tw.Load([&] {
            GameObject& go = engine::CreateUIObject("Button");
            util = &go.AddComponent<UI_PositionUtility>();
            util->rectTransform = static_cast<engine::RectTransform&>(go.transform());
            util->fixedPosition = {0, 300, 0};
        });
        tw.Step();
        // At 720 wide the height is about 1.78 times the width and the button stays at 0. At 500
        // wide it is 2.56 times, tall enough for the fixed place at 300.
        EXPECT_FLOAT_EQ(util->transform().localPosition().y, width == 500 ? 300 : 0);
    }
}

}  // namespace
