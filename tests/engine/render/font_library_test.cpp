#include "engine/render/font_library.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "engine/render/text_layout.hpp"
#include "render_test_support.hpp"

namespace {

using engine::FontLibrary;

TEST(FontLibrary, MapsTheWholeFileReadOnlyAndRefusesWhatIsNoFontFile) {
    const std::string path = test::TmpPath("mapped_font_bytes.bin");
    std::vector<char> bytes(10000);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 + 3);
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::ssize(bytes));
    auto mapped = FontLibrary::MappedFile::Open(path);
    ASSERT_TRUE(mapped);
    ASSERT_EQ(mapped->size(), bytes.size());
    EXPECT_TRUE(
        std::equal(bytes.begin(), bytes.end(), reinterpret_cast<const char*>(mapped->data())));

    const std::string empty = test::TmpPath("mapped_font_empty.bin");
    std::ofstream(empty, std::ios::binary).flush();
    for (const std::string& bad : {empty, test::TmpPath("no_such_font.ttf"),
                                   std::filesystem::temp_directory_path().string()})
        EXPECT_FALSE(FontLibrary::MappedFile::Open(bad)) << bad;
}

// A script's font is found and mapped when its text is first laid out, once; the first bake
// and a later one of the same text give the same pixels.
TEST(FontLibrary, AScriptsFontComesOnItsFirstUseOnce) {
    engine::TestWorld tw;
    FontLibrary& fonts = FontLibrary::Shared();
    engine::TextStyle st;
    st.language = "th";
    st.size = 29;  // a size no other test opens
    const char* text = "รวมลิงเข้าด้วยกัน";
    const int before = fonts.mappedFiles();
    engine::TextBitmap first;
    engine::TextLayout::Bake(text, st, {2000, 100}, first);
    const int mapped = fonts.mappedFiles();
    EXPECT_GE(mapped, 1);
    EXPECT_LE(mapped, before + 1);  // the Thai face's file at most, not every script's
    ASSERT_TRUE(first.tinted);
    EXPECT_GT(first.tinted->width(), 50);
    for (int i = 0; i < 3; ++i) {
        engine::TextBitmap again;
        engine::TextLayout::Bake(text, st, {2000, 100}, again);
        ASSERT_TRUE(again.tinted);
        ASSERT_EQ(again.tinted->width(), first.tinted->width());
        ASSERT_EQ(again.tinted->height(), first.tinted->height());
        for (int y = 0; y < first.tinted->height(); ++y)
            ASSERT_TRUE(std::equal(first.tinted->Row(y),
                                   first.tinted->Row(y) + first.tinted->width(),
                                   again.tinted->Row(y)))
                << "row " << y;
    }
    EXPECT_EQ(fonts.mappedFiles(), mapped);
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Error), 0);
}

// A CJK face keeps only a few open instances and resizes the oldest for another size: text
// baked after its instance went round every other size matches the text baked first.
TEST(FontLibrary, ABigFaceResizedForAnotherSizeBakesTheSamePixels) {
    engine::TestWorld tw;
    engine::TextStyle st;
    st.language = "ja";
    const char* text = "サルを合体させてコインを稼ごう";
    auto bake = [&](int size, int outline) {
        st.size = static_cast<float>(size);
        st.outlineWidth = static_cast<float>(outline);
        st.outlineColor = engine::Color::black();
        engine::TextBitmap bmp;
        engine::TextLayout::Bake(text, st, {4000, 400}, bmp);
        return bmp;
    };
    auto same = [](const engine::TextBitmap& a, const engine::TextBitmap& b) {
        if (!a.tinted || !b.tinted) return false;
        const engine::Texture& x = *a.tinted;
        const engine::Texture& y = *b.tinted;
        if (x.width() != y.width() || x.height() != y.height()) return false;
        for (int r = 0; r < x.height(); ++r)
            if (!std::equal(x.Row(r), x.Row(r) + x.width(), y.Row(r))) return false;
        return true;
    };
    struct Case {
        int size, outline;
    } cases[] = {{31, 0}, {33, 2}};
    for (const Case& c : cases) {
        const engine::TextBitmap first = bake(c.size, c.outline);
        for (int size = 41; size < 49; ++size) bake(size, size % 2);
        EXPECT_TRUE(same(first, bake(c.size, c.outline))) << c.size << "/" << c.outline;
    }
    EXPECT_EQ(tw.log().Count(engine::LogLevel::Error), 0);
}

}  // namespace
