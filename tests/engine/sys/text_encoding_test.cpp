#include "engine/sys/text_encoding.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

using namespace std::literals;

TEST(TextEncoding, ValidTextRoundTrips) {
    const std::pair<std::string_view, std::u16string_view> cases[] = {
        {""sv, u""sv},
        {"System.Int32"sv, u"System.Int32"sv},
        {"Español"sv, u"Español"sv},
        {"猴子 🐒"sv, u"猴子 🐒"sv},
        {"\xF4\x8F\xBF\xBF"sv, u"\U0010FFFF"sv},
        {"a\0b"sv, u"a\0b"sv},
    };
    for (const auto& [utf8, utf16] : cases) {
        EXPECT_EQ(TextEncoding::Utf8ToUtf16(utf8), utf16) << utf8;
        EXPECT_EQ(TextEncoding::Utf16ToUtf8(utf16), utf8) << utf8;
    }
    EXPECT_EQ(TextEncoding::Utf8ToUtf16("🐒").size(), 2u);  // a surrogate pair
}

// Each maximal invalid subsequence becomes one U+FFFD, and decoding resumes right after it.
TEST(TextEncoding, MalformedUtf8BecomesReplacementCharacters) {
    const std::pair<const char*, std::u16string> cases[] = {
        {"a\x80"
         "b",
         u"a\uFFFDb"},
        {"\xC0\xAF", u"\uFFFD\uFFFD"},                      // overlong
        {"\xE0\x80\x80", u"\uFFFD\uFFFD\uFFFD"},            // overlong
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},            // encoded surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
        {"\xF0\x9F\x90", u"\uFFFD"},                        // cut short at the end
        {"\xE2\x82"
         "A",
         u"\uFFFDA"},  // cut short before a letter
        {"\xF0\x9F\x90\xE2\x82\xAC", u"\uFFFD\u20AC"},
        {"\xFE\xFF", u"\uFFFD\uFFFD"},
    };
    for (const auto& [utf8, utf16] : cases) {
        EXPECT_EQ(TextEncoding::Utf8ToUtf16(utf8), utf16) << utf8;
    }
}

// The one rule every reader of UTF-8 uses: what one step reads, and how far it moves.
TEST(TextEncoding, DecodingReadsOneCharacterOrOneMaximalInvalidSubsequence) {
    struct Case {
        std::string_view text;
        char32_t codePoint;
        std::size_t length;
        bool valid;
    };
    const Case cases[] = {
        {"A", U'A', 1, true},
        {"\0", 0, 1, true},
        {"\xC3\xA9", U'\u00E9', 2, true},
        {"\xE2\x82\xAC", U'\u20AC', 3, true},
        {"\xF0\x9F\x90\x92", U'\U0001F412', 4, true},
        {"\x80", 0xFFFD, 1, false},              // a lone continuation byte
        {"\xC1\xBF", 0xFFFD, 1, false},          // overlong lead
        {"\xE0\x9F\xBF", 0xFFFD, 1, false},      // overlong three-byte form
        {"\xED\xBF\xBF", 0xFFFD, 1, false},      // encoded surrogate
        {"\xF5\x80\x80\x80", 0xFFFD, 1, false},  // lead above U+10FFFF
        {"\xF0\x9F\x90", 0xFFFD, 3, false},      // cut short: one replacement for the three
        {"\xE2\x82"
         "A",
         0xFFFD, 2, false},
    };
    for (const Case& c : cases) {
        const TextEncoding::Utf8Char got = TextEncoding::DecodeUtf8(c.text, 0);
        EXPECT_EQ(got.codePoint, c.codePoint) << c.text;
        EXPECT_EQ(got.length, c.length) << c.text;
        EXPECT_EQ(got.valid, c.valid) << c.text;
    }
    EXPECT_EQ(TextEncoding::Utf8Length(""), 0u);
    EXPECT_EQ(TextEncoding::Utf8Length("a\xC3\xA9\xF0\x9F\x90\xE2\x82\xAC\xFF"), 5u);
}

TEST(TextEncoding, LoneSurrogatesBecomeReplacementCharacters) {
    EXPECT_EQ(TextEncoding::Utf16ToUtf8(std::u16string{u'a', 0xD800, u'b'}), "a\uFFFDb");
    EXPECT_EQ(TextEncoding::Utf16ToUtf8(std::u16string{0xDC00, 0xD83D}), "\uFFFD\uFFFD");
    EXPECT_EQ(TextEncoding::Utf16ToUtf8(std::u16string{0xD83D, 0xDC12}), "🐒");
}

}  // namespace
}  // namespace engine
