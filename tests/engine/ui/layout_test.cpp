/*
 * Checks the rectangles and preferred sizes that layout groups, size fitters and images arrive at.
 * Children ask for sizes through layout elements, a group or fitter turns these into rectangles,
 * and a helper reads each result in the parent's space with y down, so that expected values can be
 * added up from padding, sizes and spacing. Settings must be followed by a frame or a forced
 * rebuild before the rectangles are read; the fitter test uses the forced way. Image sizes are
 * read straight away, as they need no pass.
 */
#include <gtest/gtest.h>

#include "engine/ui/content_size_fitter.hpp"
#include "engine/ui/horizontal_layout_group.hpp"
#include "engine/ui/layout_element.hpp"
#include "engine/ui/layout_rebuilder.hpp"
#include "engine/ui/layout_utility.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/vertical_layout_group.hpp"
#include "ui_test_support.hpp"

namespace {

using namespace engine;

// Where a child ended up, in its parent's space with y down from the parent's top-left corner
// (as a layout places it): {left, top, width, height}.
Rect Placed(GameObject& child) {
    // The parent is cast without a check, so the child must sit under another UI element.
    RectTransform& rt = test::Rt(child);
    const auto* parent = static_cast<const RectTransform*>(rt.parent());
    const Rect pr = parent->rect();
    const Rect r = rt.rect();
    const Vector3 lp = rt.localPosition();
    // Turns y up into y down by measuring from the parent's top edge. With centred pivots, a 270 x
    // 50 child at (-5, 195) in a 300 x 500 parent gives left -5 - 135 + 150 = 10 and top 250 -
    // (195 + 25) = 30.
    return {lp.x + r.x - pr.x, pr.yMax() - (lp.y + r.yMax()), r.width, r.height};
}

// A child that asks for a size through a layout element. It starts at 10 x 10, so a correct size
// later can only come from the layout. The default flexible width of -1 keeps it out of the
// sharing of extra width.
GameObject& Sized(const char* name, Transform& parent, float pw, float ph, float flexW = -1) {
    GameObject& go = test::Element(name, parent, {10, 10});
    auto& le = go.AddComponent<LayoutElement>();
    le.SetPreferredWidth(pw);
    le.SetPreferredHeight(ph);
    le.SetFlexibleWidth(flexW);
    return go;
}

struct Layout : ::testing::Test {
    TestWorld tw;
    Canvas* canvas = nullptr;
    void SetUp() override { canvas = &test::OverlayCanvas(); }
};

TEST_F(Layout, AVerticalGroupStacksItsChildrenWithPaddingAndSpacing) {
    GameObject& list = test::Element("list", canvas->transform(), {300, 500});
    auto& vg = list.AddComponent<VerticalLayoutGroup>();
    // Left, right, top, bottom. Four different values, so that swapped sides would show.
    vg.SetPadding({10, 20, 30, 40});
    vg.SetSpacing(5);
    vg.SetChildForceExpandHeight(false);
    GameObject& a = Sized("a", list.transform(), 100, 50);
    GameObject& b = Sized("b", list.transform(), 120, 60);
    // An inactive child must take neither height nor a gap. If it counted, its 999 would push the
    // next child far down.
    GameObject& hidden = Sized("hidden", list.transform(), 100, 999);
    hidden.SetActive(false);
    GameObject& c = Sized("c", list.transform(), 80, 70);
    tw.Step();
    // Widths fill the inside (force-expanded), heights are preferred, from the top down.
    EXPECT_EQ(Placed(a), (Rect{10, 30, 270, 50}));
    // The top is 30 + 50 + 5 = 85 and the width 300 - 10 - 20 = 270. The next child follows at 85
    // + 60 + 5 = 150, as if the hidden one did not exist.
    EXPECT_EQ(Placed(b), (Rect{10, 85, 270, 60}));
    EXPECT_EQ(Placed(c), (Rect{10, 150, 270, 70}));
    // Its own sizes, as a dropdown reads them: children's heights plus spacing plus padding.
    EXPECT_FLOAT_EQ(vg.preferredHeight(), 30 + 50 + 5 + 60 + 5 + 70 + 40);
    // Across the stacking axis the widest active child counts, here 120, and not the sum.
    EXPECT_FLOAT_EQ(vg.preferredWidth(), 10 + 120 + 20);
    // Aligned to the bottom right without expanding width: children keep their preferred size.
    vg.SetChildAlignment(TextAnchor::LowerRight);
    vg.SetChildForceExpandWidth(false);
    tw.Step();
    // The last child touches the bottom padding, so its place shows the alignment on both axes:
    // left 200, top 390.
    EXPECT_EQ(Placed(c), (Rect{300 - 20 - 80, 500 - 40 - 70, 80, 70}));
}

TEST_F(Layout, AHorizontalGroupSharesExtraSpaceByFlexibility) {
    GameObject& row = test::Element("row", canvas->transform(), {400, 100});
    auto& hg = row.AddComponent<HorizontalLayoutGroup>();
    hg.SetChildForceExpandWidth(false);
    hg.SetSpacing(10);
    GameObject& fixed = Sized("fixed", row.transform(), 100, 20);
    GameObject& one = Sized("one", row.transform(), 50, 20, 1);
    GameObject& three = Sized("three", row.transform(), 50, 20, 3);
    tw.Step();
    // 400 - (100 + 50 + 50 + 2 x 10) = 180 extra, shared 1 : 3.
    EXPECT_EQ(Placed(fixed), (Rect{0, 0, 100, 100}));
    // Left is 100 + 10, and the width is 50 plus a quarter of 180, that is 95. The asked height of
    // 20 becomes 100 because height expansion is still on.
    EXPECT_EQ(Placed(one), (Rect{110, 0, 95, 100}));
    // Starts at 110 + 95 + 10 = 215 and gets 50 + 135 = 185, which ends exactly at the row's 400.
    EXPECT_EQ(Placed(three), (Rect{215, 0, 185, 100}));
    // Without control of widths the children keep theirs and are only moved.
    hg.SetChildControlWidth(false);
    // Now the child's own width counts, not the 100 its layout element asks for: the next child
    // starts at 30 + 10 = 40.
    test::Rt(fixed).SetSizeDelta({30, 30});
    tw.Step();
    EXPECT_FLOAT_EQ(Placed(fixed).width, 30);
    EXPECT_FLOAT_EQ(Placed(one).x, 40);
}

TEST_F(Layout, FittersFollowTheirContentAndRebuildAtOnceWhenForced) {
    GameObject& label = test::Element("label", canvas->transform(), {10, 10});
    Text& t = label.AddComponent<Text>();
    t.SetFontSize(30);
    t.SetText("Galaxy");
    auto& fit = label.AddComponent<ContentSizeFitter>();
    fit.SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    fit.SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    LayoutRebuilder::ForceRebuildLayoutImmediate(test::Rt(label));
    const Rect shortRect = test::Rt(label).rect();
    // Loose bounds, since the exact size depends on the font. They only need to rule out the
    // starting 10.
    EXPECT_GT(shortRect.width, 60);
    EXPECT_GT(shortRect.height, 30);
    t.SetText("Galaxy of the monkeys");
    LayoutRebuilder::ForceRebuildLayoutImmediate(test::Rt(label));  // no frame needed
    EXPECT_GT(test::Rt(label).rect().width, 2 * shortRect.width);
    // The width is free to grow, so the longer text stays on one line and keeps its height.
    EXPECT_FLOAT_EQ(test::Rt(label).rect().height, shortRect.height);
    // A wrapped text in a fixed width grows in height.
    fit.SetHorizontalFit(ContentSizeFitter::FitMode::Unconstrained);
    // With the horizontal fit off, this width stays and the text has to wrap inside it.
    test::Rt(label).SetSizeDelta({100, 10});
    LayoutRebuilder::ForceRebuildLayoutImmediate(test::Rt(label));
    EXPECT_GE(test::Rt(label).rect().height, 2 * shortRect.height);
    // A list that fits its items (the dropdown's content).
    GameObject& list = test::Element("items", canvas->transform(), {200, 10});
    auto& vg = list.AddComponent<VerticalLayoutGroup>();
    vg.SetSpacing(10);
    list.AddComponent<ContentSizeFitter>().SetVerticalFit(
        ContentSizeFitter::FitMode::PreferredSize);
    for (float h : {100.0f, 80.0f, 120.0f}) Sized("item", list.transform(), 200, h);
    LayoutRebuilder::ForceRebuildLayoutImmediate(test::Rt(list));
    // Heights 100 + 80 + 120 plus two gaps of 10. The utility must report the same 320 that the
    // fitter applied.
    EXPECT_FLOAT_EQ(test::Rt(list).rect().height, 300 + 20);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(test::Rt(list)), 320);
}

TEST_F(Layout, NestedGroupsUseTheInnerGroupsSizes) {
    GameObject& outer = test::Element("outer", canvas->transform(), {500, 500});
    auto& vg = outer.AddComponent<VerticalLayoutGroup>();
    vg.SetChildForceExpandHeight(false);
    GameObject& row = test::Element("row", outer.transform(), {10, 10});
    auto& hg = row.AddComponent<HorizontalLayoutGroup>();
    hg.SetChildForceExpandWidth(false);
    hg.SetChildForceExpandHeight(false);  // else its children's expansion makes it flexible too
    hg.SetPadding({5, 5, 5, 5});
    Sized("x", row.transform(), 40, 30);
    GameObject& y = Sized("y", row.transform(), 40, 60);
    tw.Step();
    // The taller child's 60 plus 5 of padding above and below; the outer group learns this from
    // the inner one.
    EXPECT_FLOAT_EQ(Placed(row).height, 70);
    EXPECT_EQ(Placed(y), (Rect{45, 5, 40, 60}));
    hg.SetChildForceExpandHeight(true);
    tw.Step();
    // Expansion inside the row makes the row itself flexible, so it takes the outer group's whole
    // 500 although that group does not expand its children.
    EXPECT_FLOAT_EQ(Placed(row).height, 500);
}

TEST_F(Layout, ImagesAskForTheirSpritesSize) {
    Image& img = test::Box("icon", canvas->transform(), {10, 10});
    auto tex = Texture::Create(64, 32);
    img.SetSprite(Sprite::FromTexture(tex, {0.5f, 0.5f}, 200));
    EXPECT_FLOAT_EQ(img.preferredWidth(), 32);  // 64 pixels at 200 a unit, 100 a canvas unit
    img.SetNativeSize();
    // The height follows the same way: 32 / 200 x 100 = 16. The rectangle is centred on the pivot,
    // and no frame is needed.
    EXPECT_EQ(test::Rt(img.gameObject()).rect(), (Rect{-16, -8, 32, 16}));
}

}  // namespace
