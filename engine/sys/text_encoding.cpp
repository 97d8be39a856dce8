/*
 * Converts between UTF-8 and UTF-16 and counts characters. DecodeUtf8 is the single reader of
 * UTF-8: counting and Utf8ToUtf16 step through the text by the length it returns, which is at
 * least 1, so their loops end. AppendUtf8 writes code points of any size, and Utf16ToUtf8 joins
 * surrogate pairs before handing them to it. Malformed input turns into the replacement character
 * on both paths.
 */
#include "engine/sys/text_encoding.hpp"

#include <cstdint>

namespace engine {

TextEncoding::Utf8Char TextEncoding::DecodeUtf8(std::string_view s, std::size_t at) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(s.data());
    const std::size_t n = s.size();
    const std::uint8_t b0 = p[at];
    if (b0 < 0x80) return {b0, 1, true};
    int need;
    char32_t cp;
    std::uint8_t lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        need = 1;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        need = 2;
        cp = b0 & 0x0F;
        // Limiting the second byte is enough: E0 80..9F would encode values below 0x800, which fit
        // in two bytes.
        if (b0 == 0xE0) lo = 0xA0;  // no overlongs
        if (b0 == 0xED) hi = 0x9F;  // no surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        need = 3;
        cp = b0 & 0x07;
        if (b0 == 0xF0) lo = 0x90;
        if (b0 == 0xF4) hi = 0x8F;  // nothing above U+10FFFF
    } else {
        // A stray continuation byte (80..BF), C0 and C1, which could only start overlong forms,
        // and F5..FF.
        return {kReplacement, 1, false};
    }
    std::size_t j = at + 1;
    int got = 0;
    // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC. The narrowed
    // range holds for the second byte only, so it is widened after the first pass.
    while (got < need && j < n && p[j] >= lo && p[j] <= hi) {
        cp = (cp << 6) | (p[j] & 0x3F);
        ++j;
        ++got;
        lo = 0x80;
        hi = 0xBF;
    }
    // A broken sequence is replaced once; the offending byte starts the next character.
    if (got < need) return {kReplacement, j - at, false};
    return {cp, j - at, true};
}

std::size_t TextEncoding::Utf8Length(std::string_view s) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < s.size(); i += DecodeUtf8(s, i).length) ++count;
    return count;
}

void TextEncoding::AppendUtf8(std::string& out, char32_t cp) {
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = kReplacement;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::u16string TextEncoding::Utf8ToUtf16(std::string_view s) {
    std::u16string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const Utf8Char c = DecodeUtf8(s, i);
        i += c.length;
        if (c.codePoint >= 0x10000) {
            // A pair carries 20 bits above 0x10000: U+1F600 leaves 0xF600, whose top ten bits give
            // D83D and low ten bits DE00.
            const char32_t v = c.codePoint - 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(c.codePoint));
        }
    }
    return out;
}

std::string TextEncoding::Utf16ToUtf8(std::u16string_view s) {
    std::string out;
    out.reserve(s.size() * 3 / 2);
    for (std::size_t i = 0; i < s.size(); ++i) {
        char32_t c = s[i];
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
            continue;
        }
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 &&
            s[i + 1] <= 0xDFFF) {
            // The inverse of the split in Utf8ToUtf16; the extra increment skips the low half,
            // which is already used.
            c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        }
        AppendUtf8(out, c);  // a lone surrogate becomes U+FFFD
    }
    return out;
}

}  // namespace engine
