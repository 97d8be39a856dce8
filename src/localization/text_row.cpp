/*
 * Trims texts and keeps one string per language column, read back by index or by column code. The
 * constructor trims once, so the getters can hand out references to finished strings. A lookup by
 * code goes through ColumnOfCode and then the index getter, whose range check turns the -1 of an
 * unknown code into the empty text.
 */
#include "localization/text_row.hpp"

#include <algorithm>
#include <cstdint>

#include "engine/sys/text_encoding.hpp"

namespace Localization {

namespace {

bool IsWhiteSpace(std::uint32_t cp) {
    return (cp >= 0x09 && cp <= 0x0D) || cp == 0x20 || cp == 0x85 || cp == 0xA0 || cp == 0x1680 ||
           (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F ||
           cp == 0x205F || cp == 0x3000;
}

}  // namespace

std::string_view TrimWhiteSpace(std::string_view text) {
    // Malformed bytes are never white space, so trimming stops at them.
    std::size_t begin = text.size(), end = 0;
    // One forward pass: begin stops at the first character to keep, while end moves past each
    // later one. For " a b " begin is 1 and end is 4, which leaves "a b".
    for (std::size_t i = 0; i < text.size();) {
        const engine::TextEncoding::Utf8Char c = engine::TextEncoding::DecodeUtf8(text, i);
        if (!c.valid || !IsWhiteSpace(c.codePoint)) {
            begin = std::min(begin, i);
            end = i + c.length;
        }
        i += c.length;
    }
    // Empty or all-blank text leaves begin at the size and end at 0, hence the empty view.
    return begin < end ? text.substr(begin, end - begin) : std::string_view();
}

TextRow::TextRow(const RowTexts& texts) {
    for (int i = 0; i < kColumnCount; ++i) texts_[i] = std::string(TrimWhiteSpace(texts[i]));
}

const std::string& TextRow::GetStringDataByIndex(int column) const {
    // Static, because the caller receives a reference that must outlive this call.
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
