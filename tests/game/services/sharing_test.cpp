/*
 * Shares screenshots from a small painted scene and checks the files that land in the outbox under
 * the world's data folder. A share hides the marked elements, shows an overlay for its type, takes
 * the picture some steps later and then restores everything. The social tests reuse the same scene
 * but go through a confirmation, a login and an upload. Both paths finish over several frames, so
 * the tests step the world before they look at results.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/game_object.hpp"
#include "engine/core/prefs.hpp"
#include "engine/core/time.hpp"
#include "engine/platform/share_sheet.hpp"
#include "engine/platform/social_network.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/texture.hpp"
#include "engine/sys/file_io.hpp"
#include "engine/testing/test_world.hpp"
#include "engine/ui/canvas_group.hpp"
#include "localization/device_language.hpp"
#include "localization/localize_text.hpp"
#include "scenes/ui_builders.hpp"
#include "services/facebook_manager.hpp"
#include "services/screenshot_object_controller.hpp"
#include "services/sharing_manager.hpp"

namespace {

using engine::GameObject;
using engine::Prefs;
namespace fs = std::filesystem;

// Builds a green room with a blue top half, a small button and two overlays that start hidden. The
// colours are chosen so that one pixel tells which layers were in the picture.
class SharingTest : public ::testing::Test {
protected:
    // Static because it is called in the initializer of tw, while the fixture is still being
    // constructed.
    static engine::TestWorld::Options WorldOptions() {
        engine::TestWorld::Options o;
        o.withDataDir = true;
        return o;
    }
    void SetUp() override {
        // An eighth of the 720 by 1280 layout. The blue element is 640 high and centred 320 above
        // the middle, so it covers picture rows 0 to 79.
        engine::Screen::SetSize(90, 160);
        tw.Load([this] {
            GameObject& canvas = game::scenes::MakeScreenCanvas("Canvas", 0);
            game::scenes::MakeStretchedImage("Room", canvas.transform(), {0, 0.8f, 0, 1});
            // An element that must stay out of shared pictures: the top half, in blue.
            engine::Image& hud =
                game::scenes::MakeImage("Hud", canvas.transform(), {720, 640}, {0, 320});
            hud.SetColor({0, 0, 1, 1});
            hud.gameObject().AddComponent<engine::CanvasGroup>();
            // This component marks an element to be hidden during a share. The blue element has a
            // canvas group and the button has none, so both ways of hiding are covered.
            hud.gameObject().AddComponent<ScreenshotObjectController>();
            engine::Image& button =
                game::scenes::MakeImage("Button", canvas.transform(), {10, 10}, {0, -600});
            buttonImage = &button;
            button.gameObject().AddComponent<ScreenshotObjectController>();
            hudGroup = hud.gameObject().GetComponent<engine::CanvasGroup>();
            engine::Image& front =
                game::scenes::MakeStretchedImage("Front", canvas.transform(), {1, 0, 0, 0.5f});
            front.gameObject().SetActive(false);
            engine::Image& back =
                game::scenes::MakeStretchedImage("Back", canvas.transform(), {1, 1, 0, 1});
            back.gameObject().SetActive(false);
            GameObject& m = GameObject::Create("SharingManager");
            sharing = &m.AddComponent<SharingManager>();
            sharing->screenShotFront = front.gameObject();
            sharing->screenShotBackground = back.gameObject();
            facebook = &GameObject::Create("FacebookManager").AddComponent<FacebookManager>();
        });
        tw.Step(2);
        starts = ends = 0;
        // The type is read inside the handler, so the test sees what a listener would see at the
        // moment the share starts.
        s_ = SharingManager::ScreenshotStart().Subscribe([this] {
            ++starts;
            typeAtStart = SharingManager::GetScreenShotType();
        });
        e_ = SharingManager::ScreenshotEnd().Subscribe([this] { ++ends; });
    }
    std::string Outbox(const std::string& file) const { return tw.dataDir() + "/outbox/" + file; }
    // A picture that cannot be loaded gives a default colour instead of a crash. Rows count from
    // the top, so y 20 lies in the blue half and y 150 in the plain room.
    engine::Color PixelOf(const std::string& png, int x, int y) const {
        auto t = engine::Texture::LoadPNG(png);
        return t ? t->GetPixel(x, y) : engine::Color{};
    }

    // Declared first and so destroyed last: the connections below are released while the world
    // still exists.
    engine::TestWorld tw{WorldOptions()};
    SharingManager* sharing = nullptr;
    FacebookManager* facebook = nullptr;
    engine::CanvasGroup* hudGroup = nullptr;
    engine::Image* buttonImage = nullptr;
    int starts = 0, ends = 0;
    SharingManager::ScreenShotTypes typeAtStart{};
    engine::Connection s_, e_;
};

TEST_F(SharingTest, ARoomShareHidesTheMarkedElementsAndShowsTheOverlayInThePicture) {
    sharing->ShareScreenShot(2);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(typeAtStart, SharingManager::ScreenShotTypes::Room);
    EXPECT_EQ(hudGroup->alpha(), 0);
    EXPECT_FALSE(buttonImage->enabled());  // no canvas group: its picture goes
    EXPECT_TRUE(sharing->screenShotFront->activeSelf());
    EXPECT_FALSE(sharing->screenShotBackground->activeSelf());
    // The first share is still running, so this call is ignored and starts stays at 1.
    sharing->ShareScreenShot(1);  // one share at a time
    EXPECT_EQ(starts, 1);
    tw.Step(3);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(hudGroup->alpha(), 1);
    EXPECT_TRUE(buttonImage->enabled());
    EXPECT_FALSE(sharing->screenShotFront->activeSelf());

    ASSERT_TRUE(fs::exists(Outbox("share-1.png")));
    // The top half shows the room under the red overlay, not the hidden blue element.
    const engine::Color top = PixelOf(Outbox("share-1.png"), 45, 20);
    // Half-transparent red over the 0.8 green room gives about 0.5 red and no blue. Had the blue
    // element stayed, blue would be about 0.5 too, well above the limit.
    EXPECT_GT(top.r, 0.3f);
    EXPECT_LT(top.b, 0.1f);
    const std::string text = *engine::ReadFile(Outbox("share-1.txt"));
    EXPECT_NE(std::find(sharing->shareTextsArray.begin(), sharing->shareTextsArray.end(), text),
              sharing->shareTextsArray.end());
}

TEST_F(SharingTest, TheDexShareShowsTheBackgroundAndAFailedSheetEndsTheShareAllTheSame) {
    // Makes the share sheet report failure, so the end event and the clean-up are tested without a
    // file being written.
    Prefs::SetInt("ShareSheetFails", 1);
    sharing->ShareScreenShot(1);
    EXPECT_TRUE(sharing->screenShotBackground->activeSelf());
    EXPECT_FALSE(sharing->screenShotFront->activeSelf());
    tw.Step(3);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(sharing->screenShotBackground->activeSelf());
    EXPECT_FALSE(sharing->sharing());
    EXPECT_FALSE(fs::exists(Outbox("share-1.png")));
    // The count is still 1 from the share above, so an unknown type raises no start event.
    sharing->ShareScreenShot(7);  // no such type
    EXPECT_EQ(starts, 1);
}

TEST_F(SharingTest, ShareTextsStayInTheLanguageOfConstruction) {
    using Localization::LocalizeText;
    // A copy, so the later comparison is against the texts as they were before the language
    // changed.
    const auto english = sharing->shareTextsArray;
    LocalizeText::SetCurrentLenguage(static_cast<int>(SystemLanguage::German));
    GameObject& other = GameObject::Create("Other");
    // Created after the switch to German, so its texts are German while the first manager keeps
    // its English ones.
    auto& german = other.AddComponent<SharingManager>();
    EXPECT_EQ(sharing->shareTextsArray, english);
    EXPECT_EQ(german.shareTextsArray[0],
              LocalizeText::GetTextOnRow(Localization::GameRowId::SHARE_DO_YOU_LIKE));
    for (const auto& t : english) EXPECT_FALSE(t.empty());
    LocalizeText::SetCurrentLenguage(static_cast<int>(SystemLanguage::English));
}

// Adds the social steps to the sharing scene. Confirm calls the manager directly in place of the
// popup's button, and lastScreen tells which screen it last asked for.
class SocialTest : public SharingTest {
protected:
    // Confirms in the info popup as the player does, once the manager asked for it.
    void Confirm() { facebook->ShareScreenShot(); }
    std::string AskedScreen() const { return facebook->lastScreen; }
};

TEST_F(SocialTest, ALoggedOutPostLogsInAndUploadsOnlyAfterTheSecondConfirmation) {
    facebook->TakeScreenshot();
    tw.Advance(0.6);
    EXPECT_EQ(AskedScreen(), "Facebook");
    ASSERT_NE(facebook->screenShot, nullptr);
    EXPECT_EQ(facebook->screenShot->width(), 90);

    // Cleared so that finding Facebook again below proves a second request and not a leftover of
    // the first.
    facebook->lastScreen.clear();
    Confirm();
    EXPECT_EQ(engine::Time::timeScale(), 0);  // the login covers the game
    tw.Step(2);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_TRUE(facebook->IsLoggedIn());
    EXPECT_EQ(AskedScreen(), "Facebook");
    EXPECT_FALSE(fs::exists(Outbox("photo-1.png")));

    // Now logged in, the same call uploads the picture instead of starting a login.
    Confirm();
    tw.Step(3);
    EXPECT_EQ(AskedScreen(), "UploadSuccess");
    ASSERT_TRUE(fs::exists(Outbox("photo-1.png")));
    EXPECT_EQ(*engine::ReadFile(Outbox("photo-1.txt")),
              "POST me/photos\nfield image\nfile Screenshot.png\n");
    EXPECT_EQ(PixelOf(Outbox("photo-1.png"), 45, 150).g > 0.5f, true);
}

TEST_F(SocialTest, RefusedLoginsShowNothingAndFailedUploadsTheFailScreen) {
    facebook->TakeScreenshot();
    tw.Advance(0.6);
    // Either mode ends without a login, yet the time scale must return to 1, or the game would
    // stay frozen behind a closed login.
    for (int mode : {1, 2}) {
        Prefs::SetInt("SocialLogin", mode);
        facebook->lastScreen.clear();
        Confirm();
        tw.Step(2);
        EXPECT_FALSE(facebook->IsLoggedIn());
        EXPECT_EQ(AskedScreen(), "");
        EXPECT_EQ(engine::Time::timeScale(), 1);
    }
    // With logins working again, the first confirmation logs in and the second tries the upload,
    // which is set to fail. The picture taken at the top serves every attempt.
    Prefs::SetInt("SocialLogin", 0);
    Prefs::SetInt("SocialUploadFails", 1);
    Confirm();
    tw.Step(2);
    Confirm();
    tw.Step(3);
    EXPECT_EQ(AskedScreen(), "UploadFail");
    EXPECT_FALSE(fs::exists(Outbox("photo-1.png")));
    facebook->LogOutFacebook();
    tw.Step();
    EXPECT_FALSE(facebook->IsLoggedIn());
}

}  // namespace
