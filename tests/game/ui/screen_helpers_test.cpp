/*
 * Tests small interface helpers one by one: a timed button lock, fades, a spinner, a colour blend,
 * a pinned item, hiding on the back key, icon flights and a draggable handle. Each test builds a
 * tiny scene inside Load, where objects are created and wired, then drives it with simulated
 * frames and injected input. Several tests bracket a duration by checking just before and just
 * after it ends, and others pick frame lengths or start values that would expose an overshoot. The
 * flights start when their object is switched on and end by switching it off.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input_system.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/testing/test_world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "foundation/data_assets/galaxy_data_so.hpp"
#include "foundation/game_data_manager.hpp"
#include "ui/bar_manager.hpp"
#include "ui/deactivate_button_for_time.hpp"
#include "ui/fading.hpp"
#include "ui/gui_fade_manager.hpp"
#include "ui/hide_show_go.hpp"
#include "ui/lock_ui_item.hpp"
#include "ui/maintain_child_position.hpp"
#include "ui/monkey_travel_animation.hpp"
#include "ui/rainbowhueshift.hpp"
#include "ui/reward_coin_animation.hpp"
#include "ui/rotate.hpp"

namespace {

using engine::GameObject;

TEST(DeactivateButtonForTime, LocksOnGameTimeSoAStoppedClockKeepsItLocked) {
    engine::TestWorld tw(0.1);
    DeactivateButtonForTime* lock = nullptr;
    tw.Load([&] {
        GameObject& go = engine::CreateUIObject("Button");
        lock = &go.AddComponent<DeactivateButtonForTime>();
        lock->targetButton = &go.AddComponent<engine::Button>();
    });
    tw.Step();
    lock->Deactivate();
    EXPECT_FALSE(lock->targetButton->interactable());
    engine::Time::SetTimeScale(0);  // a rewarded video plays
    // Twenty seconds of frames with the time scale at 0 would release a lock that counted unscaled
    // time.
    tw.Advance(20);
    EXPECT_FALSE(lock->targetButton->interactable());
    engine::Time::SetTimeScale(1);
    // Still locked after 7.5 s of game time and released by 8.5 s, so the lock's length lies
    // between the two.
    tw.Advance(7.5);
    EXPECT_FALSE(lock->targetButton->interactable());
    tw.Advance(1);
    EXPECT_TRUE(lock->targetButton->interactable());
}

// A smooth step starts and ends flat: the usual curve 3t² - 2t³ gives about 0.156 at 0.25 and
// exactly 0.5 at the middle.
TEST(Fades, EndOnTheExactTargetAlongASmoothStep) {
    EXPECT_FLOAT_EQ(Misc::Fading::SmoothStep(0), 0);
    EXPECT_FLOAT_EQ(Misc::Fading::SmoothStep(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(Misc::Fading::SmoothStep(1), 1);
    EXPECT_LT(Misc::Fading::SmoothStep(0.25f), 0.25f);  // slow at the start
    // Frames of 0.03 s do not divide one second (33 make 0.99 s, 34 make 1.02 s), so the last
    // frame of a fade overshoots and the exact end value shows that the fade is held at its
    // target.
    engine::TestWorld tw(0.03);
    Misc::Fading* fading = nullptr;
    engine::CanvasGroup* group = nullptr;
    Misc::GUI::GUIFadeManager* veil = nullptr;
    tw.Load([&] {
        GameObject& go = engine::CreateUIObject("Group");
        group = &go.AddComponent<engine::CanvasGroup>();
        fading = &go.AddComponent<Misc::Fading>();
        GameObject& v = engine::CreateUIObject("Veil");
        veil = &v.AddComponent<Misc::GUI::GUIFadeManager>();
        GameObject& fader = engine::CreateUIObject("Fader", &v.transform());
        veil->fader = &fader.AddComponent<engine::Image>();
        veil->fader->SetColor({0, 0, 0, 0});
        // Left inactive on purpose, because FaderOn has to switch it on before a fade can be seen.
        fader.SetActive(false);
    });
    tw.Step();
    // Fades to an alpha of 0.2 over one second; halfway through, the value must lie strictly
    // between the start and the target.
    fading->StartCoroutine(fading->FadeCanvasGroup(group, 1, 0.2f));
    tw.Advance(0.5);
    EXPECT_GT(group->alpha(), 0.2f);
    EXPECT_LT(group->alpha(), 1.0f);
    tw.Advance(1);
    EXPECT_FLOAT_EQ(group->alpha(), 0.2f);
    fading->StartCoroutine(fading->FadeCanvasGroup(group, 0, 0.7f));  // no time: at once
    // No frame runs in between, so a fade of zero length must set its target within the
    // StartCoroutine call and never divide by the duration.
    EXPECT_FLOAT_EQ(group->alpha(), 0.7f);

    veil->FaderOn(true, 0.5f);
    EXPECT_TRUE(veil->fader->gameObject().activeSelf());
    tw.Advance(1);
    EXPECT_FLOAT_EQ(veil->fader->color().a, 1);
    veil->FaderOn(false, 0.5f);
    tw.Advance(1);
    EXPECT_FLOAT_EQ(veil->fader->color().a, 0);
}

TEST(SmallHelpers, SpinBlendStayAndHideOnTheBackKey) {
    engine::TestWorld tw(0.1);
    Rotate* spin = nullptr;
    rainbowhueshift* hue = nullptr;
    LockUIItem* pinned = nullptr;
    HideShowGO* hider = nullptr;
    GameObject* panel = nullptr;
    tw.Load([&] {
        GameObject& s = GameObject::Create("Spinner");
        // A start angle other than 0 shows that the spin adds to the authored rotation and does
        // not replace it.
        s.transform().SetLocalEulerAngles({0, 0, 30});
        spin = &s.AddComponent<Rotate>();
        GameObject& h = GameObject::Create("Hue");
        h.AddComponent<engine::SpriteRenderer>();
        hue = &h.AddComponent<rainbowhueshift>();
        GameObject& parent = GameObject::Create("Parent");
        GameObject& p = GameObject::Create("Pinned");
        p.transform().SetParent(&parent.transform());
        p.transform().SetPosition({3, 4, 0});
        pinned = &p.AddComponent<LockUIItem>();
        hider = &GameObject::Create("Hider").AddComponent<HideShowGO>();
        panel = &GameObject::Create("Panel");
        hider->goToHideOnEscape = panel;
    });
    tw.Step();
    tw.Advance(1);
    // The spin is 100 degrees per second of game time. After about 1.1 s the angle is near 30 +
    // 110 = 140, still below 360, so no wrap has to be undone here.
    EXPECT_NEAR(spin->transform().localEulerAngles().z, 30 + 100 * engine::Time::time(), 1e-2);
    // The value runs up from 0 to 1 and back down with a period of 2: 1.25 is on the way down, 2 -
    // 1.25 = 0.75, and 2.5 is 0.5 into the next period.
    EXPECT_FLOAT_EQ(rainbowhueshift::PingPong(0.25), 0.25f);
    EXPECT_FLOAT_EQ(rainbowhueshift::PingPong(1.25), 0.75f);
    EXPECT_FLOAT_EQ(rainbowhueshift::PingPong(2.5), 0.5f);
    // Moving the parent would carry the child along; one frame later the child must be back at its
    // own world position.
    pinned->transform().parent()->SetPosition({10, 0, 0});
    tw.Step();
    EXPECT_FLOAT_EQ(pinned->transform().position().x, 3);
    EXPECT_FLOAT_EQ(pinned->transform().position().y, 4);
    // Uses the clock of the frame just run, so it has to be computed before the next Step moves
    // time on.
    const engine::Color expected = engine::Color::Lerp(
        hue->A, hue->B, rainbowhueshift::PingPong(engine::Time::time() * hue->speed));
    EXPECT_FLOAT_EQ(hue->GetComponent<engine::SpriteRenderer>()->color().r, expected.r);
    EXPECT_LT(expected.r, 1.0f);  // mid-blend, not at either end
    hider->HideGO(panel);
    EXPECT_FALSE(panel->activeSelf());
    hider->ShowGO(panel);
    engine::InputSystem::InjectKey(engine::KeyCode::Escape, true);
    tw.Step();
    // The panel stays while the key is down and goes only in the frame after its release.
    EXPECT_TRUE(panel->activeSelf());
    engine::InputSystem::InjectKey(engine::KeyCode::Escape, false);
    tw.Step();
    EXPECT_FALSE(panel->activeSelf());
    hider->ShowCrossPromo();
    EXPECT_TRUE(tw.log().Contains("none shown"));
}

TEST(Flights, TheMonkeyFlightLandsOnTheRoomsStationAndSwitchesOff) {
    engine::TestWorld tw(0.05);
    MonkeyTravelAnimation* flight = nullptr;
    BarManager* bar = nullptr;
    tw.Load([&] {
        bar = &engine::CreateUIObject("Bar").AddComponent<BarManager>();
        GameObject& station = engine::CreateUIObject("Earth", &bar->transform());
        station.transform().SetPosition({40, 50, 0});
        // The flight is given no target of its own, so it must find this station through the bar.
        bar->earthRocketStation = &static_cast<engine::RectTransform&>(station.transform());
        GameObject& icon = engine::CreateUIObject("Icon");
        flight = &icon.AddComponent<MonkeyTravelAnimation>();
        flight->normalScale = {2, 2, 2};
        // Switched off until the scene is ready, because a flight begins when its object becomes
        // active.
        icon.SetActive(false);
    });
    tw.Step();
    flight->transform().SetLocalScale(flight->normalScale);
    flight->gameObject().SetActive(true);
    // Under way after 0.25 s and over by 0.75 s; the scale check at the end shows that a change
    // made during the flight is undone.
    tw.Advance(0.25);
    EXPECT_TRUE(flight->gameObject().activeSelf());
    tw.Advance(0.5);
    EXPECT_FALSE(flight->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(flight->transform().position().x, 40);
    EXPECT_FLOAT_EQ(flight->transform().position().y, 50);
    EXPECT_FLOAT_EQ(flight->transform().localScale().x, 2);  // restored for the next flight
}

TEST(Flights, ACoinFlightToAMissingTargetUsesTheLastOneShiftedByAtMostOne) {
    engine::TestWorld::Options o;
    o.frameDelta = 0.05;
    o.withDataDir = true;
    engine::TestWorld tw(o);
    RewardCoinAnimation* coin = nullptr;
    tw.Load([&] {
        auto& hub = GameObject::Create("GameDataManager").AddComponent<GameDataManager>();
        auto galaxy = std::make_shared<GalaxyDataSO>();
        galaxy->UICoinSprite = "hud/coin";
        // The galaxy names the coin art, so the hub and its data are in place before the coin is
        // first switched on.
        hub.CurrentGalaxyData = galaxy;
        GameObject& icon = engine::CreateUIObject("Coin");
        icon.AddComponent<engine::Image>();
        coin = &icon.AddComponent<RewardCoinAnimation>();
        // No object has this name, so the flight must fall back on the targetPosition set below.
        coin->targetName = "NoSuchCounter";
        coin->targetPosition = {100, 200, 0};
        icon.SetActive(false);
    });
    tw.Step();
    // A fixed seed makes the 30 random shifts the same in each run, so the set check below cannot
    // fail by chance.
    engine::Random::InitState(7);
    std::set<int> landed;
    for (int i = 0; i < 30; ++i) {
        // The icon is put back to the origin before each launch, so a landing never depends on
        // where the previous flight ended.
        coin->transform().SetPosition({0, 0, 0});
        coin->gameObject().SetActive(true);
        tw.Advance(0.6);
        ASSERT_FALSE(coin->gameObject().activeSelf());
        const float x = coin->transform().position().x;
        EXPECT_NEAR(coin->transform().position().y, 200, 1e-3);
        // Takes the shift out of the landing point: an x of 99 gives -1 and an x of 101 gives 1.
        landed.insert(static_cast<int>(std::lround(x)) - 100);
    }
    // Equality checks both sides: no shift goes beyond one unit, and each of the three occurs at
    // least once.
    EXPECT_EQ(landed, (std::set<int>{-1, 0, 1}));
    EXPECT_EQ(coin->targetPosition.x, 100);  // the stored target itself is not shifted
}

TEST(MaintainChildPosition, DragsInsideItsParentWhileTheChildStaysAndSnapsHome) {
    engine::TestWorld tw(0.02);
    MaintainChildPosition* drag = nullptr;
    tw.Load([&] {
        GameObject& parent = engine::CreateUIObject("Parent");
        static_cast<engine::RectTransform&>(parent.transform()).SetSizeDelta({400, 300});
        GameObject& go = engine::CreateUIObject("Handle", &parent.transform());
        auto& rect = static_cast<engine::RectTransform&>(go.transform());
        rect.SetSizeDelta({95, 95});
        drag = &go.AddComponent<MaintainChildPosition>();
        drag->ParentRT = &static_cast<engine::RectTransform&>(parent.transform());
        drag->MyRect = &rect;
        GameObject& child = engine::CreateUIObject("Fixed", &go.transform());
        child.transform().SetLocalPosition({10, 0, 0});
        drag->MyChild = &child.transform();
    });
    // The pointer is placed before the first frame so that the later moves are measured from a
    // known point.
    engine::InputSystem::InjectMouseMove({100, 100});
    tw.Step();
    // This 50, not half of 95, is the margin that goes into the limit of 150 below.
    EXPECT_FLOAT_EQ(drag->myWidth, 50);
    engine::PointerEventData down;
    down.position = {100, 100};
    drag->OnPointerDown(down);
    engine::InputSystem::InjectMouseMove({130, 90});
    tw.Step();
    // The pointer moved by (30, -10) from where it was pressed and the handle moves by the same
    // amount. The child's local x must drop from 10 to -20 to keep its world x at 10.
    EXPECT_FLOAT_EQ(drag->transform().localPosition().x, 30);
    EXPECT_FLOAT_EQ(drag->transform().localPosition().y, -10);
    EXPECT_FLOAT_EQ(drag->MyChild->position().x, 10);  // stays where it was
    // Far beyond the parent's box: held at its edge (150 = 400 / 2 - 50).
    engine::InputSystem::InjectMouseMove({900, 100});
    // The pointer is now 800 to the right of the press, far past the 150 at which the handle must
    // stop; restrictX reports that the limit is active.
    tw.Step();
    EXPECT_TRUE(drag->restrictX);
    EXPECT_FLOAT_EQ(drag->transform().localPosition().x, 150);
    // Letting go returns the handle to its parent's centre at once, with no frame needed.
    drag->OnPointerUp(down);
    EXPECT_FLOAT_EQ(drag->transform().localPosition().x, 0);
}

}  // namespace
