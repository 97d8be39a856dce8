#include "localization/text_row.hpp"

#include <cstdint>

namespace Localization {

namespace {

bool IsWhiteSpace(std::uint32_t cp) {
    return (cp >= 0x09 && cp <= 0x0D) || cp == 0x20 || cp == 0x85 || cp == 0xA0 || cp == 0x1680 ||
           (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F ||
           cp == 0x205F || cp == 0x3000;
}

// Length in bytes of the well-formed UTF-8 sequence starting at s[i], with its code point; 0 when
// the bytes there are not one (such bytes are never white space, so trimming stops at them).
std::size_t DecodeAt(std::string_view s, std::size_t i, std::uint32_t& cp) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    std::size_t n;
    if (c < 0x80) {
        cp = c;
        return 1;
    } else if ((c & 0xE0) == 0xC0) {
        n = 2;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        n = 3;
        cp = c & 0x0F;
    } else {
        return 0;  // nothing we trim lies beyond the three-byte range
    }
    if (i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    return n;
}

}  // namespace

std::string_view TrimWhiteSpace(std::string_view text) {
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::uint32_t cp = 0;
        const std::size_t n = DecodeAt(text, begin, cp);
        if (n == 0 || !IsWhiteSpace(cp)) break;
        begin += n;
    }
    std::size_t end = text.size();
    while (end > begin) {
        // Step back to the first byte of the last sequence (at most three bytes back).
        std::size_t start = end - 1;
        while (start > begin && end - start < 3 &&
               (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
            --start;
        std::uint32_t cp = 0;
        const std::size_t n = DecodeAt(text, start, cp);
        if (n == 0 || start + n != end || !IsWhiteSpace(cp)) break;
        end = start;
    }
    return text.substr(begin, end - begin);
}

TextRow::TextRow(const RowTexts& texts) {
    for (int i = 0; i < kColumnCount; ++i) texts_[i] = std::string(TrimWhiteSpace(texts[i]));
}

const std::string& TextRow::GetStringDataByIndex(int column) const {
    static const std::string empty;
    if (column < 0 || column >= kColumnCount) return empty;
    return texts_[column];
}

const std::string& TextRow::GetStringData(std::string_view code) const {
    return GetStringDataByIndex(ColumnOfCode(code));
}

std::string TextRow::ToString() const {
    std::string out;
    for (int i = 0; i < kColumnCount; ++i) {
        out += '{';
        out += kColumnCodes[i];
        out += " : ";
        out += texts_[i];
        out += "} ";
    }
    return out;
}

int TextRow::ColumnOfCode(std::string_view code) {
    for (int i = 0; i < kColumnCount; ++i)
        if (kColumnCodes[i] == code) return i;
    return -1;
}

}  // namespace Localization
