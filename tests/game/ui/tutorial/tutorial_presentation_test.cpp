// The dialog box's typing and the opening comic's panel flow.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/core/game_object.hpp"
#include "engine/testing/test_world.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "foundation/save_manager.hpp"
#include "ui/generic_pop_up_handler.hpp"
#include "ui/tutorial/comic.hpp"
#include "ui/tutorial/dialog_controller.hpp"

namespace {

// 1/64 is exact in binary, so frame times add up without rounding error: 0.125 s is exactly 8
// frames.
engine::TestWorld::Options Frames() {
    engine::TestWorld::Options o;
    o.withDataDir = true;
    o.frameDelta = 1.0 / 64;
    return o;
}

// ---- dialog box ----------------------------------------------------------------------------

class Dialog : public ::testing::Test {
protected:
    // Wires a dialog box by hand from only the objects it uses, so the tests depend on no game
    // scene.
    void SetUp() override {
        tw.Load([this] {
            engine::GameObject& root = engine::CreateUIObject("DialogBox");
            auto& dialog = root.AddComponent<DialogController>();
            engine::GameObject& content = engine::CreateUIObject("Content", &root.transform());
            dialog.content = content;
            dialog.dialogueText =
                &engine::CreateUIObject("Text", &content.transform()).AddComponent<engine::Text>();
            dialog.Dialog_Silence = &engine::CreateUIObject("Silent", &content.transform());
            dialog.Dialog_Speaking = &engine::CreateUIObject("Speaking", &content.transform());
            auto& handler = root.AddComponent<GenericPopUpHandler>();
            handler.popup = dialog;
            // This scene builds no popup manager, so the handler has to open and close by itself.
            handler.controlledByManager = false;
            // Opening takes 8 frames of 1/64 s. The frame counts in the tests below are chosen
            // around this number.
            handler.animationTime = 0.125f;
            handler.animationSpeedBased = false;
            dialog.handler = handler;
            dialog_ = &dialog;
        });
        tw.Step();
    }
    DialogController& dialog() { return *dialog_; }
    GenericPopUpHandler& handler() { return *dialog_->handler; }
    std::string typed() { return dialog().dialogueText->text(); }
    // The text is put in after the key is set and before the box is shown, so the tests type a
    // known sentence whatever the translation says. The key must not be empty, because an empty
    // one closes the box.
    void Say(const std::string& text) {
        dialog().SetDialogKey("TUT_START_WELCOME");
        dialog().currentLocalizedDialog = text;
        dialog().ShowDialog();
    }

    engine::TestWorld tw{Frames()};

private:
    engine::Ref<DialogController> dialog_;
};

TEST_F(Dialog, TypesOneLetterAFrameSwitchingTheFaceEveryFifthAndEndsSilent) {
    ASSERT_EQ(DialogController::Instance(), &dialog());
    Say("Hello there!");  // 12 letters
    EXPECT_EQ(typed(), "") << "cleared while opening";
    EXPECT_FALSE(dialog().isSpeaking);
    std::vector<std::pair<std::size_t, bool>> faces;  // letters typed, speaking
    // About 8 frames of opening and 12 of letters are needed; 40 leave room and still end the loop
    // if typing never finishes.
    for (int i = 0; i < 40 && !dialog().showedDialog; ++i) {
        tw.Step();
        // Only frames in which typing runs are recorded, since the box falls silent at the end
        // whatever the letter count is.
        if (dialog().animating) faces.emplace_back(typed().size(), dialog().isSpeaking);
    }
    ASSERT_TRUE(dialog().showedDialog);
    EXPECT_EQ(typed(), "Hello there!");
    EXPECT_FALSE(dialog().isSpeaking);
    EXPECT_TRUE(dialog().Dialog_Silence->activeSelf());
    EXPECT_FALSE(dialog().Dialog_Speaking->activeSelf());
    for (const auto& [letters, speaking] : faces) {
        SCOPED_TRACE(letters);
        // The face changes at every fifth letter: speaking for 0 to 4 letters, silent for 5 to 9,
        // and speaking again from 10 to 12.
        EXPECT_EQ(speaking, letters < 5 || letters >= 10);
    }
    EXPECT_FALSE(dialog().animating);
}

TEST_F(Dialog, TypesWholeCharactersOfEveryScript) {
    Say("สวัสดี日本");
    for (int i = 0; i < 40 && !dialog().showedDialog; ++i) {
        tw.Step();
        const std::string t = typed();
        // Never half a character: every prefix shown is valid UTF-8 ending on a boundary.
        if (!t.empty()) {
            // The first byte of a multi-byte character has its top two bits set: 0xE0 & 0xC0 is
            // 0xC0, while a continuation byte gives 0x80. A text that ends in such a first byte
            // was cut right after it.
            EXPECT_NE(static_cast<unsigned char>(t.back()) & 0xC0, 0xC0);
        }
    }
    EXPECT_EQ(typed(), "สวัสดี日本");
}

TEST_F(Dialog, ShowingAgainRestartsTheTextWithOneTypistOnly) {
    Say("First words here");
    tw.Step(10);
    // Makes sure the first text is really being typed when the second arrives; otherwise there
    // would be no running typist to replace.
    ASSERT_TRUE(dialog().animating);
    Say("Second text typed");
    for (int i = 0; i < 60 && !dialog().showedDialog; ++i) {
        tw.Step();
        const std::string t = typed();
        // At each frame the text must be a beginning of the second sentence. A letter from a first
        // typist that still ran would break this at once.
        EXPECT_EQ(std::string("Second text typed").substr(0, t.size()), t) << "no letters mixed in";
    }
    EXPECT_EQ(typed(), "Second text typed");
}

TEST_F(Dialog, ClosingWhileTypingKeepsThePartialTextAndStops) {
    Say("A long sentence to type");
    // Fourteen frames cover the 8 of opening and a few letters, so the box closes in the middle of
    // the sentence.
    tw.Step(14);
    dialog().HideDialog();
    // Taken after the close. Thirty more frames would show any letter added by a typist that was
    // not stopped.
    const std::string partial = typed();
    tw.Step(30);
    EXPECT_EQ(typed(), partial);
    EXPECT_FALSE(partial.empty());
    EXPECT_FALSE(dialog().showedDialog);
    EXPECT_FALSE(handler().activated);
}

TEST_F(Dialog, AnEmptyTextClosesTheBoxEvenWhenTheStepShowsIt) {
    Say("Hi");
    tw.Step(10);
    ASSERT_TRUE(handler().activated);
    // The empty key alone asks for the box to close, and the ShowDialog that follows must not open
    // it again. Twenty frames are more than the 8 the closing takes.
    dialog().SetDialogKey("");
    dialog().ShowDialog();
    tw.Step(20);
    EXPECT_FALSE(handler().activated);
}

// ---- comic ---------------------------------------------------------------------------------

class ComicFlow : public ::testing::Test {
protected:
    // The saved index is written before the comic exists, because the comic decides from it
    // whether to open. -1 stands for no finished part.
    void Build(int savedFinishedIndex) {
        tw.Load([this, savedFinishedIndex] {
            Misc::SaveManager::Instance().SaveFinishedTutorialIndex(savedFinishedIndex);
            engine::GameObject& root = engine::CreateUIObject("Comic");
            auto& popup = root.AddComponent<GenericPopUp>();
            popup.content = &engine::CreateUIObject("Content", &root.transform());
            auto& handler = root.AddComponent<GenericPopUpHandler>();
            handler.popup = popup;
            handler.controlledByManager = false;
            // With no animation time the comic opens and closes at once, so its state can be
            // checked without waiting.
            handler.animationTime = 0;
            auto& comic = root.AddComponent<Comic>();
            comic.handler = handler;
            for (int i = 0; i < Comic::kPanels; ++i) {
                engine::GameObject& panel = engine::CreateUIObject("Panel" + std::to_string(i),
                                                                   &popup.content->transform());
                // The lists run in parallel: index i is the same panel in each of them. The
                // animators get no clips, so the tests call the animation events themselves.
                comic.square.emplace_back(&panel.AddComponent<engine::Animator>());
                engine::GameObject& art = engine::CreateUIObject("Art", &panel.transform());
                comic.masks.emplace_back(&art.AddComponent<engine::Image>());
                // The button sits on the same object as the mask image, which is where tap() looks
                // for it.
                art.AddComponent<engine::Button>();
                comic.continueButtons.emplace_back(static_cast<engine::RectTransform*>(
                    &engine::CreateUIObject("Continue", &panel.transform()).transform()));
                comic.handAnimations.emplace_back(
                    &engine::CreateUIObject("Hand", &panel.transform()));
            }
            comic_ = &comic;
        });
        tw.Step();
    }
    Comic& comic() { return *comic_; }
    engine::Button& tap(int i) { return *comic().masks[i]->GetComponent<engine::Button>(); }
    float buttonScale(int i) { return comic().continueButtons[i]->localScale().x; }
    bool panelOn(int i) { return comic().square[i]->gameObject().activeSelf(); }

    engine::TestWorld tw{Frames()};

private:
    engine::Ref<Comic> comic_;
};

TEST_F(ComicFlow, OnlyAPlayerWithoutAFinishedPartSeesIt) {
    Build(0);
    EXPECT_FALSE(comic().handler->activated);
}

TEST_F(ComicFlow, EachPanelPopsItsButtonGreysOutAndRevealsTheNextThenTheComicCloses) {
    Build(-1);
    ASSERT_TRUE(comic().handler->activated);
    EXPECT_TRUE(panelOn(0));
    EXPECT_FALSE(panelOn(1));
    EXPECT_EQ(buttonScale(0), 0);
    for (int panel = 0; panel < Comic::kPanels; ++panel) {
        SCOPED_TRACE(panel);
        comic().OnStartExitAnimation();  // the panel's animation reached its event
        EXPECT_FALSE(tap(panel).interactable());
        // Long enough for the whole pop-in. The button takes presses only once it has reached full
        // size.
        tw.Advance(1.05);
        EXPECT_FLOAT_EQ(buttonScale(panel), 1);
        EXPECT_TRUE(tap(panel).interactable());
        EXPECT_TRUE(comic().handAnimations[panel]->activeSelf());

        ASSERT_TRUE(tap(panel).Press());
        comic().NextStep();  // a second tap before the grey-out ends does nothing
        // The press moved the step on by one, and the second call came while the comic was not
        // ready for another. Without that guard the step would be panel + 2 and a panel would be
        // skipped.
        EXPECT_EQ(comic().step, panel + 1);
        EXPECT_EQ(buttonScale(panel), 0);
        EXPECT_FALSE(comic().handAnimations[panel]->activeSelf());
        // The last panel has nothing to reveal, and the comic has to be closed already, without
        // any more time passing.
        if (panel == Comic::kPanels - 1) break;
        EXPECT_FALSE(panelOn(panel + 1));
        tw.Advance(0.25);
        // After 0.25 s the grey-out is under way but not done; after 0.55 s in total it is
        // complete, and only then does the next panel appear.
        EXPECT_GT(comic().masks[panel]->greyAmount(), 0.3f);
        EXPECT_LT(comic().masks[panel]->greyAmount(), 1);
        tw.Advance(0.3);
        EXPECT_EQ(comic().masks[panel]->greyAmount(), 1);
        EXPECT_EQ(comic().square[panel]->speed(), 0);
        EXPECT_TRUE(panelOn(panel + 1));
        EXPECT_TRUE(comic().canGoNextStep);
    }
    EXPECT_FALSE(comic().handler->activated) << "closed after the third panel";
}

TEST_F(ComicFlow, ATapDuringThePopInKeepsTheButtonDownAndALateEventDoesNothing) {
    Build(-1);
    comic().SetClickable();
    tw.Advance(0.3);  // the button is half way up
    comic().NextStep();
    ASSERT_EQ(comic().step, 1);
    // Longer than the rest of the pop-in and the grey-out together, so a leftover tween would have
    // had time to bring the button back.
    tw.Advance(1.5);
    EXPECT_EQ(buttonScale(0), 0) << "the killed pop-in brings nothing back";
    EXPECT_FALSE(tap(0).interactable());
    EXPECT_FALSE(tap(1).interactable()) << "the next panel's button waits for its own pop-in";
    comic().step = 3;  // past the last panel
    // The panels have the indices 0 to 2, so step 3 would read past the end of the lists. Each of
    // these calls has to stop before it uses the index.
    comic().SetClickable();
    comic().CompleteButtonAnimation(3);
    comic().NextStep();
    tw.Advance(1.5);
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Error), 0);
}

}  // namespace
