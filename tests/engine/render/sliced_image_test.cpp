// A nine-sliced image drawn at scales and places where its slice edges fall between pixels: the
// slices meet exactly, so a see-through panel shows no darker (twice drawn) or open seams.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/pixel.hpp"
#include "engine/ui/image.hpp"
#include "render_test_support.hpp"

namespace {

using namespace engine;

// 16 x 16 texels of half-transparent white with a 5-texel border; the green channel varies so
// the picture is not one flat colour (which the raster would fill without sampling).
Sprite SeeThroughPanel() {
    auto t = Texture::Create(16, 16, "panel");
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) t->SetPixel(x, y, {1, (x + y) % 2 ? 1.0f : 0.5f, 1, 0.5f});
    return Sprite::FromTexture(t, {0.5f, 0.5f}, 100, SpriteBorder{5, 5, 5, 5});
}

struct Case {
    float scale;  // frame pixels per canvas unit
    Vector2 size;
    Vector2 position;
};

TEST(SlicedImage, SlicesMeetWithoutOverlapsOrGaps) {
    const Case cases[] = {
        {1.0f, {60.5f, 40.5f}, {0.25f, 0.5f}},   {1.5f, {41.3f, 33.7f}, {-3.3f, 2.1f}},
        {0.7f, {97.9f, 71.1f}, {1.15f, -0.35f}}, {2.25f, {29.1f, 23.3f}, {0.6f, 0.2f}},
        {1.3f, {12.1f, 9.9f}, {0.4f, 0.45f}},  // borders shrunk to fit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "scale " << c.scale << ", size " << c.size.x << " x " << c.size.y);
        TestWorld tw;
        Screen::SetSize(200, 200);  // no camera: the frame is black under the canvas
        Canvas& canvas = test::MakeCanvas();
        auto* scaler = canvas.GetComponent<CanvasScaler>();
        scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
        scaler->SetScaleFactor(c.scale);
        GameObject& go = CreateUIObject("panel", &canvas.transform());
        test::Rt(go).SetCentered(c.size, c.position);
        auto& image = go.AddComponent<Image>();
        image.SetSprite(SeeThroughPanel());
        image.SetType(Image::Type::Sliced);
        tw.Step();
        const Texture& frame = RenderSystem::Get().frame();
        // The panel's extent in frame pixels (y down from the top).
        const float x0 = 100 + (c.position.x - c.size.x / 2) * c.scale;
        const float x1 = 100 + (c.position.x + c.size.x / 2) * c.scale;
        const float y0 = 100 - (c.position.y + c.size.y / 2) * c.scale;
        const float y1 = 100 - (c.position.y - c.size.y / 2) * c.scale;
        int twice = 0, open = 0;
        for (int y = 0; y < frame.height(); ++y) {
            for (int x = 0; x < frame.width(); ++x) {
                const std::uint32_t red = pixel::R(frame.Row(y)[x]);  // 128 once, ~192 twice
                if (red > 160) ++twice;
                const bool inside = x + 0.5f > x0 + 1 && x + 0.5f < x1 - 1 && y + 0.5f > y0 + 1 &&
                                    y + 0.5f < y1 - 1;
                if (inside && red < 120) ++open;
            }
        }
        EXPECT_EQ(twice, 0);
        EXPECT_EQ(open, 0);
    }
}

}  // namespace
