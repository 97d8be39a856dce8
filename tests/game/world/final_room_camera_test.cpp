// The final room's camera (pan, clamp, glide to a new collectible) and its trophy monkeys.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/animator.hpp"
#include "engine/input/input_system.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/screen.hpp"
#include "ui/tutorial/tutorial_manager.hpp"
#include "world/monkey_trophy_behaviour.hpp"
#include "world/move_camera_controller.hpp"
#include "world_fixture.hpp"

namespace {

using engine::GameObject;
using engine::TouchPhase;
using engine::Vector2;

constexpr float kStartX = RoomsManager::kRoomSeparation * 3 +
                          CameraBehaviour::RoomMovement::kFinalRoomCameraOffset;  // 194
constexpr float kMinX = kStartX;
constexpr float kMaxX = kStartX + 18;
// A screen of 1280 pixels shows 16 units: 80 pixels a unit.
constexpr float kPixelsPerUnit = 80;

class FinalRoomCameraTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        if (HasFatalFailure()) return;
        engine::Screen::SetSize(720, 1280);
        GameObject& go = GameObject::Create("Main Camera");
        go.SetTag("MainCamera");
        go.AddComponent<engine::Camera>().SetOrthographicSize(8);
        go.transform().SetPosition({kStartX, 0, -10});
        camera = &go.AddComponent<MoveCameraController>();
        camera->leftObJect = &room(3).transform().Find("LeftEnd")->gameObject();
        camera->rightObject = &room(3).transform().Find("RightEnd")->gameObject();
        tw.Step();
        CameraBehaviour::RoomMovement::RoomChanged.Raise(3);
    }
    float X() { return camera->transform().position().x; }
    CameraBehaviour::RoomMovement& mover() { return *CameraBehaviour::RoomMovement::Instance; }

    // One pointer pressed at `from`, moved in `steps` frames to `to`, and (when `release`) let go.
    void Drag(bool touch, Vector2 from, Vector2 to, int steps, bool release = true) {
        if (touch) {
            engine::InputSystem::InjectTouch(0, TouchPhase::Began, from);
        } else {
            engine::InputSystem::InjectMouseMove(from);
            engine::InputSystem::InjectMouseButton(0, true);
        }
        tw.Step();
        for (int i = 1; i <= steps; ++i) {
            const Vector2 p = from + (to - from) * (static_cast<float>(i) / steps);
            if (touch) {
                engine::InputSystem::InjectTouch(0, TouchPhase::Moved, p);
            } else {
                engine::InputSystem::InjectMouseMove(p);
            }
            tw.Step();
        }
        if (!release) return;
        if (touch) {
            engine::InputSystem::InjectTouch(0, TouchPhase::Ended, to);
        } else {
            engine::InputSystem::InjectMouseButton(0, false);
        }
        tw.Step();
    }
    engine::Ref<MoveCameraController> camera;
};

TEST_F(FinalRoomCameraTest, TheViewFollowsTheFingerOrMouseAndStopsAtTheEnds) {
    tw.Advance(1.1);  // the limits are taken
    ASSERT_TRUE(camera->limitsKnown());
    EXPECT_FLOAT_EQ(camera->minX, kMinX);
    EXPECT_FLOAT_EQ(camera->maxX, kMaxX);
    for (bool touch : {false, true}) {
        SCOPED_TRACE(touch ? "touch" : "mouse");
        camera->transform().SetPosition({kStartX, 0, -10});
        tw.Step();
        EXPECT_TRUE(mover().isClampedLeft);
        // Leftward by 160 pixels: the world moves with the finger, the view 2 units right.
        Drag(touch, {500, 600}, {340, 600}, 8, false);
        EXPECT_FLOAT_EQ(X(), kStartX + 160 / kPixelsPerUnit);
        EXPECT_FALSE(mover().isClampedLeft);
        EXPECT_FALSE(mover().isClampedRight);
        // A finger held still moves nothing.
        const float held = X();
        tw.Step(10);
        EXPECT_FLOAT_EQ(X(), held);
        Drag(touch, {340, 600}, {340, 600}, 0);
        // Far to the left: stopped at the right end.
        Drag(touch, {700, 600}, {20, 600}, 4);
        Drag(touch, {700, 600}, {20, 600}, 4);
        Drag(touch, {700, 600}, {20, 600}, 4);
        EXPECT_FLOAT_EQ(X(), kMaxX);
        EXPECT_TRUE(mover().isClampedRight);
        // And back past the left end, where a swipe leaves the final room.
        for (int i = 0; i < 4; ++i) Drag(touch, {20, 600}, {700, 600}, 4);
        EXPECT_FLOAT_EQ(X(), kMinX);
        EXPECT_TRUE(mover().isClampedLeft);
        EXPECT_FLOAT_EQ(camera->transform().position().z, -10);
    }
}

TEST_F(FinalRoomCameraTest, NothingPansOutsideTheFinalRoomAndNothingIsClampedBeforeTheLimits) {
    // The first second: the limits are not known, so a pan is not pinned to x = 0.
    Drag(false, {500, 600}, {420, 600}, 4);
    EXPECT_FLOAT_EQ(X(), kStartX + 1);
    EXPECT_FALSE(camera->limitsKnown());
    tw.Advance(1.1);
    EXPECT_FLOAT_EQ(X(), kStartX + 1);
    // In another room the camera stays where the room mover puts it.
    CameraBehaviour::RoomMovement::RoomChanged.Raise(2);
    camera->transform().SetPosition({120, 0, -10});
    Drag(true, {500, 600}, {100, 600}, 4);
    EXPECT_FLOAT_EQ(X(), 120);
}

TEST_F(FinalRoomCameraTest, ANewCollectibleIsGlidedToAndShownAfterHalfASecond) {
    tw.Advance(1.1);
    // The hall's own theater, on its second backdrop.
    GameObject* found = nullptr;
    for (const auto& c : collectibles().collectiblesInRoom)
        if (c->collectibleType == Save::CollectibleKeys::Theater) found = &c->gameObject();
    ASSERT_NE(found, nullptr);
    GameObject& go = *found;
    const float target = go.transform().position().x;
    ASSERT_GT(target, kStartX + 1);
    ASSERT_LT(target, kMaxX);

    // A reveal at start moves nothing.
    collectibles().RevealCollectible(Save::CollectibleKeys::Theater, true);
    tw.Step();
    EXPECT_FLOAT_EQ(X(), kStartX);
    EXPECT_TRUE(go.activeSelf());

    const double t0 = engine::Time::time();
    collectibles().UnlockCollectible(Save::CollectibleKeys::Theater);
    EXPECT_FALSE(go.activeSelf()) << "hidden until the camera is there";
    struct Moment {
        double at;
        bool moving;
        bool shown;
    };
    for (const Moment m : {Moment{0.45, false, false}, Moment{0.55, true, false},
                           Moment{1.45, true, false}, Moment{1.6, false, true}}) {
        tw.Advance(t0 + m.at - engine::Time::time());
        SCOPED_TRACE(m.at);
        EXPECT_EQ(camera->isMovingCamera, m.moving);
        EXPECT_EQ(camera->canMoveRoom, !m.moving);
        EXPECT_EQ(go.activeSelf(), m.shown);
        if (m.at < 0.5) {
            EXPECT_FLOAT_EQ(X(), kStartX);
        }
        if (m.moving) {
            EXPECT_GT(X(), kStartX);
            EXPECT_LT(X(), target);
        }
    }
    EXPECT_FLOAT_EQ(X(), target);
    EXPECT_FLOAT_EQ(camera->transform().position().y, 0) << "the room does not move vertically";
}

// ---- trophy monkeys -----------------------------------------------------------------------------

class TrophyMonkeyTest : public WorldFixture {
protected:
    MonkeyTrophyBehaviour* Trophy(int order) {
        room(3).CreateMonkeyTrophyByOrder(order);
        for (MonkeyTrophyBehaviour* t : monkeys().ActiveTrophyMonkeys())
            if (t->order == order) return t;
        return nullptr;
    }
};

TEST_F(TrophyMonkeyTest, EachGalaxysTrophiesHaveTheirOwnCoinDisplayAndDance) {
    struct Case {
        int order;
        bool secondGalaxy;
        const char* dance;
    };
    for (const Case c : {Case{18, false, "crazycoinproduction"},
                         Case{20, true, "crazycoinproduction_galaxy_two"}}) {
        SCOPED_TRACE(c.order);
        MonkeyTrophyBehaviour* t = Trophy(c.order);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->coinPerSecondAnimator->controller(),
                  c.secondGalaxy ? t->galaxyTwoCoinAnimator : t->galaxyOneCoinAnimator);
        EXPECT_NE(t->galaxyOneCoinAnimator, t->galaxyTwoCoinAnimator);
        EXPECT_DOUBLE_EQ(t->coinsPerSecond, collectibles().trophyMonkeysCoinsPerSecond);
        tw.Advance(1.05);
        EXPECT_EQ(t->crazyAnimation->GetCurrentAnimatorStateInfo().name, c.dance);
        t->GenerateCoinParticle();
        EXPECT_TRUE(t->coinPerSecondText->enabled());
        EXPECT_EQ(t->coinPerSecondText->text(), "393,184");
    }
}

TEST_F(TrophyMonkeyTest, TrophyMonkeysStayInTheHallAndRestWhileATutorialPlays) {
    MonkeyTrophyBehaviour* t = Trophy(5);
    ASSERT_NE(t, nullptr);
    const engine::Bounds hall = t->roomBounds;
    // Pushed outside, it is back at the border within the frame.
    t->transform().SetPosition({hall.max().x + 5, hall.min().y - 3, 0});
    tw.Step();
    EXPECT_FLOAT_EQ(t->transform().position().x, hall.max().x);
    EXPECT_FLOAT_EQ(t->transform().position().y, hall.min().y);
    EXPECT_FLOAT_EQ(t->transform().position().z, hall.min().y);
    // It walks; during a tutorial part it picks no new target.
    tw.Advance(1.1);
    EXPECT_TRUE(t->moveTweenDescr.has_value());
    tw.Advance(8);
    TutorialManager::Instance()._isPlaying = true;
    tw.Advance(1.6);  // a move that was running has ended
    const engine::Vector3 resting = t->transform().position();
    tw.Advance(10);
    EXPECT_FALSE(t->moveTweenDescr.has_value());
    EXPECT_FLOAT_EQ(t->transform().position().x, resting.x);
    TutorialManager::Instance()._isPlaying = false;
    tw.Advance(0.1);
    EXPECT_TRUE(t->moveTweenDescr.has_value());
    // Back in its pool, it forgets everything.
    t->gameObject().SetActive(false);
    EXPECT_EQ(t->order, 0);
    EXPECT_FALSE(t->coinPerSecondText->enabled());
}

}  // namespace
