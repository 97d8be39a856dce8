#pragma once
#include <string>
#include <string_view>

namespace engine {

// UTF-8 <-> UTF-16 code units. Malformed input never fails: each maximal invalid subsequence
// of UTF-8 and each unpaired surrogate of UTF-16 becomes U+FFFD.
class TextEncoding {
public:
    static std::u16string Utf8ToUtf16(std::string_view utf8);
    static std::string Utf16ToUtf8(std::u16string_view utf16);
    // Appends the code point (U+FFFD for surrogates and values above U+10FFFF).
    static void AppendUtf8(std::string& out, char32_t codePoint);
};

}  // namespace engine
