#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The few primitives the save files need (OpenSSL libcrypto underneath), plus random bytes.
class Crypto {
public:
    using Block = std::array<std::uint8_t, 16>;

    struct AesKey {
        Block key;
        Block iv;
    };

    // PBKDF2 with HMAC-SHA1 over the password's UTF-8 bytes. Results are remembered for the
    // last few (password, salt, iterations, length) requests, since a save or load derives the
    // same key once per record. Throws ArgumentError for iterations < 1 or length > 4096.
    static std::vector<std::uint8_t> Pbkdf2Sha1(std::string_view password,
                                                std::span<const std::uint8_t> salt, int iterations,
                                                std::size_t length);
    // 32 derived bytes: the first 16 are the AES-128 key, the next 16 the CBC vector.
    static AesKey DeriveAesKey(std::string_view password, std::span<const std::uint8_t> salt,
                               int iterations);

    // AES-128-CBC with PKCS#7 padding: the output is the input rounded up to the next multiple
    // of 16, a whole block more when it already is one.
    static std::vector<std::uint8_t> AesCbcEncrypt(std::span<const std::uint8_t, 16> key,
                                                   std::span<const std::uint8_t, 16> iv,
                                                   std::span<const std::uint8_t> plain);
    // nullopt when the length is not a positive multiple of 16 or the padding is wrong, which
    // is what a wrong key or a cut text nearly always gives (there is no authentication tag:
    // about 1 in 256 wrong keys still ends in valid padding).
    static std::optional<std::vector<std::uint8_t>> AesCbcDecrypt(
        std::span<const std::uint8_t, 16> key, std::span<const std::uint8_t, 16> iv,
        std::span<const std::uint8_t> cipher);

    // From the operating system's secure generator.
    static std::vector<std::uint8_t> RandomBytes(std::size_t count);
    // A random (version 4) UUID in lower-case text form, "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx".
    static std::string NewUuid();
};

}  // namespace engine
