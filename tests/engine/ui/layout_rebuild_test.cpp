// When canvases lay themselves out: after any change that can move or resize an element under
// them, and not in frames where nothing changed.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/content_size_fitter.hpp"
#include "engine/ui/horizontal_layout_group.hpp"
#include "engine/ui/layout_element.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/vertical_layout_group.hpp"
#include "ui_test_support.hpp"

namespace {

using namespace engine;

// Counts the layout passes that reach its object.
class LayoutProbe : public Behaviour, public ILayoutElement {
public:
    // The tests compare this counter before and after some frames, so whatever the fixture's own
    // frames add to it does not matter.
    int passes = 0;
    void CalculateLayoutInputHorizontal() override { ++passes; }
};

// Two separate layout roots, each with its own probe: an overlay canvas holding a list with a text
// and an image, and a world-space label outside that canvas. Cases change the list and then ask
// how many passes reached each probe.
struct Relayout : ::testing::Test {
    TestWorld tw;
    Canvas* canvas = nullptr;
    LayoutProbe* probe = nullptr;
    GameObject* list = nullptr;
    VerticalLayoutGroup* group = nullptr;
    GameObject* first = nullptr;
    GameObject* second = nullptr;
    GameObject* third = nullptr;       // made by a case
    LayoutElement* element = nullptr;  // added by a case
    Text* text = nullptr;
    Image* image = nullptr;
    // A world-space label on a plain object, as monkeys carry them.
    GameObject* holder = nullptr;
    LayoutProbe* labelProbe = nullptr;

    // Builds both trees and runs them until they are settled, so that a case counts only the
    // passes its own change causes.
    void SetUp() override {
        canvas = &test::OverlayCanvas();
        probe = &canvas->gameObject().AddComponent<LayoutProbe>();
        list = &test::Element("list", canvas->transform(), {300, 400});
        group = &list->AddComponent<VerticalLayoutGroup>();
        // With expansion off the children take their preferred heights instead of sharing the
        // list's 400, so a child that asks for more or less moves the ones after it.
        group->SetChildForceExpandHeight(false);
        first = &test::Element("first", list->transform(), {10, 40});
        text = &first->AddComponent<Text>();
        text->SetText("Coins");
        second = &test::Element("second", list->transform(), {10, 40});
        image = &second->AddComponent<Image>();
        // A 20 x 30 picture. The sprite case later swaps in one of 20 x 90, which differs only in
        // height, the axis this group stacks along.
        image->SetSprite(Sprite::FromTexture(Texture::Create(20, 30)));

        // The holder has no canvas above it. The label's own canvas is therefore its layout root,
        // and moving the holder moves that root as a whole.
        holder = &GameObject::Create("holder");
        GameObject& label = CreateUIObject("label", &holder->transform());
        label.AddComponent<Canvas>().SetRenderMode(RenderMode::WorldSpace);
        labelProbe = &label.AddComponent<LayoutProbe>();
        test::Element("amount", label.transform(), {50, 20}).AddComponent<Text>().SetText("7/s");
        // The first frames lay everything out, and what a layout moves is looked at once more.
        // Counting before this is over would blame those passes on the first change of a case.
        tw.Step(3);
    }

    // Layout passes of the overlay canvas and of the label over some frames.
    std::pair<int, int> PassesOver(int frames) {
        // Both counters are read before the frames run, so the pair holds only what these frames
        // added: overlay canvas first, label second.
        const int p = probe->passes, l = labelProbe->passes;
        tw.Step(frames);
        return {probe->passes - p, labelProbe->passes - l};
    }
    // Upper edge of a child in its parent's space, y up. Adding the rectangle's yMax to the
    // position makes the result independent of the child's pivot.
    float TopOf(GameObject& child) const {
        return test::Rt(child).localPosition().y + test::Rt(child).rect().yMax();
    }
};

TEST_F(Relayout, NothingIsLaidOutAgainWhileNothingChanges) {
    // The idle baseline. If the fixture were not settled, the checks below could not tell a
    // needless pass from a leftover one.
    EXPECT_EQ(PassesOver(5), std::make_pair(0, 0));
    // Writes that leave every value as it was, and changes that cannot move anything.
    const std::vector<std::pair<const char*, std::function<void()>>> quiet = {
        {"the same text", [&] { text->SetText("Coins"); }},
        {"the same size", [&] { test::Rt(*second).SetSizeDelta(test::Rt(*second).sizeDelta()); }},
        {"the last child made last", [&] { second->transform().SetAsLastSibling(); }},
        {"the same sprite", [&] { image->SetSprite(Sprite(image->sprite())); }},
        {"a colour",
         [&] {
             image->SetColor({1, 0, 0, 0.5f});
         }},
        {"a scale and a turn",
         [&] {
             // Scale and rotation change how an element is drawn, not the rectangle that the group
             // reads or writes, so neither may cost a pass.
             first->transform().SetLocalScale({2, 2, 1});
             first->transform().SetLocalEulerAngles({0, 0, 30});
         }},
        {"the label's carrier moving",
         [&] {
             // Carriers can move every frame. If this counted as a change, each label would be
             // laid out again all the time.
             holder->transform().Translate({0.25f, 0, 0});
         }},
        {"an active object activated", [&] { first->SetActive(true); }},
    };
    for (const auto& [name, change] : quiet) {
        SCOPED_TRACE(name);
        change();
        // Two frames, so that a pass put off to the frame after the change is caught as well. The
        // label's count must stay at zero too.
        EXPECT_EQ(PassesOver(2), std::make_pair(0, 0));
    }
}

TEST_F(Relayout, EveryChangeThatCanMoveOrResizeAnElementLaysItsCanvasOutAgain) {
    // The order of this list matters, as the cases build on each other. "A child added" sets
    // third, which the next cases detach, bring back, hide, show and finally destroy; "a layout
    // element added" sets element for the four cases after it. Moving one of these ahead of its
    // maker would go through a null pointer, or a dangling one after the destruction.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"a child's size",
         [&] {
             // The group may well write its own size over this one. What counts is that the write
             // is noticed, not that the value survives.
             test::Rt(*first).SetSizeDelta({10, 55});
         }},
        {"a child's anchors",
         [&] {
             test::Rt(*first).SetAnchorMax({0.6f, 0.5f});
         }},
        {"a child's pivot",
         [&] {
             test::Rt(*first).SetPivot({0, 0});
         }},
        {"a child moved by hand",
         [&] {
             test::Rt(*second).SetAnchoredPosition({40, -300});
         }},
        {"a text", [&] { text->SetText("Coins and diamonds"); }},
        {"a font size", [&] { text->SetFontSize(40); }},
        {"a sprite", [&] { image->SetSprite(Sprite::FromTexture(Texture::Create(20, 90))); }},
        {"an image type", [&] { image->SetType(Image::Type::Sliced); }},
        {"a child hidden", [&] { first->SetActive(false); }},
        {"a child shown", [&] { first->SetActive(true); }},
        {"the children's order", [&] { second->transform().SetAsFirstSibling(); }},
        {"a child added",
         [&] {
             third = &test::Element("third", list->transform(), {10, 25});
         }},
        {"a child taken away", [&] { third->transform().SetParent(nullptr); }},
        {"a child brought in", [&] { third->transform().SetParent(&list->transform()); }},
        {"a plain child hidden", [&] { third->SetActive(false); }},
        {"a plain child shown", [&] { third->SetActive(true); }},
        {"a child destroyed", [&] { DestroyImmediate(*third); }},
        {"a layout element added", [&] { element = &first->AddComponent<LayoutElement>(); }},
        {"a layout element's value", [&] { element->SetPreferredHeight(90); }},
        {"a layout element disabled", [&] { element->SetEnabled(false); }},
        {"a layout element enabled", [&] { element->SetEnabled(true); }},
        {"a layout element ignoring", [&] { element->SetIgnoreLayout(true); }},
        {"a group's spacing", [&] { group->SetSpacing(12); }},
        {"a group's padding",
         [&] {
             group->SetPadding({4, 4, 8, 8});
         }},
        {"a group disabled", [&] { group->SetEnabled(false); }},
        {"a group enabled", [&] { group->SetEnabled(true); }},
        {"the screen's size", [&] { Screen::SetSize(800, 1280); }},
        {"the scaler's reference",
         [&] {
             canvas->GetComponent<CanvasScaler>()->SetReferenceResolution({400, 640});
         }},
        {"the texts' language", [&] { Text::SetDefaultLanguage("ja"); }},
        {"the canvas shown again",
         [&] {
             // The canvas spends a whole frame hidden before it comes back, so it really is gone
             // for a while. The pass is then looked for in the frame after it is shown.
             canvas->gameObject().SetActive(false);
             tw.Step();
             canvas->gameObject().SetActive(true);
         }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        // Proves that the previous case has settled; otherwise its leftover pass could pass for
        // this change's. It is an ASSERT because the later cases would prove nothing after a
        // failure here.
        ASSERT_EQ(PassesOver(1).first, 0);
        change();
        // At least one pass, not exactly one: how many a frame needs is left open. Only the
        // overlay canvas is asked, since most changes concern its tree alone, while the language
        // is set for texts in general.
        EXPECT_GE(PassesOver(1).first, 1);
        // What the layout itself moved is looked at once more; then it is settled.
        PassesOver(1);
        // Guards against a layout that keeps setting itself off: its own writes must not count as
        // new changes forever.
        EXPECT_EQ(PassesOver(2), std::make_pair(0, 0));
    }
}

TEST_F(Relayout, AChildMovedByHandGoesBackToItsPlaceInTheGroup) {
    // Taken from the settled list, so it is the place the group itself chose for the second child.
    const float top = TopOf(*second);
    test::Rt(*second).SetAnchoredPosition({40, -300});
    tw.Step();
    EXPECT_FLOAT_EQ(TopOf(*second), top);
    // The child fills the list's width of 300, so its middle lies 300 / 2 = 150 from the left
    // edge. The 40 written by hand is gone.
    EXPECT_FLOAT_EQ(test::Rt(*second).anchoredPosition().x, 150);  // stretched over the list
}

TEST_F(Relayout, ALayoutThatNeedsASecondPassGetsIt) {
    // A row that only moves its children, of which the first fits its text: the row places the
    // second child by the first one's old width, and learns the new one in the next pass.
    GameObject& row = test::Element("row", canvas->transform(), {600, 50});
    auto& hg = row.AddComponent<HorizontalLayoutGroup>();
    // The row must not set widths itself, or it would overrule the fitter and there would be no
    // old width to place by.
    hg.SetChildControlWidth(false);
    // Expansion would spread the free part of the 600 between the children, and the second would
    // no longer start right where the first ends.
    hg.SetChildForceExpandWidth(false);
    GameObject& word = test::Element("word", row.transform(), {10, 50});
    Text& t = word.AddComponent<Text>();
    t.SetFontSize(30);
    t.SetText("Galaxy");
    word.AddComponent<ContentSizeFitter>().SetHorizontalFit(
        ContentSizeFitter::FitMode::PreferredSize);
    GameObject& after = test::Element("after", row.transform(), {20, 50});
    // One frame for the fitter to widen the word from 10, and one for the row to place the next
    // child by that new width.
    tw.Step(2);
    const auto leftOf = [](GameObject& go) {
        return test::Rt(go).localPosition().x + test::Rt(go).rect().x;
    };
    const float width = test::Rt(word).rect().width;
    // Far more than the starting 10, so the width surely comes from the text.
    EXPECT_GT(width, 60);
    EXPECT_FLOAT_EQ(leftOf(after), leftOf(word) + width);
    // The same again from a settled state: a change of text, not only the first build, must bring
    // the second pass.
    t.SetText("Galaxy of the monkeys");
    tw.Step(2);
    // The word must more than double, so a neighbour still placed by the old width would miss the
    // next check clearly.
    EXPECT_GT(test::Rt(word).rect().width, 2 * width);
    EXPECT_FLOAT_EQ(leftOf(after), leftOf(word) + test::Rt(word).rect().width);
    PassesOver(1);  // finds it settled
    EXPECT_EQ(PassesOver(2).first, 0);
}

}  // namespace
