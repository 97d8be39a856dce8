// A frame with sprites, text in all thirteen languages and filled images, compared pixel for
// pixel with a committed reference. PV_UPDATE_GOLDEN=1 writes the reference anew.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_mask_2d.hpp"
#include "engine/ui/text.hpp"
#include "render_test_support.hpp"

namespace {

using namespace engine;

// Built from this source file's path, so the working directory does not matter but the source tree
// must be present.
const std::filesystem::path kGolden =
    std::filesystem::path(__FILE__).parent_path() / "golden" / "scene.png";

// Pixel y grows downward: the eyes at 30 sit above the muzzle at 42. Later calls paint over
// earlier ones, so the ears go before the head and the digit last. At 64 pixels a unit the sprite
// is one unit wide.
Sprite MonkeyArt(Color fur, const char* order) {
    auto t = Texture::Create(64, 64, "monkey");
    Painter p(*t);
    p.FillCircle({14, 20}, 9, fur);
    p.FillCircle({50, 20}, 9, fur);
    p.FillCircle({32, 34}, 25, Paint::Radial({26, 26}, 30, Color{1, 1, 1, 1}, fur));
    p.StrokeCircle({32, 34}, 25, 2.5f, Color{0.2f, 0.1f, 0.05f, 1});
    p.FillEllipse({32, 42}, {15, 11}, Color{0.96f, 0.84f, 0.68f, 1});
    p.FillCircle({25, 30}, 3, Color::black());
    p.FillCircle({39, 30}, 3, Color::black());
    TextStyle st;
    st.size = 18;
    st.style = FontStyle::Bold;
    st.color = Color{0.25f, 0.1f, 0.0f, 1};
    st.alignment = TextAnchor::MiddleCenter;
    p.DrawText(order, {16, 34, 32, 20}, st);
    return Sprite::FromTexture(t, {0.5f, 0.5f}, 64);
}

Sprite BoxArt() {
    auto t = Texture::Create(64, 48, "box");
    Painter p(*t);
    p.FillRoundedRect(
        {2, 2, 60, 44}, 8,
        Paint::Linear({0, 0}, Color{1, 0.85f, 0.3f, 1}, {0, 48}, Color{0.8f, 0.45f, 0.1f, 1}));
    p.StrokeRoundedRect({2, 2, 60, 44}, 8, 3, Color{0.4f, 0.2f, 0.05f, 1});
    p.Line({32, 4}, {32, 44}, 4, Color{0.9f, 0.2f, 0.2f, 1});
    return Sprite::FromTexture(t, {0.5f, 0.5f}, 64);
}

Sprite RocketArt() {
    auto t = Texture::Create(40, 72, "rocket");
    Painter p(*t);
    const Vector2 body[] = {{20, 2}, {34, 24}, {34, 56}, {6, 56}, {6, 24}};
    p.FillPolygon(body, Paint::Linear({6, 0}, Color{0.9f, 0.9f, 0.95f, 1}, {34, 0},
                                      Color{0.55f, 0.6f, 0.7f, 1}));
    p.StrokePolygon(body, 2, Color{0.2f, 0.2f, 0.3f, 1});
    const Vector2 finL[] = {{6, 40}, {0, 62}, {6, 56}};
    const Vector2 finR[] = {{34, 40}, {40, 62}, {34, 56}};
    p.FillPolygon(finL, Color{0.85f, 0.2f, 0.2f, 1});
    p.FillPolygon(finR, Color{0.85f, 0.2f, 0.2f, 1});
    p.FillCircle({20, 30}, 6, Color{0.3f, 0.6f, 0.95f, 1});
    // The flame reaches down to 64 + 7 = 71, just inside the 72 pixel height; its rim fades to an
    // alpha of 0.2, so blending is compared as well.
    p.FillEllipse({20, 64}, {7, 7},
                  Paint::Radial({20, 62}, 8, Color{1, 0.95f, 0.4f, 1}, Color{1, 0.4f, 0, 0.2f}));
    return Sprite::FromTexture(t, {0.5f, 0.5f}, 64);
}

// A border of 18 on each side leaves 48 - 36 = 12 pixels in the middle to stretch. The rounded
// corners end at 1 + 14 = 15, inside the border, so slicing keeps their shape.
Sprite PanelArt() {
    auto t = Texture::Create(48, 48, "panel");
    Painter p(*t);
    p.FillRoundedRect({1, 1, 46, 46}, 14, Color{0.98f, 0.96f, 0.9f, 1});
    p.StrokeRoundedRect({1, 1, 46, 46}, 14, 3, Color{0.45f, 0.3f, 0.15f, 1});
    return Sprite::FromTexture(t, {0.5f, 0.5f}, 100, SpriteBorder{18, 18, 18, 18});
}

// The sorting order decides what is drawn on top; z only matters between equal orders. The
// returned object can be changed further by the caller.
GameObject& Place(const char* name, Sprite s, Vector3 pos, int order) {
    GameObject& go = GameObject::Create(name);
    go.transform().SetPosition(pos);
    auto& r = go.AddComponent<SpriteRenderer>();
    r.SetSprite(std::move(s));
    r.SetSortingOrder(order);
    return go;
}

// The position is that of the object's centre, measured from the parent's centre with y upward.
GameObject& UI(const char* name, Transform& parent, Vector2 size, Vector2 pos) {
    GameObject& go = CreateUIObject(name, &parent);
    test::Rt(go).SetCentered(size, pos);
    return go;
}

// The box is 330 by 44 and the text starts at its left edge, so pos is not where the text begins:
// that is 165 further left.
Text& Label(Transform& parent, const char* s, Vector2 pos, const char* lang = "") {
    GameObject& go = UI("label", parent, {330, 44}, pos);
    auto& t = go.AddComponent<Text>();
    t.SetText(s);
    t.SetFontSize(30);
    t.SetAlignment(TextAnchor::MiddleLeft);
    t.SetColor({1, 1, 1, 1});
    t.SetLanguage(lang);
    return t;
}

// Everything here is fixed, with no time or chance in it, so each run should give the same pixels.
// A change to any value that shows in the frame needs the reference image written anew.
void BuildScene() {
    Screen::SetSize(360, 640);
    // Ten units over 640 pixels make 64 pixels a unit, the density of the world sprites, so an
    // unscaled one is drawn pixel for pixel.
    test::MakeCamera(5, {0.13f, 0.22f, 0.35f, 1});
    // World: monkeys, a box, a rocket; orders, depth, a flip, a rotation and a scale.
    Place("ground", test::SolidSprite(360, 48, {0.25f, 0.5f, 0.25f, 1}, 64), {0, -2.6f, 5}, -10);
    Place("m1", MonkeyArt({0.55f, 0.35f, 0.15f, 1}, "1"), {-2.1f, -1.5f, 0}, 1);
    GameObject& m2 = Place("m2", MonkeyArt({0.8f, 0.5f, 0.2f, 1}, "2"), {-1.5f, -1.8f, 0}, 2);
    // The digit is part of the texture and is mirrored too, which makes a lost flip visible.
    m2.GetComponent<SpriteRenderer>()->SetFlipX(true);
    GameObject& m7 = Place("m7", MonkeyArt({0.45f, 0.3f, 0.6f, 1}, "7"), {1.9f, -1.6f, 0}, 1);
    m7.transform().SetLocalScale({1.5f, 1.5f, 1});
    GameObject& box = Place("box", BoxArt(), {-0.3f, -1.7f, 0}, 0);
    box.transform().SetLocalEulerAngles({0, 0, 20});
    GameObject& rocket = Place("rocket", RocketArt(), {0.7f, -1.3f, 0}, 3);
    rocket.GetComponent<SpriteRenderer>()->SetColor({1, 1, 1, 0.85f});
    // Same order: the farther one (larger z) draws first.
    Place("near", test::SolidSprite(20, 20, {1, 0.3f, 0.3f, 1}, 64), {-2.45f, -2.45f, 0}, 5);
    // Made after "near", so creation order alone would put it on top. The squares are 20 / 64 =
    // 0.31 units wide and overlap by about 0.16 both ways, so a wrong order changes pixels.
    Place("far", test::SolidSprite(20, 20, {0.3f, 0.3f, 1, 1}, 64), {-2.3f, -2.6f, 1}, 5);

    // Interface: reference 720 x 1280 on a 360 x 640 screen (scale 0.5).
    Canvas& canvas = test::MakeCanvas();
    Transform& root = canvas.transform();
    GameObject& panel = UI("panel", root, {700, 620}, {0, 230});
    auto& pimg = panel.AddComponent<Image>();
    pimg.SetSprite(PanelArt());
    pimg.SetType(Image::Type::Sliced);
    // Slightly see-through, so the interface is also blended over the world behind it.
    pimg.SetColor({1, 1, 1, 0.92f});
    const char* lines[][2] = {
        {"English: Merge the monkeys!", "en"},      {"Español: ¡Fusiona los monos!", "es"},
        {"Français : fusionne les singes !", "fr"}, {"Português: junte os macacos!", "pt-BR"},
        {"Русский: объединяй обезьян!", "ru"},      {"简体中文：合并猴子！", "zh-Hans"},
        {"繁體中文：合併猴子！", "zh-Hant"},        {"日本語：サルを合体しよう！", "ja"},
        {"Deutsch: Affen verschmelzen!", "de"},     {"Italiano: unisci le scimmie!", "it"},
        {"한국어: 원숭이를 합치세요!", "ko"},       {"ภาษาไทย: รวมลิงเข้าด้วยกัน", "th"},
        {"Melayu: gabungkan monyet!", "ms"},
    };
    // The count must match the rows of lines. Labels run from y = 266 down to 266 - 12 * 44 =
    // -262; with half a label, 22, added they stay within the panel's 310 either way.
    for (int i = 0; i < 13; ++i) {
        Text& t = Label(panel.transform(), lines[i][0],
                        {-10, 266.0f - 44.0f * static_cast<float>(i)}, lines[i][1]);
        t.SetColor({0.15f, 0.1f, 0.05f, 1});
        t.SetFontSize(28);
        // Label's 330 is too narrow for these lines; the position stays the box's centre, so
        // widening moves the left edge outward.
        test::Rt(t.gameObject()).SetSizeDelta({640, 44});
    }
    // Rich text, outline, bold, centred.
    GameObject& title = UI("title", root, {700, 80}, {0, 590});
    auto& tt = title.AddComponent<Text>();
    tt.SetText("Coins <color=#FFD23F>1.234 Mi</color> <color=lime>+5/s</color>");
    tt.SetFontSize(48);
    tt.SetFontStyle(FontStyle::Bold);
    tt.SetAlignment(TextAnchor::MiddleCenter);
    tt.SetOutline({0.1f, 0.05f, 0, 1}, 3);

    // Fills: horizontal, vertical, radial, and a grey one; a masked child; a faded group.
    Sprite white = test::SolidSprite(4, 4, Color::white());
    // The same picture in each fill leaves the method and the amount as the only difference. At
    // 0.6 the horizontal one shows 72 of its 120 units, 36 screen pixels.
    auto fill = [&](const char* n, Vector2 pos, Image::FillMethod m, float amount,
                    Color c) -> Image& {
        GameObject& go = UI(n, root, {120, 120}, pos);
        auto& img = go.AddComponent<Image>();
        img.SetSprite(BoxArt());
        img.SetColor(c);
        img.SetType(Image::Type::Filled);
        img.SetFillMethod(m);
        img.SetFillAmount(amount);
        return img;
    };
    fill("fillH", {-270, -440}, Image::FillMethod::Horizontal, 0.6f, {1, 1, 1, 1});
    fill("fillV", {-90, -440}, Image::FillMethod::Vertical, 0.35f, {1, 1, 1, 1});
    fill("fillR", {90, -440}, Image::FillMethod::Radial360, 0.7f, {1, 1, 1, 1});
    // Filled completely, so that only the grey setting sets it apart from the plain picture.
    Image& greyImg = fill("grey", {270, -440}, Image::FillMethod::Horizontal, 1, {1, 1, 1, 1});
    greyImg.SetGrey(true);
    GameObject& bar = UI("bar", root, {600, 30}, {0, -535});
    bar.AddComponent<Image>().SetColor({0.1f, 0.1f, 0.1f, 0.8f});
    GameObject& barFill = UI("barFill", bar.transform(), {600, 30}, {0, 0});
    // Replaces the size given above: 4 units in from every edge of the bar leaves 592 by 22, and a
    // fill of 0.42 covers about 249 of the width.
    test::Rt(barFill).SetStretched({4, 4}, {-4, -4});
    auto& bf = barFill.AddComponent<Image>();
    bf.SetColor({0.3f, 0.85f, 0.35f, 1});
    bf.SetType(Image::Type::Filled);
    bf.SetFillMethod(Image::FillMethod::Horizontal);
    bf.SetFillAmount(0.42f);
    GameObject& mask = UI("mask", root, {160, 70}, {230, -600});
    mask.AddComponent<RectMask2D>();
    mask.AddComponent<Image>().SetColor({0, 0, 0, 0.3f});
    // Relative to the mask's centre the picture spans -50..150 by -60..140, while the mask spans
    // only 80 and 35 either way. It is cut at the right, top and bottom, and 130 by 70 units
    // remain.
    GameObject& big = UI("big", mask.transform(), {200, 200}, {50, 40});
    big.AddComponent<Image>().SetSprite(MonkeyArt({0.9f, 0.6f, 0.3f, 1}, "9"));
    GameObject& faded = UI("faded", root, {200, 60}, {-230, -600});
    // The group's alpha also applies to the label added below, not just to the image on this
    // object.
    faded.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    faded.AddComponent<Image>().SetColor({0.9f, 0.2f, 0.5f, 1});
    Text& ft = Label(faded.transform(), "50%", {80, 0});
    ft.SetFontSize(40);
}

TEST(Golden, SceneMatchesTheReferenceImage) {
    TestWorld tw;
    tw.Load(BuildScene);
    tw.Step(2);
    const Texture& frame = RenderSystem::Get().frame();
    ASSERT_EQ(frame.width(), 360);
    ASSERT_EQ(frame.height(), 640);
    EXPECT_EQ(tw.log().Count(LogLevel::Error), 0);
    // Only a value starting with 1 writes the reference. The run then ends as skipped, so a frame
    // is never reported as matching a file it has just produced.
    if (const char* u = std::getenv("PV_UPDATE_GOLDEN"); u && *u == '1') {
        ASSERT_TRUE(frame.SavePNG(kGolden.string(), false));
        GTEST_SKIP() << "wrote " << kGolden;
    }
    std::ifstream in(kGolden, std::ios::binary);
    ASSERT_TRUE(in) << "no reference image at " << kGolden << " (PV_UPDATE_GOLDEN=1 writes it)";
    // The extra parentheses around the first iterator keep this from being read as a function
    // declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    auto ref = Texture::DecodePNG(bytes, "golden");
    ASSERT_TRUE(ref);
    // The loop below uses the frame's size to index both images, so a reference of another size
    // must stop the test here.
    ASSERT_EQ(ref->width(), frame.width());
    ASSERT_EQ(ref->height(), frame.height());
    // PNG loses nothing, so pixels are compared exactly. All differences are counted, which tells
    // a stray pixel from a broken scene.
    int differing = 0;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            if (frame.Row(y)[x] != ref->Row(y)[x]) ++differing;
    // Saved only on a mismatch, to a temporary path, so the committed reference is not touched.
    if (differing) frame.SavePNG(test::TmpPath("golden_actual.png"), false);
    EXPECT_EQ(differing, 0) << "pixels differ; this frame is in "
                            << test::TmpPath("golden_actual.png");
}

}  // namespace
