/*
 * Turns a name into a signed 32-bit number: the UTF-8 overload converts, and the UTF-16 one mixes
 * in unsigned arithmetic, where overflow simply wraps.
 */
#include "foundation/save/type_hash.hpp"

#include "engine/sys/text_encoding.hpp"

namespace SaveFormat {

std::int32_t TypeHash::Of(std::string_view utf8Name) {
    return Of(engine::TextEncoding::Utf8ToUtf16(utf8Name));
}

std::int32_t TypeHash::Of(std::u16string_view name) {
    if (name.empty()) return 0;
    std::uint32_t h = static_cast<std::uint32_t>(name.size());
    std::size_t i = 0;
    for (; i + 1 < name.size(); i += 2) {
        h += name[i];
        const std::uint32_t t = (static_cast<std::uint32_t>(name[i + 1]) << 11) ^ h;
        h = (h << 16) ^ t;
        h += h >> 11;
    }
    // An odd length leaves one unit over: "abc" mixes 'a' and 'b' above and 'c' here.
    if (i < name.size()) {
        h += name[i];
        h ^= h << 11;
        h += h >> 17;
    }
    h ^= h << 3;
    h += h >> 5;
    h ^= h << 4;
    h += h >> 17;
    h ^= h << 25;
    h += h >> 6;
    return static_cast<std::int32_t>(h);
}

}  // namespace SaveFormat
