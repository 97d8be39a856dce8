/*
 * Converts bytes to Base64 text and back, passing 24 bits at a time between three bytes and four
 * symbols. Both directions rest on kAlphabet: Encode indexes it, and Decode looks symbols up in
 * kValues, the reverse table built from it at compile time. Decode goes over the text twice, first
 * to count symbols, then to convert them, because the padding rule needs to know where the last
 * quartet is.
 */
#include "engine/sys/base64.hpp"

#include <array>

namespace engine {

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Negative, so they cannot collide with the symbol values 0 to 63. '=' stays kBad in the table,
// which is why Decode tests for it first.
constexpr std::int8_t kSkip = -2, kBad = -1;

constexpr std::array<std::int8_t, 256> kValues = [] {
    std::array<std::int8_t, 256> t{};
    for (auto& v : t) v = kBad;
    for (int i = 0; i < 64; ++i)
        t[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    for (char c : {' ', '\t', '\r', '\n'}) t[static_cast<unsigned char>(c)] = kSkip;
    return t;
}();
}  // namespace

std::string Base64::Encode(std::span<const std::uint8_t> b) {
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((b.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= b.size(); i += 3) {
        const std::uint32_t v = (b[i] << 16) | (b[i + 1] << 8) | b[i + 2];
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    if (const std::size_t rest = b.size() - i) {
        // Missing bytes count as zero bits. The single byte 0x4D gives the values 19 and 16, so
        // "TQ==".
        const std::uint32_t v = (b[i] << 16) | (rest == 2 ? b[i + 1] << 8 : 0);
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::string Base64::Encode(std::string_view bytes) {
    return Encode(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::optional<std::vector<std::uint8_t>> Base64::Decode(std::string_view text) {
    std::size_t n = 0;  // symbols, white space left out
    for (const char ch : text) n += kValues[static_cast<unsigned char>(ch)] != kSkip;
    if (n % 4 != 0) return std::nullopt;
    std::vector<std::uint8_t> out;
    out.reserve(n / 4 * 3);
    std::uint32_t acc = 0;
    std::size_t seen = 0;
    int padding = 0;
    for (const char ch : text) {
        const std::int8_t v = kValues[static_cast<unsigned char>(ch)];
        if (v == kSkip) continue;
        ++seen;
        if (ch == '=') {
            // Only the third and fourth place of the last quartet may be padding.
            if (seen + 4 <= n || (seen - 1) % 4 < 2) return std::nullopt;
            ++padding;
            // Shifts in zeros to keep the real bytes at their usual bit positions.
            acc <<= 6;
        } else {
            // A symbol after padding is refused, as in "TQ=A".
            if (v == kBad || padding) return std::nullopt;
            acc = (acc << 6) | static_cast<std::uint32_t>(v);
        }
        if (seen % 4 == 0) {
            out.push_back(static_cast<std::uint8_t>(acc >> 16));
            // Each '=' drops one byte: "TQ==" yields one.
            if (padding < 2) out.push_back(static_cast<std::uint8_t>(acc >> 8));
            if (padding < 1) out.push_back(static_cast<std::uint8_t>(acc));
            acc = 0;
        }
    }
    return out;
}

}  // namespace engine
