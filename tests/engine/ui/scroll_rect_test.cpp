/*
 * Checks a scrolling list under drags, flings, the wheel and direct positioning. The layout first
 * gives the content its height, which fixes how far it can scroll; the offset then runs from 0 at
 * the top to that limit at the bottom, while the normalized position runs the other way, from 1 to
 * 0. Some cases call the drag handlers directly for exact distances, others inject touches or
 * wheel turns and let a frame carry them to the view. The first frame must have run before any of
 * this, or the content has no height to scroll.
 */
#include "engine/ui/scroll_rect.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/input/input_system.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/content_size_fitter.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/layout_element.hpp"
#include "engine/ui/rect_mask_2d.hpp"
#include "engine/ui/ui_test_support.hpp"
#include "engine/ui/vertical_layout_group.hpp"

namespace {

using namespace engine;

// A 400 x 300 view at the screen's centre (screen y 490..790) over ten rows of 100.
struct ScrollView : ::testing::Test {
    // A sixty-fourth is exact in binary floating point, so times summed from it pick up no
    // rounding error.
    TestWorld tw{1.0 / 64};
    ScrollRect* view = nullptr;
    RectTransform* content = nullptr;
    std::vector<Button*> rows;

    // Builds viewport, content and rows, and runs one frame so that the group and the fitter have
    // sized the content before a case scrolls it.
    void SetUp() override {
        Canvas& canvas = test::OverlayCanvas();
        Image& viewport = test::Box("viewport", canvas.transform(), {400, 300});
        viewport.gameObject().AddComponent<RectMask2D>();
        GameObject& c = test::Element("content", viewport.transform(), {0, 10});
        content = &test::Rt(c);
        // Only 10 tall at first, so the full height has to come from the rows.
        content->SetSizeDelta({0, 10});
        auto& layout = c.AddComponent<VerticalLayoutGroup>();
        layout.SetChildControlWidth(true);
        layout.SetChildControlHeight(true);
        // Keeps each row at the 100 it asks for; ten of them make the content 1000 tall.
        layout.SetChildForceExpandHeight(false);
        c.AddComponent<ContentSizeFitter>().SetVerticalFit(
            ContentSizeFitter::FitMode::PreferredSize);
        for (int i = 0; i < 10; ++i) {
            Image& row = test::Box("row", c.transform(), {400, 100});
            row.gameObject().AddComponent<LayoutElement>().SetPreferredHeight(100);
            rows.push_back(&row.gameObject().AddComponent<Button>());
        }
        view = &viewport.gameObject().AddComponent<ScrollRect>();
        view->SetContent(content);
        tw.Step();
    }
    // One touch event per frame. With x fixed, a step of 40 in y is a speed of 40 a frame.
    void Touch(TouchPhase phase, float y) {
        InputSystem::InjectTouch(0, phase, {360, y});
        tw.Step();
    }
};

TEST_F(ScrollView, TheLayoutGroupSizesTheContentAndADragFollowsThePointer) {
    EXPECT_FLOAT_EQ(content->rect().height, 1000);
    // Content minus view: 1000 - 300. Every offset below is measured against this 700.
    EXPECT_FLOAT_EQ(view->maxOffset(), 700);
    EXPECT_FLOAT_EQ(view->verticalNormalizedPosition(), 1);
    // Without inertia nothing may move after the release, so the offset can be compared exactly a
    // second later.
    view->inertia = false;
    PointerEventData e;
    e.position = e.pressPosition = {360, 600};
    view->OnBeginDrag(e);
    e.position = {360, 800};  // up by 200: the rows below come into view
    view->OnDrag(e);
    // Pointer and content move one to one inside the ends: 800 - 600 = 200.
    EXPECT_FLOAT_EQ(view->offset(), 200);
    view->OnEndDrag(e);
    tw.Advance(1);
    EXPECT_FLOAT_EQ(view->offset(), 200);
    // One minus the scrolled share: 1 - 200 / 700 is about 0.714.
    EXPECT_NEAR(view->verticalNormalizedPosition(), 1 - 200.0f / 700, 1e-5f);
    view->SetVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(view->offset(), 700);
    view->ResetPosition();
    EXPECT_FLOAT_EQ(view->offset(), 0);
}

TEST_F(ScrollView, AFlingGlidesOnSlowsDownAndStaysInsideTheEnds) {
    Touch(TouchPhase::Began, 500);
    // Five moves of 40 upwards, quick enough to leave a speed at the release. No exact offset is
    // expected, only that the list glides on from where it was let go.
    for (float y = 540; y <= 700; y += 40) Touch(TouchPhase::Moved, y);
    Touch(TouchPhase::Ended, 700);
    const float released = view->offset();
    EXPECT_GT(view->velocity(), 0);
    tw.Advance(0.25);
    const float gliding = view->offset();
    EXPECT_GT(gliding, released);
    tw.Advance(5);
    // The glide must come to a full stop and not just creep on ever more slowly.
    EXPECT_FLOAT_EQ(view->velocity(), 0);
    // Not strictly greater, as the list may already have reached its end by then.
    EXPECT_GE(view->offset(), gliding);
    EXPECT_LE(view->offset(), view->maxOffset());
    EXPECT_GE(view->offset(), 0);
    // A drag on a row scrolls and does not click it.
    int clicks = 0;
    // Added only now, after the fling, so that just the next drag is counted.
    for (Button* b : rows) b->AddListener([&] { ++clicks; });
    const float before = view->offset();
    Touch(TouchPhase::Began, 640);
    // Downwards this time, which brings the offset back towards the top.
    for (float y = 600; y >= 480; y -= 40) Touch(TouchPhase::Moved, y);
    Touch(TouchPhase::Ended, 480);
    EXPECT_LT(view->offset(), before);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ScrollView, PulledPastAnEndItGivesLessAndSpringsBack) {
    PointerEventData e;
    e.position = e.pressPosition = {360, 700};
    view->OnBeginDrag(e);
    e.position = {360, 400};  // down by 300 at the top
    view->OnDrag(e);
    EXPECT_LT(view->offset(), 0);
    // The list does follow past the end, but by less than the pointer's 300.
    EXPECT_GT(view->offset(), -300);
    const float first = view->offset();
    e.position = {360, 100};
    view->OnDrag(e);
    // Pulling on still moves the list a little further, so there is no hard stop.
    EXPECT_LT(view->offset(), first);
    EXPECT_GT(view->offset() - first, -300);  // the second 300 give less than the first
    view->OnEndDrag(e);
    tw.Advance(1);
    // Exactly 0 after a second: the spring must end on the edge and not just near it.
    EXPECT_FLOAT_EQ(view->offset(), 0);
    // The same at the other end, starting from the bottom offset of 700.
    view->SetVerticalNormalizedPosition(0);
    e.position = e.pressPosition = {360, 400};
    view->OnBeginDrag(e);
    e.position = {360, 600};  // up past the bottom
    view->OnDrag(e);
    EXPECT_GT(view->offset(), 700);
    view->OnEndDrag(e);
    tw.Advance(1);
    EXPECT_FLOAT_EQ(view->offset(), 700);
}

TEST_F(ScrollView, TheWheelScrollsOnlyOverTheViewAndStopsAtTheEnds) {
    struct Case {
        Vector2 at;
        float notches, offset;
    };
    // The cases run on from each other, so each offset starts from the last. A notch is worth 60:
    // 60 + 120 = 180, then 180 - 300 would be below 0 and 180 at the start of neither end
    // survives, as the limits 0 and 700 cut it off.
    const Case cases[] = {
        {{360, 640}, -1, 60},   // down a notch
        {{360, 640}, -2, 180},  //
        {{360, 100}, -1, 180},  // not over the view
        {{360, 640}, 5, 0},     // up past the top
        {{360, 640}, -50, 700},
    };
    for (const Case& c : cases) {
        // The pointer has to be in place before the wheel turns, since its position decides
        // whether the view scrolls.
        InputSystem::InjectMouseMove(c.at);
        InputSystem::InjectMouseWheel({0, c.notches});
        tw.Step();
        EXPECT_FLOAT_EQ(view->offset(), c.offset) << c.notches;
    }
    tw.Step();  // the wheel's delta lasts one frame
    EXPECT_FLOAT_EQ(view->offset(), 700);
}

TEST_F(ScrollView, RowsScrolledOutOfTheViewAreClipped) {
    // Row 0 fills screen y 690..790 at the top; scrolled by 150 half of it is above the view.
    EXPECT_EQ(test::HitsAt({360, 780}).front(), "row");
    // An offset of 150 puts row 1 at screen y 740 to 840, across the view's upper edge at 790. The
    // points 780 and 800 are both on that row, so only the mask tells them apart.
    view->SetVerticalNormalizedPosition(1 - 150.0f / 700);
    tw.Step();
    const auto above = test::HitsAt({360, 800});  // above the view: nothing of the list
    // Counts only rows, so other widgets at that point would not matter.
    EXPECT_EQ(std::count(above.begin(), above.end(), "row"), 0);
    EXPECT_EQ(test::HitsAt({360, 780}).front(), "row");  // row 1 now
}

}  // namespace
