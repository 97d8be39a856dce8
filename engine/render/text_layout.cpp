/*
 * Turns styled text into line breaks, sizes and finally pixels. Prepare decodes the string, picks
 * a script and a font face for each character, finds the break places and groups characters into
 * runs. Layout measures those at one pixel size and fills lines, and Render draws the lines with
 * SDL_ttf and blends them into the bitmap's textures. One shared Shaper carries the state from
 * step to step, so the steps must come in that order and two texts cannot be worked on at once.
 */
#include "engine/render/text_layout.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <hb.h>
#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/render/font_library.hpp"
#include "engine/render/pixel.hpp"
#include "engine/render/rich_text.hpp"
#include "engine/sys/text_encoding.hpp"

namespace engine {

namespace {

// Goes up on every Bake call, empty text included; Measure and MissingGlyphs leave it alone.
long long gBakes = 0;
using Slot = FontLibrary::Slot;

// --- characters ----------------------------------------------------------------------------------

bool IsSpace(char32_t c) {
    // The no-break space U+00A0 is not in the list, so it is measured as part of the word around
    // it and counts in a line's width. Tabs need no entry because Prepare has turned them into
    // spaces.
    return c == ' ' || c == 0x3000 || (c >= 0x2000 && c <= 0x200A) || c == 0x205F || c == 0x1680;
}
bool IsNewline(char32_t c) {
    return c == '\n' || c == 0x2028 || c == 0x2029;
}
// Combining marks belong to the character before them. The code that cuts text between characters
// asks this first, so that an accent is not parted from its letter.
bool IsMark(char32_t c) {
    const auto cat = hb_unicode_general_category(hb_unicode_funcs_get_default(), c);
    return cat == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK ||
           cat == HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK ||
           cat == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK;
}
bool IsWideScript(hb_script_t s) {
    return s == HB_SCRIPT_HAN || s == HB_SCRIPT_HIRAGANA || s == HB_SCRIPT_KATAKANA ||
           s == HB_SCRIPT_BOPOMOFO || s == HB_SCRIPT_HANGUL;
}

// Han characters are shared by several languages that draw them differently, so the language tag
// decides first and the text's own kana or hangul only when the tag does not. "zh-Hant" and
// "zh-TW" give traditional, "zh-CN" simplified; with the tag "en", text with kana gives Japanese,
// and plain Han falls to simplified Chinese.
Slot CjkSlot(std::string_view lang, bool hasKana, bool hasHangul) {
    auto starts = [&](std::string_view p) {
        return lang.size() >= p.size() && lang.substr(0, p.size()) == p;
    };
    if (starts("ja")) return Slot::Japanese;
    if (starts("ko")) return Slot::Korean;
    if (starts("zh")) {
        if (lang.find("Hant") != std::string_view::npos ||
            lang.find("TW") != std::string_view::npos ||
            lang.find("HK") != std::string_view::npos || lang.find("MO") != std::string_view::npos)
            return Slot::ChineseTraditional;
        return Slot::ChineseSimplified;
    }
    if (hasKana) return Slot::Japanese;
    if (hasHangul) return Slot::Korean;
    return Slot::ChineseSimplified;
}

// --- line breaks ---------------------------------------------------------------------------------

class Breaks {
public:
    // Marks brk[i] where a line may break before character i.
    static void Find(const std::vector<char32_t>& cps, std::string_view lang,
                     std::vector<std::uint8_t>& brk) {
        const std::size_t n = cps.size();
        brk.assign(n, 0);
        if (n == 0) return;
        icu::BreakIterator* bi = Iterator(lang);
        // Without an ICU iterator for the language the simple rules below still give usable
        // breaks.
        if (!bi) return Simple(cps, brk);
        icu::UnicodeString u;
        static std::vector<int32_t> toCp;  // scratch, kept between calls
        toCp.clear();
        // ICU counts positions in UTF-16 units, where a character from U+10000 up takes two, so
        // toCp maps units back to characters. Letter, emoji, letter gives 0, 1, 1, 2 and the end
        // entry 3: a boundary at unit 3 is character 2.
        for (std::size_t i = 0; i < n; ++i) {
            const char32_t c = cps[i];
            u.append(static_cast<UChar32>(c));
            toCp.push_back(static_cast<int32_t>(i));
            if (c >= 0x10000) toCp.push_back(static_cast<int32_t>(i));
        }
        toCp.push_back(static_cast<int32_t>(n));
        // The iterator reads u in place and keeps no copy, so u must stay unchanged until the walk
        // ends. A cached iterator gets a new text here before it is used again.
        bi->setText(u);
        for (int32_t p = bi->next(); p != icu::BreakIterator::DONE; p = bi->next()) {
            if (p <= 0 || static_cast<std::size_t>(p) >= toCp.size()) continue;
            const int32_t ci = toCp[static_cast<std::size_t>(p)];
            // The boundary at the end of the text maps to n, which has no entry in brk, so it is
            // dropped along with position 0.
            if (ci > 0 && static_cast<std::size_t>(ci) < n) brk[static_cast<std::size_t>(ci)] = 1;
        }
    }

private:
    // Iterators are costly to make, so one is kept per language. A failure is kept as null too and
    // is not tried again while the entry lasts. The pointer is good only until the next call,
    // which may empty the cache.
    static icu::BreakIterator* Iterator(std::string_view lang) {
        static std::map<std::string, std::unique_ptr<icu::BreakIterator>, std::less<>> cache;
        std::string key(lang.empty() ? "en" : lang);
        // ICU locale names use underscores: "zh-Hant" becomes "zh_Hant".
        std::replace(key.begin(), key.end(), '-', '_');
        if (auto it = cache.find(key); it != cache.end()) return it->second.get();
        if (cache.size() > 32) cache.clear();
        UErrorCode err = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> bi(
            icu::BreakIterator::createLineInstance(icu::Locale(key.c_str()), err));
        if (U_FAILURE(err)) bi.reset();
        return (cache[key] = std::move(bi)).get();
    }
    // After spaces, and around wide characters.
    static void Simple(const std::vector<char32_t>& cps, std::vector<std::uint8_t>& brk) {
        auto funcs = hb_unicode_funcs_get_default();
        for (std::size_t i = 1; i < cps.size(); ++i) {
            // The mark goes on the first character after the spaces, which leaves the spaces at
            // the end of the line before.
            const bool afterSpace = IsSpace(cps[i - 1]) && !IsSpace(cps[i]);
            const bool wide = IsWideScript(hb_unicode_script(funcs, cps[i])) ||
                              IsWideScript(hb_unicode_script(funcs, cps[i - 1]));
            if (afterSpace || (wide && !IsMark(cps[i]))) brk[i] = 1;
        }
    }
};

// --- layout --------------------------------------------------------------------------------------

constexpr int kPiece = 48;  // characters measured at once at most

// The unit of measuring and wrapping: characters begin up to but not including end, from one run,
// either all spaces or none. An item with run -1 has no characters and stands for an empty line.
struct Item {
    int begin, end;  // characters
    int run;
    float width;
    bool space;        // whitespace only
    bool breakBefore;  // a line may end before it
    bool newline;      // a line must end before it
};

// Neighbouring characters that share a face, a rich-text span and a script, and so can go to the
// font in one call. The span is an index into spans_.
struct Run {
    int face;
    int span;
    hb_script_t script;
};

struct Line {
    int firstItem = 0, endItem = 0;
    float width = 0;  // without trailing spaces
};

// One rendered piece of text, placed relative to the top left of the text block before that is
// aligned in its box. The surface is owned here until the end of Render frees it.
struct Chunk {
    SDL_Surface* surface;
    int x, y;
    bool fixed;
    bool outline;
    std::uint32_t color;  // premultiplied, for fixed chunks
};

// What Prepare finds does not depend on the pixel size, so Layout may run many times after one
// Prepare, as the best-fit search does. The vectors are members so that their storage is used
// again for the next text.
class Shaper {
public:
    void Prepare(std::string_view text, const TextStyle& style) {
        // Just the address is kept: the style must stay alive and unchanged through the Layout and
        // Render calls that follow.
        style_ = &style;
        spans_.clear();
        if (style.richText) {
            RichText::Parse(text, plain_, spans_);
        } else {
            plain_.assign(text);
            if (!plain_.empty()) spans_.push_back({0, plain_.size(), std::nullopt, false, false});
        }
        cps_.clear();
        cpSpan_.clear();
        // Spans and text are walked together, so the span index only moves forward. It stops at
        // the last span, which also takes any characters past its end.
        std::size_t si = 0;
        for (std::size_t i = 0; i < plain_.size() && cps_.size() < TextLayout::kMaxCodepoints;) {
            while (si + 1 < spans_.size() && i >= spans_[si].end) ++si;
            const TextEncoding::Utf8Char u = TextEncoding::DecodeUtf8(plain_, i);
            i += u.length;
            char32_t c = u.codePoint;
            // Dropping the carriage return makes "\r\n" count as one line end.
            if (c == '\r') continue;
            if (c == '\t') c = ' ';
            // A zero would end the C strings handed to SDL_ttf early, so it becomes the
            // replacement character.
            if (c == 0) c = 0xFFFD;
            cps_.push_back(c);
            cpSpan_.push_back(static_cast<int>(si));
        }
        // The text is encoded again because characters were dropped or changed above; byte offsets
        // into plain_ would no longer match cps_.
        clean_.clear();
        bytes_.clear();
        for (char32_t c : cps_) {
            bytes_.push_back(static_cast<std::uint32_t>(clean_.size()));
            TextEncoding::AppendUtf8(clean_, c);
        }
        // The extra entry holds the end, so a range may run up to the last character without a
        // special case. For "aé" the offsets are 0, 1, 3.
        bytes_.push_back(static_cast<std::uint32_t>(clean_.size()));
        // The order matters: BuildRuns compares the faces and scripts that AssignFaces sets.
        AssignFaces();
        Breaks::Find(cps_, style.language, brk_);
        BuildRuns();
    }

    bool empty() const { return cps_.empty(); }

    // Checks the face already chosen for the character, so one that a fallback font covers is not
    // counted. A missing character that occurs three times counts three times.
    int Missing() const {
        FontLibrary& lib = FontLibrary::Shared();
        int n = 0;
        for (std::size_t i = 0; i < cps_.size(); ++i) {
            const char32_t c = cps_[i];
            if (IsNewline(c) || c == ' ') continue;
            if (!lib.Covers(faces_[i], c)) ++n;
        }
        return n;
    }

    // Lines at a pixel size; wrapWidth <= 0: no wrapping. Returns the number of lines.
    void Layout(int px, float wrapWidth, int outline) {
        px_ = px;
        outline_ = outline;
        FontLibrary& lib = FontLibrary::Shared();
        ascent_ = 0;
        descent_ = 0;
        // The largest ascent and descent over the runs serve the whole text, so every line has the
        // same height even if just one of them holds a taller font. SDL_ttf gives the descent as a
        // negative number, hence the sign.
        for (const Run& r : runs_) {
            if (TTF_Font* f = lib.Open(r.face, px)) {
                ascent_ = std::max(ascent_, TTF_FontAscent(f));
                descent_ = std::max(descent_, -TTF_FontDescent(f));
            }
        }
        // Text made of newlines alone has no runs; the Latin face then gives its empty lines a
        // height.
        if (runs_.empty()) {
            const int latin = lib.FaceFor(Slot::Latin, style_->font.family, false, false);
            if (TTF_Font* f = lib.Open(latin, px)) {
                ascent_ = TTF_FontAscent(f);
                descent_ = -TTF_FontDescent(f);
            }
        }
        BuildItems();
        BreakLines(wrapWidth);
    }

    float contentWidth() const {
        float w = 0;
        for (const Line& l : lines_) w = std::max(w, l.width);
        return w;
    }
    float lineHeight() const {
        // The distance from one baseline to the next. A negative spacing counts as zero.
        return static_cast<float>(ascent_ + descent_) * std::max(0.0f, style_->lineSpacing);
    }
    float ContentHeight(int lines) const {
        if (lines <= 0) return 0;
        // Spacing stretches the gaps between lines but not the last line. With ascent and descent
        // adding to 20, spacing 1.5 and three lines: 2 * 30 + 20 = 80.
        return static_cast<float>(lines - 1) * lineHeight() +
               static_cast<float>(ascent_ + descent_);
    }
    int lineCount() const { return static_cast<int>(lines_.size()); }

    // Renders the first `lines` lines; fills `out` and its offset for a box.
    void Render(int lines, Vector2 box, TextBitmap& out) {
        FontLibrary& lib = FontLibrary::Shared();
        const float contentW = contentWidth();
        const float lh = lineHeight();
        const std::uint32_t outlineColor = pixel::FromColor(style_->outlineColor);
        chunks_.clear();
        // The bounds start inside out, so the first surface placed sets all four.
        int minX = 1 << 30, minY = 1 << 30, maxX = -(1 << 30), maxY = -(1 << 30);
        auto place = [&](SDL_Surface* s, int x, int y, bool fixed, std::uint32_t color,
                         bool outline = false) {
            // SDL_ttf gives null when it cannot render; that piece is left out, and the caller
            // still moves on by its width.
            if (!s) return;
            chunks_.push_back({s, x, y, fixed, outline, color});
            minX = std::min(minX, x);
            minY = std::min(minY, y);
            maxX = std::max(maxX, x + s->w);
            maxY = std::max(maxY, y + s->h);
        };
        const SDL_Color white{255, 255, 255, 255};
        for (int li = 0; li < lines; ++li) {
            const Line& line = lines_[static_cast<std::size_t>(li)];
            // Lines are aligned within the widest line here; the block as a whole is aligned in
            // the box at the end.
            float x = Align(contentW, line.width, Horizontal());
            const int baseline =
                static_cast<int>(std::lround(static_cast<float>(li) * lh)) + ascent_;
            // Trailing spaces are cut to match line.width, which leaves them out.
            int end = line.endItem;
            while (end > line.firstItem && items_[static_cast<std::size_t>(end - 1)].space) --end;
            for (int k = line.firstItem; k < end;) {
                const int run = items_[static_cast<std::size_t>(k)].run;
                if (run < 0) {
                    ++k;
                    continue;
                }
                int k2 = k + 1;
                // Items of one run are joined and drawn in one call, so kerning and joined letter
                // forms work across the places where the text was cut for measuring.
                while (k2 < end && items_[static_cast<std::size_t>(k2)].run == run &&
                       !items_[static_cast<std::size_t>(k2)].newline)
                    ++k2;
                const Run& r = runs_[static_cast<std::size_t>(run)];
                const int b = items_[static_cast<std::size_t>(k)].begin,
                          e = items_[static_cast<std::size_t>(k2 - 1)].end;
                Substring(b, e);
                TTF_Font* font = lib.Open(r.face, px_);
                if (!font) {
                    k = k2;
                    continue;
                }
                SetScript(font, r.script);
                int w = 0, h = 0;
                // The pen moves by the width of the joined text, which can differ a little from
                // the sum of the item widths.
                TTF_SizeUTF8(font, sub_.c_str(), &w, &h);
                const int ix = static_cast<int>(std::lround(x));
                // A surface starts one ascent of its own font above the baseline, so fonts of
                // different heights on a line still stand on the same baseline.
                const int top = baseline - TTF_FontAscent(font);
                const RichSpan& span = spans_[static_cast<std::size_t>(r.span)];
                if (outline_ > 0) {
                    if (TTF_Font* of = lib.Open(r.face, px_, outline_)) {
                        SetScript(of, r.script);
                        // The outlined glyphs reach outline_ pixels further on every side, so the
                        // surface moves up and left by that much to stay centred on the fill.
                        place(TTF_RenderUTF8_Blended(of, sub_.c_str(), white), ix - outline_,
                              top - outline_, true, outlineColor, true);
                    }
                }
                // A span with its own colour goes to the fixed bitmap. Other text is drawn white
                // into the tinted one, which leaves its colour open.
                if (span.color) {
                    place(TTF_RenderUTF8_Blended(font, sub_.c_str(), white), ix, top, true,
                          pixel::FromColor(*span.color));
                } else {
                    place(TTF_RenderUTF8_Blended(font, sub_.c_str(), white), ix, top, false,
                          0xFFFFFFFFu);
                }
                x += static_cast<float>(w);
                k = k2;
            }
        }
        // Happens when the lines hold nothing but spaces or no font could be opened.
        if (chunks_.empty()) {
            Clear(out);
            return;
        }
        minX = std::max(minX, -Texture::kMaxSide / 2);
        minY = std::max(minY, -Texture::kMaxSide / 2);
        // The width is at least 1 because the pixel limit is divided by it to cap the height. What
        // lies beyond the limits is cut off in Composite.
        const int bw = std::clamp(maxX - minX, 1, Texture::kMaxSide);
        const int bh = std::clamp(
            maxY - minY, 0,
            static_cast<int>(std::min<long long>(Texture::kMaxSide, Texture::kMaxPixels / bw)));
        bool anyFixed = false;
        for (const Chunk& c : chunks_) anyFixed |= c.fixed;
        Prepare(out.tinted, bw, bh);
        // The second bitmap is made only when some chunk has a colour of its own. Both have the
        // same size, as they share one offset.
        if (anyFixed) {
            Prepare(out.fixed, bw, bh);
        } else {
            out.fixed.reset();
        }
        // Outlines first, under every fill.
        for (int pass = 0; pass < 2; ++pass) {
            for (const Chunk& c : chunks_) {
                if (c.outline != (pass == 0)) continue;
                Composite(c, c.fixed ? *out.fixed : *out.tinted, minX, minY);
            }
        }
        // Both passes read the surfaces, so they are freed only now.
        for (const Chunk& c : chunks_) SDL_FreeSurface(c.surface);
        chunks_.clear();
        out.tinted->MarkModified();
        if (out.fixed) out.fixed->MarkModified();
        // Where the bitmap sits in the box.
        const float contentH = ContentHeight(lines);
        const float bx = Align(box.x, contentW, Horizontal());
        const float by = Align(box.y, contentH, Vertical());
        // The bounds can start below zero: a line at x 0 with an outline of 2 has minX -2. Centred
        // in a box of 100 with content 60, bx is 20 and the bitmap starts at 18.
        out.offset = {bx + static_cast<float>(minX), by + static_cast<float>(minY)};
    }

    static void Clear(TextBitmap& out) {
        if (out.tinted) out.tinted->Resize(0, 0);
        out.fixed.reset();
        out.offset = {};
    }

private:
    // Relies on the alignment values forming a three by three grid, row by row: 5 is column 2
    // (right) of row 1 (middle).
    int Horizontal() const { return static_cast<int>(style_->alignment) % 3; }
    int Vertical() const { return static_cast<int>(style_->alignment) / 3; }
    static float Align(float box, float content, int where) {
        if (where == 0) return 0;
        // Rounded down to keep centred text on whole pixels: 101 and 50 give 25. Content larger
        // than the box gives a negative start and so sticks out on both sides.
        if (where == 1) return std::floor((box - content) / 2);
        return box - content;
    }

    static void Prepare(std::shared_ptr<Texture>& t, int w, int h) {
        if (!t) t = Texture::Create(0, 0, "text");
        // A size that is refused leaves an empty texture, and Composite's bounds checks then skip
        // every pixel.
        if (!t->Resize(w, h)) t->Resize(0, 0);
    }

    static void Composite(const Chunk& c, Texture& dst, int minX, int minY) {
        SDL_Surface* s = c.surface;
        if (s->format->format != SDL_PIXELFORMAT_ARGB8888) return;
        SDL_LockSurface(s);
        for (int y = 0; y < s->h; ++y) {
            const int dy = c.y - minY + y;
            if (dy < 0 || dy >= dst.height()) continue;
            // The pitch is in bytes and can be more than the width times four, so the row is found
            // in bytes before the cast to pixels.
            const auto* src =
                reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) +
                                                       static_cast<std::ptrdiff_t>(y) * s->pitch);
            std::uint32_t* row = dst.Row(dy);
            for (int x = 0; x < s->w; ++x) {
                const int dx = c.x - minX + x;
                if (dx < 0 || dx >= dst.width()) continue;
                // The glyphs were rendered white, so alpha alone says how much of the pixel is
                // covered. It scales the chunk's premultiplied colour, which is then laid over
                // what is there.
                const std::uint32_t a = src[x] >> 24;
                if (a == 0) continue;
                const std::uint32_t p = pixel::Scale(c.color, a);
                row[dx] = pixel::Over(row[dx], p);
            }
        }
        SDL_UnlockSurface(s);
    }

    // The script is a setting of the font, and runs of different scripts may use the same font, so
    // it is set again before measuring or drawing. An unknown script is passed as Zyyy, the code
    // for common characters.
    static void SetScript(TTF_Font* f, hb_script_t script) {
        char tag[5];
        hb_tag_t t = hb_script_to_iso15924_tag(script);
        if (script == HB_SCRIPT_INVALID || script == HB_SCRIPT_UNKNOWN || t == 0)
            t = HB_TAG('Z', 'y', 'y', 'y');
        hb_tag_to_string(t, tag);
        // hb_tag_to_string writes four letters and no terminator.
        tag[4] = 0;
        TTF_SetFontScriptName(f, tag);
    }

    void Substring(int b, int e) {
        // Turns character positions into byte offsets. sub_ is overwritten by each call, so its
        // c_str must be used before the next one.
        sub_.assign(clean_, bytes_[static_cast<std::size_t>(b)],
                    bytes_[static_cast<std::size_t>(e)] - bytes_[static_cast<std::size_t>(b)]);
    }

    void AssignFaces() {
        const std::size_t n = cps_.size();
        auto funcs = hb_unicode_funcs_get_default();
        scripts_.assign(n, HB_SCRIPT_COMMON);
        bool hasKana = false, hasHangul = false;
        for (std::size_t i = 0; i < n; ++i) {
            scripts_[i] = hb_unicode_script(funcs, cps_[i]);
            hasKana |= scripts_[i] == HB_SCRIPT_HIRAGANA || scripts_[i] == HB_SCRIPT_KATAKANA;
            hasHangul |= scripts_[i] == HB_SCRIPT_HANGUL;
        }
        // Common and inherited characters (digits, punctuation, spaces, marks) join the script
        // before them, else the one after them.
        hb_script_t last = HB_SCRIPT_COMMON;
        // In "abc 12" the space and digits become Latin and stay in one run with the letters. An
        // opening bracket before a Han character is still common after this pass and gets its
        // script from the backward one.
        for (std::size_t i = 0; i < n; ++i) {
            const hb_script_t s = scripts_[i];
            if (s == HB_SCRIPT_COMMON || s == HB_SCRIPT_INHERITED || s == HB_SCRIPT_UNKNOWN) {
                scripts_[i] = last;
            } else {
                last = s;
            }
        }
        last = HB_SCRIPT_COMMON;
        for (std::size_t i = n; i-- > 0;) {
            if (scripts_[i] == HB_SCRIPT_COMMON) {
                scripts_[i] = last;
            } else {
                last = scripts_[i];
            }
        }
        // Chosen once for the whole text, so that Han characters in one string do not mix national
        // forms.
        const Slot cjk = CjkSlot(style_->language, hasKana, hasHangul);
        FontLibrary& lib = FontLibrary::Shared();
        faces_.assign(n, -1);
        const bool baseBold =
            style_->style == FontStyle::Bold || style_->style == FontStyle::BoldAndItalic;
        const bool baseItalic =
            style_->style == FontStyle::Italic || style_->style == FontStyle::BoldAndItalic;
        for (std::size_t i = 0; i < n; ++i) {
            const RichSpan& sp = spans_[static_cast<std::size_t>(cpSpan_[i])];
            // Markup can add bold or italic to the base style but not take it away.
            const bool bold = baseBold || sp.bold, italic = baseItalic || sp.italic;
            const hb_script_t s = scripts_[i];
            Slot slot = Slot::Latin;
            if (s == HB_SCRIPT_THAI) {
                slot = Slot::Thai;
            } else if (s == HB_SCRIPT_HANGUL) {
                slot = cjk == Slot::Japanese || cjk == Slot::ChineseSimplified ||
                               cjk == Slot::ChineseTraditional
                           ? Slot::Korean
                           : cjk;
            } else if (IsWideScript(s)) {
                slot = cjk;
            }
            const char32_t c = cps_[i];
            const int primary = lib.FaceFor(slot, style_->font.family, bold, italic);
            int face = primary;
            // Tries the slot's own face, then the Latin one, then any fallback that has the
            // character. Newlines are not drawn, so they need no cover.
            if (!IsNewline(c) && !lib.Covers(primary, c)) {
                const int latin = lib.FaceFor(Slot::Latin, style_->font.family, bold, italic);
                if (latin != primary && lib.Covers(latin, c)) {
                    face = latin;
                } else if (const int fb = lib.FallbackFor(c, bold, italic); fb >= 0) {
                    face = fb;
                }
                // Else the primary face shows its replacement glyph.
            }
            faces_[i] = face;
        }
    }

    void BuildRuns() {
        runs_.clear();
        runOf_.assign(cps_.size(), -1);
        for (std::size_t i = 0; i < cps_.size(); ++i) {
            if (IsNewline(cps_[i])) continue;
            const Run r{faces_[i], cpSpan_[i], scripts_[i]};
            // A newline holds -1, so the character after it starts a new run even if nothing else
            // changed. No run, and no text handed to a font, reaches across a line end.
            if (runs_.empty() || i == 0 || runOf_[i - 1] < 0 || runs_.back().face != r.face ||
                runs_.back().span != r.span || runs_.back().script != r.script) {
                runs_.push_back(r);
            }
            runOf_[i] = static_cast<int>(runs_.size()) - 1;
        }
    }

    void BuildItems() {
        items_.clear();
        FontLibrary& lib = FontLibrary::Shared();
        const int n = static_cast<int>(cps_.size());
        // Set by a newline and carried to the next item, which must then start a line. "a\n\nb"
        // gives the items a, an empty marker and b, and so three lines.
        bool newlinePending = false;
        for (int i = 0; i < n;) {
            if (IsNewline(cps_[static_cast<std::size_t>(i)])) {
                if (newlinePending || items_.empty())
                    items_.push_back({i, i, -1, 0, true, true, true});  // an empty line
                newlinePending = true;
                ++i;
                continue;
            }
            const int run = runOf_[static_cast<std::size_t>(i)];
            const bool space = IsSpace(cps_[static_cast<std::size_t>(i)]);
            int j = i + 1;
            while (j < n && runOf_[static_cast<std::size_t>(j)] == run &&
                   !brk_[static_cast<std::size_t>(j)] &&
                   IsSpace(cps_[static_cast<std::size_t>(j)]) == space)
                ++j;
            // A long stretch without a break is measured in pieces, so breaking it inside stays
            // linear in its length (pieces of one run are shaped together again when drawn).
            if (j - i > kPiece) {
                // A word of 100 letters becomes pieces of 48, 48 and 4. The cut moves back off
                // combining marks but leaves at least one character, so the loop goes forward.
                j = i + kPiece;
                while (j > i + 1 && IsMark(cps_[static_cast<std::size_t>(j)])) --j;
            }
            // True for a later piece of the same long stretch, which must not count as a place to
            // break. A change of colour inside a word also starts an item, but with no mark in
            // brk_ it gets no break either, and the word wraps as a whole.
            const bool continues = !items_.empty() && items_.back().run == run &&
                                   items_.back().end == i && !newlinePending &&
                                   !brk_[static_cast<std::size_t>(i)] &&
                                   items_.back().space == space && i > 0;
            Item it{
                i,
                j,
                run,
                0,
                space,
                !continues && (i == 0 || brk_[static_cast<std::size_t>(i)] != 0 || newlinePending),
                newlinePending};
            const Run& r = runs_[static_cast<std::size_t>(run)];
            // A font that cannot be opened leaves the width at 0, and Render skips the same text.
            if (TTF_Font* f = lib.Open(r.face, px_)) {
                SetScript(f, r.script);
                Substring(i, j);
                int w = 0, h = 0;
                TTF_SizeUTF8(f, sub_.c_str(), &w, &h);
                it.width = static_cast<float>(w);
            }
            items_.push_back(it);
            newlinePending = false;
            i = j;
        }
        // Text that ends in a newline has one more, empty line: "a\n" gives two lines.
        if (newlinePending) items_.push_back({n, n, -1, 0, true, true, true});
    }

    // How many characters of item k fit in `room` pixels.
    int FitCount(int k, float room) {
        const Item& it = items_[static_cast<std::size_t>(k)];
        const Run& r = runs_[static_cast<std::size_t>(it.run)];
        TTF_Font* f = FontLibrary::Shared().Open(r.face, px_);
        // With no font there is nothing to measure, so the whole item counts as fitting and is not
        // split.
        if (!f) return it.end - it.begin;
        SetScript(f, r.script);
        Substring(it.begin, it.end);
        int extent = 0, count = 0;
        // The room is cut to whole pixels and negative room becomes zero, which can give a count
        // of 0.
        TTF_MeasureUTF8(f, sub_.c_str(), std::max(0, static_cast<int>(room)), &extent, &count);
        return std::clamp(count, 0, it.end - it.begin);
    }

    // Splits item k after `count` characters (moved off combining marks); false if it cannot.
    bool SplitItem(int k, int count) {
        Item& it = items_[static_cast<std::size_t>(k)];
        if (it.end - it.begin < 2) return false;
        // At least one character stays in front even if count is 0, so a line narrower than a
        // character still takes one and wrapping comes to an end. Characters 10 to 20 with count 4
        // are cut at 14, or at 13 if 14 is a mark.
        int cut = it.begin + std::clamp(count, 1, it.end - it.begin - 1);
        while (cut > it.begin + 1 && IsMark(cps_[static_cast<std::size_t>(cut)])) --cut;
        while (cut < it.end && IsMark(cps_[static_cast<std::size_t>(cut)])) ++cut;
        if (cut >= it.end) return false;
        const Run& r = runs_[static_cast<std::size_t>(it.run)];
        TTF_Font* f = FontLibrary::Shared().Open(r.face, px_);
        if (!f) return false;
        SetScript(f, r.script);
        // Copied before the end moves, so the second half keeps the old end and the same run.
        Item second = it;
        second.begin = cut;
        second.breakBefore = true;
        second.newline = true;  // the rest goes on the next line
        it.end = cut;
        int w = 0, h = 0;
        // Both halves are measured afresh, since kerning and joined forms make a part's width
        // differ from its share of the whole.
        Substring(it.begin, it.end);
        TTF_SizeUTF8(f, sub_.c_str(), &w, &h);
        it.width = static_cast<float>(w);
        Substring(second.begin, second.end);
        TTF_SizeUTF8(f, sub_.c_str(), &w, &h);
        second.width = static_cast<float>(w);
        // The insert may move the items and leave the reference dangling, so it comes last.
        items_.insert(items_.begin() + k + 1, second);
        return true;
    }

    void BreakLines(float wrapWidth) {
        lines_.clear();
        Line cur;
        float x = 0;      // with trailing spaces
        float solid = 0;  // without
        // Closes the line before item `at`, which becomes the first of the next line. The width
        // taken is the one without trailing spaces.
        auto endLine = [&](int at) {
            cur.endItem = at;
            cur.width = solid;
            lines_.push_back(cur);
            cur = Line{};
            cur.firstItem = at;
            x = solid = 0;
        };
        for (int k = 0; k < static_cast<int>(items_.size()); ++k) {
            // An item that already starts a line does not end it again, or an extra empty line
            // would appear.
            if (items_[static_cast<std::size_t>(k)].newline && k > cur.firstItem) endLine(k);
            // A copy, because SplitItem inserts into items_ below and a reference would not
            // survive that.
            const Item it = items_[static_cast<std::size_t>(k)];
            if (it.run < 0) continue;  // an empty line's marker
            if (it.space) {
                // Spaces move the pen but do not wrap, so they may hang past the edge; they count
                // towards the width only once something solid follows.
                x += it.width;
                continue;
            }
            if (wrapWidth > 0) {
                // The unbreakable segment that starts here moves to a new line when it overflows.
                if (it.breakBefore && k > cur.firstItem) {
                    // Adds up the items until the next break or space. With a wrap width of 100
                    // and the pen at 70, a word of two colours, 25 and 10 wide, moves down whole:
                    // 105 is too wide, though its first part would fit.
                    float seg = 0;
                    int e = k;
                    do {
                        seg += items_[static_cast<std::size_t>(e)].width;
                        ++e;
                    } while (e < static_cast<int>(items_.size()) &&
                             !items_[static_cast<std::size_t>(e)].breakBefore &&
                             !items_[static_cast<std::size_t>(e)].space);
                    if (x + seg > wrapWidth) endLine(k);
                }
                // Wider than the room left: break inside it.
                if (x + it.width > wrapWidth) {
                    float room = wrapWidth - x;
                    int count = FitCount(k, room);
                    // Nothing fits behind what is already on the line, so the item is tried again
                    // with a full line's room.
                    if (count == 0 && k > cur.firstItem) {
                        endLine(k);
                        room = wrapWidth;
                        count = FitCount(k, room);
                    }
                    // The rest becomes item k + 1, marked to start a new line, and the loop splits
                    // it again if it is still too wide.
                    if (count < it.end - it.begin) SplitItem(k, count);
                }
            }
            // Read from items_ again, as a split has made the item narrower than the copy.
            x += items_[static_cast<std::size_t>(k)].width;
            solid = x;
        }
        cur.endItem = static_cast<int>(items_.size());
        cur.width = solid;
        // The last line is added even when it holds nothing, so there is at least one line after
        // any Layout.
        lines_.push_back(cur);
    }

    const TextStyle* style_ = nullptr;
    std::string plain_, clean_, sub_;
    std::vector<RichSpan> spans_;
    std::vector<char32_t> cps_;
    // One entry per character, in step with cps_, as are scripts_ and brk_.
    std::vector<int> cpSpan_, faces_, runOf_;
    std::vector<std::uint32_t> bytes_;
    std::vector<hb_script_t> scripts_;
    std::vector<std::uint8_t> brk_;
    std::vector<Run> runs_;
    std::vector<Item> items_;
    std::vector<Line> lines_;
    std::vector<Chunk> chunks_;
    int px_ = 16, outline_ = 0, ascent_ = 0, descent_ = 0;
};

Shaper& TheShaper() {
    // Made on first use and never deleted, so no destructor runs at exit, when the libraries
    // behind it may already be shut down.
    static Shaper* s = new Shaper();
    return *s;
}

int PixelSize(float size) {
    // A size that is not a finite number becomes 16, and 17.5 rounds to 18.
    return std::clamp(static_cast<int>(std::lround(std::isfinite(size) ? size : 16)), 1, 512);
}

}  // namespace

long long TextLayout::bakeCount() {
    return gBakes;
}

// Needs only Prepare, because which face covers a character does not depend on the size.
int TextLayout::MissingGlyphs(std::string_view text, const TextStyle& style) {
    Shaper& s = TheShaper();
    s.Prepare(text, style);
    return s.Missing();
}

// Wraps whenever wrapWidth is above zero, whatever style.wrap says, and leaves out the outline.
Vector2 TextLayout::Measure(std::string_view text, const TextStyle& style, float wrapWidth) {
    Shaper& s = TheShaper();
    s.Prepare(text, style);
    if (s.empty()) return {0, 0};
    s.Layout(PixelSize(style.size), wrapWidth, 0);
    return {s.contentWidth(), s.ContentHeight(s.lineCount())};
}

// Prepares the text once, settles the pixel size, drops lines that do not fit if the style
// truncates, then renders. A bestFitMin of zero or less turns the size search off.
void TextLayout::Bake(std::string_view text, const TextStyle& style, Vector2 box, TextBitmap& out,
                      float bestFitMin) {
    ++gBakes;
    Shaper& s = TheShaper();
    s.Prepare(text, style);
    out.lineCount = 0;
    out.pixelSize = static_cast<float>(PixelSize(style.size));
    out.preferredHeight = 0;
    if (s.empty()) {
        Shaper::Clear(out);
        return;
    }
    // At least 1, since Layout takes zero as no wrapping at all.
    const float wrap = style.wrap ? std::max(1.0f, box.x) : 0;
    const int outline = std::clamp(
        static_cast<int>(std::lround(std::isfinite(style.outlineWidth) ? style.outlineWidth : 0)),
        0, 32);
    int px = PixelSize(style.size);
    // Lays the text out at the size as a side effect, so the shaper is left holding the last size
    // tried. Width is tested only without wrapping; wrapped text is judged by height.
    auto fits = [&](int size) {
        s.Layout(size, wrap, outline);
        const bool wide = !style.wrap && s.contentWidth() > box.x;
        return s.ContentHeight(s.lineCount()) <= box.y && !wide;
    };
    if (bestFitMin > 0 && !fits(px)) {
        // Halves the range to find the largest size that fits, taking it that a smaller size fits
        // whenever a larger one does. From 10 with a style size of 40, the first try is 24 and, if
        // that fits, the next is 32. If none fits, the smallest is used.
        int lo = std::min(PixelSize(bestFitMin), px), hi = px - 1;
        int best = lo;
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            if (fits(mid)) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        px = best;
    }
    // The search may have ended on a size other than the one chosen, so the layout is made again
    // for px.
    s.Layout(px, wrap, outline);
    int lines = s.lineCount();
    // Taken before lines are dropped, so it tells the height the full text needs at this size.
    out.preferredHeight = s.ContentHeight(lines);
    if (style.truncate && box.y > 0) {
        const float lh = s.lineHeight(), first = s.ContentHeight(1);
        // With a box 70 high, a first line of 20 and 24 per further line, (70 - 20) / 24 rounds
        // down to 2, so 3 lines fit. The small addend keeps an exact fit from losing a line to
        // rounding, and one line is kept even in a box too low for it.
        const int fit =
            lh > 0 ? 1 + static_cast<int>(std::floor((box.y - first) / lh + 1e-4f)) : lines;
        lines = std::clamp(fit, 1, lines);
    }
    out.lineCount = lines;
    out.pixelSize = static_cast<float>(px);
    s.Render(lines, box, out);
}

}  // namespace engine
