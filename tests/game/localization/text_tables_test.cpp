/*
 * Pins the compiled text tables to the row numbers, names and texts that other data depends on,
 * and compares them cell by cell with their CSV files. The typed tables are flattened into plain
 * views so that one loop can walk all nine. Other tests cover lookups by name, number and column,
 * where a miss gives a null row or an empty text, and the filling of the web address into share
 * texts.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/prefs.hpp"
#include "engine/data/resources.hpp"
#include "engine/sys/file_io.hpp"
#include "engine/testing/test_world.hpp"
#include "localization/csv_reader.hpp"
#include "localization/localize_text.hpp"
#include "localization/text_placeholders.hpp"
#include "localization/text_tables.hpp"

using namespace Localization;

namespace {

// Every table seen the same way: its name, file, row names and rows.
struct TableView {
    // The bare name, without folder or extension; the comparison with the CSV builds the path
    // around it.
    std::string file;
    // Runs parallel to rows: names[r] is the name of rows[r].
    std::vector<std::string_view> names;
    // Borrowed from the table's single instance, so a view must not outlive it or delete them.
    std::vector<const TextRow*> rows;
};

// Each table has a row type of its own. Keeping the rows as TextRow pointers drops that type,
// which is what lets different tables share one vector.
template <class T>
TableView View(std::string file) {
    TableView v{std::move(file), {}, {}};
    const T& t = T::Instance();
    v.names.assign(t.rowNames().begin(), t.rowNames().end());
    // The reference matters: the stored address must be that of the table's row, not of a copy
    // made by the loop.
    for (const auto& r : t.Rows()) v.rows.push_back(&r);
    return v;
}

// A new table has to be added here, or nothing compares it with its file.
std::vector<TableView> AllTables() {
    return {View<Game>("game"),         View<Trophy>("trophy"),     View<Title>("title"),
            View<World_01>("world_01"), View<World_02>("world_02"), View<World_03>("world_03"),
            View<World_04>("world_04"), View<World_05>("world_05"), View<World_06>("world_06")};
}

}  // namespace

// The numbers are what data and code store: they must not move.
static_assert(Game::kRowCount == 171 && Trophy::kRowCount == 36 && Title::kRowCount == 1);
// These checks run at compile time, so inserting, removing or moving a row that shifts these
// numbers stops the build.
static_assert(World_01::kRowCount == 13 && World_06::kRowCount == 13);
static_assert(static_cast<int>(GameRowId::COINS) == 6 && static_cast<int>(GameRowId::Gems) == 11);
// The reserved row fills number 40, so the rows after it keep theirs.
static_assert(static_cast<int>(GameRowId::RESERVED_40) == 40);
static_assert(static_cast<int>(GameRowId::SECOND_SHORT) == 74);
static_assert(static_cast<int>(GameRowId::COINS_PER_SECOND) == 83);
static_assert(static_cast<int>(GameRowId::UI_LeavingApp_Text) == 133);
static_assert(static_cast<int>(GameRowId::General_ShortSeconds) == 157);
// The last row: 171 rows are numbered 0 to 170.
static_assert(static_cast<int>(GameRowId::MN_12) == 170);
static_assert(static_cast<int>(TrophyRowId::COLLECTIBLE_TARNWICK) == 17);
static_assert(static_cast<int>(World_03RowId::MONKEY_ROBOT_3) == 5);
static_assert(static_cast<int>(World_06RowId::MONKEY_EDM_6) == 11);

TEST(TextTables, RowsKeepTheirNumbersNamesAndEnglishTexts) {
    struct Case {
        // Each table takes its own id type, so the lookups are wrapped in functions of one
        // signature to fit in a single array. They run only when their case does.
        std::function<const TextRow*()> row;
        std::string_view name;
        const char* english;
    };
    const Case cases[] = {
        {[] { return Game::Instance().GetRow(GameRowId::COINS); }, "COINS", "Coins"},
        {[] { return Game::Instance().GetRow(static_cast<GameRowId>(40)); }, "RESERVED_40",
         "Reserved"},
        {[] { return Game::Instance().GetRow(static_cast<GameRowId>(74)); }, "SECOND_SHORT", "s"},
        {[] { return Game::Instance().GetRow(static_cast<GameRowId>(83)); }, "COINS_PER_SECOND",
         "c/s"},
        {[] { return Game::Instance().GetRow(static_cast<GameRowId>(133)); }, "UI_LeavingApp_Text",
         "Do you really want to leave?"},
        {[] { return Game::Instance().GetRow(static_cast<GameRowId>(170)); }, "MN_12",
         "Days Played"},
        {[] { return Trophy::Instance().GetRow(static_cast<TrophyRowId>(35)); },
         "COLLECTIBLE_WINDOW", "Outer Space"},
        {[] { return World_06::Instance().GetRow(static_cast<World_06RowId>(11)); }, "MONKEY_EDM_6",
         "M.A.R.I.E."},
        {[] { return World_05::Instance().GetRow(World_05RowId::planet_name); }, "planet_name",
         "Discoteca"},
        {[] { return Title::Instance().GetRow(TitleRowId::title); }, "title", "Plumvale"},
    };
    for (const Case& c : cases) {
        const TextRow* row = c.row();
        // Stops the test on a null row, which the next line would dereference.
        ASSERT_NE(row, nullptr) << c.name;
        EXPECT_EQ(row->Get(Column::EN), c.english) << c.name;
    }
    // The loop uses the names only in its messages, so names are checked against numbers
    // separately here.
    EXPECT_EQ(Game::Instance().rowNames()[74], "SECOND_SHORT");
    EXPECT_EQ(Game::Instance().rowNames()[40], "RESERVED_40");
    EXPECT_EQ(Game::Instance().rowNames()[170], "MN_12");
    EXPECT_EQ(World_06::Instance().rowNames()[11], "MONKEY_EDM_6");
}

TEST(TextTables, LookupByNameIsExactAndAMissLogsTheName) {
    engine::TestWorld tw;
    const Game& game = Game::Instance();
    // Compares addresses: both lookups must lead to the same row object, not merely to equal
    // texts.
    EXPECT_EQ(game.GetRow("SECOND_SHORT"), game.GetRow(GameRowId::SECOND_SHORT));
    EXPECT_EQ(game.GetGenRow("SECOND_SHORT"), game.GetGenRow(GameRowId::SECOND_SHORT));
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Error), 0);

    EXPECT_EQ(game.GetRow("SECOND_short"), nullptr);
    EXPECT_EQ(game.GetRow(""), nullptr);
    // Through the shared interface the caller knows neither the row type nor the id type, yet a
    // miss behaves the same.
    const IGenTable& generic = World_01::Instance();
    EXPECT_EQ(generic.GetGenRow("MONKEY_MOON_1"), nullptr);  // a row of another table
    EXPECT_TRUE(tw.log().Contains("SECOND_short is not a member of the rowIds enumeration."));
    // One line for each of the three misses above: the wrong letter case, the empty name and the
    // other table's row.
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Error, "is not a member of the rowIds enumeration."),
              3);
}

TEST(TextTables, AnIdOutsideTheTableYieldsNoRowAndOneLogLine) {
    engine::TestWorld tw;
    // Just below the first row, just past the last one at 170, and far outside.
    for (int id : {-1, 171, 1 << 30}) {
        EXPECT_EQ(Game::Instance().GetRow(static_cast<GameRowId>(id)), nullptr) << id;
        EXPECT_TRUE(tw.log().Contains(std::to_string(id) + " not found: ")) << id;
    }
    EXPECT_EQ(World_02::Instance().GetRow(static_cast<World_02RowId>(13)), nullptr);
    // Three misses in the loop and one in World_02 make four, so a miss logs one line and not
    // more.
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Error, " not found: "), 4);
    // The game's lookup turns the miss into the empty text.
    EXPECT_EQ(LocalizeText::GetTextOnRow(static_cast<TrophyRowId>(36)), "");
}

TEST(TextTables, TextsAreTrimmedAtBothEndsButKeepInnerWhiteSpace) {
    const GameRow& leave = *Game::Instance().GetRow(GameRowId::UI_LeavingApp_Text);
    EXPECT_EQ(leave.Get(Column::EN), "Do you really want to leave?");  // stored with a blank after
    // The last letter takes two bytes in UTF-8, and trimming must leave both.
    EXPECT_EQ(Game::Instance().GetRow(GameRowId::button_yes)->Get(Column::SP), "Sí");
    // The French no-break space before a colon is inside the text.
    EXPECT_EQ(Game::Instance().GetRow(GameRowId::NEXT_FREE_IN)->Get(Column::FR),
              "Prochaine pub dans\u00a0:");

    struct Case {
        std::string_view in, out;
    };
    // The Unicode blanks take two or three bytes each and are trimmed as whole characters. In the
    // last case only the ASCII blank goes, and the two bytes of the broken sequence stay as they
    // are.
    const Case cases[] = {
        {"  a b  ", "a b"},        {"\t\r\n x\n", "x"}, {"\u00a0\u3000Label\u202f\u2003", "Label"},
        {"a\u00a0:", "a\u00a0:"},  {"   ", ""},         {"", ""},
        {"x \xC3", "x \xC3"},       // a cut sequence is not white space
        {"\xE2\x80 ", "\xE2\x80"},  // nor is a bad one
    };
    for (const Case& c : cases) EXPECT_EQ(TrimWhiteSpace(c.in), c.out) << c.in;
}

TEST(TextTables, ColumnLookupsStayInsideTheThirteenColumns) {
    const GameRow& row = *Game::Instance().GetRow(GameRowId::COINS);
    // Valid indexes therefore run from 0 for EN to 12 for MY.
    EXPECT_EQ(TextRow::Length(), 13);
    EXPECT_EQ(row.GetStringDataByIndex(0), "Coins");
    EXPECT_EQ(row.GetStringDataByIndex(12), "Syiling");
    EXPECT_EQ(row[12], "Syiling");
    // Both accessors answer an index one past the end, a negative one and a huge one with empty
    // text instead of reading outside the row.
    for (int bad : {13, -1, 1 << 30}) {
        EXPECT_EQ(row.GetStringDataByIndex(bad), "") << bad;
        EXPECT_EQ(row[bad], "") << bad;
    }
    EXPECT_EQ(row.GetStringData("MY"), "Syiling");
    EXPECT_EQ(row.GetStringData("pt_BR"), "Moedas");
    EXPECT_EQ(row.GetStringData("en"), "");  // codes keep their letter case
    EXPECT_EQ(row.GetStringData(""), "");
    // Codes are not trimmed before the comparison, so a stray blank makes a miss.
    EXPECT_EQ(row.GetStringData("EN "), "");

    const std::string all = Title::Instance().GetRow(TitleRowId::title)->ToString();
    // Checks the start of the text: rfind from position 0 cannot match further on.
    EXPECT_EQ(all.rfind("{EN : Plumvale} {SP : Plumvale} ", 0), 0u);
    // The last entry is 16 characters long, counting the blank that follows its closing brace.
    EXPECT_EQ(all.substr(all.size() - 16), "{MY : Plumvale} ");
}

// The tables are compiled from the CSV files translators edit: every cell of every table must be
// there and the program must hold exactly what the files say (run tools/gen_text_tables.py).
TEST(TextTables, EveryCellIsPresentAndMatchesItsFile) {
    for (const TableView& t : AllTables()) {
        const std::string path =
            engine::Resources::AssetsRoot() + "/localization/" + t.file + ".csv";
        const auto bytes = engine::ReadFile(path);
        // The bytes are dereferenced below, so an unreadable file has to end the test here.
        ASSERT_TRUE(bytes.has_value()) << "missing " << path;
        std::vector<CsvReader::Record> records;
        std::string error;
        ASSERT_TRUE(CsvReader::Parse(*bytes, records, error)) << path << ": " << error;
        // The file has one record more than the table, its header; 171 rows need 172 records.
        ASSERT_EQ(records.size(), t.rows.size() + 1) << path;
        // The row name and thirteen languages. Checked first, because the loop below indexes up to
        // field 13.
        ASSERT_EQ(records[0].size(), 14u) << path;
        for (int c = 0; c < kColumnCount; ++c)
            EXPECT_EQ(records[0][c + 1], kColumnCodes[c]) << path;

        for (std::size_t r = 0; r < t.rows.size(); ++r) {
            // Skips the header, so row r of the table lies in record r + 1, and column c in field
            // c + 1 after the name.
            const CsvReader::Record& rec = records[r + 1];
            ASSERT_EQ(rec.size(), 14u) << path << " row " << r;
            EXPECT_EQ(rec[0], t.names[r]) << path << " row " << r;
            for (int c = 0; c < kColumnCount; ++c) {
                const std::string& text = t.rows[r]->GetStringDataByIndex(c);
                EXPECT_FALSE(text.empty()) << t.file << " " << t.names[r] << " " << kColumnCodes[c];
                // The table hands out trimmed texts, so the cell is trimmed too; blanks at the
                // ends of a cell are no difference.
                EXPECT_EQ(text, TrimWhiteSpace(rec[c + 1]))
                    << t.file << " " << t.names[r] << " " << kColumnCodes[c]
                    << ": regenerate the tables";
            }
        }
    }
}

TEST(TextTables, ShareTextsLinkToTheConfiguredWebAddress) {
    engine::TestWorld tw;
    const GameRowId shares[] = {GameRowId::SHARE_DO_YOU_LIKE, GameRowId::SHARE_ITS_A_MONKEY,
                                GameRowId::SHARE_CHECK_OUT_MY, GameRowId::SHARE_IM_GOING_BANANAS};
    for (GameRowId id : shares) {
        // The table holds the token; no address is built in.
        EXPECT_NE(Game::Instance().GetRow(id)->Get(Column::EN).find("{game_url}"),
                  std::string::npos);
        // No address is set yet, so the token must vanish together with the blank before it: the
        // text neither shows a brace nor ends in a blank.
        const std::string bare = LocalizeText::GetTextOnRow(id);
        EXPECT_EQ(bare.find('{'), std::string::npos) << bare;
        EXPECT_NE(bare.find("#Plumvale"), std::string::npos) << bare;
        EXPECT_NE(bare.back(), ' ');
    }
    engine::Prefs::SetString(TextPlaceholders::kGameUrlKey, "http://plumvale.example/");
    // The address is read at lookup time, so the same row changes as soon as the preference does.
    EXPECT_EQ(LocalizeText::GetTextOnRow(GameRowId::SHARE_IM_GOING_BANANAS),
              "XD I'm going bananas! #Plumvale http://plumvale.example/");
    // An address of 600 characters is refused, and the text comes out as if none were set.
    engine::Prefs::SetString(TextPlaceholders::kGameUrlKey, std::string(600, 'x'));
    EXPECT_EQ(LocalizeText::GetTextOnRow(GameRowId::SHARE_IM_GOING_BANANAS),
              "XD I'm going bananas! #Plumvale");
}
