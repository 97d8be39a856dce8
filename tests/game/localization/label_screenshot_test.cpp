// A label in each of the game's 13 languages, drawn by the headless renderer: every glyph is
// found (no replacement boxes) and the frame is written out for a person to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/render/render_system.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/screen_capture.hpp"
#include "engine/render/text_layout.hpp"
#include "engine/render/texture.hpp"
#include "engine/testing/test_world.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/text.hpp"
#include "localization/device_language.hpp"
#include "localization/language_column_map.hpp"
#include "localization/localize_text.hpp"
#include "scenes/ui_builders.hpp"

using engine::GameObject;

namespace {

// All labels share one current language, so they are filled one after another and keep their text
// while the language moves on. Glyphs are checked per label, and the picture is taken once at the
// end.
TEST(LabelScreenshot, EveryLanguageDrawsWithRealGlyphs) {
    engine::TestWorld tw(0.02);
    engine::Screen::SetSize(720, 1280);
    // One device-language number per column of the tables.
    const SystemLanguage languages[] = {SystemLanguage::English,
                                        SystemLanguage::Spanish,
                                        SystemLanguage::French,
                                        SystemLanguage::Portuguese,
                                        SystemLanguage::Russian,
                                        SystemLanguage::ChineseSimplified,
                                        SystemLanguage::ChineseTraditional,
                                        SystemLanguage::Japanese,
                                        SystemLanguage::German,
                                        SystemLanguage::Italian,
                                        SystemLanguage::Korean,
                                        SystemLanguage::Thai,
                                        SystemLanguage::Indonesian};
    std::vector<engine::Ref<Localization::LocalizeText>> labels;
    tw.Load([&] {
        GameObject& canvas = game::scenes::MakeScreenCanvas("Canvas", 0);
        GameObject& cam = GameObject::Create("Camera");
        cam.AddComponent<engine::Camera>();
        for (int i = 0; i < 13; ++i) {
            GameObject& go =
                engine::CreateUIObject("Label" + std::to_string(i), &canvas.transform());
            // Centres run from 560 down to 560 - 93 * 12 = -556. Labels 90 high at a distance of
            // 93 leave a gap of 3, and the outer edges at 605 and -601 stay within the 640 above
            // and below the middle.
            game::scenes::Rect(go).SetCentered({680, 90},
                                               {0, 560.0f - 93.0f * static_cast<float>(i)});
            auto& text = go.AddComponent<engine::Text>();
            text.SetFontSize(40);
            text.SetAlignment(engine::TextAnchor::MiddleCenter);
            auto& label = go.AddComponent<Localization::LocalizeText>();
            label.Row = Localization::GameRowId::WELCOME_BACK;
            label.uiText = text;
            labels.emplace_back(label);
        }
    });
    // Lets the new components go through their first frame before their texts are set by hand.
    tw.Step();
    for (int i = 0; i < 13; ++i) {
        Localization::LocalizeText::SetCurrentLenguage(static_cast<int>(languages[i]));
        // Ties the order of the array above to the column order of the tables; moving an entry in
        // only one of them stops the test here, before a label is checked against the wrong tag.
        ASSERT_EQ(Localization::LocalizeText::CurrentLanguageIndex(), i);
        labels[static_cast<std::size_t>(i)]->UpdateText();
        engine::Text& text = *labels[static_cast<std::size_t>(i)]->uiText;
        // Adds the drawn text to a failure message, which shows at once which language broke.
        SCOPED_TRACE(text.text());
        EXPECT_FALSE(text.text().empty());
        engine::TextStyle style;
        // The tag matters because Chinese and Japanese share characters whose proper shape depends
        // on the language.
        style.language = std::string(Localization::LanguageColumnMap::LanguageTagOf(i));
        EXPECT_EQ(engine::TextLayout::MissingGlyphs(text.text(), style), 0);
    }
    // Draws the texts set in the loop; the frame read below would otherwise still show the labels
    // from before it.
    tw.Step();
    const engine::Texture& frame = engine::RenderSystem::Get().frame();
    EXPECT_EQ(frame.width(), 720);
    // Null when the variable is not set, hence the fallback to /tmp both here and in the file
    // name.
    const char* dir = std::getenv("PV_TEST_TMP");
    std::filesystem::create_directories(dir ? dir : "/tmp");
    EXPECT_TRUE(frame.SavePNG(std::string(dir ? dir : "/tmp") + "/labels_13_languages.png"));
}

}  // namespace
