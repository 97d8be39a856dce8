/*
 * Turns marked-up text into plain text plus styled byte ranges, and colour strings into colours.
 * Parse walks the input once, copying text and keeping the current style in one State. An opening
 * tag saves that style on a stack and changes it, and the matching end tag restores it. Before
 * each such change the text gathered so far is closed off as a span, so the spans follow each
 * other without gaps. ParseColor serves the colour tags and also stands alone.
 */
#include "engine/render/rich_text.hpp"

#include <array>
#include <cctype>

namespace engine {

namespace {

struct NamedColor {
    const char* name;
    std::uint32_t rgb;
};
constexpr std::array<NamedColor, 23> kNames{{
    {"aqua", 0x00FFFF},    {"black", 0x000000},    {"blue", 0x0000FF},      {"brown", 0xA52A2A},
    {"cyan", 0x00FFFF},    {"darkblue", 0x0000A0}, {"fuchsia", 0xFF00FF},   {"green", 0x008000},
    {"grey", 0x808080},    {"gray", 0x808080},     {"lightblue", 0xADD8E6}, {"lime", 0x00FF00},
    {"magenta", 0xFF00FF}, {"maroon", 0x800000},   {"navy", 0x000080},      {"olive", 0x808000},
    {"orange", 0xFFA500},  {"purple", 0x800080},   {"red", 0xFF0000},       {"silver", 0xC0C0C0},
    {"teal", 0x008080},    {"white", 0xFFFFFF},    {"yellow", 0xFFFF00},
}};

// Returns -1 for a character that is no hex digit, which ParseColor tests for before using the
// value.
int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts matter: tolower is undefined for negative values, which a plain char can hold for
    // non-ASCII bytes.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

struct State {
    std::optional<Color> color;
    bool bold = false;
    bool italic = false;
};

enum class TagKind { Color, Bold, Italic };

}  // namespace

// One pair of matching quotes is dropped first, so "red" in quotes and bare red give the same
// colour.
std::optional<Color> RichText::ParseColor(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    if (!v.empty() && v[0] == '#') {
        const std::string_view h = v.substr(1);
        // Only even lengths get through, so reading h[i + 1] below stays inside the string.
        if (h.size() != 6 && h.size() != 8) return std::nullopt;
        // Alpha starts at 255 and stays so for six digits: #FF8000 gives 255, 128, 0, 255,
        // returned as about 1, 0.5, 0, 1.
        int bytes[4] = {0, 0, 0, 255};
        for (std::size_t i = 0; i < h.size(); i += 2) {
            const int hi = Hex(h[i]), lo = Hex(h[i + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            bytes[i / 2] = hi * 16 + lo;
        }
        return Color{bytes[0] / 255.0f, bytes[1] / 255.0f, bytes[2] / 255.0f, bytes[3] / 255.0f};
    }
    for (const auto& n : kNames) {
        if (EqualsNoCase(v, n.name)) {
            return Color{static_cast<float>((n.rgb >> 16) & 0xFF) / 255.0f,
                         static_cast<float>((n.rgb >> 8) & 0xFF) / 255.0f,
                         static_cast<float>(n.rgb & 0xFF) / 255.0f, 1};
        }
    }
    return std::nullopt;
}

void RichText::Parse(std::string_view s, std::string& plain, std::vector<RichSpan>& spans) {
    // The input must not be a view into plain, which is emptied here and appended to while the
    // input is still being read.
    plain.clear();
    spans.clear();
    std::vector<std::pair<TagKind, State>> stack;  // the state before each open tag
    State cur;
    std::size_t spanStart = 0;
    // Ends the current run with the style in force, so it has to run before cur changes. Empty
    // runs add no span: a<b>b</b> gives 0 to 1 plain and 1 to 2 bold, and nothing after.
    auto flush = [&] {
        if (plain.size() > spanStart)
            spans.push_back({spanStart, plain.size(), cur.color, cur.bold, cur.italic});
        spanStart = plain.size();
    };
    std::size_t i = 0;
    while (i < s.size()) {
        if (s[i] != '<') {
            const std::size_t next = s.find('<', i);
            const std::size_t end = next == std::string_view::npos ? s.size() : next;
            plain.append(s.substr(i, end - i));
            i = end;
            continue;
        }
        const std::size_t close = s.find('>', i + 1);
        // With no '>' left no further tag can follow, so the rest is plain text.
        if (close == std::string_view::npos) {
            plain.append(s.substr(i));
            break;
        }
        const std::string_view tag = s.substr(i + 1, close - i - 1);
        bool handled = false;
        if (tag.size() > 6 && EqualsNoCase(tag.substr(0, 6), "color=")) {
            if (auto c = ParseColor(tag.substr(6))) {
                flush();
                stack.push_back({TagKind::Color, cur});
                cur.color = c;
                handled = true;
            }
        } else if (EqualsNoCase(tag, "b") || EqualsNoCase(tag, "i")) {
            flush();
            const bool bold = EqualsNoCase(tag, "b");
            stack.push_back({bold ? TagKind::Bold : TagKind::Italic, cur});
            (bold ? cur.bold : cur.italic) = true;
            handled = true;
        } else if (!tag.empty() && tag[0] == '/') {
            const std::string_view name = tag.substr(1);
            TagKind kind;
            bool known = true;
            if (EqualsNoCase(name, "color")) {
                kind = TagKind::Color;
            } else if (EqualsNoCase(name, "b")) {
                kind = TagKind::Bold;
            } else if (EqualsNoCase(name, "i")) {
                kind = TagKind::Italic;
            } else {
                known = false;
            }
            // Only the innermost open tag can be closed: in <b><i>x</b> the end tag stays as text
            // and both styles go on. Testing known first keeps kind from being read unset.
            if (known && !stack.empty() && stack.back().first == kind) {
                flush();
                cur = stack.back().second;
                stack.pop_back();
                handled = true;
            }
        }
        if (handled) {
            i = close + 1;
        } else {
            // Only the '<' is taken as text and scanning resumes right after it, so in <x<b> the
            // inner <b> still works as a tag.
            plain.push_back('<');
            ++i;
        }
    }
    // Closes the last run; tags left open simply style the text up to its end.
    flush();
}

}  // namespace engine
