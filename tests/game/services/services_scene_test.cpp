#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/game_object.hpp"
#include "engine/core/prefs.hpp"
#include "engine/core/time.hpp"
#include "engine/render/screen.hpp"
#include "engine/testing/test_world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/input_field.hpp"
#include "foundation/game_data_manager.hpp"
#include "scenes/game_scene.hpp"
#include "services/analytics_manager.hpp"
#include "services/facebook_manager.hpp"
#include "ui/info_pop_up.hpp"

namespace {

using engine::GameObject;

engine::Button& ButtonNamed(const char* name) {
    GameObject* go = GameObject::Find(name);
    EXPECT_NE(go, nullptr) << name;
    auto* b = go ? go->GetComponent<engine::Button>() : nullptr;
    EXPECT_NE(b, nullptr) << name;
    return *b;
}

// The game scene's services as the player reaches them: the head-up button opens the panel,
// the post goes through the info popup's confirmation (twice while logged out), the share goes
// to the outbox, and without a service a promo code answers as offline.
TEST(ServicesScene, ThePanelPostShareAndCodeWorkInTheGame) {
    engine::TestWorld::Options o;
    o.withDataDir = true;
    engine::TestWorld tw(o);
    engine::Screen::SetSize(720, 1280);
    std::vector<std::string> events;
    AnalyticsManager::SetSink([&](const std::string& name, const AnalyticsManager::Parameters&) {
        events.push_back(name);
    });
    tw.Load([] { game::scenes::BuildGameScene(); });
    for (int i = 0; i < 500 && !GameDataManager::Instance().LoadedPathData; ++i) tw.Step();
    ASSERT_TRUE(GameDataManager::Instance().LoadedPathData);
    tw.Advance(2.5);

    ASSERT_TRUE(ButtonNamed("MoreGamesButton").Press());
    GameObject* panel = GameObject::Find("CrossPromoPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(std::count(events.begin(), events.end(), "Banners Promo Show"), 1);

    // A promo code with no service configured.
    auto* field = GameObject::Find("Field")->GetComponent<engine::InputField>();
    field->SetText("SOME CODE");
    ButtonNamed("Claim").Press();
    tw.Step(2);
    EXPECT_EQ(field->text(), "(=u.u=)");

    ButtonNamed("Share").Press();
    tw.Step(3);
    const std::string outbox = tw.dataDir() + "/outbox/";
    EXPECT_TRUE(std::filesystem::exists(outbox + "share-1.png"));

    ButtonNamed("Post").Press();
    EXPECT_FALSE(panel->activeSelf());
    tw.Advance(0.6);
    ASSERT_NE(InfoPopUp::instance.get(), nullptr);
    EXPECT_EQ(InfoPopUp::instance->shownScreen, "Facebook");
    GameObject* confirm = GameObject::Find("FacebookShareScreen");
    ASSERT_NE(confirm, nullptr);
    auto* ok = confirm->transform().Find("Ok")->gameObject().GetComponent<engine::Button>();
    ok->Press();                              // logged out: the login, then the confirmation again
    EXPECT_EQ(engine::Time::timeScale(), 0);  // the login covers the game
    FacebookManager::instance->lastScreen.clear();
    tw.Advance(1);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(FacebookManager::instance->lastScreen, "Facebook");
    EXPECT_FALSE(std::filesystem::exists(outbox + "photo-1.png"));
    EXPECT_EQ(InfoPopUp::instance->shownScreen, "Facebook");
    EXPECT_TRUE(confirm->activeInHierarchy());
    EXPECT_TRUE(ok->Press());
    tw.Advance(1);
    EXPECT_EQ(FacebookManager::instance->lastScreen, "UploadSuccess");
    EXPECT_TRUE(std::filesystem::exists(outbox + "photo-1.png"));
    AnalyticsManager::SetSink(nullptr);
}

}  // namespace
