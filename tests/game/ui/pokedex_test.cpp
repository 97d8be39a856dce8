/*
 * Opens the collection book in the full game scene and checks its monkey page, its trophy page and
 * the two cards that page through entries. The fixture writes progress straight into the loaded
 * save data: a highest order of 8 and three found collectibles, from which the expected counters,
 * names and arrows follow. That progress has to be in place before the book is opened. Monkey
 * numbers run on across planets and galaxies, six to a planet and eighteen to a galaxy. The last
 * test uses scenes of its own to write pictures in several languages and window shapes.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/prefs.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/screen.hpp"
#include "engine/sys/culture.hpp"
#include "engine/testing/test_world.hpp"
#include "engine/ui/button.hpp"
#include "foundation/game_data_manager.hpp"
#include "foundation/save/path_data.hpp"
#include "localization/localize_text.hpp"
#include "scenes/game_scene.hpp"
#include "support/screenshot_scene.hpp"
#include "ui/generic_pop_up_handler.hpp"
#include "ui/options_manager.hpp"
#include "ui/pokedex_card_popup.hpp"
#include "ui/pokedex_collectible_card_popup.hpp"
#include "ui/pokedex_galaxy_rewards.hpp"
#include "ui/pokedex_monkey_element.hpp"
#include "ui/pokedex_planet_element.hpp"
#include "ui/pokedex_popup.hpp"
#include "ui/pokedex_reward_element.hpp"
#include "world/final_room_collectible.hpp"
#include "world/final_room_collectibles_manager.hpp"

namespace {

using Save::CollectibleKeys;

// The game scene with galaxy 0 played up to order 8, rooms 0 and 1 open, and three
// collectibles found there (one of which the room has no object for).
class Pokedex : public ::testing::Test {
protected:
    // Progress is written after the load has finished, since the objects it changes belong to the
    // loaded data.
    void SetUp() override {
        engine::TestWorld::Options o;
        o.withDataDir = true;
        tw = std::make_unique<engine::TestWorld>(o);
        engine::Screen::SetSize(720, 1280);
        tw->Load([] { game::scenes::BuildGameScene(); });
        for (int i = 0; i < 500 && !GameDataManager::Instance().LoadedPathData; ++i) tw->Step();
        ASSERT_TRUE(GameDataManager::Instance().LoadedPathData);
        GameDataManager& hub = GameDataManager::Instance();
        // Order 8 fills the first planet (1 to 6) and puts two monkeys, 7 and 8, on the second,
        // which gives the counters 6/6, 2/6 and 0/6 checked below.
        hub.PathData()->MonkeysData().MaxMonkeyOrder = 8;
        auto room = std::make_shared<Save::Room>();
        room->index = 1;
        room->isUnlocked = true;
        hub.PathData()->RoomsData().UnlockedRooms().roomReferences.push_back(room);
        // The room's own objects are replaced by one, so that the other two have none.
        FinalRoomCollectiblesManager::instance->collectiblesInRoom.clear();
        for (auto [key, row] : {std::pair{CollectibleKeys::ArcadeDog,
                                          Localization::TrophyRowId::COLLECTIBLE_GEMDOG}}) {
            auto& go = engine::GameObject::Create("Collectible");
            go.AddComponent<engine::SpriteRenderer>();
            auto& c = go.AddComponent<FinalRoomCollectible>();
            c.collectibleType = key;
            // The trophies test reads its expected name from this same row, so the two must be
            // changed together.
            c.googleNameKey = row;
            FinalRoomCollectiblesManager::instance->collectiblesInRoom.emplace_back(&c);
        }
        // The same key stands first and last, and both finds count: the page shows 3/18 and fills
        // slots 0 and 2. The middle key gets no object in the room, so its slot stays unnamed.
        found_ = {CollectibleKeys::ArcadeDog, static_cast<CollectibleKeys>(5),
                  CollectibleKeys::ArcadeDog};
        for (CollectibleKeys k : found_) hub.UnlockCollectibleByGalaxy(k, "01_GalaxyOne");
        tw->Advance(1);
    }
    static PokedexPopup& Book() { return *PokedexPopup::Instance; }
    static PokedexPlanetElement& Planet(int p) { return *Book().pokedexPlanets.at(p); }
    // Both indices start at 0, and at() throws when one is out of range. Planet p, entry i stands
    // for order 6 * p + i + 1 within the galaxy.
    static PokedexMonkeyElement& Monkey(int p, int i) {
        return *Planet(p).monkeyPokedexElements.at(i);
    }
    // The second gives the entrance animation time to finish, so that the tests read an open book.
    void Open() {
        Book().handler->AnimateEntrance();
        tw->Advance(1);
    }
    std::unique_ptr<engine::TestWorld> tw;
    std::vector<CollectibleKeys> found_;
};

TEST_F(Pokedex, MonkeysPageShowsDiscoveredAndLockedEntries) {
    Open();
    ASSERT_TRUE(Book().MonkeysPokedex->activeSelf());
    struct Row {
        int planet;
        const char* counter;
        bool named;
        int discovered;
    };
    for (const Row r : {Row{0, "6/6", true, 6}, Row{1, "2/6", true, 2}, Row{2, "0/6", false, 0}}) {
        SCOPED_TRACE(r.planet);
        EXPECT_EQ(Planet(r.planet).monkeyCounter->text(), r.counter);
        EXPECT_EQ(Planet(r.planet).planetName->text() != "????", r.named);
        for (int i = 0; i < 6; ++i) {
            PokedexMonkeyElement& m = Monkey(r.planet, i);
            const bool discovered = i < r.discovered;
            // The number runs on from planet to planet: planet 1, entry 2 is 2 + 1 + 6 = 9 and
            // reads 009, while entry 3 is 10 and reads 010.
            EXPECT_EQ(m.monkeyId->text(), (i + 1 + 6 * r.planet < 10 ? "00" : "0") +
                                              std::to_string(i + 1 + 6 * r.planet));
            EXPECT_EQ(m.monkeyName->text() == "????", !discovered) << i;
            EXPECT_EQ(m.buttonElement->interactable(), discovered) << i;
        }
    }
    EXPECT_EQ(Planet(2).planetImage->sprite(), Planet(2).LockedPlanetSprite);

    // A galaxy whose monkeys have no data yet, and a locked one: all locked, nothing fails.
    for (int galaxy : {1, 5}) {
        SCOPED_TRACE(galaxy);
        // Selecting a galaxy refills the same planet elements, so the new galaxy is read at the
        // same indices. Galaxy 5 comes last and is the one still shown after the loop.
        Book().SelectGalaxy(galaxy);
        for (int p = 0; p < 3; ++p) {
            EXPECT_EQ(Planet(p).planetName->text(), "????");
            EXPECT_EQ(Planet(p).monkeyCounter->text(), "0/6");
            EXPECT_EQ(Monkey(p, 0).monkeyName->text(), "????");
            EXPECT_FALSE(Monkey(p, 0).buttonElement->interactable());
        }
    }
    EXPECT_EQ(Monkey(0, 0).monkeyId->text(), "091");  // 18 * 5 + 1
    EXPECT_EQ(tw->log().Count(engine::LogLevel::Error), 0);
    // The count alone would not say what went wrong, so each logged error is reported with its
    // text.
    for (const auto& e : tw->log().Entries())
        if (e.level == engine::LogLevel::Error) ADD_FAILURE() << e.text;

    // Another galaxy's tab, closed and opened again: back on the galaxy being played.
    Book().handler->AnimateExit();
    tw->Advance(1);
    Open();
    EXPECT_EQ(Monkey(0, 0).monkeyId->text(), "001");
    EXPECT_EQ(Planet(1).monkeyCounter->text(), "2/6");
}

TEST_F(Pokedex, TheMonkeyCardPagesWithinTheDiscoveredOrders) {
    Open();
    PokedexCardPopup& card = *PokedexCardPopup::Instance;
    // The click goes to the entry for order 1, the lowest there is, so the card opens without a
    // left arrow.
    Monkey(0, 0).buttonElement->onClick.Raise();
    tw->Advance(1);
    ASSERT_TRUE(card.handler->activated);
    ASSERT_TRUE(card.monkeyData);
    EXPECT_EQ(card.monkeyIndex->text(), "001");
    EXPECT_FALSE(card.leftArrow->activeSelf());
    EXPECT_TRUE(card.rightArrow->activeSelf());
    EXPECT_EQ(card.coinsPerSecondText->text().back(), 's');
    // Hidden arrows and swipes their way do nothing.
    card.OnClickLeftArrow();
    card.OnSwipeLeft();
    EXPECT_EQ(card.monkeyData->order, 1);
    // Ten swipes are more than needed: seven lead from order 1 to 8, across the planet border
    // after 6, and the other three must have no effect at the highest order.
    for (int i = 0; i < 10; ++i) card.OnSwipeRight();
    EXPECT_EQ(card.monkeyData->order, 8);
    EXPECT_FALSE(card.rightArrow->activeSelf());
    EXPECT_TRUE(card.leftArrow->activeSelf());
    card.OnClickRightArrow();
    EXPECT_EQ(card.monkeyData->order, 8);
    card.OnClickLeftArrow();
    EXPECT_EQ(card.monkeyIndex->text(), "007");
    // No trophy won yet.
    EXPECT_FALSE(card.CheckRoulette->activeSelf());
    EXPECT_TRUE(card.LockedRoulette->activeSelf());
}

TEST_F(Pokedex, TrophiesPageListsFoundCollectiblesInOrder) {
    Open();
    Book().SelectTrophies();
    EXPECT_FALSE(Book().MonkeysPokedex->activeSelf());
    EXPECT_TRUE(Book().TrophiesPokedex->activeSelf());
    PokedexGalaxyRewards& galaxy = *Book().pokedexGalaxyRewards.at(0);
    EXPECT_EQ(galaxy.rewardCounter->text(), "3/18");
    EXPECT_NE(galaxy.galaxyName->text(), "????");
    const std::string name =
        Localization::LocalizeText::GetTextOnRow(Localization::TrophyRowId::COLLECTIBLE_GEMDOG);
    struct Slot {
        int index;
        bool filled;
    };
    // Slot 1 holds a collectible the room has no object for: it shows as empty.
    for (const Slot s :
         {Slot{0, true}, Slot{1, false}, Slot{2, true}, Slot{3, false}, Slot{17, false}}) {
        // Slots 0 to 2 are the finds in the order they were unlocked, slot 3 is the first past
        // them and slot 17 the last of eighteen.
        PokedexRewardElement& slot = *galaxy.rewardElement.at(s.index);
        EXPECT_EQ(slot.rewardName->text(), s.filled ? name : "????") << s.index;
        EXPECT_EQ(slot.buttonElement->interactable(), s.filled) << s.index;
    }
    // The locked second galaxy: "????", its locked icon, nothing found.
    PokedexGalaxyRewards& locked = *Book().pokedexGalaxyRewards.at(1);
    EXPECT_EQ(locked.galaxyName->text(), "????");
    EXPECT_EQ(locked.galaxyImage->sprite(), locked.LockedGalaxyIcon);
    EXPECT_EQ(locked.rewardCounter->text(), "0/18");

    PokedexCollectibleCardPopup& card = *PokedexCollectibleCardPopup::Instance;
    // Slot 2 is the last of the three finds, so the card has no right arrow and a right swipe
    // stays at 2.
    galaxy.rewardElement.at(2)->buttonElement->onClick.Raise();
    tw->Advance(1);
    ASSERT_TRUE(card.handler->activated);
    EXPECT_EQ(card.currentIndex, 2);
    EXPECT_TRUE(card.leftArrow->activeSelf());
    EXPECT_FALSE(card.rightArrow->activeSelf());
    card.OnSwipeRight();  // hidden arrow: nothing
    EXPECT_EQ(card.currentIndex, 2);
    card.OnSwipeLeft();
    // Paging goes through the unnamed find instead of jumping over it, although its slot on the
    // page cannot be clicked.
    EXPECT_EQ(card.currentIndex, 1);
    EXPECT_EQ(card.collectibleName->text(), "????");  // no object in the room
    card.OnClickLeftArrow();
    EXPECT_EQ(card.currentIndex, 0);
    EXPECT_EQ(card.collectibleName->text(), name);
    EXPECT_FALSE(card.leftArrow->activeSelf());
}

TEST_F(Pokedex, ALanguageChangeRedrawsTheNamesOnTheOpenBook) {
    Open();
    const std::string before = Monkey(0, 0).monkeyName->text();
    const std::string planet = Planet(0).planetName->text();
    // No frame is stepped before the checks, so the redraw has to happen inside ChangeLanguage.
    OptionsManager::Instance->ChangeLanguage(4);  // Russian
    EXPECT_NE(Monkey(0, 0).monkeyName->text(), before);
    EXPECT_NE(Planet(0).planetName->text(), planet);
    // Planet 1, entry 5 is order 12, beyond the highest order of 8, so the redraw must not reveal
    // its name.
    EXPECT_EQ(Monkey(1, 5).monkeyName->text(), "????");
}

// The book and its cards in the five checked languages and three window shapes.
TEST(PokedexScreenshot, TheBookReadsInEveryLanguageAndWindowShape) {
    const std::string previousCulture = engine::Culture::Current().Name();
    engine::Culture::SetCurrent("en-US");
    const std::string out = test::ScreenshotFolder();
    for (const test::WindowShape shape : {test::kTall, test::kWide, test::kNarrow}) {
        SCOPED_TRACE(shape.name);
        test::ScreenshotScene scene("pokedex", shape);
        engine::TestWorld& tw = scene.tw();
        ASSERT_TRUE(scene.Load());
        // Five discovered orders cover entry 2 of the first planet, which is order 3 and whose
        // card is opened below.
        GameDataManager::Instance().PathData()->MonkeysData().MaxMonkeyOrder = 5;
        tw.Advance(2.5);
        PokedexPopup& book = *PokedexPopup::Instance;
        for (int choice : {0, 7, 8, 11, 4}) {  // en, ja, de, th, ru
            OptionsManager::Instance->ChangeLanguage(choice);
            const std::string tag = test::CurrentLanguageTag();
            SCOPED_TRACE(tag);
            book.handler->AnimateEntrance();
            tw.Advance(1);
            // Checks the glyphs under the given root, then saves the whole frame; the name keeps
            // the three pictures of one language apart.
            auto check = [&](engine::GameObject& root, const std::string& name) {
                test::ExpectAllGlyphs(root, tag);
                EXPECT_TRUE(engine::RenderSystem::Get().frame().SavePNG(
                    out + "/pokedex_" + name + "_" + tag + "_" + shape.name + ".png"));
            };
            check(*book.content, "monkeys");
            book.SelectTrophies();
            tw.Step();
            check(*book.content, "trophies");
            // The entry's handler is called directly rather than through its button, because the
            // trophies page is the one selected at this point.
            book.pokedexPlanets.at(0)->monkeyPokedexElements.at(2)->OnClickMonkeyElement();
            book.SelectGalaxy(0);
            tw.Advance(1);
            check(*PokedexCardPopup::Instance->content, "card");
            // Card and book are both closed before the next language, because the loop body begins
            // by opening the book again.
            PokedexCardPopup::Instance->handler->AnimateExit();
            book.handler->AnimateExit();
            tw.Advance(1);
        }
        // Counted after the language loop, so an error logged in any of the five languages fails
        // this window shape.
        EXPECT_EQ(tw.log().Count(engine::LogLevel::Error), 0);
        for (const auto& e : tw.log().Entries())
            if (e.level == engine::LogLevel::Error) ADD_FAILURE() << e.text;
    }
    engine::Culture::SetCurrent(previousCulture);
}

}  // namespace
