/*
 * Pins key derivation, AES-CBC encryption and random identifiers to known answers, so that data
 * written earlier stays readable. Expected bytes are written as hex text and decoded by a helper.
 * The save-file cases chain the steps: a password and the shared salt give a key and vector, which
 * then encrypt and decrypt. Decryption returns an optional, and the error cases expect it to be
 * empty.
 */
#include "engine/sys/crypto.hpp"

#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "engine/sys/errors.hpp"

namespace engine {
namespace {

// Reads two digits per byte. An odd digit at the end is dropped, and std::stoi throws if a pair
// does not start with a hex digit.
std::vector<std::uint8_t> Hex(std::string_view hex) {
    std::vector<std::uint8_t> out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        out.push_back(
            static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    }
    return out;
}

std::vector<std::uint8_t> Bytes(std::string_view s) {
    return {s.begin(), s.end()};
}

// The save files' derivation: fixed salt, 50 iterations, 32 bytes (key then vector).
const std::vector<std::uint8_t> kSaveSalt = Hex("5a1c93e07fb24d681ec7039ab5f2d4");

TEST(Crypto, Pbkdf2Sha1KnownAnswers) {
    struct Case {
        const char* password;
        const char* salt;
        int iterations;
        const char* hex;
    };
    // The last case asks for 25 bytes, more than the 20 of one SHA-1 output, so it also covers
    // joining a second derived block.
    const Case cases[] = {
        {"password", "salt", 1, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
        {"password", "salt", 2, "ea600e44311f192490414fa62d3027f05da0c066"},
        {"password", "salt", 4096, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096,
         "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
    };
    for (int pass = 0; pass < 2; ++pass) {  // the second pass is served from the cache
        for (const auto& c : cases) {
            const auto expected = Hex(c.hex);
            // The length asked for comes from the expected answer, so each case sets its own
            // output size.
            EXPECT_EQ(Crypto::Pbkdf2Sha1(c.password, Bytes(c.salt), c.iterations, expected.size()),
                      expected)
                << c.password << '/' << c.iterations;
        }
    }
    EXPECT_THROW(Crypto::Pbkdf2Sha1("p", Bytes("s"), 0, 16), ArgumentError);
}

TEST(Crypto, SaveFileKeyAndCipherText) {
    const Crypto::AesKey k = Crypto::DeriveAesKey("R47WJEM83TUXD", kSaveSalt, 50);
    const auto derived = Hex("4a428d7aadcb203332654493d9d23d090dd7c81a53289b54addfc3a4d459c34d");
    // The 32 derived bytes are split in order: the first 16 are the key, the next 16 the vector.
    EXPECT_TRUE(std::equal(k.key.begin(), k.key.end(), derived.begin()));
    EXPECT_TRUE(std::equal(k.iv.begin(), k.iv.end(), derived.begin() + 16));
    // The int 1000 as stored under a tag: four bytes in, one block out.
    const std::vector<std::uint8_t> plain = {0xE8, 0x03, 0x00, 0x00};
    const auto cipher = Crypto::AesCbcEncrypt(k.key, k.iv, plain);
    EXPECT_EQ(cipher, Hex("3ad6e5deef5a5e47cb42d1357ae86e5f"));
    EXPECT_EQ(Crypto::AesCbcDecrypt(k.key, k.iv, cipher), plain);
    // The second file has its own password.
    const Crypto::AesKey k2 = Crypto::DeriveAesKey("kqDCr772RxOwPQqE", kSaveSalt, 50);
    EXPECT_EQ(Crypto::AesCbcEncrypt(k2.key, k2.iv, std::vector<std::uint8_t>{1}),
              Hex("e569290ca4a124d0fbaf6b5008ef1565"));
}

TEST(Crypto, AesCbcPaddingAndNistVector) {
    // NIST SP 800-38A F.2.1: the first block; PKCS#7 then adds a whole block.
    const auto key = Hex("2b7e151628aed2a6abf7158809cf4f3c");
    const auto iv = Hex("000102030405060708090a0b0c0d0e0f");
    std::array<std::uint8_t, 16> k{}, v{};
    std::copy(key.begin(), key.end(), k.begin());
    std::copy(iv.begin(), iv.end(), v.begin());
    const auto c = Crypto::AesCbcEncrypt(k, v, Hex("6bc1bee22e409f96e93d7e117393172a"));
    ASSERT_EQ(c.size(), 32u);
    // In CBC a block depends only on those before it, so the padding block added after it leaves
    // the published first block unchanged.
    EXPECT_EQ(std::vector<std::uint8_t>(c.begin(), c.begin() + 16),
              Hex("7649abac8119b246cee98e9b12e9197d"));

    for (std::size_t n : {0u, 1u, 15u, 16u, 17u, 100u}) {
        const std::vector<std::uint8_t> plain(n, 0x5A);
        const auto cipher = Crypto::AesCbcEncrypt(k, v, plain);
        // Padding is always added, even to full blocks: 15 bytes give 16, 16 give 32 and 100 give
        // 112.
        EXPECT_EQ(cipher.size(), (n / 16 + 1) * 16) << n;
        EXPECT_EQ(Crypto::AesCbcDecrypt(k, v, cipher), plain) << n;
    }
}

TEST(Crypto, DecryptionErrors) {
    const Crypto::AesKey right = Crypto::DeriveAesKey("R47WJEM83TUXD", kSaveSalt, 50);
    const Crypto::AesKey wrong = Crypto::DeriveAesKey("kqDCr772RxOwPQqE", kSaveSalt, 50);
    // Not 0x01..0x10: a first block of those could itself look padded.
    const std::vector<std::uint8_t> plain(20, 0x41);
    const auto cipher = Crypto::AesCbcEncrypt(right.key, right.iv, plain);

    // Only the padding can reveal a wrong key here, as CBC carries no checksum. All inputs are
    // fixed, so the outcome is the same on every run.
    EXPECT_FALSE(Crypto::AesCbcDecrypt(wrong.key, wrong.iv, cipher).has_value());
    EXPECT_FALSE(Crypto::AesCbcDecrypt(right.key, right.iv, {}).has_value());
    auto shortened = cipher;
    shortened.pop_back();
    // 31 bytes are not a whole number of blocks.
    EXPECT_FALSE(Crypto::AesCbcDecrypt(right.key, right.iv, shortened).has_value());
    auto lastBlockGone = cipher;
    // The 20 bytes fill two blocks. The one left decrypts to sixteen 0x41, and 0x41 is 65, too
    // large for a padding length.
    lastBlockGone.resize(16);
    EXPECT_FALSE(Crypto::AesCbcDecrypt(right.key, right.iv, lastBlockGone).has_value());
    auto flipped = cipher;
    // In CBC a flipped bit in one cipher block flips the same bit in the next plain block. The
    // last byte goes from 0x0C to 0x0D, which no longer agrees with the 0x0C bytes before it.
    flipped[15] ^= 0x01;  // changes the padding byte of the last block
    EXPECT_FALSE(Crypto::AesCbcDecrypt(right.key, right.iv, flipped).has_value());
}

TEST(Crypto, RandomUuidVersion4) {
    // The fixed 4 is the version digit, and 8, 9, a or b the variant digit. Hex letters must be
    // lower case.
    const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    std::set<std::string> seen;
    for (int i = 0; i < 64; ++i) {
        const std::string id = Crypto::NewUuid();
        EXPECT_TRUE(std::regex_match(id, form)) << id;
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 64u);
    EXPECT_EQ(Crypto::RandomBytes(33).size(), 33u);
}

}  // namespace
}  // namespace engine
