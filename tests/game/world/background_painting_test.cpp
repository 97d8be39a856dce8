// Room backgrounds: the room on screen is painted before the game shows, the others ahead of
// need on spare frames, nearest first; a room shown before its turn is painted at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/art_document.hpp"
#include "engine/render/sprite_library.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/canvas_group.hpp"
#include "foundation/splash_scene_loader.hpp"
#include "scenes/build_list.hpp"
#include "support/data_folder.hpp"
#include "world/room_movement.hpp"
#include "world_fixture.hpp"

namespace {

using engine::SpriteLibrary;

// The galaxy's backgrounds other than the first room's, in the order they are painted ahead
// from room 0: the next rooms, then the final room's three views.
const std::vector<std::string> kAheadFromRoom0 = {"room_01_2_bg", "room_01_3_bg", "final_room_bg_1",
                                                  "final_room_bg_2", "final_room_bg_3"};

bool PaintedRight(const engine::SpriteRenderer& r, const std::string& art) {
    if (r.sprite().name() != art || !r.sprite().texture()) return false;
    std::string error;
    const engine::Sprite once =
        engine::ArtDocument::LoadFile(SpriteLibrary::root() + "/" + art + ".json", error);
    const engine::Texture& x = *r.sprite().texture();
    const engine::Texture& y = *once.texture();
    if (x.width() != y.width() || x.height() != y.height()) return false;
    for (int row = 0; row < x.height(); ++row)
        if (!std::equal(x.Row(row), x.Row(row) + x.width(), y.Row(row))) return false;
    return true;
}

class BackgroundPaintingTest : public WorldFixture {
protected:
    CameraBehaviour::RoomMovement& mover() { return *CameraBehaviour::RoomMovement::Instance; }
    std::vector<const engine::SpriteRenderer*> Backdrops(int i) {
        std::vector<const engine::SpriteRenderer*> out{room(i)._levelSprite.get()};
        for (const Room::Backdrop& b : room(i)._backdrops) out.push_back(b.renderer.get());
        return out;
    }
    // Steps until nothing is left to paint ahead, noting the order the art came in.
    std::vector<std::string> PaintRest(int* frames = nullptr) {
        std::vector<std::string> order;
        for (const std::string& art : kAheadFromRoom0)
            if (SpriteLibrary::IsLoaded(art)) order.push_back(art);
        const std::size_t before = order.size();
        int n = 0;
        tw.Step();
        for (; n < 200 && SpriteLibrary::paintAheadQueued() > 0; ++n) {
            tw.Step();
            for (const std::string& art : kAheadFromRoom0)
                if (SpriteLibrary::IsLoaded(art) &&
                    std::find(order.begin(), order.end(), art) == order.end())
                    order.push_back(art);
        }
        if (frames) *frames = n;
        order.erase(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(before));
        return order;
    }
};

TEST_F(BackgroundPaintingTest, OtherRoomsArePaintedAheadNearestFirstAndShownWhenEntered) {
    EXPECT_TRUE(PaintedRight(*room(0)._levelSprite, "room_01_1_bg"));
    for (const std::string& art : kAheadFromRoom0) EXPECT_FALSE(SpriteLibrary::IsLoaded(art));
    int frames = 0;
    EXPECT_EQ(PaintRest(&frames), kAheadFromRoom0);
    EXPECT_GE(frames, 2 * static_cast<int>(kAheadFromRoom0.size())) << "in slices";
    // Painted, not shown: the rooms off screen keep no picture until they are entered.
    for (int i = 1; i < 4; ++i)
        for (const engine::SpriteRenderer* r : Backdrops(i)) EXPECT_TRUE(r->sprite().empty());
    room(1).SetIsUnlocked(true);
    mover().ChangeRoom(1);
    EXPECT_TRUE(PaintedRight(*room(1)._levelSprite, "room_01_2_bg"));
    mover().ChangeRoom(3);
    const auto final = Backdrops(3);
    ASSERT_EQ(final.size(), 3u);
    for (int v = 0; v < 3; ++v)
        EXPECT_TRUE(PaintedRight(*final[v], "final_room_bg_" + std::to_string(v + 1))) << v;
}

TEST_F(BackgroundPaintingTest, ARoomEnteredBeforeItsTurnIsPaintedAtOnce) {
    tw.Step(2);  // the queue has started on the next room
    EXPECT_GT(SpriteLibrary::paintAheadQueued(), 0u);
    mover().ChangeRoom(3);
    const auto final = Backdrops(3);
    for (int v = 0; v < 3; ++v)
        EXPECT_TRUE(PaintedRight(*final[v], "final_room_bg_" + std::to_string(v + 1))) << v;
    mover().ChangeRoom(2);
    EXPECT_TRUE(PaintedRight(*room(2)._levelSprite, "room_01_3_bg"));
    // What is left is painted ahead; nothing already shown is painted again.
    EXPECT_EQ(PaintRest(), std::vector<std::string>{"room_01_2_bg"});
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Error), 0);
}

// From the splash, as the game starts: no backdrop is painted while the game scene is built;
// the first room's is painted behind the splash and shown from the game's first frame on; the
// others come after.
TEST(GameStart, TheFirstFrameShowsItsRoomAndTheOthersComeAfter) {
    test::DataFolder folder;
    engine::TestWorld::Options o;
    o.dataDir = folder.str();
    o.frameDelta = 1.0 / 60;
    engine::TestWorld tw(o);
    for (const engine::SceneEntry& scene : game::BuildList()) tw.AddScene(scene.name, scene.build);
    tw.world().LoadScene(0, engine::LoadSceneMode::Single);
    EXPECT_FALSE(SpriteLibrary::IsLoaded("splash/picture")) << "painted on the splash's frames";
    engine::Ref<Tarnwick::SplashSceneLoader> loader =
        engine::FindObjectOfType<Tarnwick::SplashSceneLoader>(true);
    ASSERT_TRUE(loader);

    bool built = false, checkedFirstFrame = false, pictureShown = false;
    for (int i = 0; i < 600 && !checkedFirstFrame; ++i) {
        tw.Step();
        if (!built && engine::SceneManager::GetSceneByBuildIndex(1).IsValid()) {
            built = true;
            for (const std::string& art : kAheadFromRoom0)
                EXPECT_FALSE(SpriteLibrary::IsLoaded(art)) << art << " painted at build";
        }
        const engine::CanvasGroup* picture = loader ? loader->gameSplashImage.get() : nullptr;
        if (!pictureShown && picture && picture->gameObject().activeInHierarchy()) {
            pictureShown = true;
            EXPECT_EQ(loader->splashPicture->sprite().name(), "splash/picture");
        }
        // The game shows through once the splash picture fades, its room once it is chosen.
        const bool gameShows = engine::SceneManager::GetActiveScene().name() == "Game" &&
                               (!picture || picture->alpha() < 1);
        if (!gameShows || !RoomsManager::HasInstance() || !RoomsManager::Instance().currentRoom)
            continue;
        EXPECT_GE(picture ? picture->alpha() : 0, 0.85f) << "chosen while the picture covers it";
        const Room& shown = *RoomsManager::Instance().currentRoom;
        EXPECT_EQ(shown.index(), 0);
        EXPECT_TRUE(PaintedRight(*shown._levelSprite, "room_01_1_bg"));
        for (const std::string& art : kAheadFromRoom0)
            EXPECT_FALSE(SpriteLibrary::IsLoaded(art)) << art << " before the first frame";
        checkedFirstFrame = true;
    }
    EXPECT_TRUE(pictureShown);
    ASSERT_TRUE(built);
    ASSERT_TRUE(checkedFirstFrame);
    tw.Step(2);  // the rooms queue their art a frame after the loading message
    for (int i = 0; i < 200 && SpriteLibrary::paintAheadQueued() > 0; ++i) tw.Step();
    for (const std::string& art : kAheadFromRoom0) EXPECT_TRUE(SpriteLibrary::IsLoaded(art)) << art;
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Error), 0);
}

}  // namespace
