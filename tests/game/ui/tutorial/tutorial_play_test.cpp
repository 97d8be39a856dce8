// The tutorial as a new player meets it in the game scene, driven by injected touches: the
// comic, every step of every part, and what a popup over a tap target keeps from the tutorial.
// The game events that start the later parts (a monkey of a new order, the first rocket, a
// trophy container, a revealed collectible) are made to happen the way the game makes them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/prefs.hpp"
#include "engine/input/input_system.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/text_layout.hpp"
#include "engine/testing/test_world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/rect_transform_utility.hpp"
#include "engine/ui/text.hpp"
#include "foundation/game_data_manager.hpp"
#include "foundation/notification_center.hpp"
#include "foundation/save_manager.hpp"
#include "localization/language_column_map.hpp"
#include "scenes/game_scene.hpp"
#include "support/data_folder.hpp"
#include "ui/generic_pop_up_handler.hpp"
#include "ui/new_monkey_pop_up.hpp"
#include "ui/tutorial/comic.hpp"
#include "ui/tutorial/dialog_controller.hpp"
#include "ui/tutorial/tutorial_element.hpp"
#include "ui/tutorial/tutorial_manager.hpp"
#include "world/game_manager.hpp"
#include "world/monkey_behaviour.hpp"
#include "world/monkey_manager.hpp"
#include "world/planet_bar_selector_manager.hpp"
#include "world/rockets_manager.hpp"
#include "world/room_movement.hpp"
#include "world/rooms_manager.hpp"

namespace {

using engine::InputSystem;
using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;
using InGame::Tutorial::TutorialElement;

// Counts the roulette requests the tutorial's golden container posts.
class RouletteProbe : public engine::Behaviour {
    ENGINE_BEHAVIOUR(RouletteProbe, engine::Behaviour)
public:
    // Counts every notification received, even one without data, so a test can tell a request that
    // never came from one that came without a galaxy.
    int requests = 0;
    std::string galaxy;
    // The data is optional. The pointer form of any_cast gives null for a value of another type,
    // so a missing or mistyped "galaxy" leaves the field as it was instead of throwing.
    void ShowRoulette(const Misc::NotificationCenter::Notification& n) {
        ++requests;
        if (n.data)
            if (auto it = n.data->find("galaxy"); it != n.data->end())
                if (const auto* g = std::any_cast<std::string>(&it->second)) galaxy = *g;
    }
    void Awake() override {
        Misc::NotificationCenter::Instance().AddObserver(this,
                                                         Save::NotificationKeys::ShowRoulette);
    }
};
ENGINE_METHODS(RouletteProbe, ENGINE_M(ShowRoulette))

class TutorialPlay : public ::testing::Test {
protected:
    // Runs two worlds over the same data folder. The first only leaves 40 diamonds in the save,
    // the second starts the game scene from that save, and the tests play in the second.
    void SetUp() override {
        engine::TestWorld::Options o;
        o.dataDir = folder.str();
        o.frameDelta = 1.0 / 60;
        tw = std::make_unique<engine::TestWorld>(o);
        // What an earlier launch that never finished the first part left behind.
        tw->Load([] { Misc::SaveManager::Instance().SaveDiamonds(40); }, "Before");
        // Assigning straight away would build the new world while the old one still lives, because
        // the right-hand side is evaluated first. The reset ends the first world before the second
        // opens the same folder.
        tw.reset();
        tw = std::make_unique<engine::TestWorld>(o);
        engine::Screen::SetSize(720, 1280);
        tw->Load([] { game::scenes::BuildGameScene(); });
        // Loading is spread over frames, so the loop steps until the path data is there. 600
        // frames at 1/60 s allow ten seconds of game time, and the assertion below stops the test
        // if that was not enough.
        for (int i = 0; i < 600 && !GameDataManager::Instance().LoadedPathData; ++i) tw->Step();
        ASSERT_TRUE(GameDataManager::Instance().LoadedPathData);
        probe_ = &engine::GameObject::Create("RouletteProbe").AddComponent<RouletteProbe>();
        tw->Step();
    }

    TutorialManager& tutorial() { return TutorialManager::Instance(); }
    // Looks an element up by its key. An unknown key fails the test but still returns the first
    // element, so the caller gets a valid reference; this needs a list that is not empty and
    // starts with a non-null entry.
    TutorialElement& Element(const std::string& key) {
        for (const auto& e : tutorial()._tutorialElements)
            if (e && e->ElementKey() == key) return *e;
        ADD_FAILURE() << "no element " << key;
        return *tutorial()._tutorialElements.front();
    }
    // Averages two opposite corners, so the pivot and anchors of the rectangle do not matter. The
    // cast is unchecked: pass only interface objects. The result is used as a screen point
    // directly, unlike floor objects, which go through OnScreen.
    static Vector2 Center(const engine::GameObject& go) {
        const auto corners =
            static_cast<const engine::RectTransform&>(go.transform()).GetWorldCorners();
        return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }
    // Projects through the main camera as it stands now. A point taken before the camera moves is
    // stale afterwards, so take it after the movement.
    static Vector2 OnScreen(Vector3 world) {
        return engine::RectTransformUtility::WorldToScreenPoint(engine::Camera::main(), world);
    }
    // Press and release are injected in separate frames, so the input system sees a finger that is
    // down for one frame and then lifts. The two frames afterwards give the handlers time to act
    // before the caller checks the result.
    void Touch(Vector2 at) {
        InputSystem::InjectTouch(0, TouchPhase::Began, at);
        tw->Step();
        InputSystem::InjectTouch(0, TouchPhase::Ended, at);
        tw->Step(2);
    }
    // The mouse counterpart of Touch. The pointer gets a frame of its own to arrive before the
    // button goes down.
    void Click(Vector2 at) {
        InputSystem::InjectMouseMove(at);
        tw->Step();
        InputSystem::InjectMouseButton(0, true);
        tw->Step();
        InputSystem::InjectMouseButton(0, false);
        tw->Step(2);
    }
    // Steps until the condition holds or the time runs out, at 60 frames per second to match
    // frameDelta: 2 seconds are at most 120 steps. The condition is tested before each step, so
    // one that already holds costs no frame, and again at the end. It is called many times and
    // must have no side effects.
    bool Until(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) tw->Step();
        return done();
    }
    // A floor object's middle: its picture stands on its position.
    static Vector3 Middle(const engine::GameObject& go) {
        return go.transform().position() + Vector3(0, 0.5f, 0);
    }
    // The player reads the step and presses the box's next button.
    void Next() {
        // An ASSERT in this helper leaves only the helper. The test itself runs on, so one failed
        // step can bring further failures after it.
        engine::GameObject& next = Element("DialogNext").gameObject();
        ASSERT_TRUE(Until([&] { return next.activeInHierarchy(); }, 2));
        // Both numbers are remembered because the last step of a part may show up as a change of
        // either one.
        const int step = tutorial().stepIndex(), part = tutorial().partIndex();
        tw->Advance(0.5);
        Touch(Center(next));
        ASSERT_TRUE(Until(
            [&] { return tutorial().stepIndex() != step || tutorial().partIndex() != part; }, 2))
            << "part " << part << " step " << step;
    }
    void CloseCard() {
        // The card must count as closed as soon as the touch has been handled. The further 1.1
        // seconds let what follows the closing play out before the caller goes on.
        NewMonkeyPopUp& card = *NewMonkeyPopUp::instance;
        ASSERT_TRUE(Until([&] { return card.popUpOn; }, 2));
        tw->Advance(0.5);
        Touch(Center(card.coolButton->gameObject()));
        ASSERT_FALSE(card.popUpOn);
        tw->Advance(1.1);
    }
    // Both end points are worked out before the button goes down, so the drag does not follow a
    // monkey that moves meanwhile. They lie 0.4 above the position, on the body and not at the
    // feet.
    void Drag(const MonkeyBehaviour& from, const MonkeyBehaviour& to) {
        const Vector2 a = OnScreen(from.transform().position() + Vector3(0, 0.4f, 0));
        const Vector2 b = OnScreen(to.transform().position() + Vector3(0, 0.4f, 0));
        InputSystem::InjectMouseMove(a);
        tw->Step();
        InputSystem::InjectMouseButton(0, true);
        tw->Step();
        // Twenty moves of one twentieth each: i = 1 covers 5% of the way and i = 20 gives a factor
        // of exactly 1, so the pointer is on the target when the button is released.
        for (int i = 1; i <= 20; ++i) {
            InputSystem::InjectMouseMove(a + (b - a) * (static_cast<float>(i) / 20));
            tw->Step();
        }
        InputSystem::InjectMouseButton(0, false);
        tw->Step(2);
    }
    // Leaves out inactive objects, so a monkey that is still hidden behind its card is not counted
    // yet.
    std::vector<MonkeyBehaviour*> Monkeys(int order) {
        std::vector<MonkeyBehaviour*> out;
        for (MonkeyBehaviour* m : engine::FindObjectsOfType<MonkeyBehaviour>())
            if (m->order == order && m->gameObject().activeInHierarchy()) out.push_back(m);
        return out;
    }
    // Two monkeys of `order - 1` in the first room, merged by the player into one of `order`.
    void MergeInto(int order) {
        Room& room = *RoomsManager::Instance().GetRoomByIndex(0);
        for (const Vector3 at : {Vector3(-1.5f, -1, 0), Vector3(1.5f, -1, 0)}) {
            ASSERT_NE(MonkeyManager::Instance().CreateMonkey(order - 1, room, at), nullptr);
            // The room's count by order is raised separately from the creation, so both calls are
            // needed for each monkey to keep the count equal to the monkeys on the floor.
            room.UpdateMonkeyReference(order - 1, 1);
        }
        // A first monkey of an order shows up after its card, which the player closes.
        tw->Advance(1.2);
        // The card is optional here: for order 4 the two monkeys of order 3 are the first of their
        // kind, while for order 5 an order 4 monkey was already made by the earlier merge.
        if (NewMonkeyPopUp::instance->popUpOn) CloseCard();
        std::vector<MonkeyBehaviour*> twins = Monkeys(order - 1);
        // There can be more than two. MergeInto(5) adds two monkeys of order 4 beside the one left
        // by MergeInto(4), which makes three, and any two of them will do.
        ASSERT_GE(twins.size(), 2u);
        Drag(*twins[0], *twins[1]);
    }
    // Uses EXPECT, so a wrong step is reported with both numbers and the test continues.
    void StepIs(int part, int step) {
        EXPECT_TRUE(tutorial().IsPlaying());
        EXPECT_EQ(tutorial().partIndex(), part);
        EXPECT_EQ(tutorial().stepIndex(), step);
    }

    // Declared before the world because members are destroyed in reverse order: the world shuts
    // down while its data folder still exists.
    test::DataFolder folder{"tutorial-play"};
    std::unique_ptr<engine::TestWorld> tw;
    engine::Ref<RouletteProbe> probe_;
};

// One long test on purpose: each part can only be reached with the earlier ones finished, and the
// monkeys and progress of one part are the starting point of the next.
TEST_F(TutorialPlay, ANewPlayerIsLedFromTheComicThroughEveryPart) {
    EXPECT_EQ(Misc::SaveManager::Instance().LoadDiamonds(), 0) << "the old save was deleted";
    StepIs(0, 1);
    // Merging and tapping are locked at the start. Merging is checked again after the first box,
    // where it has to be open.
    EXPECT_FALSE(tutorial().IsMonkeyMergeEnabled());
    EXPECT_FALSE(tutorial().IsMonkeyTapEnabled());

    // The comic, panel by panel.
    Comic& comic = *engine::FindObjectOfType<Comic>();
    ASSERT_TRUE(comic.handler->activated);
    for (int panel = 0; panel < Comic::kPanels; ++panel) {
        // A panel's button takes no press until it has appeared, so the test waits for it rather
        // than for a fixed time.
        engine::Button& tap = *comic.masks[panel]->GetComponent<engine::Button>();
        ASSERT_TRUE(Until([&] { return tap.interactable(); }, 4)) << panel;
        Touch(Center(tap.gameObject()));
        ASSERT_EQ(comic.step, panel + 1);
        tw->Advance(0.6);
    }
    EXPECT_FALSE(comic.handler->activated);
    // Reading the comic uses up no tutorial step: the tutorial stands where it stood before the
    // first panel.
    StepIs(0, 1);

    // Part 0: welcome, two boxes, a merge, the new monkey, a tap, the farewell.
    DialogController& dialog = *DialogController::Instance();
    // The box may still be opening when the comic has closed, so either state is accepted. Next
    // waits for the button itself.
    EXPECT_TRUE(dialog.handler->activated || dialog.handler->animating);
    Next();
    StepIs(0, 2);
    engine::GameObject& box = Element("BabyBox").gameObject();
    ASSERT_TRUE(box.activeInHierarchy());
    // The box stands on the floor of the room and not in the interface, so its middle is projected
    // through the camera.
    Touch(OnScreen(Middle(box)));
    StepIs(0, 3);
    // The first box brings the coins to 3000, and merging is unlocked at this same step, while the
    // second box is still closed.
    EXPECT_EQ(GameManager::Instance().currentCoins(), engine::Decimal(3000));
    EXPECT_TRUE(tutorial().IsMonkeyMergeEnabled());
    Touch(OnScreen(Middle(Element("BabyBox2").gameObject())));
    StepIs(0, 4);
    ASSERT_EQ(Monkeys(1).size(), 2u);
    // The room's own count must agree with the monkeys found in the scene.
    EXPECT_EQ(RoomsManager::Instance().GetRoomByIndex(0)->MonkeyCountByOrder(1), 2);
    Drag(*Monkeys(1)[0], *Monkeys(1)[1]);
    StepIs(0, 5);
    EXPECT_TRUE(NewMonkeyPopUp::instance->popUpOn);
    // The card and the dialog box are up together here. The box's button is pressed first and has
    // to work with the card open; only then is the card closed.
    Next();
    StepIs(0, 6);
    CloseCard();
    // The merged monkey becomes active only some time after its card has closed, and Monkeys skips
    // it until then.
    ASSERT_TRUE(Until([&] { return !Monkeys(2).empty(); }, 2));
    Touch(OnScreen(Monkeys(2)[0]->transform().position() + Vector3(0, 0.4f, 0)));
    StepIs(0, 7);
    Next();
    EXPECT_FALSE(tutorial().IsPlaying());
    EXPECT_EQ(tutorial().finishedTutorialIndex(), 0);
    // The index must be right in memory and in the save. A stored 0 means that part 0 is done, not
    // that nothing is.
    EXPECT_EQ(Misc::SaveManager::Instance().LoadFinishedTutorialIndex(), 0);
    EXPECT_EQ(engine::Prefs::GetInt("TutorialFinished", 0), 1);

    // Part 1, by the first monkey of order 4, after its card: the store.
    MergeInto(4);
    // This is the card of order 4. The one of order 3, shown for the two monkeys that were merged,
    // was closed inside MergeInto.
    CloseCard();
    tw->Step(2);
    StepIs(1, 1);
    Next();
    StepIs(1, 2);
    EXPECT_TRUE(Element("Hand").gameObject().activeInHierarchy());
    engine::GameObject* store = nullptr;
    for (auto* b : engine::FindObjectsOfType<engine::Button>())
        if (b->gameObject().name() == "MonkeyStoreButton") store = &b->gameObject();
    ASSERT_NE(store, nullptr);
    Touch(Center(*store));
    // The step changes only some time after the press, so the test waits for it instead of
    // checking at once.
    ASSERT_TRUE(Until([&] { return tutorial().stepIndex() == 3; }, 3));
    Next();
    Next();
    EXPECT_EQ(tutorial().finishedTutorialIndex(), 1);
    for (auto* h : engine::FindObjectsOfType<GenericPopUpHandler>())
        if (h->gameObject().name() == "MonkeyStorePopUp") h->AnimateExit();  // the player closes it
    tw->Advance(1);

    // Parts 2 and 3, by the first monkeys of orders 5 and 6.
    for (int part : {2, 3}) {
        SCOPED_TRACE(part);
        // Part 2 belongs to order 5 and part 3 to order 6, hence the offset of 3. The order must
        // rise one at a time, since each merge uses monkeys one order lower.
        MergeInto(part + 3);
        CloseCard();
        tw->Step(2);
        StepIs(part, 1);
        Next();
        Next();
        EXPECT_EQ(tutorial().finishedTutorialIndex(), part);
    }

    // Part 4, by the first rocket: the second planet opens from the bar.
    RocketsManager::Instance->CreateNewRocket(0);
    tw->Step();
    StepIs(4, 1);
    Next();
    StepIs(4, 2);
    auto& bar = *PlanetBarSelectorManager::Instance;
    engine::Button& planet = *bar.planetSelectors[1]->button;
    // The button is not open at once when the rocket exists; up to 15 seconds, or 900 frames, are
    // allowed. Touching it earlier would leave the tutorial at step 2.
    ASSERT_TRUE(Until([&] { return planet.interactable(); }, 15)) << "the bar's button opens";
    Touch(Center(planet.gameObject()));
    ASSERT_TRUE(Until([&] { return tutorial().stepIndex() == 3; }, 3));
    Next();
    EXPECT_EQ(tutorial().finishedTutorialIndex(), 4);

    // Part 5, by the first monkey of order 7.
    tutorial().OnMonkeyCreated(7);
    // The manager was told of the monkey directly, without a merge, so there is no card to close
    // before the first step.
    StepIs(5, 1);
    Next();
    Next();
    EXPECT_EQ(tutorial().finishedTutorialIndex(), 5);

    // Part 6, by the first trophy container: the tutorial's golden container in the final room.
    MonkeyManager::Instance().CreateTrophyMonkeyContainer("GalaxyOne");
    StepIs(6, 1);
    Next();
    StepIs(6, 2);
    CameraBehaviour::RoomMovement::Instance->ChangeRoom(RoomsManager::Instance().finalRoomIndex);
    // The camera needs time to reach the final room. Projecting the container before it arrives
    // would give a point where the container no longer is when the touch lands.
    tw->Advance(2);
    engine::GameObject& golden = Element("TrophyBox").gameObject();
    ASSERT_TRUE(golden.activeInHierarchy());
    // Read before the touch, so the check below measures only what opening the container pays:
    // exactly one diamond.
    const int diamonds = GameManager::Instance().currentDiamonds();
    Touch(OnScreen(Middle(golden)));
    EXPECT_EQ(tutorial().finishedTutorialIndex(), 6);
    tw->Advance(2);
    // The part ends with the touch itself, while the request is checked two seconds later. Exactly
    // one is expected, so a container that asked twice would fail here.
    EXPECT_EQ(probe_->requests, 1);
    EXPECT_FALSE(probe_->galaxy.empty());
    EXPECT_EQ(GameManager::Instance().currentDiamonds(), diamonds + 1);

    // Part 7, when the camera has revealed a collectible.
    tutorial().StartTutorial(TutorialManager::GALAXY_DISCCOUNT_TUTORIAL);
    StepIs(7, 1);
    Next();
    Next();
    EXPECT_FALSE(tutorial().IsPlaying());
    EXPECT_EQ(tutorial().finishedTutorialIndex(), 7);
    EXPECT_EQ(Misc::SaveManager::Instance().LoadFinishedTutorialIndex(), 7);
    // Adds one failure per logged error, with its text, so a problem anywhere in the long run is
    // named and not just counted.
    for (const auto& e : tw->log().Entries())
        if (e.level == engine::LogLevel::Error) ADD_FAILURE() << e.text;
}

// The store opened over the tutorial's box takes the click meant for the box.
TEST_F(TutorialPlay, AClickOnAPopupOverATapTargetDoesNotAdvanceTheTutorial) {
    Comic& comic = *engine::FindObjectOfType<Comic>();
    // Closes the comic without its panels being tapped, which leaves the tutorial at step 1.
    comic.handler->HideAnimation();
    tw->Step();
    Next();
    StepIs(0, 2);
    engine::GameObject& box = Element("BabyBox").gameObject();
    GenericPopUpHandler* storeHandler = nullptr;
    for (auto* h : engine::FindObjectsOfType<GenericPopUpHandler>())
        if (h->gameObject().name() == "MonkeyStorePopUp") storeHandler = h;
    ASSERT_NE(storeHandler, nullptr);
    storeHandler->AnimateEntrance();
    tw->Advance(1);
    // The same point is used with the store open and after it has closed, so the popup alone
    // accounts for the different outcome.
    const Vector2 at = OnScreen(Middle(box));
    // Mouse and touch are both tried, since either could reach the box under the popup.
    Click(at);
    Touch(at);
    StepIs(0, 2);
    EXPECT_TRUE(box.activeInHierarchy());
    storeHandler->AnimateExit();
    tw->Advance(1);
    // The same click now counts, which also proves that the earlier ones were aimed correctly.
    Click(at);
    StepIs(0, 3);
}

}  // namespace

namespace {

// Where an interface rectangle lies on the screen, in pixels from the lower left.
struct ScreenBox {
    float left, bottom, right, top;
};
// Takes the extremes of all corners, so their order does not matter. The box starts from the first
// corner and not from zero: a rectangle from x = 200 to 500 would otherwise report its left edge
// as 0.
ScreenBox BoxOf(const engine::Transform& t) {
    const auto corners = static_cast<const engine::RectTransform&>(t).GetWorldCorners();
    ScreenBox b{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const engine::Vector3& p : corners) {
        b.left = std::min(b.left, p.x);
        b.right = std::max(b.right, p.x);
        b.bottom = std::min(b.bottom, p.y);
        b.top = std::max(b.top, p.y);
    }
    return b;
}

// The comic, the dialog box and the new-monkey card as a new player sees them, written out for
// a person to look at in five languages and three window shapes; every text has its glyphs.
TEST(TutorialScreens, TheComicTheDialogAndTheCardReadInEveryLanguageAndShape) {
    const char* dir = std::getenv("PV_TEST_TMP");
    const std::string out = dir ? dir : "/tmp";
    std::filesystem::create_directories(out);
    struct Case {
        int w, h;
        int language;
        const char* name;
    };
    // The language number goes into the preference; the short name serves only the trace and the
    // picture's file name.
    const Case cases[] = {{720, 1280, 10, "en"}, {720, 1280, 22, "ja"}, {720, 1280, 15, "de"},
                          {720, 1280, 36, "th"}, {720, 1280, 30, "ru"}, {1280, 720, 10, "en"},
                          {1280, 720, 36, "th"}, {1280, 720, 22, "ja"}, {1280, 720, 15, "de"},
                          {540, 1280, 10, "en"}, {540, 1280, 22, "ja"}, {540, 1280, 15, "de"},
                          {540, 1280, 36, "th"}, {720, 1000, 10, "en"}};
    for (const Case& c : cases) {
        const std::string tag =
            std::to_string(c.w) + "x" + std::to_string(c.h) + "_" + std::string(c.name);
        SCOPED_TRACE(tag);
        // Each case gets its own folder and world, so each one starts as a new player who is shown
        // the comic.
        test::DataFolder folder("tutorial-shot");
        engine::TestWorld::Options o;
        o.dataDir = folder.str();
        o.frameDelta = 1.0 / 30;
        engine::TestWorld tw(o);
        engine::Screen::SetSize(c.w, c.h);
        // Set before the scene is built, so its texts are made in this language from the start.
        engine::Prefs::SetInt("FORCEDLANGUAGE", c.language);
        tw.Load([] { game::scenes::BuildGameScene(); });
        for (int i = 0; i < 300 && !GameDataManager::Instance().LoadedPathData; ++i) tw.Step();
        tw.Advance(3);
        const auto shot = [&](const char* what) {
            // The size and language in the name keep the cases from overwriting each other, as in
            // tutorial_comic_720x1280_en.png.
            EXPECT_TRUE(engine::RenderSystem::Get().frame().SavePNG(out + "/tutorial_" + what +
                                                                    "_" + tag + ".png"));
        };
        shot("comic");
        Comic& comic = *engine::FindObjectOfType<Comic>();
        comic.handler->HideAnimation();
        tw.Advance(2);
        DialogController& dialog = *DialogController::Instance();
        EXPECT_TRUE(dialog.showedDialog);
        EXPECT_FALSE(dialog.dialogueText->text().empty());
        shot("dialog");
        NewMonkeyPopUp::instance->Show(7);
        tw.Advance(1);
        shot("card");
        NewMonkeyPopUp& card = *NewMonkeyPopUp::instance;
        // The box talks about the card: it covers none of the card's window, which stays on
        // the screen whole.
        const ScreenBox window = BoxOf(*card.cardFrame->Find("Window"));
        const ScreenBox box = BoxOf(dialog.content->transform());
        // Compares heights only: the window lies wholly below the box or wholly above it, and
        // touching edges are allowed. With a box from 100 to 400, a window from 400 to 1000 passes
        // and one from 390 fails.
        EXPECT_TRUE(window.top <= box.bottom || window.bottom >= box.top)
            << "window " << window.bottom << ".." << window.top << ", box " << box.bottom << ".."
            << box.top;
        EXPECT_GE(window.bottom, 0);
        EXPECT_LE(window.top, static_cast<float>(c.h));
        EXPECT_GE(window.left, 0);
        EXPECT_LE(window.right, static_cast<float>(c.w));
        for (const engine::Text* text : {dialog.dialogueText.get(), card.newMonkeyName.get(),
                                         card.newMonkeyDescription.get()}) {
            engine::TextStyle style;
            // The text is checked under the tag of the language on show, reached from its number
            // by way of the column.
            style.language = std::string(Localization::LanguageColumnMap::LanguageTagOf(
                Localization::LanguageColumnMap::ColumnOf(c.language)));
            EXPECT_EQ(engine::TextLayout::MissingGlyphs(text->text(), style), 0) << text->text();
        }
        EXPECT_EQ(tw.log().Count(engine::LogLevel::Error), 0);
        // The screen size is static and outlives the world of this case, so it is put back before
        // the next one.
        engine::Screen::SetSize(720, 1280);
    }
}

}  // namespace
