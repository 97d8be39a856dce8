#pragma once
#include <cstdint>
#include <string_view>

namespace engine {

constexpr std::uint64_t HashName(std::string_view s) {
    std::uint64_t h = 1469598103934665603ull;
    for (char c : s) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

// A method or message name with its hash computed once; literals hash at compile time.
struct Name {
    std::string_view text;
    std::uint64_t hash = 0;
    constexpr Name() = default;
    constexpr Name(std::string_view t) : text(t), hash(HashName(t)) {}  // NOLINT
    constexpr Name(const char* t) : Name(std::string_view(t)) {}        // NOLINT
    constexpr bool operator==(const Name& o) const { return hash == o.hash && text == o.text; }
};

}  // namespace engine
