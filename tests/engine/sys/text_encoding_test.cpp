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

TEST(TextEncoding, LoneSurrogatesBecomeReplacementCharacters) {
    EXPECT_EQ(TextEncoding::Utf16ToUtf8(std::u16string{u'a', 0xD800, u'b'}), "a\uFFFDb");
    EXPECT_EQ(TextEncoding::Utf16ToUtf8(std::u16string{0xDC00, 0xD83D}), "\uFFFD\uFFFD");
    EXPECT_EQ(TextEncoding::Utf16ToUtf8(std::u16string{0xD83D, 0xDC12}), "🐒");
}

}  // namespace
}  // namespace engine
