/*
 * Checks which widgets lie under a screen point and in what order, as lists of names with the
 * front one first. The cases place boxes by their offset from the canvas centre, then ask at
 * points chosen inside some boxes and outside others. Changes of tree, scale or camera are
 * followed by a frame before the question. Sorting orders, group settings and enabled or active
 * flags are changed without one, so the answer must come from their current values.
 */
#include <gtest/gtest.h>

#include "engine/render/camera.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/rect_mask_2d.hpp"
#include "ui_test_support.hpp"

namespace {

using namespace engine;
using Names = std::vector<std::string>;

// Screen points: the canvas is the screen at scale 1, its origin at the screen's centre.
constexpr Vector2 kCentre{360, 640};

// Starts with one canvas of sorting order 0, against which other canvases are ordered.
struct Raycast : ::testing::Test {
    TestWorld tw;
    Canvas* canvas = nullptr;
    void SetUp() override { canvas = &test::OverlayCanvas("back", 0); }
};

TEST_F(Raycast, LaterSiblingsAndChildrenAreOnTop) {
    Image& panel = test::Box("panel", canvas->transform(), {400, 400});
    test::Box("button", panel.transform(), {100, 100});
    // Covers 15 to 65 from the centre on both axes, so it misses the centre itself but shares the
    // point (40, 40) with the button, which ends at 50.
    test::Box("badge", panel.transform(), {50, 50}, {40, 40});
    test::Box("under", canvas->transform(), {400, 400});
    // "Under" was made later and would lie on top. Moving the panel last lifts it together with
    // its children.
    panel.transform().SetAsLastSibling();
    tw.Step();
    EXPECT_EQ(test::HitsAt(kCentre), (Names{"button", "panel", "under"}));
    EXPECT_EQ(test::HitsAt(kCentre + Vector2{40, 40}),
              (Names{"badge", "button", "panel", "under"}));
    // Within the 200 half-width of the two big boxes but outside both small ones.
    EXPECT_EQ(test::HitsAt(kCentre + Vector2{190, -190}), (Names{"panel", "under"}));
    EXPECT_TRUE(test::HitsAt({5, 5}).empty());
    // An absurdly distant point must give an empty list like any other miss.
    EXPECT_TRUE(test::HitsAt({-1e30f, 1e30f}).empty());
}

// A widget shrunk to no height (a closed menu's tap-outside area) takes no taps.
TEST_F(Raycast, AWidgetScaledFlatTakesNoPointer) {
    test::Box("floor", canvas->transform(), {600, 600});
    Image& area = test::Box("area", canvas->transform(), {720, 1280});
    // Flat in height, in width and in both. Such a scale has no inverse, so the point cannot be
    // mapped back into the widget and must simply count as a miss.
    for (Vector3 scale : {Vector3{1, 0, 1}, Vector3{0, 1, 1}, Vector3{0, 0, 1}}) {
        area.transform().SetLocalScale(scale);
        tw.Step();
        EXPECT_EQ(test::HitsAt(kCentre), (Names{"floor"})) << scale.x << "," << scale.y;
    }
    area.transform().SetLocalScale({1, 1, 1});
    tw.Step();
    // At full scale the area is hit in front of the floor, so the misses above came from the scale
    // alone.
    EXPECT_EQ(test::HitsAt(kCentre), (Names{"area", "floor"}));
}

TEST_F(Raycast, CanvasSortingOrderComesBeforeHierarchy) {
    test::Box("low", canvas->transform(), {200, 200});
    Canvas& front = test::OverlayCanvas("front", 5);
    test::Box("high", front.transform(), {200, 200});
    Canvas& middle = test::OverlayCanvas("middle", 2);
    test::Box("mid", middle.transform(), {200, 200});
    tw.Step();
    EXPECT_EQ(test::HitsAt(kCentre), (Names{"high", "mid", "low"}));
    // Below the first canvas's 0, so the front canvas drops to the end. No frame runs in between.
    front.SetSortingOrder(-1);
    EXPECT_EQ(test::HitsAt(kCentre), (Names{"mid", "low", "high"}));
    // Takes the whole canvas out of the answer, while the order of the others stays.
    middle.SetRaycasting(false);
    EXPECT_EQ(test::HitsAt(kCentre), (Names{"low", "high"}));
}

TEST_F(Raycast, GroupsInactiveObjectsAndNonTargetsLetThePointerThrough) {
    test::Box("floor", canvas->transform(), {600, 600});
    Image& popup = test::Box("popup", canvas->transform(), {400, 400});
    Image& ok = test::Box("ok", popup.transform(), {100, 100});
    Image& label = test::Box("label", ok.transform(), {100, 100});
    // The label covers the button completely and is its child, so as a target it would head every
    // list below.
    label.SetRaycastTarget(false);
    tw.Step();
    EXPECT_EQ(test::HitsAt(kCentre), (Names{"ok", "popup", "floor"}));
    auto& group = popup.gameObject().AddComponent<CanvasGroup>();
    // The setting reaches down the tree: the button drops out together with the popup that carries
    // the group.
    group.SetBlocksRaycasts(false);  // a fading popup: the pointer reaches the floor
    EXPECT_EQ(test::HitsAt(kCentre), (Names{"floor"}));
    group.SetBlocksRaycasts(true);
    group.SetAlpha(0);  // invisible but still blocking
    EXPECT_EQ(test::HitsAt(kCentre), (Names{"ok", "popup", "floor"}));
    group.SetEnabled(false);
    // Hiding the button uncovers the popup behind it, which still takes the pointer now that its
    // group is disabled.
    ok.gameObject().SetActive(false);
    EXPECT_EQ(test::HitsAt(kCentre), (Names{"popup", "floor"}));
    // Disables only the image; the object stays active.
    popup.SetEnabled(false);
    EXPECT_EQ(test::HitsAt(kCentre), (Names{"floor"}));
    canvas->gameObject().SetActive(false);
    EXPECT_TRUE(test::HitsAt(kCentre).empty());
}

TEST_F(Raycast, MasksClipHitsToTheirRectangle) {
    Image& view = test::Box("view", canvas->transform(), {200, 100});
    view.gameObject().AddComponent<RectMask2D>();
    // Spans -100 to 500 from the centre, while the view ends at 100. A point at 250 is therefore
    // on the content but outside the mask.
    test::Box("content", view.transform(), {600, 100}, {200, 0});
    tw.Step();
    EXPECT_EQ(test::HitsAt(kCentre + Vector2{90, 0}), (Names{"content", "view"}));
    EXPECT_TRUE(test::HitsAt(kCentre + Vector2{250, 0}).empty());  // outside the mask
    view.gameObject().GetComponent<RectMask2D>()->SetEnabled(false);
    // The view itself is not hit here, as the point lies beyond its own edge.
    EXPECT_EQ(test::HitsAt(kCentre + Vector2{250, 0}), (Names{"content"}));
}

TEST_F(Raycast, ACameraCanvasIsHitThroughItsCamera) {
    // The overlay canvas is switched off so that only the camera's canvas can answer.
    canvas->gameObject().SetActive(false);
    GameObject& camGo = GameObject::Create("UI Camera");
    // Far from the origin, so the hit works only if the camera's position is taken into account.
    camGo.transform().SetPosition({1000, 0, -10});
    Camera& cam = camGo.AddComponent<Camera>();
    cam.SetOrthographicSize(5);
    GameObject& go = CreateUIObject("camera canvas");
    Canvas& c = go.AddComponent<Canvas>();
    c.SetRenderMode(RenderMode::ScreenSpaceCamera);
    c.SetWorldCamera(&cam);
    go.AddComponent<CanvasScaler>();
    // Covers screen x 620 to 720 and y 1180 to 1280, which holds the point (700, 1260).
    test::Box("corner", go.transform(), {100, 100}, {310, 590});  // the top-right corner
    tw.Step();
    EXPECT_EQ(test::HitsAt({700, 1260}), (Names{"corner"}));
    EXPECT_TRUE(test::HitsAt(kCentre).empty());
    // The camera now covers x 0 to 360 of the screen, and 700 lies outside it.
    cam.SetRect({0, 0, 0.5f, 1});  // the camera shows only the left half now
    tw.Step();
    EXPECT_TRUE(test::HitsAt({700, 1260}).empty());
}

}  // namespace
