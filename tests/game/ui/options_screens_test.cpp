/*
 * Drives the options, info, leave and dropdown screens inside the full game scene, through their
 * managers and button events, and reads back labels, sprites, activation flags and saved settings.
 * The fixture starts a world on its own data folder and waits for the save to load before a test
 * touches the singletons; a test can start it again to imitate a restart. Animated changes need
 * the clock advanced before their end state can be checked. The last test works outside the
 * fixture, with a world for each window shape, and also writes pictures of the screens in several
 * languages.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/prefs.hpp"
#include "engine/input/input_system.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/text_layout.hpp"
#include "engine/sys/culture.hpp"
#include "engine/sys/file_io.hpp"
#include "engine/testing/test_world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "foundation/game_data_manager.hpp"
#include "localization/device_language.hpp"
#include "localization/language_column_map.hpp"
#include "localization/localize_text.hpp"
#include "scenes/game_scene.hpp"
#include "support/data_folder.hpp"
#include "support/returning_player.hpp"
#include "ui/credits_pop_up.hpp"
#include "ui/dropdown_selector.hpp"
#include "ui/generic_pop_up_handler.hpp"
#include "ui/info_pop_up.hpp"
#include "ui/options_manager.hpp"
#include "ui/text_manager.hpp"
#include "world/game_manager.hpp"

namespace {

using L = SystemLanguage;

// The whole game scene, loaded and settled.
class OptionsScreens : public ::testing::Test {
protected:
    void SetUp() override { Start(720, 1280); }
    // Can be called again in a test to replace the running world. The old world goes first, before
    // its folder is replaced, and the saved game must be in the new folder before the world that
    // reads it starts. A negative forcedLanguage leaves the setting alone; otherwise it is stored
    // before the scene is built, so that start-up picks it up.
    void Start(int w, int h, int forcedLanguage = -1) {
        tw.reset();
        folder_ = std::make_unique<test::DataFolder>("options");
        test::FinishFirstTutorialPart(folder_->str());  // past the tutorial's first part
        engine::TestWorld::Options o;
        o.dataDir = folder_->str();
        tw = std::make_unique<engine::TestWorld>(o);
        if (forcedLanguage >= 0) engine::Prefs::SetInt("FORCEDLANGUAGE", forcedLanguage);
        engine::Screen::SetSize(w, h);
        tw->Load([] { game::scenes::BuildGameScene(); });
        // Loading takes a number of frames, so the world is stepped until the flag is set; the
        // bound of 500 turns a stuck load into a failure of the ASSERT below instead of an endless
        // loop.
        for (int i = 0; i < 500 && !GameDataManager::Instance().LoadedPathData; ++i) tw->Step();
        ASSERT_TRUE(GameDataManager::Instance().LoadedPathData);
        tw->Advance(1);
    }
    // Looked up at each call rather than kept, because Start() builds a new scene with new
    // objects.
    static OptionsManager& Options() { return *OptionsManager::Instance; }
    static DropdownSelector& Menu() { return *engine::FindObjectOfType<DropdownSelector>(); }
    // A text under a popup's panel, by its path there.
    static std::string LabelOf(GenericPopUp& popup, const std::string& path) {
        engine::Transform* t = popup.content->transform().Find(path);
        return t ? t->gameObject().GetComponent<engine::Text>()->text() : std::string("<none>");
    }
    static std::string Title() { return LabelOf(Options(), "Title"); }
    static void Press(GenericPopUp& popup, const std::string& path) {
        engine::Transform* t = popup.content->transform().Find(path);
        ASSERT_TRUE(t) << path;
        // Raises the click event straight on the button, so neither its place on screen nor
        // anything covering it plays a part.
        t->gameObject().GetComponent<engine::Button>()->onClick.Raise();
    }
    // Holds the key for one frame and releases it in the next, so that a later call with the same
    // key is a new press.
    void Key(engine::KeyCode key) {
        engine::InputSystem::InjectKey(key, true);
        tw->Step();
        engine::InputSystem::InjectKey(key, false);
        tw->Step();
    }
    // Members are destroyed in reverse order of declaration, so this one must stay above tw.
    std::unique_ptr<test::DataFolder> folder_;  // outlives the world that writes to it
    std::unique_ptr<engine::TestWorld> tw;
};

TEST_F(OptionsScreens, ALanguageChoiceRedrawsEveryLabelAtOnceAndIsKept) {
    GenericPopUpHandler& handler = *Options().handler;
    handler.AnimateEntrance();
    tw->Advance(1);
    ASSERT_TRUE(Options().isWindowActived());
    const std::string rateBefore = engine::FindObjectOfType<TextManager>()->coinsPerSecTxt->text();
    const std::string titleBefore = Title();
    // The argument is a place in the menu, not a language number: place 12 is stored as
    // dropdownIndex and language 20 as FORCEDLANGUAGE. Place 4 likewise gives 30, and place 7
    // gives 22 in the next test.
    Options().ChangeLanguage(12);
    EXPECT_EQ(engine::Prefs::GetInt("FORCEDLANGUAGE"), 20);
    EXPECT_EQ(engine::Prefs::GetInt("dropdownIndex"), 12);
    EXPECT_EQ(Options().currentLanguageText->text(), "Melayu");
    EXPECT_EQ(Localization::LocalizeText::CurrentLenguage(), 20);
    // The popup's own labels and the display's rate read the new language in the same frame.
    Options().ChangeLanguage(4);
    tw->Step();
    EXPECT_EQ(Options().currentLanguageText->text(), "Русский");
    EXPECT_NE(Title(), titleBefore);
    EXPECT_EQ(Title(), " Настройки ");  // framed by the label's blanks
    EXPECT_NE(engine::FindObjectOfType<TextManager>()->coinsPerSecTxt->text(), rateBefore);
    // A choice outside the list changes nothing.
    for (int bad : {-1, 13, 99}) {
        // Place 12 was accepted above and 13 is refused here, so the list ends at 12; the stored
        // pair must remain 30 and 4 from the last good choice.
        Options().ChangeLanguage(bad);
        EXPECT_EQ(engine::Prefs::GetInt("FORCEDLANGUAGE"), 30) << bad;
        EXPECT_EQ(engine::Prefs::GetInt("dropdownIndex"), 4) << bad;
    }
}

TEST_F(OptionsScreens, TheChosenLanguageIsWrittenAtOnceAndTakenAtTheNextStart) {
    Options().ChangeLanguage(7);  // Japanese
    // The file is read with no step in between, so the choice must reach the disk within
    // ChangeLanguage itself, not at a later frame or at exit.
    const auto text =
        engine::ReadFile(engine::Application::persistentDataPath() + "/settings.json");
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("\"FORCEDLANGUAGE\": 22"), std::string::npos) << *text;
    tw.reset();
    // Start() sets up a new data folder, so the language is handed over as an argument: the file
    // check above covers the writing, this one the use of the setting at start-up.
    Start(720, 1280, 22);
    EXPECT_EQ(Localization::LocalizeText::CurrentLenguage(), 22);
    EXPECT_EQ(Options().currentLanguageText->text(), "日本語");
    tw.reset();
    // Plain Chinese (6) is a language of its own but no choice: the label keeps its text.
    Start(720, 1280, 6);
    EXPECT_EQ(Localization::LocalizeText::CurrentLenguage(), 6);
    EXPECT_EQ(Options().currentLanguageText->text(), "");
}

TEST_F(OptionsScreens, TheSwitchesFlipTheSoundAndShowIt) {
    const engine::Sprite& on = Options().musicOnSprite;
    EXPECT_EQ(Options().musicImage->sprite(), on);
    Options().ToggleMusic();
    EXPECT_EQ(Options().musicImage->sprite(), Options().musicOffSprite);
    // The effects switch is flipped between the two music flips, and the music must still come
    // back to its first sprite.
    Options().ToggleFX();
    EXPECT_EQ(Options().fxImage->sprite(), Options().fxOffSprite);
    Options().ToggleMusic();
    EXPECT_EQ(Options().musicImage->sprite(), on);
    // No game service here: a login asks and reports nothing.
    Options().LoginToGameCenter();
    EXPECT_TRUE(tw->log().Contains("not logged in"));
}

TEST_F(OptionsScreens, InfoScreensToggleButTheOfferwallCreditStaysOpen) {
    GenericPopUpHandler& info = *InfoPopUp::instance->handler;
    InfoPopUp::OpenInfoPopUp(InfoPopUp::kNoConnection);
    tw->Advance(1);
    ASSERT_TRUE(info.activated);
    InfoPopUp::OpenInfoPopUp(InfoPopUp::kUploadFail);  // a second name closes it
    tw->Advance(1);
    EXPECT_FALSE(info.activated);

    engine::Prefs::SetInt("totalDiamondsRewarded", 7);
    InfoPopUp::OpenInfoPopUp(InfoPopUp::kOpenOfferwall);
    tw->Advance(1);
    ASSERT_TRUE(info.activated);
    // This call arrives while the offerwall screen is open. A plain toggle would close the popup
    // here; instead it stays up and swaps both the screen and the exit button.
    InfoPopUp::OpenInfoPopUp(InfoPopUp::kSuccessOfferwall);
    tw->Advance(1);
    EXPECT_TRUE(info.activated);
    EXPECT_TRUE(InfoPopUp::instance->SuccessOfferwallScreen->activeSelf());
    EXPECT_FALSE(InfoPopUp::instance->OpenOfferwallScreen->activeSelf());
    EXPECT_FALSE(InfoPopUp::instance->ExitButton->activeSelf());
    EXPECT_TRUE(InfoPopUp::instance->ExitButtonSuccessOfferwall->activeSelf());
    // rfind with start 0 can match at the very beginning alone, so this is a prefix test: the text
    // must begin with 7, the total stored before the popup opened, followed by a space.
    EXPECT_EQ(InfoPopUp::instance->RewardOfferwall->uiText->text().rfind("7 ", 0), 0u);
}

TEST_F(OptionsScreens, TheMenuSlidesOpenAndOtherPopupsCloseIt) {
    DropdownSelector& menu = Menu();
    ASSERT_FALSE(menu.Activated());
    menu.ToggleDropdown();
    // One step puts the next check inside the quarter-second slide; the half second after it is
    // enough to finish the movement.
    tw->Step();
    EXPECT_TRUE(menu.animating);
    tw->Advance(0.5);  // authored to take a quarter second
    EXPECT_TRUE(menu.Activated());
    EXPECT_FALSE(menu.animating);
    EXPECT_FLOAT_EQ(menu.ContentHandler->anchoredPosition().y, menu.showedPosition.y);
    EXPECT_FLOAT_EQ(menu.hideDropdownBtutton->localScale().y, 1);
    // An item opens its popup, which closes the menu.
    menu.ContentHandler->Find("OptionsItem")
        ->gameObject()
        .GetComponent<engine::Button>()
        ->onClick.Raise();
    tw->Advance(1);
    EXPECT_TRUE(Options().handler->activated);
    EXPECT_FALSE(menu.Activated());
    EXPECT_FLOAT_EQ(menu.ContentHandler->anchoredPosition().y, menu.hiddenPosition.y);
    EXPECT_FLOAT_EQ(menu.hideDropdownBtutton->localScale().y, 0);
}

TEST_F(OptionsScreens, TheBackKeyAsksAndItsYesQuits) {
    engine::Prefs::SetInt("TutorialFinished", 1);
    GenericPopUpHandler& leave = *GameManager::Instance().leavePopUp;
    Key(engine::KeyCode::Escape);
    tw->Advance(1);
    ASSERT_TRUE(leave.activated);
    GenericPopUp& prompt = *leave.popup;
    EXPECT_NE(LabelOf(prompt, "Message").find("Do you really want to leave?"), std::string::npos);
    Press(prompt, "No");
    tw->Advance(1);
    EXPECT_FALSE(leave.activated);
    EXPECT_FALSE(tw->world().quitRequested());
    // No merely closed the prompt, so a second Escape has to bring it back before Yes can be
    // pressed.
    Key(engine::KeyCode::Escape);
    tw->Advance(1);
    Press(prompt, "Yes");
    tw->Step();
    // The step may already have carried out the quit, so either state counts.
    EXPECT_TRUE(tw->world().quitRequested() || tw->world().quitDone());
}

// Every text of the new screens has its glyphs in the five checked languages; the frames are
// written out for a person to look at in three window shapes.
TEST(OptionsScreensScreenshot, TheScreensReadInEveryLanguageAndWindowShape) {
    // The culture is shared by the whole process, so it is remembered here and put back at the end
    // for the tests that run later.
    const std::string previousCulture = engine::Culture::Current().Name();
    engine::Culture::SetCurrent("en-US");
    const char* dir = std::getenv("PV_TEST_TMP");
    const std::string out = dir ? dir : "/tmp";
    std::filesystem::create_directories(out);
    struct Shape {
        int w, h;
        const char* name;
    };
    for (const Shape shape :
         {Shape{720, 1280, "tall"}, Shape{1280, 720, "wide"}, Shape{540, 1280, "narrow"}}) {
        SCOPED_TRACE(shape.name);
        test::DataFolder folder("options-shot");
        test::FinishFirstTutorialPart(folder.str());  // past the tutorial's first part
        engine::TestWorld::Options o;
        o.dataDir = folder.str();
        engine::TestWorld tw(o);
        engine::Screen::SetSize(shape.w, shape.h);
        tw.Load([] { game::scenes::BuildGameScene(); });
        for (int i = 0; i < 500 && !GameDataManager::Instance().LoadedPathData; ++i) tw.Step();
        ASSERT_TRUE(GameDataManager::Instance().LoadedPathData);
        tw.Advance(2.5);
        struct Screen {
            const char* name;
            GenericPopUpHandler* handler;
        };
        // A null handler marks the dropdown menu, which is opened and closed through
        // DropdownSelector instead of a popup handler.
        const Screen screens[] = {
            {"options", OptionsManager::Instance->handler.get()},
            {"credits", engine::FindObjectOfType<CreditsPopUp>()->handler.get()},
            {"leave", GameManager::Instance().leavePopUp.get()},
            {"menu", nullptr},
        };
        for (int choice : {0, 7, 8, 11, 4}) {  // en, ja, de, th, ru
            OptionsManager::Instance->ChangeLanguage(choice);
            const auto tag = std::string(Localization::LanguageColumnMap::LanguageTagOf(
                Localization::LocalizeText::CurrentLanguageIndex()));
            SCOPED_TRACE(tag);
            for (const Screen& s : screens) {
                SCOPED_TRACE(s.name);
                engine::GameObject* root = nullptr;
                if (s.handler) {
                    // The credits are opened through their own method, the other popups through
                    // the handler; closing goes through AnimateExit for both.
                    if (s.handler->popup.get() == engine::FindObjectOfType<CreditsPopUp>())
                        engine::FindObjectOfType<CreditsPopUp>()->ShowCreditsPopUp();
                    else
                        s.handler->AnimateEntrance();
                    root = s.handler->popup->content.get();
                } else {
                    engine::FindObjectOfType<DropdownSelector>()->ShowAnimation();
                    root = &engine::FindObjectOfType<DropdownSelector>()->gameObject();
                }
                tw.Advance(1);
                for (const engine::Text* text :
                     root->GetComponentsInChildren<engine::Text>(false)) {
                    if (text->gameObject().name() == "Label" &&
                        text->transform().parent()->gameObject().name().rfind("Language_", 0) == 0)
                        continue;  // each choice is written in its own language
                    // The tag goes along with the text, so missing glyphs are counted for the
                    // language on screen.
                    engine::TextStyle style;
                    style.language = tag;
                    EXPECT_EQ(engine::TextLayout::MissingGlyphs(text->text(), style), 0)
                        << text->text();
                }
                EXPECT_TRUE(engine::RenderSystem::Get().frame().SavePNG(
                    out + "/options_" + s.name + "_" + tag + "_" + shape.name + ".png"));
                // The screen is closed and given a second to leave before the next one opens, so
                // that screens do not overlap in the pictures.
                if (s.handler)
                    s.handler->AnimateExit();
                else
                    engine::FindObjectOfType<DropdownSelector>()->HideAnimation();
                tw.Advance(1);
            }
        }
        EXPECT_EQ(tw.log().Count(engine::LogLevel::Error), 0);
    }
    engine::Culture::SetCurrent(previousCulture);
}

}  // namespace
