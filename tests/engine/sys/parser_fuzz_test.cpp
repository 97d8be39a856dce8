// Seeded random and mutated inputs for every reader of outside data. The sanitizer build
// turns any out-of-bounds access into a failure; here each accepted input must also read back
// to the same value. Fixed seeds, a few thousand inputs per reader.
#include <gtest/gtest.h>

#include <random>

#include "engine/sys/base64.hpp"
#include "engine/sys/crypto.hpp"
#include "engine/sys/culture.hpp"
#include "engine/sys/date_time.hpp"
#include "engine/sys/decimal.hpp"
#include "engine/sys/text_encoding.hpp"

namespace engine {
namespace {

class Inputs {
public:
    // Equal seeds give equal inputs on each run. All draws share this one generator, so adding or
    // reordering a draw changes every later input and with it the accepted counts the tests
    // compare against.
    explicit Inputs(std::uint64_t seed) : rng_(seed) {}

    // Gives 0 to n - 1; n must be above zero, since it is the divisor.
    int Below(int n) { return static_cast<int>(rng_() % static_cast<std::uint64_t>(n)); }

    // The length runs from 0 to maxLen inclusive. The alphabet is picked from byte by byte, so a
    // multi-byte character in it mostly comes out as broken pieces.
    std::string Random(std::string_view alphabet, int maxLen) {
        std::string s(Below(maxLen + 1), ' ');
        for (char& c : s) c = alphabet[Below(static_cast<int>(alphabet.size()))];
        return s;
    }

    std::string Bytes(int maxLen) {
        std::string s(Below(maxLen + 1), ' ');
        for (char& c : s) c = static_cast<char>(rng_());
        return s;
    }

    // One to three edits: replace, insert, delete, duplicate a slice, or truncate.
    std::string Mutate(std::string s, std::string_view alphabet) {
        // Edits build on each other, so a later one may meet an empty string. Position 0 is then
        // used: insert, slice and truncate still work there, while replace and erase are skipped.
        for (int edits = 1 + Below(3); edits > 0; --edits) {
            const int pos = s.empty() ? 0 : Below(static_cast<int>(s.size()));
            // One edit character in four may be any byte at all, so inputs also leave the
            // alphabet.
            const char c = Below(4) == 0 ? static_cast<char>(rng_())
                                         : alphabet[Below(static_cast<int>(alphabet.size()))];
            switch (Below(5)) {
                case 0:
                    if (!s.empty()) s[pos] = c;
                    break;
                case 1:
                    s.insert(s.begin() + pos, c);
                    break;
                case 2:
                    if (!s.empty()) s.erase(s.begin() + pos);
                    break;
                case 3:
                    // Copies up to five bytes and puts them in front of themselves: "abcd" at
                    // position 1 with length 2 becomes "abcbcd". Length 0 changes nothing.
                    s.insert(pos, s.substr(pos, Below(6)));
                    break;
                case 4:
                    s.resize(pos);
                    break;
            }
        }
        return s;
    }

    std::mt19937_64& Rng() { return rng_; }

private:
    std::mt19937_64 rng_;
};

TEST(ParserFuzz, DecimalText) {
    Inputs in(0xDEC1A1);
    const char* cultures[] = {"", "de-DE", "fr-FR", "hi-IN"};
    const char* seeds[] = {"1,234.5",
                           "-0.0000000000000000000000000001",
                           "79228162514264337593543950335",
                           "1.234,56",
                           "1\u202F234,5",
                           "12,34,567.89",
                           "  +12 ",
                           "0.33333333333333333333333333335"};
    // The bytes after the tab are the UTF-8 forms of the no-break space U+00A0 and the narrow
    // no-break space U+202F, which edits can insert or tear apart.
    const std::string_view alphabet = "0123456789.,-+ \t\xC2\xA0\xE2\x80\xAF";
    int accepted = 0;
    for (int i = 0; i < 4000; ++i) {
        // Cultures turn over every 4 passes and the kind of input every 3, so over 12 passes each
        // culture meets both random and mutated text.
        const Culture& c = *Culture::Find(cultures[i % 4]);
        const std::string text =
            i % 3 == 0 ? in.Random(alphabet, 40) : in.Mutate(seeds[in.Below(8)], alphabet);
        const auto d = Decimal::Parse(text, c);
        if (!d) continue;
        ++accepted;
        // Writes and reads with the same culture, because separators differ between cultures.
        // Comparing the 16 bytes holds the full stored form, not just numeric equality.
        const auto back = Decimal::Parse(d->ToString(c), c);
        ASSERT_TRUE(back.has_value()) << '"' << text << "\" -> " << d->ToString(c);
        EXPECT_EQ(back->ToBytes(), d->ToBytes()) << '"' << text << '"';
    }
    // Without a lower bound, a parser that refused everything would pass, since refused inputs
    // skip the checks.
    EXPECT_GT(accepted, 400);
}

// Turns the no-break, narrow no-break and thin spaces into plain ones and trims both ends, so a
// parser may be lenient about spaces and still be compared with the exact formatted text.
std::string NormalizedSpaces(std::string s) {
    for (std::string_view space : {"\xC2\xA0", "\xE2\x80\xAF", "\xE2\x80\x89"}) {
        // Ends because each replacement shortens the string and a plain space can't complete
        // another match.
        for (std::size_t p; (p = s.find(space)) != std::string::npos;)
            s.replace(p, space.size(), " ");
    }
    const auto first = s.find_first_not_of(" \t\r\n\v\f");
    const auto last = s.find_last_not_of(" \t\r\n\v\f");
    // Text of nothing but white space has no first character to keep; substr would throw on npos.
    return first == std::string::npos ? std::string() : s.substr(first, last - first + 1);
}

TEST(ParserFuzz, DateTimeText) {
    Inputs in(0xDA7E);
    const char* cultures[] = {"", "en-US", "de-DE", "ja-JP", "ko-KR"};
    const std::string_view alphabet = "0123456789/.: -APMapm\xEC\x98\xA4";
    // Covers the first day of year 1, the last second of year 9999 and a leap day beside an
    // ordinary date.
    const DateTime dates[] = {DateTime(2026, 12, 26, 15, 4, 5), DateTime(1, 1, 1),
                              DateTime(9999, 12, 31, 23, 59, 59), DateTime(2024, 2, 29, 12, 0, 0)};
    int accepted = 0;
    for (int i = 0; i < 3000; ++i) {
        const Culture& c = *Culture::Find(cultures[i % 5]);
        std::string text = c.FormatDateTime(dates[in.Below(4)]);
        if (i % 3 == 0) {
            // A different digit in place: often another valid date, sometimes month 19.
            const std::size_t p =
                text.find_first_of("0123456789", in.Below(static_cast<int>(text.size())));
            // The search starts at a random offset, so there may be no digit after it; the text
            // then stays valid. The new digit can also equal the old one.
            if (p != std::string::npos) text[p] = static_cast<char>('0' + in.Below(10));
        } else {
            text = in.Mutate(text, alphabet);
        }
        const auto d = c.ParseDateTime(text);
        if (!d) continue;
        ++accepted;
        // Accepted only when it is exactly what this culture writes for that value.
        EXPECT_EQ(c.FormatDateTime(*d), NormalizedSpaces(text)) << cultures[i % 5] << ": " << text;
    }
    EXPECT_GT(accepted, 500);
    for (int i = 0; i < 3000; ++i) {
        // Here the result is compared with the raw text, so an extra space or a missing leading
        // zero must be refused, not tolerated.
        const std::string text = in.Mutate("2026-12-26 15:04", "0123456789-: ");
        const auto d = DateTime::ParseExact(text, "yyyy-MM-dd HH:mm");
        if (d) {
            EXPECT_EQ(d->ToString("yyyy-MM-dd HH:mm"), text);
        }
    }
}

TEST(ParserFuzz, Base64Text) {
    Inputs in(0xBA5E64);
    const std::string_view alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/= \r\n-_";
    int accepted = 0;
    for (int i = 0; i < 4000; ++i) {
        const std::string text =
            i % 2 ? in.Random(alphabet, 48) : in.Mutate(Base64::Encode(in.Bytes(30)), alphabet);
        const auto bytes = Base64::Decode(text);
        if (!bytes) continue;
        ++accepted;
        // Compares bytes instead of text, so an accepted input need not be spelled the way Encode
        // writes it.
        EXPECT_EQ(Base64::Decode(Base64::Encode(*bytes)), bytes) << text;
    }
    EXPECT_GT(accepted, 200);
}

TEST(ParserFuzz, CipherText) {
    Inputs in(0xC1F3);
    const Crypto::AesKey k = Crypto::DeriveAesKey("fuzz", std::vector<std::uint8_t>{1, 2, 3}, 2);
    int accepted = 0;
    for (int i = 0; i < 3000; ++i) {
        std::string raw;
        if (i % 2) {
            raw = in.Bytes(80);
        } else {
            const std::string plain = in.Bytes(40);
            const auto c = Crypto::AesCbcEncrypt(
                k.key, k.iv, std::vector<std::uint8_t>(plain.begin(), plain.end()));
            // The explicit length 4 matters: the alphabet starts with a zero byte, so as a C
            // string it would be empty, and Below would divide by zero.
            raw =
                in.Mutate(std::string(c.begin(), c.end()), std::string_view("\x00\x01\x10\xFF", 4));
        }
        const std::vector<std::uint8_t> cipher(raw.begin(), raw.end());
        const auto plain = Crypto::AesCbcDecrypt(k.key, k.iv, cipher);
        if (!plain) continue;
        ++accepted;
        // With a fixed key and IV, CBC gives the same output for the same plain text. A decryption
        // that overlooked wrong padding bytes would fail here, as encrypting again writes correct
        // ones.
        EXPECT_EQ(Crypto::AesCbcEncrypt(k.key, k.iv, *plain), cipher);
    }
    EXPECT_LT(accepted, 300);  // only what happens to end in valid padding
}

TEST(ParserFuzz, BinaryForms) {
    Inputs in(0xB1);
    for (int i = 0; i < 20000; ++i) {
        std::array<std::uint8_t, 16> b;
        for (auto& x : b) x = static_cast<std::uint8_t>(in.Rng()());
        // Odd passes narrow the last four bytes to 64 possible forms: 12 and 13 are zero, 14 is
        // below 32 (200 becomes 8), and 15 keeps its top bit alone. Even passes stay fully random.
        if (i % 2) b[12] = b[13] = 0, b[14] = static_cast<std::uint8_t>(b[14] % 32), b[15] &= 0x80;
        if (const auto d = Decimal::FromBytes(b)) {
            EXPECT_EQ(d->ToBytes(), b);
            EXPECT_EQ(Decimal::Parse(d->ToInvariantString(), Culture::Invariant())->ToBytes(), b);
        }
        // One value in three keeps all 64 bits; the others lose the top two and so lie between 0
        // and 2^62 - 1.
        const auto data = static_cast<std::int64_t>(in.Rng()() >> (i % 3 == 0 ? 0 : 2));
        if (const auto t = DateTime::FromBinary(data)) {
            EXPECT_LE(t->Ticks(), DateTime::kMaxTicks);
            // Local values are held to the tick limit but not to returning the same bits.
            if (t->Kind() != DateTimeKind::Local) {
                EXPECT_EQ(t->ToBinary(), data);
            }
        }
    }
}

TEST(ParserFuzz, Utf8Bytes) {
    Inputs in(0x0708);
    for (int i = 0; i < 5000; ++i) {
        // The starting text holds sequences of one, two, three and four bytes, and the alphabet
        // adds stray continuation bytes, lead bytes and 0xFF, so edits break sequences of each
        // length.
        const std::string bytes = in.Mutate("h\xC3\xA9llo \xF0\x9F\x90\x92 \xE2\x82\xAC",
                                            "\x80\xBF\xC2\xE0\xED\xF0\xF4\xFF");
        const std::u16string u = TextEncoding::Utf8ToUtf16(bytes);
        for (std::size_t k = 0; k < u.size(); ++k) {
            const bool high = u[k] >= 0xD800 && u[k] <= 0xDBFF;
            const bool low = u[k] >= 0xDC00 && u[k] <= 0xDFFF;
            ASSERT_FALSE(low) << "lone low surrogate";
            if (high) {
                ASSERT_TRUE(k + 1 < u.size() && u[k + 1] >= 0xDC00 && u[k + 1] <= 0xDFFF);
                // Steps over the low half of a checked pair, so the low check above sees unpaired
                // ones alone.
                ++k;
            }
        }
        // Starts from the decoded text, not the bytes: broken bytes have become U+FFFD by now,
        // which is itself valid and must survive the trip.
        EXPECT_EQ(TextEncoding::Utf8ToUtf16(TextEncoding::Utf16ToUtf8(u)), u);
    }
}

}  // namespace
}  // namespace engine
