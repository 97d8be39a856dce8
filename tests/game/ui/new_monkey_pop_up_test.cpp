// The new-monkey card: what it shows for a first-time order, its timeline, the fade, and the
// rate-prompt chain.
#include <gtest/gtest.h>

#include "../world/world_fixture.hpp"
#include "engine/core/prefs.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "scenes/tutorial_builder.hpp"
#include "support/rate_prompt.hpp"
#include "ui/new_monkey_pop_up.hpp"
#include "ui/tutorial/tutorial_manager.hpp"

namespace {

// Builds the card on top of the world fixture and reads its state for the tests. known() treats a
// timeline slot as reached when its sprite's name differs from that of the placeholder sprite.
class NewMonkeyCard : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so this check keeps
        // the card from being built in a half-made world.
        if (HasFatalFailure()) return;
        card_ = &game::scenes::BuildNewMonkeyPopUp();
        tw.Step();
    }
    NewMonkeyPopUp& card() { return *card_; }
    bool shown() { return card().animationObject->activeSelf(); }
    bool known(int i) {
        return card().monkeysTimeline[i]->sprite().name() != card().unknownMonkeySprite.name();
    }

private:
    engine::Ref<NewMonkeyPopUp> card_;
};

TEST_F(NewMonkeyCard, TheGalaxysFirstOrderOpensNothing) {
    card().Show(1);
    EXPECT_FALSE(card().popUpOn);
    EXPECT_FALSE(shown());
}

struct TimelineCase {
    int order;
    int position;
    int known;  // reached orders shown, from the left
};

class NewMonkeyTimeline : public NewMonkeyCard,
                          public ::testing::WithParamInterface<TimelineCase> {};

TEST_P(NewMonkeyTimeline, MarksThePositionAndHidesOrdersNotReached) {
    const TimelineCase& c = GetParam();
    card().Show(c.order);
    ASSERT_TRUE(card().popUpOn);
    EXPECT_TRUE(shown());
    // The number is padded to three digits, so 7 reads 007 and 12 reads 012.
    EXPECT_EQ(card().monkeyIndex->text(),
              c.order < 10 ? "00" + std::to_string(c.order) : "0" + std::to_string(c.order));
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(card().monkeyTimelineSelectors[i]->activeSelf(), i == c.position);
        EXPECT_EQ(known(i), i < c.known);
        const engine::Vector2 size = card().monkeysTimeline[i]->rectTransform()->sizeDelta();
        EXPECT_EQ(size, i < c.known ? card().monkeyTimelineScale : card().unknownTimelineScale);
    }
    EXPECT_NE(card().coinsPerSecondText->text().find('/'), std::string::npos);
    EXPECT_FALSE(card().newMonkeyName->text().empty());
}

// The cases follow position = (order - 1) % 6 and known = position + 1: order 7 starts a new row
// of six at position 0 with one known slot, order 12 ends it at position 5 with six, and order 2
// gives 1 and 2.
INSTANTIATE_TEST_SUITE_P(Orders, NewMonkeyTimeline,
                         ::testing::Values(TimelineCase{7, 0, 1}, TimelineCase{12, 5, 6},
                                           TimelineCase{2, 1, 2}));

// The second card opens half a second into the first one's fade. Two seconds after that first
// close, an old fade still running would have hidden the card or lowered its alpha; a close left
// alone hides it within 1.1 seconds.
TEST_F(NewMonkeyCard, ACardShownJustAfterACloseStaysUp) {
    card().Show(2);
    card().CloseNewMonkeyPopUp();
    EXPECT_FALSE(card().popUpOn);
    tw.Advance(0.5);
    card().Show(3);
    tw.Advance(1.5);  // past the end of the old fade
    EXPECT_TRUE(card().popUpOn);
    EXPECT_TRUE(shown());
    EXPECT_FLOAT_EQ(card().cardGroup->alpha(), 1);
    card().CloseNewMonkeyPopUp();
    tw.Advance(1.1);
    EXPECT_FALSE(shown());
}

TEST_F(NewMonkeyCard, ClosingOpensTheRatePromptASecondLaterButNotDuringATutorialPart) {
    GenericPopUpHandler& rate = RatePrompt(card());
    engine::Prefs::SetInt("CanShowRateWindow", 1);
    engine::Prefs::SetInt("CanAskForPermission", 1);
    TutorialManager::Instance()._isPlaying = true;
    card().Show(2);
    card().CloseNewMonkeyPopUp();
    tw.Advance(1.5);
    EXPECT_FALSE(rate.activated || rate.animating);
    EXPECT_EQ(engine::Prefs::GetInt("CanAskForPermission", 0), 2);

    TutorialManager::Instance()._isPlaying = false;
    card().Show(3);
    card().CloseNewMonkeyPopUp();
    // The prompt is still closed at 0.9 seconds and on its way by 1.2, which brackets the
    // one-second delay.
    tw.Advance(0.9);
    EXPECT_FALSE(rate.activated || rate.animating);
    tw.Advance(0.3);
    EXPECT_TRUE(rate.activated || rate.animating) << "the prompt opens";
}

TEST_F(NewMonkeyCard, ANewMonkeyScreenshotLeavesTheButtonsOutOfThePicture) {
    card().Show(2);
    engine::Image& cool = *card().coolButton->GetComponent<engine::Image>();
    card().HideButtons(2);  // a room screenshot
    EXPECT_TRUE(cool.enabled());
    card().HideButtons(0);
    EXPECT_FALSE(cool.enabled());
    // The button's picture is a component that gets disabled, while its first child is a whole
    // object that gets deactivated, so the two are checked separately.
    EXPECT_FALSE(card().coolButton->transform().GetChild(0)->gameObject().activeSelf());
    card().ShowButtons(0);
    EXPECT_TRUE(cool.enabled());
    EXPECT_TRUE(card().coolButton->transform().GetChild(0)->gameObject().activeSelf());
}

// A plain TEST with an empty scene is used because the fixture would build the card. The single
// query must answer false and log its message exactly once.
TEST(NewMonkeyCardMissing, ReadsAsNotShowingBeforeItExists) {
    engine::TestWorld tw;
    tw.Load([] {});
    EXPECT_FALSE(NewMonkeyPopUp::IsShowing());
    EXPECT_EQ(tw.log().Count("NewMonkeyPopUp: no popup yet"), 1);
}

}  // namespace
