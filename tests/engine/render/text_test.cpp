#include <gtest/gtest.h>

#include <vector>

#include "engine/render/rich_text.hpp"
#include "engine/render/text_layout.hpp"
#include "engine/ui/text.hpp"
#include "render_test_support.hpp"

namespace {

using namespace engine;

// A sentence in each language the game ships, as the options list shows them.
const char* const kSamples[][2] = {
    {"en", "Merge the monkeys and earn coins"},
    {"es", "Fusiona los monos y gana monedas"},
    {"fr", "Fusionne les singes et gagne des pièces"},
    {"pt-BR", "Junte os macacos e ganhe moedas"},
    {"ru", "Объединяй обезьян и зарабатывай монеты"},
    {"zh-Hans", "合并猴子，赚取金币"},
    {"zh-Hant", "合併猴子，賺取金幣"},
    {"ja", "サルを合体させてコインを稼ごう"},
    {"de", "Verschmelze Affen und verdiene Münzen"},
    {"it", "Unisci le scimmie e guadagna monete"},
    {"ko", "원숭이를 합치고 코인을 모으세요"},
    {"th", "รวมลิงเข้าด้วยกันและรับเหรียญ"},
    {"ms", "Gabungkan monyet dan kumpul syiling"},
};

TEST(RichText, TagsBecomeSpansAndAnythingElseStaysAsWritten) {
    struct Case {
        const char* in;
        const char* plain;
        std::size_t spans;
    } cases[] = {
        {"plain", "plain", 1},
        {"a<color=#FF0000>b</color>c", "abc", 3},
        {"<color=red>x</color>", "x", 1},
        {"<color=#00FF0080>half</color>", "half", 1},
        {"<b>bold <i>both</i></b>", "bold both", 2},
        {"<color=nope>x</color>", "<color=nope>x</color>", 1},
        {"1 < 2 > 0", "1 < 2 > 0", 1},
        {"</b>closing first", "</b>closing first", 1},
        {"<color=#FFF>short</color>", "<color=#FFF>short</color>", 1},
        {"unclosed <b>bold", "unclosed bold", 2},
        {"", "", 0},
    };
    for (const Case& c : cases) {
        std::string plain;
        std::vector<RichSpan> spans;
        RichText::Parse(c.in, plain, spans);
        EXPECT_EQ(plain, c.plain) << c.in;
        EXPECT_EQ(spans.size(), c.spans) << c.in;
    }
    std::string plain;
    std::vector<RichSpan> spans;
    RichText::Parse("a<color=#FF0000>b</color>c", plain, spans);
    EXPECT_FALSE(spans[0].color);
    EXPECT_EQ(*spans[1].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(spans[1].begin, 1u);
    EXPECT_EQ(spans[1].end, 2u);
    EXPECT_EQ(*RichText::ParseColor("lightblue"),
              (Color{0xAD / 255.0f, 0xD8 / 255.0f, 0xE6 / 255.0f, 1}));
}

TEST(TextLayout, EveryLanguageHasGlyphsForItsText) {
    TestWorld tw;
    for (const auto& s : kSamples) {
        TextStyle st;
        st.language = s[0];
        EXPECT_EQ(TextLayout::MissingGlyphs(s[1], st), 0) << s[0];
        st.language = "";  // guessed from the text
        EXPECT_EQ(TextLayout::MissingGlyphs(s[1], st), 0) << s[0];
        TextBitmap bmp;
        TextLayout::Bake(s[1], st, {2000, 100}, bmp);
        ASSERT_TRUE(bmp.tinted) << s[0];
        EXPECT_GT(bmp.tinted->width(), 50) << s[0];
        EXPECT_EQ(bmp.lineCount, 1) << s[0];
    }
    EXPECT_EQ(tw.log().Count(LogLevel::Error), 0);
}

TEST(TextLayout, WrapsWithinTheBoxByEachLanguagesRules) {
    TestWorld tw;
    for (const auto& s : kSamples) {
        TextStyle st;
        st.size = 24;
        st.language = s[0];
        const float oneLine = TextLayout::Measure(s[1], st, 0).x;
        const float width = oneLine * 0.45f;
        const Vector2 wrapped = TextLayout::Measure(s[1], st, width);
        EXPECT_LE(wrapped.x, width + 1) << s[0];
        EXPECT_GE(wrapped.y, 2.5f * TextLayout::Measure("Mg", st, 0).y)
            << s[0];  // three lines or more
        TextBitmap bmp;
        TextLayout::Bake(s[1], st, {width, 1000}, bmp);
        EXPECT_GE(bmp.lineCount, 3) << s[0];
        EXPECT_LE(bmp.tinted->width(), static_cast<int>(width) + 2) << s[0];
    }
    // Without wrapping, one line however narrow the box; a forced break still breaks.
    TextStyle st;
    st.wrap = false;
    TextBitmap bmp;
    TextLayout::Bake("no wrapping here at all", st, {20, 500}, bmp);
    EXPECT_EQ(bmp.lineCount, 1);
    TextLayout::Bake("one\ntwo\n\nfour", st, {20, 500}, bmp);
    EXPECT_EQ(bmp.lineCount, 4);
    // Lines that do not fit the height are dropped (one stays).
    st.wrap = true;
    TextLayout::Bake("one two three four five six", st, {60, 50}, bmp);
    EXPECT_EQ(bmp.lineCount, 1);
}

TEST(TextLayout, BestFitShrinksUntilItFits) {
    TestWorld tw;
    TextStyle st;
    st.size = 60;
    TextBitmap bmp;
    TextLayout::Bake("A rather long label", st, {200, 40}, bmp, 10);
    EXPECT_LT(bmp.pixelSize, 60);
    EXPECT_GE(bmp.pixelSize, 10);
    EXPECT_LE(bmp.tinted->height(), 40 + 2);
    TextLayout::Bake("Hi", st, {200, 100}, bmp, 10);
    EXPECT_EQ(bmp.pixelSize, 60);  // fits at full size
}

TEST(TextLayout, EmptyBrokenAndUncoveredTextDoNotFail) {
    TestWorld tw;
    TextStyle st;
    TextBitmap bmp;
    TextLayout::Bake("", st, {100, 100}, bmp);
    EXPECT_EQ(bmp.lineCount, 0);
    EXPECT_TRUE(!bmp.tinted || bmp.tinted->width() == 0);
    const std::string broken = "ok \xFF\xFE\xC3 end \xE2\x82";  // malformed UTF-8
    TextLayout::Bake(broken, st, {400, 100}, bmp);
    EXPECT_GT(bmp.tinted->width(), 0);
    // A character no font has shows the replacement glyph.
    const std::string uncovered = "\xF3\xBF\xBF\xBD";  // U+FFFFD, private use
    EXPECT_EQ(TextLayout::MissingGlyphs(uncovered, st), 1);
    TextLayout::Bake(uncovered, st, {100, 100}, bmp);
    EXPECT_GT(bmp.tinted->width(), 0);
    TextLayout::Bake("x", st, {0, 0}, bmp);  // a box of no size
    TextLayout::Bake(std::string(100000, 'w'), st, {300, 300}, bmp);
    EXPECT_LE(bmp.tinted->width(), Texture::kMaxSide);
}

// A label is baked when what shows changes, never for an unchanged frame, a colour or a move.
TEST(TextComponent, BakesOnlyWhenItsLookChanges) {
    TestWorld tw;
    Screen::SetSize(720, 1280);
    Canvas& canvas = test::MakeCanvas();
    GameObject& go = CreateUIObject("label", &canvas.transform());
    test::Rt(go).SetCentered({300, 60});
    Text& t = go.AddComponent<Text>();
    t.SetText("1,234");
    RenderSystem::Get().SetRenderEveryFrame(true);
    tw.Step();
    const long long after = TextLayout::bakeCount();
    tw.Step(5);
    t.SetText("1,234");
    t.SetColor({1, 0, 0, 0.5f});
    test::Rt(go).SetAnchoredPosition({40, 40});
    go.transform().SetLocalScale({1.5f, 1.5f, 1});
    tw.Step(3);
    EXPECT_EQ(TextLayout::bakeCount(), after);
    t.SetText("1,235");
    tw.Step(3);
    EXPECT_EQ(TextLayout::bakeCount(), after + 1);
    t.SetFontSize(40);
    tw.Step();
    EXPECT_EQ(TextLayout::bakeCount(), after + 2);
    Screen::SetSize(360, 640);  // the canvas scale changes: baked again at the new pixel size
    tw.Step();
    EXPECT_EQ(TextLayout::bakeCount(), after + 3);
    EXPECT_FLOAT_EQ(t.bakedFontSize(), 40);
}

// A label on a canvas whose scale moves a little every frame (a wobbling monkey's) is drawn from
// its last bake, scaled; a scale that holds for a frame, or one far off, is baked again.
TEST(TextComponent, AMovingCanvasScaleBakesAgainOnlyWhenItHoldsOrMovesFar) {
    TestWorld tw;
    Screen::SetSize(720, 1280);
    Canvas& canvas = test::MakeCanvas();
    GameObject& go = CreateUIObject("label", &canvas.transform());
    test::Rt(go).SetCentered({300, 60});
    Text& t = go.AddComponent<Text>();
    t.SetText("1,234");
    RenderSystem::Get().SetRenderEveryFrame(true);
    tw.Step(2);
    struct Case {
        const char* what;
        std::vector<int> widths;  // the screen's width, frame by frame
        long long bakes;
    };
    const Case cases[] = {
        {"a wobble of a few percent", {700, 710, 690, 705, 695, 712}, 0},
        {"the wobble holds", {712}, 1},
        {"a jump far off", {400}, 1},
        {"then holds", {400, 400, 400}, 0},
        {"a small step, then held", {410, 410}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const long long before = TextLayout::bakeCount();
        for (int w : c.widths) {
            Screen::SetSize(w, 1280 * w / 720);
            tw.Step();
        }
        EXPECT_EQ(TextLayout::bakeCount() - before, c.bakes);
    }
    // Settled, the label is baked as one made fresh at that scale.
    GameObject& freshGo = CreateUIObject("fresh", &canvas.transform());
    test::Rt(freshGo).SetCentered({300, 60});
    Text& fresh = freshGo.AddComponent<Text>();
    fresh.SetText("1,234");
    tw.Step();
    EXPECT_FLOAT_EQ(t.bakedFontSize(), fresh.bakedFontSize());
}

}  // namespace
