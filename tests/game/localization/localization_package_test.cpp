/*
 * Checks the CSV reader on literal byte strings, then the dialog package that hands out texts by
 * key and language. The package tests work on the loaded resource first, then on lookups that
 * follow the device, the forced preference and the current language in turn, and last on small
 * tables given straight to Parse.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device_locale.hpp"
#include "engine/core/prefs.hpp"
#include "engine/testing/test_world.hpp"
#include "localization/csv_reader.hpp"
#include "localization/device_language.hpp"
#include "localization/localization_package.hpp"
#include "localization/localize_text.hpp"
#include "localization/player_language.hpp"
#include "localization/string_extensions.hpp"

using namespace Localization;

TEST(CsvReader, ReadsQuotedFieldsAndBothLineEnds) {
    std::vector<CsvReader::Record> r;
    std::string error;
    // The text opens with a UTF-8 byte order mark, which must not stick to "id". In row a, doubled
    // quotes inside a quoted field stand for one quote. The comma ending row c adds an empty third
    // field, and row d ends without a line end yet still has two fields.
    ASSERT_TRUE(
        CsvReader::Parse("\xEF\xBB\xBFid,EN\r\n"
                         "a,\"x, \"\"y\"\"\"\n"
                         "b,\"two\nlines\"\n"
                         "c,\" kept \",\n"
                         "d,",
                         r, error))
        << error;
    const std::vector<CsvReader::Record> want = {
        {"id", "EN"}, {"a", "x, \"y\""}, {"b", "two\nlines"}, {"c", " kept ", ""}, {"d", ""}};
    EXPECT_EQ(r, want);
}

TEST(CsvReader, RejectsMalformedTextNamingTheLine) {
    struct Case {
        const char* text;
        const char* where;
    };
    const Case cases[] = {
        {"a,b\n\"open,c\n", "line 2: a quoted field is not closed"},
        {"a,\"b\"c\n", "line 1: text after the closing quote"},
        {"a\nb,c\"d\n", "line 2: a quote inside an unquoted field"},
        {"a\rb\n", "line 1: a carriage return without a line feed"},
    };
    for (const Case& c : cases) {
        std::vector<CsvReader::Record> r;
        std::string error;
        EXPECT_FALSE(CsvReader::Parse(c.text, r, error)) << c.text;
        // With position 0, rfind can match only at the start, so the message may go on after the
        // reason.
        EXPECT_EQ(error.rfind(c.where, 0), 0u) << error;
        EXPECT_TRUE(r.empty());
    }
    std::vector<CsvReader::Record> r;
    std::string error;
    CsvReader::Limits small;
    small.maxRecords = 2;
    EXPECT_FALSE(CsvReader::Parse("a\nb\nc\n", r, error, small));
    // The record limit of 2 still holds, but this text has a single record, so only its third
    // field can be refused.
    small.maxFields = 2;
    EXPECT_FALSE(CsvReader::Parse("a,b,c\n", r, error, small));
}

TEST(LocalizationPackage, TheDialogResourceHasEveryTextInEveryLanguage) {
    ASSERT_TRUE(LocalizationPackage::IsLoaded()) << LocalizationPackage::ResourcePath();
    const auto& all = LocalizationPackage::AllTexts();
    EXPECT_GE(all.size(), 20u);
    for (const auto& [key, texts] : all)
        for (int c = 0; c < kColumnCount; ++c)
            EXPECT_FALSE(texts[c].empty()) << key << " " << kColumnCodes[c];
    EXPECT_TRUE(LocalizationPackage::HasKey("TUT_START_WELCOME"));
}

TEST(LocalizationPackage, FollowsThePlayersLanguageThenTheCurrentLanguage) {
    DeviceLocale korean("ko_KR.UTF-8");
    engine::TestWorld tw;
    EXPECT_EQ(StringExtensions::Localize("TUT_ROULETTE_SPIN"), "탭해서 돌리세요!");
    // The preference is picked up by the next lookup, with no call to announce it.
    engine::Prefs::SetInt(PlayerLanguage::kForcedLanguageKey,
                          static_cast<int>(SystemLanguage::Spanish));
    EXPECT_EQ(StringExtensions::Localize("TUT_ROULETTE_SPIN"), "¡Toca para girar!");
    // Spanish is still forced in the preferences here, so this shows that the current language
    // wins over it.
    LocalizeText::SetCurrentLenguage(static_cast<int>(SystemLanguage::ChineseTraditional));
    EXPECT_EQ(LocalizationPackage::CurrentLanguage(),
              static_cast<int>(SystemLanguage::ChineseTraditional));
    EXPECT_EQ(StringExtensions::Localize("TUT_ROULETTE_SPIN"), "點擊轉動！");

    EXPECT_EQ(StringExtensions::Localize(""), "");
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Warning), 0);
    EXPECT_EQ(StringExtensions::Localize("NO_SUCH_KEY"), "");
    EXPECT_TRUE(tw.log().Contains("no dialog text for the key NO_SUCH_KEY"));
}

TEST(LocalizationPackage, ParseRejectsAResourceThatIsNotATable) {
    const std::string header =
        "key,EN,SP,FR,pt_BR,RU,CN_Simplified,CN_Taiwan,JPN,GER,ITA,KOR,THAI,MY\n";
    const std::string row = "K,a,b,c,d,e,f,g,h,i,j,k,l,m\n";
    struct Case {
        std::string text;
        bool ok;
    };
    // The accepted table ends in a blank line, which is no record. The refused ones have a wrong
    // first header name (substr(3) cuts off "key"), a short row, a repeated key, an empty key and
    // no header.
    const Case cases[] = {
        {header + row + "\n", true},
        {"id" + header.substr(3) + row, false},
        {header + "K,a,b\n", false},
        {header + row + row, false},
        {header + ",a,b,c,d,e,f,g,h,i,j,k,l,m\n", false},
        {"", false},
    };
    for (const Case& c : cases) {
        LocalizationPackage::Table table;
        std::string error;
        EXPECT_EQ(LocalizationPackage::Parse(c.text, table, error), c.ok) << c.text << error;
        if (!c.ok) {
            // The repeated key comes after a good row, so rows already read must be dropped on
            // failure too.
            EXPECT_TRUE(table.empty());
            EXPECT_FALSE(error.empty());
        }
    }
}
