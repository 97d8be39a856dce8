/*
 * Builds small scenes in a TestWorld, steps it so that a frame is rendered, and checks single
 * pixels of that frame. Screen size, camera and objects have to be in place before the step, and a
 * later change shows only after another one. Other tests follow pixels through PNG encoding,
 * screenshots and the sprite library, including input that must be refused without a crash. Screen
 * points count from the lower left, while texture rows and captured bytes start at the top, so
 * several checks convert between the two.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/data/resources.hpp"
#include "engine/render/art_document.hpp"
#include "engine/render/pixel.hpp"
#include "engine/render/screen_capture.hpp"
#include "engine/render/sprite_library.hpp"
#include "engine/ui/image.hpp"
#include "render_test_support.hpp"

namespace {

using namespace engine;

// 100 x 100 screen, a camera of 10 pixels a unit.
struct SpriteScene : ::testing::Test {
    TestWorld tw;
    void SetUp() override {
        Screen::SetSize(100, 100);
        // Orthographic size is half the view height, so 100 pixels span 10 units and world (x, y)
        // lands at pixel (50 + 10x, 50 + 10y).
        test::MakeCamera(5, {0, 0, 0, 1});
    }
    // The sprite is centred on pos and covers 10 x 10 pixels: at the origin, screen pixels 45 to
    // 54.
    SpriteRenderer& Put(Color c, Vector3 pos, int order = 0, int layer = 0) {
        GameObject& go = GameObject::Create("s");
        go.transform().SetPosition(pos);
        auto& r = go.AddComponent<SpriteRenderer>();
        r.SetSprite(test::SolidSprite(10, 10, c, 10));  // one unit
        r.SetSortingOrder(order);
        r.SetSortingLayer(layer);
        return r;
    }
    // Steps the world on every call, so changes made to the scene since the last call are in the
    // pixel it returns.
    Color At(int x, int y) {
        tw.Step();
        return test::FramePixel(x, y);
    }
};

// Does the same as the fixture's Put, for a plain TEST that makes a new world per case. Call it
// while a TestWorld is alive.
SpriteRenderer& PutSolid(Color c, Vector3 pos, int order, int layer) {
    GameObject& go = GameObject::Create("s");
    go.transform().SetPosition(pos);
    auto& r = go.AddComponent<SpriteRenderer>();
    r.SetSprite(test::SolidSprite(10, 10, c, 10));
    r.SetSortingOrder(order);
    r.SetSortingLayer(layer);
    return r;
}

TEST(SpriteOrder, BackToFrontByLayerThenOrderThenDepthThenCreation) {
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};
    struct Case {
        const char* what;
        // A is the red sprite and is created first, B the green one. The camera sits at z = -10
        // looking towards the origin, so a smaller z is nearer: in the third case green at 0 is 10
        // away and red at 1 is 11.
        int orderA, layerA;
        float zA;
        int orderB, layerB;
        float zB;
        Color top;
    } cases[] = {
        {"higher order on top", 2, 0, 0, 1, 0, 0, red},
        {"a later layer wins over order", 9, 0, 0, 1, 1, 0, green},
        {"same order: the nearer one on top", 0, 0, 1, 0, 0, 0, green},
        {"same order and depth: created later on top", 0, 0, 0, 0, 0, 0, green},
    };
    for (const Case& c : cases) {
        // A new world per case, so sprites of the previous case cannot cover the pixels read here.
        TestWorld tw;
        Screen::SetSize(100, 100);
        test::MakeCamera(5, blue);
        PutSolid(red, {0, 0, c.zA}, c.orderA, c.layerA);
        PutSolid(green, {0, 0, c.zB}, c.orderB, c.layerB);
        tw.Step();
        EXPECT_EQ(test::FramePixel(50, 50), c.top) << c.what;
        EXPECT_EQ(test::FramePixel(5, 5), blue) << c.what;
    }
}

TEST_F(SpriteScene, ColourAlphaFlipCullingAndBounds) {
    SpriteRenderer& r = Put({1, 1, 1, 1}, {1, 1, 0});
    r.SetColor({1, 0, 0, 0.5f});
    const Color half = At(60, 60);
    EXPECT_NEAR(half.r, 0.5f, 0.01f);  // over black
    EXPECT_EQ(half.g, 0);
    r.transform().SetLocalScale({2, 3, 1});
    // Scaling works about the centred pivot at (1, 1): 2 wide starts at 1 - 1 = 0, and 3 high
    // starts at 1 - 1.5 = -0.5.
    EXPECT_EQ(r.bounds(), (Rect{0, -0.5f, 2, 3}));
    r.gameObject().SetLayer(5);
    // Clears bit 5, the object's layer. This layer decides which cameras see the object and is
    // separate from the sorting layer, which decides draw order.
    Camera::main()->SetCullingMask(~(1 << 5));
    EXPECT_EQ(At(60, 60), (Color{0, 0, 0, 1}));
    // A pivot at the lower-left corner, mirrored by a flip about the origin.
    auto tex = Texture::Create(20, 10);
    // 20 x 10 texels at 10 per unit make 2 x 1 units, reaching right and up from the pivot at (1,
    // 1). The flip mirrors them about x = 1, so they then run from -1 to 1.
    r.SetSprite(Sprite::Create(tex, {0, 0, 20, 10}, {0, 0}, 10));
    r.transform().SetLocalScale({1, 1, 1});
    EXPECT_EQ(r.bounds(), (Rect{1, 1, 2, 1}));
    r.SetFlipX(true);
    EXPECT_EQ(r.bounds(), (Rect{-1, 1, 2, 1}));
}

TEST_F(SpriteScene, EmptyAndZeroSizeSpritesDrawNothingAndDoNotFail) {
    SpriteRenderer& r = Put({1, 1, 1, 1}, {0, 0, 0});
    r.SetSprite(Sprite());
    EXPECT_EQ(At(50, 50), (Color{0, 0, 0, 1}));
    EXPECT_EQ(r.bounds(), (Rect{0, 0, 0, 0}));
    auto tex = Texture::Create(8, 8);
    r.SetSprite(Sprite::Create(tex, {2, 2, 0, 5}));
    EXPECT_TRUE(r.sprite().empty());
    EXPECT_EQ(At(50, 50), (Color{0, 0, 0, 1}));
    // Only 8 - 6 = 2 texels remain on each axis, so the rectangle is cut to 2 x 2 instead of being
    // refused.
    r.SetSprite(Sprite::Create(tex, {6, 6, 100, 100}));  // clipped to the texture
    EXPECT_EQ(r.sprite().rect(), (Rect{6, 6, 2, 2}));
    r.SetSprite(Sprite::Create(nullptr, {0, 0, 4, 4}));
    EXPECT_FALSE(r.sprite());
}

TEST(Texture, PixelsPngAndDamagedInput) {
    TestWorld tw;
    const std::uint8_t rgba[] = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 10, 20, 30, 255};
    auto t = Texture::FromRGBA(2, 2, rgba);
    ASSERT_TRUE(t);
    EXPECT_FALSE(t->opaque());
    // Green 255 at alpha 128 is stored as 128.
    EXPECT_EQ(t->Row(0)[1], pixel::Pack(0, 128, 0, 128));  // premultiplied
    const std::vector<std::uint8_t> png = t->EncodeToPNG();
    ASSERT_GT(png.size(), 8u);
    auto back = Texture::DecodePNG(png, "round trip");
    ASSERT_TRUE(back);
    // Compared with the texture's own bytes rather than the input: the third pixel has alpha 0, so
    // its blue is already lost when it is premultiplied.
    EXPECT_EQ(back->ToRGBA(), t->ToRGBA());
    // Damaged, truncated, not a PNG, or claiming a huge size: null and a log line, no crash.
    std::vector<std::uint8_t> cut(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
    std::vector<std::uint8_t> huge = png;
    // The width is a big-endian number in bytes 16 to 19, after the 8-byte signature and the
    // header chunk's length and type. Changing its top byte turns 2 into 0x7F000002.
    huge[16] = 0x7F;  // width 2^30-ish
    for (const auto& bad :
         {cut, huge, std::vector<std::uint8_t>{1, 2, 3}, std::vector<std::uint8_t>{}}) {
        // Cleared for each input, so the count of 1 below belongs to this decode alone.
        tw.log().Clear();
        EXPECT_FALSE(Texture::DecodePNG(bad, "bad"));
        EXPECT_EQ(tw.log().Count(LogLevel::Error, "bad"), 1);
    }
    EXPECT_FALSE(Texture::LoadPNG("/no/such/file.png"));
    EXPECT_FALSE(Texture::Create(-1, 4));
    EXPECT_FALSE(Texture::Create(100000, 100000));
    // 4 x 4 pixels need 64 bytes and the span offers 16.
    EXPECT_FALSE(Texture::FromRGBA(4, 4, std::span<const std::uint8_t>(rgba, 16)));  // too short
}

TEST(Screenshot, RgbPngAndTextureAreTheFrame) {
    TestWorld tw;
    Screen::SetSize(40, 30);
    test::MakeCamera(5, {0.2f, 0.4f, 0.6f, 1});
    GameObject& go = GameObject::Create("s");
    go.AddComponent<SpriteRenderer>().SetSprite(test::SolidSprite(4, 4, {1, 1, 0, 1}, 4));
    // The centre lands at pixel (0.5, 1.5), and the 3-pixel sprite hangs over the left edge:
    // columns 0 and 1 of the lowest three rows are yellow.
    go.transform().SetPosition({-6.5f, -4.5f, 0});  // 3 pixels a unit: the lower-left corner
    tw.Step();
    int w = 0, h = 0;
    const std::vector<std::uint8_t> rgb = ScreenCapture::CaptureScreenshotRGB(w, h);
    ASSERT_EQ(w, 40);
    ASSERT_EQ(h, 30);
    ASSERT_EQ(rgb.size(), 40u * 30 * 3);
    EXPECT_EQ(rgb[0], 51);  // top-left: the background
    // Rows run from the top, three bytes a pixel without padding, so row 29 is the bottom one;
    // column 1 is still inside the sprite.
    const std::size_t lowerLeft = (29u * 40 + 1) * 3;
    EXPECT_EQ(rgb[lowerLeft], 255);
    EXPECT_EQ(rgb[lowerLeft + 2], 0);
    auto decoded = Texture::DecodePNG(ScreenCapture::CaptureScreenshotPNG(), "screenshot");
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->ToRGB(), rgb);
    auto part = ScreenCapture::ReadPixels({0, 0, 4, 3});  // the lower-left corner of the screen
    ASSERT_TRUE(part);
    // The rectangle is placed from the lower left, but GetPixel counts rows from the top, so row 2
    // of this 3-row part is the bottom of the screen.
    EXPECT_EQ(part->GetPixel(1, 2), (Color{1, 1, 0, 1}));
    EXPECT_TRUE(ScreenCapture::CaptureScreenshot(test::TmpPath("shot.png")));
    Screen::SetSize(0, 0);
    tw.Step();
    EXPECT_TRUE(ScreenCapture::CaptureScreenshotPNG().empty());
}

TEST(SpriteLibrary, LoadsPngAndDrawnArtAndStandsInForWhatIsMissing) {
    TestWorld tw;
    const std::filesystem::path assets = test::TmpPath("assets");
    const std::filesystem::path root = assets / "art";
    std::filesystem::create_directories(root / "things");
    // Must come before the first Load: the library looks in the art folder below this root.
    Resources::SetAssetsRoot(assets.string());
    EXPECT_EQ(SpriteLibrary::root(), root.string());
    auto tex = Texture::Create(3, 2);
    tex->Fill({0, 1, 0, 1});
    ASSERT_TRUE(tex->SavePNG((root / "things" / "green.png").string()));
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before it is loaded.
    std::ofstream(root / "things" / "ball.json")
        << R"({"width": 32, "height": 32, "pixelsPerUnit": 32, "pivot": [0.5, 0],
             "shapes": [{"shape": "circle", "center": [16, 16], "radius": 12, "fill": "#FF0000"}]})";
    std::ofstream(root / "broken.json")
        << R"({"width": 32, "height": 32, "shapes": [{"shape": "circle", "radius": 3}]})";
    std::ofstream(root / "damaged.png") << "not really";

    // Names carry no extension: this one is found as a .png, things/ball as a .json document.
    Sprite green = SpriteLibrary::Load("things/green");
    ASSERT_TRUE(green);
    EXPECT_EQ(green.rect(), (Rect{0, 0, 3, 2}));
    Sprite ball = SpriteLibrary::Load("things/ball");
    ASSERT_TRUE(ball);
    EXPECT_EQ(ball.pivot(), (Vector2{0.5f, 0}));
    EXPECT_EQ(ball.texture()->GetPixel(16, 16), (Color{1, 0, 0, 1}));
    // The corner is about 21 pixels from the centre, well outside the radius of 12.
    EXPECT_EQ(ball.texture()->GetPixel(1, 1), Color::clear());
    EXPECT_EQ(tw.log().Count(LogLevel::Error), 0);

    // Missing, damaged, wrong fields, paths that leave the folder: a placeholder, one line each.
    for (const char* bad : {"nothing_here", "damaged", "broken", "../outside", "/etc/passwd"}) {
        tw.log().Clear();
        Sprite s = SpriteLibrary::Load(bad);
        EXPECT_TRUE(s) << bad;
        EXPECT_FALSE(s.empty());
        // Loading the same name again must not log again; the count below covers both calls.
        SpriteLibrary::Load(bad);
        EXPECT_EQ(tw.log().Count(LogLevel::Error, bad), 1) << bad;
        EXPECT_FALSE(SpriteLibrary::Exists(bad));
    }
    std::string error;
    ArtDocument::Parse(
        R"({"width": 32, "height": 32, "shapes": [{"shape": "circle", "radius": 3}]})", "b", error);
    EXPECT_EQ(error, "art 'b': shapes[0].center: expected [x, y]");
    ArtDocument::Parse(R"({"width": 99999, "height": 2})", "c", error);
    EXPECT_NE(error.find("width"), std::string::npos);
    // The root outlives this test's world, and later tests that ask for SpriteLibrary::root() need
    // the usual folder back.
    Resources::ClearAssetsRoot();
}

}  // namespace

namespace {

// A canvas in the world (a label over a monkey) draws among the sprites by its sorting order.
TEST(WorldCanvas, DrawsWithTheSpritesByItsSortingOrder) {
    TestWorld tw;
    Screen::SetSize(100, 100);
    test::MakeCamera(5, {0, 0, 0, 1});  // 10 pixels a unit
    GameObject& sprite = GameObject::Create("monkey");
    auto& r = sprite.AddComponent<SpriteRenderer>();
    r.SetSprite(test::SolidSprite(40, 40, {1, 0, 0, 1}, 10));  // 4 x 4 units around the origin
    r.SetSortingOrder(1);
    GameObject& go = CreateUIObject("label canvas");
    // The canvas covers world 0 to 2 on both axes, pixels 50 to 70, and the sprite covers 30 to
    // 70. So (60, 60) lies in both, (45, 45) only in the sprite and (75, 75) in neither.
    go.transform().SetPosition({1, 1, 0});
    go.transform().SetLocalScale({0.01f, 0.01f, 1});  // 100 canvas units a world unit
    test::Rt(go).SetSizeDelta({200, 200});            // 2 x 2 units
    Canvas& c = go.AddComponent<Canvas>();
    c.SetRenderMode(RenderMode::WorldSpace);
    c.SetSortingOrder(0);
    GameObject& box = CreateUIObject("box", &go.transform());
    test::Rt(box).SetStretched();
    box.AddComponent<Image>().SetColor({0, 1, 0, 1});
    tw.Step();
    EXPECT_EQ(test::FramePixel(60, 60), (Color{1, 0, 0, 1}));  // behind the sprite
    c.SetSortingOrder(2);
    tw.Step();
    EXPECT_EQ(test::FramePixel(60, 60), (Color{0, 1, 0, 1}));  // now over it
    EXPECT_EQ(test::FramePixel(45, 45), (Color{1, 0, 0, 1}));  // outside the canvas
    EXPECT_EQ(test::FramePixel(75, 75), (Color{0, 0, 0, 1}));
}

// Every drawn-art document under assets/art renders without an error.
TEST(AuthoredArt, EveryDocumentRenders) {
    TestWorld tw;
    const std::filesystem::path root = SpriteLibrary::root();
    if (!std::filesystem::exists(root)) GTEST_SKIP() << "no art folder";
    int documents = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".json") continue;
        ++documents;
        std::string error;
        // Loads the document directly, since SpriteLibrary::Load would return a placeholder and
        // hide the failure.
        Sprite s = ArtDocument::LoadFile(entry.path().string(), error);
        EXPECT_TRUE(s) << error;
        EXPECT_EQ(error, "");
    }
    // Without this, a folder with no documents would pass without checking anything.
    EXPECT_GT(documents, 0);
}

}  // namespace
