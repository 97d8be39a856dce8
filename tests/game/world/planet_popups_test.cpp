// The planet popups and the planet bar over the small test world: what the launch asks for and
// creates, the reopening toggle, the unlocked planet's phases and full-room window, which rooms
// the bar lets the camera enter, what a swipe does, and the pause after a collectible reveal.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/input/input_system.hpp"
#include "engine/render/sprite_library.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "foundation/save/rocket_structure.hpp"
#include "localization/language_events.hpp"
#include "localization/localize_text.hpp"
#include "scenes/planet_popups_builder.hpp"
#include "support/rate_prompt.hpp"
#include "ui/locked_rocket_filling_controller.hpp"
#include "ui/new_monkey_pop_up.hpp"
#include "world/locked_monkey_btn.hpp"
#include "world/monkey_manager.hpp"
#include "world/planet_bar_selector_manager.hpp"
#include "world/planet_popups_manager.hpp"
#include "world/planet_selection_elements_handler.hpp"
#include "world/planet_selector_sprites.hpp"
#include "world/planet_status_panel.hpp"
#include "world/room.hpp"
#include "world_fixture.hpp"

namespace {

using CameraBehaviour::RoomMovement;
using engine::Vector2;

// Tests here set rooms, planet structures and rocket lists directly, then call the popup manager
// or the bar and let time pass so that animations can end. The locked popup for a room is asked
// for with the planet before it: planet 0 carries the request that opens room 1.
class PlanetPopups : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // A fatal failure in the base's SetUp returns from that function alone, so it is checked
        // here before the world is used.
        if (HasFatalFailure()) return;
        // The builder takes the monkey popup by reference, so it has to exist first.
        auto& prompt = engine::GameObject::Create("NewMonkeyPopUp").AddComponent<NewMonkeyPopUp>();
        game::scenes::BuildPlanetPopups(prompt);
        bar_ = &engine::GameObject::Create("Bar").AddComponent<PlanetBarSelectorManager>();
        tw.Step();
        // Fatal on purpose: popup() dereferences this pointer without a check.
        ASSERT_TRUE(LockedPlanetPopUp::Instance);
    }

    LockedPlanetPopUp& popup() { return *LockedPlanetPopUp::Instance; }
    PlanetBarSelectorManager& bar() { return *bar_; }
    PlanetBehaviour& planet(int i) { return *room(i).referencedPlanet; }
    RocketsData& rockets() { return hub().PathData()->RocketsData(); }
    int active() { return RoomMovement::Instance->activeRoom; }
    // The full-screen image behind an open popup; whether it is enabled tells whether touches are
    // blocked.
    engine::Image& blocker() { return *engine::FindObjectOfType<UIBlockRaycast>()->image; }
    // The locked room made current, as the room mover does, and its popup asked for.
    void OpenLocked(int amountAsked) {
        // Replaces the request with a single entry for the highest order of room 0. That order is
        // read at this moment, so a test that changes maxMonkeyOrder must do so before calling
        // this.
        planet(0).structure.monkeysRequiredForUnlock = {{room(0).maxMonkeyOrder, amountAsked}};
        rooms().UpdateCurrentRoom(1);
        PlanetPopupsManager::OpenLockedPlanetPopUp(planet(0));
        // Gives the popup time to finish opening or, when it was already open, closing.
        tw.Advance(1);
    }
    // The index names the planet the rocket comes from, not its goal: a rocket of planet 0 is what
    // opens room 1.
    static std::shared_ptr<RocketStructure> RocketOf(int planetIndex) {
        auto r = std::make_shared<RocketStructure>();
        r->planetIndex = planetIndex;
        return r;
    }

    // The older status panel opened (it starts closed), and its component `T`.
    template <class T>
    T& OpenStatusPanel() {
        // The call toggles the panel, so this helper needs it closed; a second use in the same
        // test would close it again.
        engine::FindObjectOfType<PlanetCtrl>()->showPopUp(1);
        tw.Advance(1);
        T* found = engine::FindObjectOfType<T>();
        // Not an ASSERT, since those return without a value and can't stand in a function that
        // returns a reference.
        EXPECT_TRUE(found);
        return *found;
    }

    engine::Ref<PlanetBarSelectorManager> bar_;
};

// --- the launch -------------------------------------------------------------------------------

struct LaunchCase {
    bool topMonkeyDefined;  // the previous room's highest order has a definition
    // How many monkeys of that order the planet requests; the rocket has six places, so 7 is one
    // too many.
    int asked;
};

class LaunchTable : public PlanetPopups, public ::testing::WithParamInterface<LaunchCase> {};

// The amounts run past the rocket's six places, with and without a definition for the requested
// order. The button, the rocket picture and the number of monkeys are checked separately because
// they don't depend on the same things.
TEST_P(LaunchTable, TheRequestTheRocketAndTheMonkeysTheLaunchCreates) {
    const LaunchCase c = GetParam();
    // An order without a definition. It has to be set before OpenLocked, which copies it into the
    // request.
    if (!c.topMonkeyDefined) room(0).maxMonkeyOrder = 999;
    OpenLocked(c.asked);
    ASSERT_TRUE(popup().IsPopUpActive());
    const bool canLaunch = c.topMonkeyDefined && c.asked <= 6;
    EXPECT_EQ(popup().requiredMonkeyText->text(), "0/" + std::to_string(c.asked));
    EXPECT_EQ(popup().unlockButton->interactable(), canLaunch);
    // The picture depends on the definition alone: with 7 asked the button is off, but six monkeys
    // are still shown.
    EXPECT_EQ(popup().rocketController->ShownCount(), c.topMonkeyDefined ? 6 : 0);

    const int order = room(1).minMonkeyOrder;
    // Called directly, without the launch animation and regardless of the button, so the cases
    // that can't launch are covered too.
    popup().CreateNextMonkey();
    // One monkey, plus one for every two places the request leaves free, rounded up. Asking 1
    // gives 1 + 6 / 2 = 4, asking 2 gives 1 + 5 / 2 = 3, and asking 6 gives 1 + 1 / 2 = 1. A
    // request that can't launch still gives 1.
    const int expected = canLaunch ? 1 + (6 - c.asked + 1) / 2 : 1;
    EXPECT_EQ(room(1).MonkeyCountByOrder(order), expected);
}

// Both kinds of definition with amounts 1 to 7, which makes 14 cases.
std::vector<LaunchCase> LaunchCases() {
    std::vector<LaunchCase> cases;
    for (bool defined : {true, false})
        for (int a = 1; a <= 7; ++a) cases.push_back({defined, a});
    return cases;
}
INSTANTIATE_TEST_SUITE_P(Amounts, LaunchTable, ::testing::ValuesIn(LaunchCases()),
                         [](const auto& info) {
                             // Test names must be unique and made of letters and digits, so the
                             // two fields are joined without a separator, as in Top1 or NoTop7.
                             return std::string(info.param.topMonkeyDefined ? "Top" : "NoTop") +
                                    std::to_string(info.param.asked);
                         });

TEST_F(PlanetPopups, AFullRoomDeclinesTheLaunchMonkeys) {
    const int order = room(1).minMonkeyOrder;
    // The limit ends the loop if the room never fills; the assertion after it then reports that.
    for (int i = 0; i < 100 && !room(1).IsAtMaxCapacity(); ++i) Place(room(1), order);
    ASSERT_TRUE(room(1).IsAtMaxCapacity());
    const int before = room(1).MonkeyCountByOrder(order);
    OpenLocked(2);
    // A request for 2 would bring three monkeys, but the count must stay the same when no place is
    // left.
    popup().CreateNextMonkey();
    EXPECT_EQ(room(1).MonkeyCountByOrder(order), before);
}

TEST_F(PlanetPopups, TheLaunchEndsWithTheRoomOpenThePopupClosedAndTheBlockerOff) {
    OpenLocked(2);
    EXPECT_TRUE(blocker().enabled());
    GenericPopUpHandler& rate = RatePrompt(*popup().monkeyPopUp);
    // The launch toggles this prompt, so it has to be off beforehand for the check at the end to
    // mean that it was switched on.
    ASSERT_FALSE(rate.activated || rate.animating);
    popup().Launch();
    // 5.4 seconds in all, enough for the launch to play to its end.
    tw.Advance(2.4 + 2 + 1);
    EXPECT_TRUE(room(1).isUnlocked());
    EXPECT_FALSE(popup().IsPopUpActive());
    EXPECT_FALSE(blocker().enabled());
    EXPECT_TRUE(rate.activated || rate.animating) << "the rate prompt was toggled on";
    // The same sum as in the table: 1 + (6 - 2 + 1) / 2 = 3.
    EXPECT_EQ(room(1).MonkeyCountByOrder(room(1).minMonkeyOrder), 3);
}

// The same call opens and closes, so the blocker has to follow the popup's new state instead of
// being switched on by each request.
TEST_F(PlanetPopups, AskingAgainWhileOpenClosesThePopupAndLiftsTheBlocker) {
    OpenLocked(2);
    ASSERT_TRUE(popup().IsPopUpActive());
    ASSERT_TRUE(blocker().enabled());
    PlanetPopupsManager::OpenLockedPlanetPopUp(planet(0));
    tw.Advance(1);
    EXPECT_FALSE(popup().IsPopUpActive());
    EXPECT_FALSE(blocker().enabled()) << "a closed popup must not keep blocking touches";
    // And a third request opens it again, blocking once more.
    PlanetPopupsManager::OpenLockedPlanetPopUp(planet(0));
    tw.Advance(1);
    EXPECT_TRUE(popup().IsPopUpActive());
    EXPECT_TRUE(blocker().enabled());
}

// The back key takes another way to the closed state than a second request, and the blocker must
// be lifted there as well.
TEST_F(PlanetPopups, TheBackKeyClosingThePopupLiftsTheBlockerToo) {
    OpenLocked(2);
    ASSERT_TRUE(blocker().enabled());
    // The key is held for one frame, so the step between press and release sees it down.
    engine::InputSystem::InjectKey(engine::KeyCode::Escape, true);
    tw.Step();
    engine::InputSystem::InjectKey(engine::KeyCode::Escape, false);
    tw.Advance(1);
    EXPECT_FALSE(popup().IsPopUpActive());
    EXPECT_FALSE(blocker().enabled());
}

// Closing must not work as a toggle: on a popup that is already closed it would otherwise open it
// and switch the blocker on.
TEST_F(PlanetPopups, ClosingAClosedPopupLeavesItClosed) {
    popup().ClosePopUp();
    tw.Advance(1);
    EXPECT_FALSE(popup().IsPopUpActive());
    EXPECT_FALSE(blocker().enabled());
}

// --- the unlocked-planet popup ----------------------------------------------------------------

TEST_F(PlanetPopups, PhasesAndTheirPlanetAnimations) {
    // Both sides of the two borders: 32 is the last count of phase 1, 33 starts phase 2 and 64
    // starts phase 3. Larger counts stay in phase 3.
    const struct {
        int delivered, phase;
    } phases[] = {{0, 1}, {32, 1}, {33, 2}, {63, 2}, {64, 3}, {500, 3}};
    for (auto p : phases)
        EXPECT_EQ(UnlockedPlanetPopUp::PhaseOf(p.delivered), p.phase) << p.delivered;
    EXPECT_EQ(UnlockedPlanetPopUp::PlanetAnimationName(0, 1), "Phase1");
    EXPECT_EQ(UnlockedPlanetPopUp::PlanetAnimationName(1, 2), "Robo2");
    EXPECT_EQ(UnlockedPlanetPopUp::PlanetAnimationName(2, 3), "Disco3");
    // Index 3, the final room, has no planet animation, so its name is empty.
    EXPECT_EQ(UnlockedPlanetPopUp::PlanetAnimationName(3, 1), "");

    room(1).SetIsUnlocked(true);
    rooms().UpdateCurrentRoom(1);
    // A reference to the planet's own structure: the popup writes the phase it works out back into
    // it, which is why s.phase can be read after opening.
    PlanetStructure& s = planet(1).structure;
    s.currentRequieredMonkeyAmount = 33;
    s.maxRequieredMonkeyAmount = 96;
    PlanetPopupsManager::OpenUnlockedPlanetPopUp(s);
    UnlockedPlanetPopUp& shown = *PlanetPopupsManager::Instance->unlockedPlanetPopUp;
    EXPECT_EQ(s.phase, 2);
    EXPECT_EQ(shown.lastPlanetAnimation, "Robo2");
    EXPECT_EQ(shown.currentPhaseText->text(), "Phase 2");
    EXPECT_EQ(shown.monkeysRequiredText->text(), "33/96");
    EXPECT_FALSE(shown.fullRoomImage->activeSelf());

    // One below the border. UpdateStructureValues must work the phase out again from the new
    // count, without the popup being opened anew.
    s.currentRequieredMonkeyAmount = 32;
    shown.UpdateStructureValues();
    EXPECT_EQ(shown.currentPhaseText->text(), "Phase 1");
}

// The planet picture's states as the player sees them: the room's look, a ring from phase 2,
// a moon and sparkles at phase 3.
TEST_F(PlanetPopups, ThePlanetPictureShowsTheRoomsLookAndPhase) {
    UnlockedPlanetPopUp& shown = *PlanetPopupsManager::Instance->unlockedPlanetPopUp;
    engine::Transform& picture = shown.planetAnimator->transform();
    const auto shows = [&](const char* path) {
        // Paths are relative to the planet picture. The result of Find is used unchecked, so a
        // path has to exist even when its part is hidden.
        return picture.Find(path)->gameObject().activeSelf();
    };
    const struct {
        int room, delivered;
        const char* look;
        bool ring, moon;
    } cases[] = {{0, 0, "Body/Phase", false, false},  {0, 40, "Body/Phase", true, false},
                 {1, 33, "Body/Robo", true, false},   {1, 64, "Body/Robo", true, true},
                 {2, 10, "Body/Disco", false, false}, {2, 90, "Body/Disco", true, true}};
    // The cases share one popup without closing it, so they also show that parts go off again:
    // room 2 with 10 delivered comes after room 1 with 64 and must lose both ring and moon.
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.room << " " << c.delivered);
        room(c.room).SetIsUnlocked(true);
        rooms().UpdateCurrentRoom(c.room);
        // Set before opening, which derives the phase from it: 40 is phase 2 and shows the ring
        // alone, 64 is phase 3 and adds the moon.
        planet(c.room).structure.currentRequieredMonkeyAmount = c.delivered;
        ASSERT_TRUE(PlanetPopupsManager::OpenCurrentPlanetPopUp());
        tw.Advance(0.3);
        // Goes through the three looks, so that the two which don't belong to the room are checked
        // to be hidden.
        for (const char* look : {"Body/Phase", "Body/Robo", "Body/Disco"})
            EXPECT_EQ(shows(look), std::string(look) == c.look) << look;
        EXPECT_EQ(shows("Ring"), c.ring);
        EXPECT_EQ(shows("Moon"), c.moon);
        EXPECT_EQ(shows("Spark_0"), c.moon);
    }
}

TEST_F(PlanetPopups, QueuedMonkeysShowTheFullRoomWindowAtOnce) {
    room(1).SetIsUnlocked(true);
    rooms().UpdateCurrentRoom(1);
    PlanetPopupsManager::OpenUnlockedPlanetPopUp(planet(1).structure);
    UnlockedPlanetPopUp& shown = *PlanetPopupsManager::Instance->unlockedPlanetPopUp;
    // The queue is filled after the popup opened, so the number can't come from the opening; it
    // has to be read when the notification arrives. No frame passes between the notification and
    // the checks.
    planetRecord(1).queueMonkeys = 3;
    Misc::NotificationCenter::Instance().PostNotification(nullptr,
                                                          Save::NotificationKeys::FullPlanetEvent);
    ASSERT_TRUE(shown.fullRoomImage->activeSelf());
    EXPECT_EQ(shown.fullRoomImage->GetComponent<FullRoom>()->monkeyQueuedText->text(), "3");
}

TEST_F(PlanetPopups, ThePlanetButtonShowsAnOpenRoomsPlanetOnly) {
    UnlockedPlanetPopUp& shown = *PlanetPopupsManager::Instance->unlockedPlanetPopUp;
    // The popup is put away by scaling it to 0, so its scale, not its active state, tells whether
    // the player sees it.
    const auto scale = [&] { return shown.transform().localScale().x; };
    // A locked room's popup is the launch, opened by the room mover only.
    rooms().UpdateCurrentRoom(1);
    // The refusal must also leave no trace: neither the launch popup nor the planet's unlocked
    // flag may change.
    EXPECT_FALSE(PlanetPopupsManager::OpenCurrentPlanetPopUp());
    EXPECT_FALSE(popup().IsPopUpActive());
    EXPECT_FALSE(planet(1).isUnlocked);

    // An open room's planet opens with it, and shows its popup however often it is asked.
    room(1).SetIsUnlocked(true);
    // Two requests in a row, because this popup must not toggle as the locked one does.
    for (int press = 0; press < 2; ++press) {
        ASSERT_TRUE(PlanetPopupsManager::OpenCurrentPlanetPopUp());
        tw.Advance(0.5);
        EXPECT_EQ(scale(), 1.0f) << press;
    }
    EXPECT_TRUE(planet(1).isUnlocked);
    // The planet in the scene and its saved record hold separate flags, and both have to be set.
    EXPECT_TRUE(planetRecord(1).isUnlocked) << "saved with the galaxy";
    EXPECT_FALSE(popup().IsPopUpActive());
    EXPECT_EQ(shown.lastPlanetAnimation, "Robo1");

    // Opening the launch scales it away.
    rooms().UpdateCurrentRoom(2);
    // Room 2 is current and locked now, so the planet before it, planet 1, is the one passed.
    PlanetPopupsManager::OpenLockedPlanetPopUp(planet(1));
    tw.Advance(0.5);
    EXPECT_EQ(scale(), 0.0f);
}

TEST_F(PlanetPopups, TheOpenPlanetPopupFollowsTheLanguage) {
    rooms().UpdateCurrentRoom(0);
    ASSERT_TRUE(PlanetPopupsManager::OpenCurrentPlanetPopUp());
    UnlockedPlanetPopUp& shown = *PlanetPopupsManager::Instance->unlockedPlanetPopUp;
    tw.Step();
    const std::string english = shown.currentPhaseText->text();
    // Setting the language changes what the lookups return; the event raised next is what makes
    // the open popup redraw.
    Localization::LocalizeText::SetCurrentLenguage(30);  // Russian
    Localization::LanguageEvents::OptionsLanguageChanged().Raise();
    tw.Step();
    const std::string russian = shown.currentPhaseText->text();
    // Looked up while Russian is still the current language, since GetTextOnRow reads that
    // setting.
    const std::string expected =
        Localization::LocalizeText::GetTextOnRow(Localization::GameRowId::PHASE) + " 1";
    // The language is static, so it goes back to English before the expectations; a failure there
    // then can't leave it changed.
    Localization::LocalizeText::SetCurrentLenguage(10);
    EXPECT_NE(russian, english);
    EXPECT_EQ(russian, expected) << "redrawn in Russian, not at the next opening";
}

// --- the earlier unlock's button and the status panel -----------------------------------------

TEST_F(PlanetPopups, TheRequiredMonkeyButtonShowsHowFarItsRequestHasCome) {
    LockedMonkeyBtn& button = OpenStatusPanel<LockedMonkeyBtn>();
    engine::Image& picture = *button.GetComponent<engine::Image>();
    const auto sprite = [](const std::string& name) { return engine::SpriteLibrary::Load(name); };
    // The first picture is for a request in progress, the second for a complete one.
    button.monkey6Sprites = {sprite("monkeys/monkey_06"), sprite("monkeys/monkey_06_hd")};
    button.monkey24Sprites = {sprite("monkeys/monkey_24"), sprite("monkeys/monkey_24_hd")};
    // A reference to the manager's own list: editing it in the loop changes which orders the
    // button takes as discovered.
    auto& discovered = MonkeyManager::Instance().MonkeysData->UnlockedMonkeys().monkeyReferences;
    // A picture the button would not choose itself, so finding it afterwards proves that Init left
    // the image alone.
    const engine::Sprite unchanged = sprite("hud/coin");
    using Status = LockedMonkeyBtn::Status;
    const struct {
        int order;
        bool known;
        int provided, asked;
        Status status;
        const char* text;
        std::string picture;
    } cases[] = {
        {6, true, 2, 5, Status::InProgress, "2/5", "monkeys/monkey_06"},
        {6, true, 5, 5, Status::Complete, "5/5", "monkeys/monkey_06_hd"},
        {24, true, 9, 5, Status::Complete, "9/5", "monkeys/monkey_24_hd"},
        {24, false, 0, 5, Status::Unkown, "0/5", "popups/unknown_monkey"},
        {7, true, 1, 5, Status::InProgress, "1/5", "hud/coin"},  // no pictures for order 7
    };
    // The request is complete once the provided count reaches the asked one, and the label isn't
    // capped, as 9/5 shows. An order missing from the discovered list gets the unknown picture.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Emptied for each case, or order 24 would still count as known from the case before.
        discovered.clear();
        if (c.known) discovered.push_back({c.order, 1, 0});
        picture.SetSprite(unchanged);
        button.Init({c.order, c.asked, 0}, c.provided);
        EXPECT_EQ(button.currentStatus, c.status);
        EXPECT_EQ(button.statusText->text(), c.text);
        EXPECT_EQ(picture.sprite().name(), c.picture);
    }
}

TEST_F(PlanetPopups, TheOutOfStockBubbleRisesAboveTheButtonThenFades) {
    LockedMonkeyBtn& button = OpenStatusPanel<LockedMonkeyBtn>();
    OutOfStockComponent& bubble = OutOfStockComponent::Instance();
    auto& group = *bubble.GetComponent<engine::CanvasGroup>();
    EXPECT_EQ(group.alpha(), 0.0f);
    ASSERT_TRUE(button.GetComponent<engine::Button>()->Press());
    // The start is worked out from the button's own position, so the test holds wherever the panel
    // puts the button.
    const float from = button.transform().localPosition().y + LockedMonkeyBtn::kOutOfStockOffset;
    EXPECT_FLOAT_EQ(bubble.transform().localPosition().y, from);
    // Half a second in, the bubble has risen its full height and is opaque; the fade comes after
    // that.
    tw.Advance(0.5);
    EXPECT_NEAR(group.alpha(), 1.0f, 0.05f);
    EXPECT_NEAR(bubble.transform().localPosition().y, from + OutOfStockComponent::kRise, 0.5f);
    // A second press midway starts over from the button.
    button.ShowOutOfStock();
    EXPECT_FLOAT_EQ(bubble.transform().localPosition().y, from);
    EXPECT_EQ(group.alpha(), 0.0f);
    tw.Advance(1.2);
    EXPECT_NEAR(group.alpha(), 0.0f, 0.05f);
}

TEST_F(PlanetPopups, TheStatusPanelShowsItsPlanetAndCountsDown) {
    auto& ctrl = *engine::FindObjectOfType<PlanetCtrl>();
    // The opener counts planets from 1, while the panel's elements store them from 0: 9 becomes 8
    // and 3 becomes 2 further down.
    EXPECT_EQ(ctrl.actualPlanet, 1);
    EXPECT_TRUE(ctrl.lockedStatus);
    auto& elements = OpenStatusPanel<PlanetGraphicElements>();
    PlanetStatusHandler& first = *PlanetStatusControl::Instance().planetStatus.at(0);
    // Before a status is chosen the panel is in its survey state, with the survey icon and the
    // extra element shown.
    EXPECT_TRUE(elements.investigationPhase);
    EXPECT_EQ(elements.planetStatusIcon->sprite(), first.surveyIcon);
    EXPECT_TRUE(elements.transbordadorElement->activeSelf());
    const engine::Sprite* pictures[] = {&first.status1, &first.status2, &first.status3};
    // Statuses 1 to 3 pick the matching picture, at index s - 1, and hide the element that belongs
    // to status 0.
    for (int s = 1; s <= 3; ++s) {
        elements.switchPlanetIconStatus(s);
        EXPECT_EQ(elements.planetStatusIcon->sprite(), *pictures[s - 1]) << s;
        EXPECT_FALSE(elements.transbordadorElement->activeSelf()) << s;
    }
    elements.switchPlanetIconStatus(7);  // stored, nothing else changes
    EXPECT_EQ(elements.planetStatusPhase, 7);
    EXPECT_EQ(elements.planetStatusIcon->sprite(), first.status3);
    elements.setActualPlanetID(9);  // a planet the panel lacks: refreshes find no status
    EXPECT_EQ(elements.getActualPlanetID(), 8);
    // Works although the stored planet has no status entry: the element is switched without
    // looking the planet up successfully.
    elements.switchPlanetIconStatus(0);
    EXPECT_TRUE(elements.transbordadorElement->activeSelf());

    // The opener stores the planet counted from 0 and toggles the panel.
    ctrl.showPopUp(3);
    tw.Advance(1);
    EXPECT_EQ(elements.actualPlanetID, 2);
    EXPECT_FALSE(ctrl.popUp->activated);
    engine::FindObjectOfType<Planet>()->changePopUpStatus();
    tw.Advance(1);
    EXPECT_TRUE(ctrl.popUp->activated);

    // Its countdown shows while no more monkeys are counted than asked, then "Instant".
    first.actualMonkey = 0;
    tw.Step();
    EXPECT_NE(first.timerLeftText, "Instant");
    // One more than asked, because an equal count still shows the countdown. The text is refreshed
    // in the next frame, hence the step.
    first.actualMonkey = first.monkeyQ + 1;
    tw.Step();
    EXPECT_EQ(first.timerLeftText, "Instant");
}

// --- the planet bar ---------------------------------------------------------------------------

TEST_F(PlanetPopups, EverySlotHasABarPicture) {
    // Slots 0 to 3 have a picture of their own; numbers on either side of that range fall back to
    // the locked one.
    const struct {
        int slot;
        const char* name;
    } cases[] = {{-1, "planet_locked"},
                 {0, "planet_dot_0"},
                 {3, "planet_dot_3"},
                 {4, "planet_locked"},
                 {99, "planet_locked"}};
    for (const auto& c : cases) EXPECT_EQ(PlanetSelectorSpriteName(c.slot), c.name) << c.slot;
}

// All twelve combinations of lock, rocket and camera. The bar enters a room that is open or has a
// rocket of the planet before it, waiting or flying, but nothing gets through while the camera is
// moving.
TEST_F(PlanetPopups, WhichRoomsTheBarEnters) {
    enum Kind { None, Waiting, Flying };
    const struct {
        bool unlocked;
        Kind rocket;
        bool moving;
        int expected;
    } cases[] = {
        {false, None, false, 0}, {false, Waiting, false, 1}, {false, Flying, false, 1},
        {true, None, false, 1},  {true, Waiting, false, 1},  {true, Flying, false, 1},
        {false, None, true, 0},  {false, Waiting, true, 0},  {false, Flying, true, 0},
        {true, None, true, 0},   {true, Waiting, true, 0},   {true, Flying, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.unlocked << " " << c.rocket << " " << c.moving);
        // Starts over in room 0 with the launch popup closed, since the previous case may have
        // entered room 1 and opened it.
        RoomMovement::Instance->ChangeRoom(0);
        popup().ClosePopUp();
        room(1).SetIsUnlocked(c.unlocked);
        rockets().QueuedRockets.clear();
        rockets().LaunchedRockets.clear();
        if (c.rocket == Waiting) rockets().QueuedRockets.push_back(RocketOf(0));
        if (c.rocket == Flying) rockets().LaunchedRockets.push_back(RocketOf(0));
        bar().isMovingCamera = c.moving;
        bar().OnClickPlanet(1);
        EXPECT_EQ(active(), c.expected);
    }
    // The last cases left this flag set. Uncleared, it would refuse the clicks below by itself and
    // hide whether the index is checked.
    bar().isMovingCamera = false;
    rockets().LaunchedRockets.clear();
    rockets().QueuedRockets.clear();
    // Starting from room 1 shows a number being pulled into range: -1 turned into 0, or 4 into 3,
    // would move the camera.
    RoomMovement::Instance->ChangeRoom(1);
    for (int outside : {-1, -7, 4, 100}) {
        bar().OnClickPlanet(outside);
        EXPECT_EQ(active(), 1) << outside;
    }
}

// The buttons are stricter than OnClickPlanet: a waiting rocket lets a direct call enter the room,
// but its button stays shut until a rocket flies.
TEST_F(PlanetPopups, OnlyFlyingRocketsOpenTheNextButton) {
    bar().OnFinishLoadingData();
    const auto locked = [&](int slot) {
        // With no selectors this gives false, so the checks for a locked button fail instead of
        // passing on an empty bar.
        return !bar().planetSelectors.empty() &&
               !bar().planetSelectors[static_cast<std::size_t>(slot)]->button->interactable();
    };
    // The test world has no display: give the bar four plain buttons.
    for (int i = 0; i < 4; ++i) {
        auto& go = engine::CreateUIObject("Slot" + std::to_string(i));
        auto& selector = go.AddComponent<PlanetSelector>();
        selector.button = go.AddComponent<engine::Button>();
        selector.targetImage = go.AddComponent<engine::Image>();
        // The two lists run in parallel: the same index must mean the same slot in both.
        bar().planetHandlers.emplace_back(&go);
        bar().planetSelectors.emplace_back(&selector);
    }
    // The bar sets its buttons while frames run, so a step follows each change to the rocket
    // lists.
    tw.Step();
    EXPECT_TRUE(locked(1));
    rockets().QueuedRockets.push_back(RocketOf(0));
    tw.Step();
    EXPECT_TRUE(locked(1)) << "a waiting rocket does not show on the bar";
    rockets().LaunchedRockets.push_back(RocketOf(0));
    tw.Step();
    EXPECT_FALSE(locked(1));
    // A rocket of planet 0 opens the button after its own planet and no further one.
    EXPECT_TRUE(locked(2));
    bar().UpdatePlanetIcons(1);
    // The chosen slot is drawn at 1.25 times its size, and the others go back to 1.
    EXPECT_EQ(bar().planetSelectors[1]->button->transform().localScale().x, 1.25f);
    EXPECT_EQ(bar().planetSelectors[0]->button->transform().localScale().x, 1.0f);
}

TEST_F(PlanetPopups, TheSelectionWindowFollowsRocketArrivals) {
    auto& window =
        engine::CreateUIObject("Selection").AddComponent<PlanetSelectionElementsHandler>();
    for (int i = 0; i < 4; ++i) {
        auto& go = engine::CreateUIObject("Selector" + std::to_string(i), &window.transform());
        auto& selector = go.AddComponent<PlanetSelector>();
        selector.button = go.AddComponent<engine::Button>();
        window.planetSelectors.emplace_back(&selector);
    }
    tw.Step();
    // No rocket really lands here: the room is opened by hand and the arrival is posted, which is
    // what makes the window refresh.
    room(1).SetIsUnlocked(true);
    rooms().UpdateCurrentRoom(1);
    Misc::NotificationCenter::Instance().PostNotification(nullptr,
                                                          Save::NotificationKeys::RocketArrived);
    const auto shown = [&](int i) { return window.planetSelectors[i]->gameObject().activeSelf(); };
    EXPECT_TRUE(shown(0));
    EXPECT_TRUE(shown(1));
    EXPECT_FALSE(shown(2));
    EXPECT_FALSE(shown(3));
    // Being shown and being pressable differ: open rooms are shown, but of these two only the
    // current one can be pressed.
    EXPECT_TRUE(window.planetSelectors[1]->button->interactable()) << "the current room's";
    EXPECT_FALSE(window.planetSelectors[0]->button->interactable());
}

TEST_F(PlanetPopups, Swipes) {
    // With the other rooms open, a swipe that changes nothing was refused by the swipe rules and
    // not by a lock.
    for (int i = 1; i < 4; ++i) room(i).SetIsUnlocked(true);
    // The direction is scaled to length 1 before its vertical part is compared with 0.5. For
    // (-200, 99) the length is about 223 and the part 0.44, so it counts; for (-200, 116) it is
    // about 231 and 0.502, so it doesn't.
    const struct {
        int from;
        bool clampedLeft;
        Vector2 delta;
        int expected;
    } cases[] = {
        {0, false, {-200, 0}, 1},  // leftward: the next room
        {2, false, {-200, 0}, 3},  // into the final room
        {3, false, {-200, 0}, 3},  // the final room's camera pans instead
        {1, false, {200, 0}, 0},   // rightward: the room before
        {0, false, {200, 0}, 0},   // room 0 asks for itself
        {3, false, {200, 0}, 3},   // the final room is left only from its left limit
        {3, true, {200, 0}, 2},     {1, false, {-200, 99}, 2},  // mostly horizontal
        {1, false, {-200, 116}, 1},                             // vertical part 0.5 in size or more
        {1, false, {200, -300}, 1}, {1, false, {0, 0}, 1},      // no length, no direction
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from << " " << c.delta.x << "," << c.delta.y);
        RoomMovement::Instance->ChangeRoom(c.from);
        // Set after the room change, so that OnSwipe sees the value of this case.
        RoomMovement::Instance->isClampedLeft = c.clampedLeft;
        bar().OnSwipe({300, 600}, {300 + c.delta.x, 600 + c.delta.y});
        EXPECT_EQ(active(), c.expected);
        // The case without movement has length 0, and dividing by it would give NaN.
        EXPECT_FALSE(std::isnan(bar().currentSwipe.x));
    }
}

TEST_F(PlanetPopups, AFingerDragSwipesAndATapDoesNot) {
    room(1).SetIsUnlocked(true);
    bar().OnFinishLoadingData();
    RoomMovement::Instance->ChangeRoom(0);
    // Press and release at the same point, so there is no direction to swipe in.
    engine::InputSystem::InjectTouch(0, engine::TouchPhase::Began, {400, 600});
    tw.Step();
    engine::InputSystem::InjectTouch(0, engine::TouchPhase::Ended, {400, 600});
    tw.Step(2);
    EXPECT_EQ(active(), 0) << "a tap";
    engine::InputSystem::InjectTouch(1, engine::TouchPhase::Began, {400, 600});
    tw.Step();
    // A Moved phase between press and release is what makes this a drag. From start to end it goes
    // 200 left and 10 up or down, well within the horizontal limit, so the next room follows.
    engine::InputSystem::InjectTouch(1, engine::TouchPhase::Moved, {250, 610});
    tw.Step();
    engine::InputSystem::InjectTouch(1, engine::TouchPhase::Ended, {200, 610});
    tw.Step(2);
    // That popup is still in the scene at scale 0, so it could otherwise claim the touch and stop
    // the swipe.
    EXPECT_FALSE(bar().startedOverUI) << "the scaled-away unlocked-planet popup takes no touch";
    EXPECT_FALSE(bar().startedOverObject);
    EXPECT_TRUE(bar().moved);
    EXPECT_EQ(active(), 1);
}

TEST_F(PlanetPopups, ACollectibleRevealHoldsThePlanetForThreeSeconds) {
    room(1).SetIsUnlocked(true);
    RoomMovement::Instance->ChangeRoom(0);
    collectibles().CollectibleRevealed.Raise({0, 0, 0}, false, nullptr);
    bar().OnClickPlanet(1);
    EXPECT_EQ(active(), 0);
    // 2.9 seconds, then 0.2 more, put the last two clicks on either side of the three seconds. The
    // refused clicks don't start the wait again, or the one at 3.1 would fail too.
    tw.Advance(2.9);
    bar().OnClickPlanet(1);
    EXPECT_EQ(active(), 0);
    tw.Advance(0.2);
    bar().OnClickPlanet(1);
    EXPECT_EQ(active(), 1);
}

}  // namespace
