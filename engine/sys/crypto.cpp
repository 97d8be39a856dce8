/*
 * Derives keys with PBKDF2, encrypts and decrypts with AES-128-CBC, and draws random bytes, all
 * through OpenSSL. A password and salt go into DeriveAesKey, which splits the output of Pbkdf2Sha1
 * into a key and a vector for the encrypt and decrypt calls. Two things live on between calls: a
 * process-wide cache of derived keys behind a mutex, and one cipher context per thread. Decryption
 * reports unusable input as nullopt, while the other calls throw on failure.
 */
#include "engine/sys/crypto.hpp"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <memory>
#include <mutex>
#include <stdexcept>

#include "engine/sys/errors.hpp"

namespace engine {

namespace {

// An entry matches only when all inputs agree. The requested length has no field of its own
// because derived.size() gives it.
struct CachedKey {
    std::string password;
    std::vector<std::uint8_t> salt;
    int iterations = 0;
    std::vector<std::uint8_t> derived;
};

// A handful of entries: the game has two passwords and one salt.
constexpr std::size_t kKeyCacheSize = 8;

struct KeyCache {
    std::mutex mutex;
    std::vector<CachedKey> entries;  // most recent first
};

KeyCache& Cache() {
    static KeyCache cache;
    return cache;
}

struct CtxDeleter {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

// One cipher context per thread, reset between uses; the cipher is fetched once.
EVP_CIPHER_CTX* Context() {
    // The pointer handed out is borrowed: the thread's unique_ptr keeps ownership, and the next
    // call on the same thread wipes the context, so finish one operation before starting another.
    thread_local std::unique_ptr<EVP_CIPHER_CTX, CtxDeleter> ctx(EVP_CIPHER_CTX_new());
    if (!ctx) throw std::bad_alloc();
    EVP_CIPHER_CTX_reset(ctx.get());
    return ctx.get();
}

const EVP_CIPHER* Aes128Cbc() {
    // If the fetch fails the static stays null, so every later call throws too.
    static EVP_CIPHER* cipher = EVP_CIPHER_fetch(nullptr, "AES-128-CBC", nullptr);
    if (!cipher) throw std::runtime_error("AES-128-CBC is not available");
    return cipher;
}

}  // namespace

std::vector<std::uint8_t> Crypto::Pbkdf2Sha1(std::string_view password,
                                             std::span<const std::uint8_t> salt, int iterations,
                                             std::size_t length) {
    if (iterations < 1) throw ArgumentError("PBKDF2 needs at least one iteration");
    if (length > 4096) throw ArgumentError("PBKDF2 output too long");
    if (password.size() > INT_MAX || salt.size() > INT_MAX) throw ArgumentError("input too long");
    KeyCache& cache = Cache();
    {
        // The lock covers the lookup only. The derivation below runs without it, so a slow request
        // does not hold up threads whose key is already cached.
        std::lock_guard lock(cache.mutex);
        for (std::size_t i = 0; i < cache.entries.size(); ++i) {
            CachedKey& e = cache.entries[i];
            if (e.iterations == iterations && e.derived.size() == length &&
                e.password == password &&
                std::equal(e.salt.begin(), e.salt.end(), salt.begin(), salt.end())) {
                // After the swap e refers to the displaced entry, which is why the result is read
                // from entries[0].
                if (i != 0) std::swap(cache.entries[0], e);
                return cache.entries[0].derived;
            }
        }
    }
    std::vector<std::uint8_t> out(length);
    if (length > 0 && PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                                        salt.data(), static_cast<int>(salt.size()), iterations,
                                        EVP_sha1(), static_cast<int>(length), out.data()) != 1) {
        throw std::runtime_error("PBKDF2 failed");
    }
    std::lock_guard lock(cache.mutex);
    if (cache.entries.size() == kKeyCacheSize) cache.entries.pop_back();
    cache.entries.insert(
        cache.entries.begin(),
        CachedKey{std::string(password), std::vector<std::uint8_t>(salt.begin(), salt.end()),
                  iterations, out});
    return out;
}

Crypto::AesKey Crypto::DeriveAesKey(std::string_view password, std::span<const std::uint8_t> salt,
                                    int iterations) {
    // One request for 32 bytes, not two for 16: a second call with the same inputs would return
    // the same first bytes, making key and vector equal.
    const std::vector<std::uint8_t> d = Pbkdf2Sha1(password, salt, iterations, 32);
    AesKey k;
    std::copy(d.begin(), d.begin() + 16, k.key.begin());
    std::copy(d.begin() + 16, d.end(), k.iv.begin());
    return k;
}

std::vector<std::uint8_t> Crypto::AesCbcEncrypt(std::span<const std::uint8_t, 16> key,
                                                std::span<const std::uint8_t, 16> iv,
                                                std::span<const std::uint8_t> plain) {
    if (plain.size() > INT_MAX - 32) throw ArgumentError("plaintext too long");
    EVP_CIPHER_CTX* ctx = Context();
    // Padding adds 1 to 16 bytes: 5 bytes give 5 + 16 - 5 = 16, and 16 bytes give 16 + 16 - 0 =
    // 32.
    std::vector<std::uint8_t> out(plain.size() + 16 - plain.size() % 16);
    int n1 = 0, n2 = 0;
    if (EVP_EncryptInit_ex2(ctx, Aes128Cbc(), key.data(), iv.data(), nullptr) != 1 ||
        EVP_EncryptUpdate(ctx, out.data(), &n1, plain.data(), static_cast<int>(plain.size())) !=
            1 ||
        EVP_EncryptFinal_ex(ctx, out.data() + n1, &n2) != 1) {
        throw std::runtime_error("AES encryption failed");
    }
    out.resize(static_cast<std::size_t>(n1 + n2));
    return out;
}

std::optional<std::vector<std::uint8_t>> Crypto::AesCbcDecrypt(
    std::span<const std::uint8_t, 16> key, std::span<const std::uint8_t, 16> iv,
    std::span<const std::uint8_t> cipher) {
    // Padding adds at least one byte, so even an empty plaintext encrypts to a full block and
    // empty input cannot be valid.
    if (cipher.empty() || cipher.size() % 16 != 0 || cipher.size() > INT_MAX - 32) {
        return std::nullopt;
    }
    EVP_CIPHER_CTX* ctx = Context();
    std::vector<std::uint8_t> out(cipher.size() + 16);
    int n1 = 0, n2 = 0;
    if (EVP_DecryptInit_ex2(ctx, Aes128Cbc(), key.data(), iv.data(), nullptr) != 1 ||
        EVP_DecryptUpdate(ctx, out.data(), &n1, cipher.data(), static_cast<int>(cipher.size())) !=
            1 ||
        EVP_DecryptFinal_ex(ctx, out.data() + n1, &n2) != 1) {
        return std::nullopt;  // bad padding
    }
    // Cuts off the padding: 32 bytes made from a 16-byte plaintext give n1 = 16 and n2 = 0.
    out.resize(static_cast<std::size_t>(n1 + n2));
    return out;
}

std::vector<std::uint8_t> Crypto::RandomBytes(std::size_t count) {
    if (count > INT_MAX) throw ArgumentError("too many random bytes");
    std::vector<std::uint8_t> out(count);
    if (count && RAND_bytes(out.data(), static_cast<int>(count)) != 1) {
        throw std::runtime_error("secure random generator failed");
    }
    return out;
}

std::string Crypto::NewUuid() {
    std::vector<std::uint8_t> b = RandomBytes(16);
    b[6] = static_cast<std::uint8_t>((b[6] & 0x0F) | 0x40);  // version 4
    b[8] = static_cast<std::uint8_t>((b[8] & 0x3F) | 0x80);  // RFC 4122 variant
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(36);
    for (int i = 0; i < 16; ++i) {
        // Dashes before bytes 4, 6, 8 and 10 give groups of 8-4-4-4-12 digits, 36 characters in
        // all.
        if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
        out += kHex[b[i] >> 4];
        out += kHex[b[i] & 15];
    }
    return out;
}

}  // namespace engine
