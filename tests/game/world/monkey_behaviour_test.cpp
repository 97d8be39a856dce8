// Monkeys on the floor of a loaded galaxy: the merge decision, taps by touch and by mouse, the
// floor clamp, depth sorting and the coin label.
#include "world/monkey_behaviour.hpp"

#include <gtest/gtest.h>
#include <limits>

#include <cmath>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/input/input_system.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/circle_collider_2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_test_support.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/text.hpp"
#include "ui/new_monkey_pop_up.hpp"
#include "ui/tutorial/tutorial_manager.hpp"
#include "world/room_movement.hpp"
#include "world_fixture.hpp"

using engine::GameObject;
using engine::InputSystem;
using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;

namespace {

// The loaded first galaxy with a camera and the new-monkey card; monkeys do not wander (as while
// a tutorial part plays), so they stand where they are put.
class MonkeyTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        if (HasFatalFailure()) return;
        GameObject& cam = GameObject::Create("Main Camera");
        cam.SetTag("MainCamera");
        cam.AddComponent<engine::Camera>().SetOrthographicSize(8);
        cam.transform().SetLocalPosition({0, 0, -10});
        GameObject::Create("NewMonkeyPopUp").AddComponent<NewMonkeyPopUp>();
        TutorialManager::Instance()._isPlaying = true;
        tw.Step();
    }

    Room& current() { return *rooms().currentRoom; }
    int taps() { return hub().MonkeyExtraData().TotalMonkeyTaps(); }
    int merges() { return hub().MonkeyExtraData().TotalMonkeysMerged(); }

    // A monkey standing at `at` (shown at once, no discovery); counted in the room if asked.
    MonkeyBehaviour& Spawn(int order, Vector3 at, bool counted = true) {
        MonkeyBehaviour* m = monkeys().CreateMonkey(order, current(), true);
        EXPECT_NE(m, nullptr);
        m->transform().SetPosition(at);
        if (counted) current().UpdateMonkeyReference(order, 1);
        tw.Step();  // its colliders take part from the next frame on
        return *m;
    }
    std::map<int, int> Counts() {
        std::map<int, int> byOrder;
        for (const auto& e : current().RoomSaveData().monkeyReferences)
            byOrder[e.monkeyOrder] = e.amount;
        return byOrder;
    }

    static Vector2 ScreenOf(Vector3 world) {
        const Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // Where to press a monkey: the middle of its body.
    static Vector3 Body(const MonkeyBehaviour& m) {
        const Vector2 c = m.GetComponent<engine::CircleCollider2D>()->bounds().center();
        return {c.x, c.y, 0};
    }
    void MouseDown(Vector3 world) {
        InputSystem::InjectMouseMove(ScreenOf(world));
        InputSystem::InjectMouseButton(0, true);
        tw.Step();
    }
    void MouseUp(Vector3 world) {
        InputSystem::InjectMouseMove(ScreenOf(world));
        InputSystem::InjectMouseButton(0, false);
        tw.Step(2);
    }
    // A finger on `world` for `seconds` (whole frames from the one it lands in to the one it
    // comes up in), then lifted.
    void Touch(Vector3 world, double seconds) {
        const Vector2 s = ScreenOf(world);
        const int frames = static_cast<int>(std::lround(seconds / tw.frameDelta()));
        InputSystem::InjectTouch(0, TouchPhase::Began, s);
        tw.Step();
        tw.Step(frames - 1);
        InputSystem::InjectTouch(0, TouchPhase::Ended, s);
        tw.Step(2);
    }
};

// ---- the merge decision -------------------------------------------------------------------------

struct MergeCase {
    const char* name = "";
    int order = 1;
    bool dragged = true;
    bool bodyContact = false;  // the contact is the twin's body, not its merge area
    bool popupShown = false;
    int otherOrder = 0;                // 0: the same order
    std::optional<bool> special = {};  // overrides the catalogue's flag for both
    std::optional<std::pair<int, int>> roomRange = {};
    bool stillOverlapping = false;  // the contact goes on (a later step) rather than begins
    bool merges = false;
    std::map<int, int> countsAfter = {};
    std::map<int, int> floorAfter = {};  // after the new monkey had time to show up
};

void PrintTo(const MergeCase& c, std::ostream* os) {
    *os << c.name;
}

class MergeDecision : public MonkeyTest, public ::testing::WithParamInterface<MergeCase> {};

TEST_P(MergeDecision, DecidesAndCounts) {
    const MergeCase& c = GetParam();
    if (c.roomRange) {
        current().minMonkeyOrder = c.roomRange->first;
        current().maxMonkeyOrder = c.roomRange->second;
    }
    // Apart, so only the contact handed over here counts.
    MonkeyBehaviour& dragged = Spawn(c.order, {-2, -1, 0});
    MonkeyBehaviour& twin = Spawn(c.otherOrder ? c.otherOrder : c.order, {2, -1, 0});
    if (c.special) {
        for (MonkeyBehaviour* m : {&dragged, &twin}) {
            MonkeySO data = *monkeys().GetMonkeyDataByOrder(m->order);
            data.special = *c.special;
            m->Init(data);
        }
    }
    if (c.dragged) dragged.DragBegin();
    NewMonkeyPopUp::instance->popUpOn = c.popupShown;
    const int mergesBefore = merges();

    engine::Collider2D& contact =
        c.bodyContact
            ? static_cast<engine::Collider2D&>(*twin.GetComponent<engine::CircleCollider2D>())
            : *twin._triggerFusion;
    if (c.stillOverlapping) {
        dragged.OnTriggerStay2D(contact);
    } else {
        dragged.OnTriggerEnter2D(contact);
    }

    EXPECT_EQ(!dragged.gameObject().activeSelf(), c.merges);
    EXPECT_EQ(!twin.gameObject().activeSelf(), c.merges);
    EXPECT_EQ(Counts(), c.countsAfter);
    tw.Advance(1.2);  // a newly discovered order shows up a second later
    EXPECT_EQ(ShownByOrder(), c.floorAfter);
    const bool fusedIntoRocket = c.merges && c.floorAfter.empty();
    EXPECT_EQ(merges() - mergesBefore, c.merges && !fusedIntoRocket ? 1 : 0);
    // A fused pair sends a rocket from the room's planet.
    EXPECT_EQ(hub().PathData()->RocketsData().LaunchedRockets.size(), fusedIntoRocket ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MergeDecision,
    ::testing::Values(
        MergeCase{.name = "TwinsMerge",
                  .order = 1,
                  .merges = true,
                  .countsAfter = {{2, 1}},
                  .floorAfter = {{2, 1}}},
        MergeCase{.name = "StillOverlappingTwinsMerge",
                  .order = 2,
                  .stillOverlapping = true,
                  .merges = true,
                  .countsAfter = {{3, 1}},
                  .floorAfter = {{3, 1}}},
        MergeCase{.name = "NotDragged",
                  .order = 1,
                  .dragged = false,
                  .countsAfter = {{1, 2}},
                  .floorAfter = {{1, 2}}},
        MergeCase{.name = "BodyContact",
                  .order = 1,
                  .bodyContact = true,
                  .countsAfter = {{1, 2}},
                  .floorAfter = {{1, 2}}},
        MergeCase{.name = "NewMonkeyPopupShown",
                  .order = 1,
                  .popupShown = true,
                  .countsAfter = {{1, 2}},
                  .floorAfter = {{1, 2}}},
        MergeCase{.name = "OtherOrder",
                  .order = 1,
                  .otherOrder = 2,
                  .countsAfter = {{1, 1}, {2, 1}},
                  .floorAfter = {{1, 1}, {2, 1}}},
        // Order 6 is the first room's special order: a rocket request, no new monkey.
        MergeCase{.name = "SpecialPairFuses",
                  .order = 6,
                  .merges = true,
                  .countsAfter = {},
                  .floorAfter = {}},
        // Only the pair's order is tested against the room: its top order makes the next one.
        MergeCase{.name = "TopOrderNotSpecialMakesNextOrder",
                  .order = 6,
                  .special = false,
                  .merges = true,
                  .countsAfter = {{7, 1}},
                  .floorAfter = {{7, 1}}},
        MergeCase{.name = "OrderOutsideTheRoom",
                  .order = 7,
                  .countsAfter = {{7, 2}},
                  .floorAfter = {{7, 2}}},
        // The catalogue ends at 36: no monkey of order 37, so nothing merges and nothing is lost.
        MergeCase{.name = "HighestOrderStays",
                  .order = 36,
                  .special = false,
                  .roomRange = std::pair{31, 36},
                  .countsAfter = {{36, 2}},
                  .floorAfter = {{36, 2}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Through the physics: one dragged monkey over two twins gets a contact with each in one step,
// and is gone after the first merge, so the second twin stays.
TEST_F(MonkeyTest, OneMonkeyOverTwoTwinsMergesOnce) {
    MonkeyBehaviour& dragged = Spawn(1, {0, -1, 0});
    MonkeyBehaviour& left = Spawn(1, {-0.2f, -1, 0});
    MonkeyBehaviour& right = Spawn(1, {0.2f, -1, 0});
    dragged.DragBegin();
    tw.Step(3);

    EXPECT_FALSE(dragged.gameObject().activeSelf());
    EXPECT_NE(left.gameObject().activeSelf(), right.gameObject().activeSelf());
    EXPECT_EQ(Counts(), (std::map<int, int>{{1, 1}, {2, 1}}));
    tw.Advance(1.2);
    EXPECT_EQ(ShownByOrder(), (std::map<int, int>{{1, 1}, {2, 1}}));
    EXPECT_EQ(merges(), 1);
}

// While the new-monkey card shows, an overlapping dragged pair waits; once it closes, the next
// physics step merges them.
TEST_F(MonkeyTest, PairMergesOnceTheNewMonkeyCardCloses) {
    MonkeyBehaviour& dragged = Spawn(1, {0, -1, 0});
    MonkeyBehaviour& twin = Spawn(1, {0.1f, -1, 0});
    NewMonkeyPopUp::instance->popUpOn = true;
    dragged.DragBegin();
    tw.Step(5);
    EXPECT_TRUE(dragged.gameObject().activeSelf());
    EXPECT_TRUE(twin.gameObject().activeSelf());

    NewMonkeyPopUp::instance->popUpOn = false;
    tw.Step(2);
    EXPECT_FALSE(dragged.gameObject().activeSelf());
    EXPECT_FALSE(twin.gameObject().activeSelf());
    EXPECT_EQ(Counts(), (std::map<int, int>{{2, 1}}));
}

// A real mouse drag onto a twin merges them.
TEST_F(MonkeyTest, MouseDragOntoTwinMerges) {
    MonkeyBehaviour& dragged = Spawn(1, {-2, -1, 0});
    MonkeyBehaviour& twin = Spawn(1, {2, -1, 0});
    const Vector3 grab = Body(dragged);
    MouseDown(grab);
    for (int i = 1; i <= 20 && dragged.gameObject().activeSelf(); ++i) {
        InputSystem::InjectMouseMove(ScreenOf(grab + Vector3(4.0f * i / 20, 0, 0)));
        tw.Step();
    }
    MouseUp(grab + Vector3(4, 0, 0));
    EXPECT_FALSE(dragged.gameObject().activeSelf());
    EXPECT_FALSE(twin.gameObject().activeSelf());
    EXPECT_EQ(Counts(), (std::map<int, int>{{2, 1}}));
}

// ---- taps ---------------------------------------------------------------------------------------

// Touch path: a touch shorter than the hold time pays; a longer one pays nothing, and the next
// short touch off the monkey pays nothing either.
TEST_F(MonkeyTest, TouchTapPaysOnlyWhenShort) {
    tw.SetFrameDelta(0.01);
    MonkeyBehaviour& monkey = Spawn(1, {0, -1, 0}, false);
    const engine::Decimal start = coins();

    Touch(Body(monkey), 0.9);
    EXPECT_EQ(coins(), start);
    Touch(Body(monkey) + Vector3(3, 2, 0), 0.1);
    EXPECT_EQ(coins(), start);

    Touch(Body(monkey), 0.79);
    const engine::Decimal paid = coins() - start;
    // Order 1's tap table: 2, 6, 20 or 100 coins.
    EXPECT_TRUE(paid == 2 || paid == 6 || paid == 20 || paid == 100) << paid.ToString();
    EXPECT_EQ(taps(), 0);  // the touch path keeps no statistic
}

// Mouse path: a click pays once and counts; a press that turns into a drag pays nothing, also
// when the pointer moves and comes up within one frame.
TEST_F(MonkeyTest, MouseClickPaysAndDragDoesNot) {
    MonkeyBehaviour& monkey = Spawn(1, {0, -1, 0}, false);
    engine::Decimal last = coins();

    MouseDown(Body(monkey));
    MouseUp(Body(monkey));
    EXPECT_GT(coins(), last);
    EXPECT_EQ(taps(), 1);
    last = coins();

    // Moved past the drag threshold and released in the same frame, still over the monkey.
    const Vector3 before = monkey.transform().position();
    MouseDown(Body(monkey));
    MouseUp(Body(monkey) + Vector3(0.35f, 0, 0));
    EXPECT_GT(monkey.transform().position().x, before.x + 0.3f);  // it was dragged
    EXPECT_EQ(coins(), last);
    EXPECT_EQ(taps(), 1);

    // An ordinary drag over several frames, released on the monkey.
    const Vector3 grab = Body(monkey);
    MouseDown(grab);
    for (int i = 1; i <= 5; ++i) {
        InputSystem::InjectMouseMove(ScreenOf(grab + Vector3(0, 0.2f * i, 0)));
        tw.Step();
    }
    MouseUp(grab + Vector3(0, 1, 0));
    EXPECT_EQ(coins(), last);
    EXPECT_EQ(taps(), 1);
    EXPECT_FALSE(monkey.BeingDragged());
}

// ---- the floor
// -----------------------------------------------------------------------------------

// A drag far past the floor box leaves the monkey on its edge every frame, depth equal to y.
TEST_F(MonkeyTest, DragStaysInsideTheFloorBox) {
    MonkeyBehaviour& monkey = Spawn(1, {0, -1, 0}, false);
    const engine::Bounds box = monkey.roomBounds;
    const Vector3 grab = Body(monkey);
    MouseDown(grab);
    for (int i = 1; i <= 30; ++i) {
        InputSystem::InjectMouseMove(ScreenOf(grab + Vector3(0.4f * i, -0.5f * i, 0)));
        tw.Step();
        const Vector3 p = monkey.transform().position();
        EXPECT_TRUE(box.Contains({p.x, p.y, box.center.z})) << "frame " << i;
        EXPECT_FLOAT_EQ(p.z, p.y);
    }
    EXPECT_TRUE(monkey.BeingDragged());
    EXPECT_FLOAT_EQ(monkey.transform().position().x, box.max().x);
    EXPECT_FLOAT_EQ(monkey.transform().position().y, box.min().y);
    MouseUp(grab);
}

// Left alone, a monkey starts stepping about after its first second and keeps to the floor box.
TEST_F(MonkeyTest, WandersInsideTheFloorBox) {
    TutorialManager::Instance()._isPlaying = false;
    MonkeyBehaviour& monkey = Spawn(1, {0, -1, 0}, false);
    const engine::Bounds box = monkey.roomBounds;
    const Vector3 start = monkey.transform().position();
    tw.Advance(0.9);
    EXPECT_EQ(monkey.transform().position(), start);
    int moving = 0;
    Vector3 last = start;
    for (int i = 0; i < 20 * 64; ++i) {
        tw.Step();
        const Vector3 p = monkey.transform().position();
        if (!(p == last)) ++moving;
        last = p;
        ASSERT_TRUE(box.Contains({p.x, p.y, box.center.z})) << "frame " << i;
    }
    EXPECT_GT(moving, 0);
    EXPECT_LT(moving, 20 * 64 / 2);  // it rests 3 to 7 seconds after each step
}

TEST_F(MonkeyTest, SortingOrderFollowsHeight) {
    const std::vector<std::pair<float, int>> table = {
        {-10.5f, 20},
        {3.7f, 6},
        {0, 10},
        {-0.5f, 10},
        {10.5f, 0},  // cut toward zero
        {11.5f, -1},
        // A saved y far off the floor saturates instead of overflowing the cast.
        {3.4e37f, std::numeric_limits<int>::min()},
        {-3.4e37f, std::numeric_limits<int>::max()},
        {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const auto& [y, sorting] : table)
        EXPECT_EQ(IsometricSpriteRenderer::SortingOrderFor(y), sorting) << y;

    MonkeyBehaviour& monkey = Spawn(1, {0, 3.7f, 0}, false);
    monkey.roomBounds = {{0, 0, 0}, {30, 30, 30}};
    tw.Step();
    EXPECT_EQ(monkey.GetComponent<engine::SpriteRenderer>()->sortingOrder(), 6);
}

// ---- the label
// -----------------------------------------------------------------------------------

// The rate shows once a second, only while the monkey's home room is on screen.
TEST_F(MonkeyTest, LabelShowsTheRateInTheHomeRoom) {
    MonkeyBehaviour& monkey = Spawn(1, {0, -1, 0});
    ASSERT_TRUE(monkey.coinPerSecondText);
    monkey.GenerateCoinParticle();
    EXPECT_EQ(monkey.coinPerSecondText->text(), "1");
    EXPECT_TRUE(monkey.coinPerSecondText->enabled());
    EXPECT_TRUE(monkey._monkeyCanvas->enabled());

    CameraBehaviour::RoomMovement::RoomChanged.Raise(1);
    EXPECT_FALSE(monkey._monkeyCanvas->enabled());
    CameraBehaviour::RoomMovement::RoomChanged.Raise(0);
    EXPECT_TRUE(monkey._monkeyCanvas->enabled());

    // Pooled away and taken again: the label waits for the next second.
    monkey.gameObject().SetActive(false);
    EXPECT_EQ(monkey.order, 0);
    EXPECT_FALSE(monkey.coinPerSecondText->enabled());
}

// Whatever stands lower on the floor is nearer and draws over what stands behind it: by sorting
// order a unit apart, by depth within one order. The nearer one is created first, so creation
// order cannot decide.
TEST(FloorDepth, TheNearerObjectDrawsOnTop) {
    const engine::Color nearColor{1, 0, 0, 1}, farColor{0, 1, 0, 1};
    struct Case {
        const char* what;
        float nearY, farY;
    } cases[] = {
        {"a unit apart", 0.0f, 1.0f},
        {"within one unit (one sorting order)", 0.2f, 0.7f},
        {"below the floor's middle", -3.9f, -3.1f},
    };
    for (const Case& c : cases) {
        engine::TestWorld tw;
        engine::Screen::SetSize(100, 100);
        test::MakeCamera(5, {0, 0, 1, 1});
        auto put = [](engine::Color color, float y) {
            engine::GameObject& go = engine::GameObject::Create("FloorObject");
            go.transform().SetPosition({0, y, y});  // placement keeps depth equal to y
            auto& sprite = go.AddComponent<engine::SpriteRenderer>();
            sprite.SetSprite(test::SolidSprite(30, 30, color, 10));  // 3 units square
            go.AddComponent<IsometricSpriteRenderer>();
        };
        put(nearColor, c.nearY);
        put(farColor, c.farY);
        tw.Step();
        // Halfway between the two: both sprites cover it.
        const float y = (c.nearY + c.farY) / 2;
        EXPECT_EQ(test::FramePixel(50, static_cast<int>(50 + 10 * y)), nearColor) << c.what;
    }
}

}  // namespace
