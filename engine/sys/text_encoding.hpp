#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// The one reading of UTF-8 in the engine and the game. Malformed input never fails: each maximal
// invalid subsequence of UTF-8 (a bad byte, a sequence cut short, an overlong form, an encoded
// surrogate, anything above U+10FFFF) reads as one U+FFFD, and reading resumes right after it;
// each unpaired surrogate of UTF-16 becomes U+FFFD.
class TextEncoding {
public:
    static constexpr char32_t kReplacement = 0xFFFD;

    struct Utf8Char {
        char32_t codePoint;  // U+FFFD when malformed
        std::size_t length;  // bytes read, at least 1
        bool valid;          // false when the bytes were malformed
    };

    // The character starting at utf8[at]; at must be inside the text.
    static Utf8Char DecodeUtf8(std::string_view utf8, std::size_t at);
    // Characters in the text, each malformed subsequence counting as one.
    static std::size_t Utf8Length(std::string_view utf8);
    // Appends the code point (U+FFFD for surrogates and values above U+10FFFF).
    static void AppendUtf8(std::string& out, char32_t codePoint);

    static std::u16string Utf8ToUtf16(std::string_view utf8);
    static std::string Utf16ToUtf8(std::u16string_view utf16);
};

}  // namespace engine
