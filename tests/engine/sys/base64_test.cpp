/*
 * Checks Base64 in both directions against known pairs, then the decoder's tolerance of white
 * space and its refusal of malformed text. Decode returns an optional, so bad input shows up as an
 * empty result.
 */
#include "engine/sys/base64.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

std::string Text(const std::vector<std::uint8_t>& v) {
    return std::string(v.begin(), v.end());
}

TEST(Base64, StandardVectors) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(Base64::Encode(std::string_view(plain)), encoded);
        const auto decoded = Base64::Decode(encoded);
        ASSERT_TRUE(decoded.has_value()) << encoded;
        EXPECT_EQ(Text(*decoded), plain);
    }
    // All 256 byte values pass through once. 256 is 85 triples plus one byte, so the text ends in
    // two padding signs.
    const std::vector<std::uint8_t> all = [] {
        std::vector<std::uint8_t> v(256);
        for (int i = 0; i < 256; ++i) v[i] = static_cast<std::uint8_t>(i);
        return v;
    }();
    const std::string encoded = Base64::Encode(all);
    EXPECT_EQ(encoded.substr(0, 8), "AAECAwQF");
    EXPECT_EQ(encoded.substr(encoded.size() - 8), "/P3+/w==");
    EXPECT_EQ(Base64::Decode(encoded), all);
}

TEST(Base64, SkipsWhiteSpace) {
    EXPECT_EQ(Text(Base64::Decode(" Zm9v\r\nYmFy\t").value()), "foobar");
    EXPECT_EQ(Text(Base64::Decode("Zg =\n=").value()), "f");
}

TEST(Base64, RejectsMalformedText) {
    // Covers missing, misplaced and surplus padding, data after padding, the URL-safe alphabet and
    // bytes outside ASCII.
    for (const char* bad : {"Z", "Zg", "Zg=", "Zm9vY", "Z===", "=Zg=", "Zg==Zg==", "Zm=v",
                            "Zm9v!A==", "Zm9vYg=a", "Zm-_", "Zg===", "\xC3\xA9\xC3\xA9"}) {
        EXPECT_FALSE(Base64::Decode(bad).has_value()) << bad;
    }
}

}  // namespace
}  // namespace engine
