// A straight fill shows the part of the whole picture up to its edge: the same pixels as the full
// image there and nothing past it, at any scale; and as its amount moves, the raster keeps
// drawing one kept picture instead of a new one each frame.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/pixel.hpp"
#include "engine/render/raster.hpp"
#include "engine/testing/test_world.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"

namespace {

using namespace engine;

constexpr int kSide = 64;

Sprite Gradient() {
    auto t = Texture::Create(20, 14, "gradient");
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 20; ++x)
            t->Row(y)[x] = pixel::Pack(static_cast<std::uint32_t>(12 * x),
                                       static_cast<std::uint32_t>(18 * y), 90, 255);
    t->MarkModified();
    return Sprite::FromTexture(t, {0.5f, 0.5f}, 100);
}

struct Fill {
    Image::FillMethod method;
    int origin;
    float amount;
    float scale;  // frame pixels per local unit
};

// The image's local rectangle (y up) centred in a kSide x kSide frame.
UIDrawContext Context(Raster& raster, float scale) {
    UIDrawContext ctx;
    ctx.raster = &raster;
    ctx.toBuffer.a = scale;
    ctx.toBuffer.d = -scale;
    ctx.toBuffer.tx = kSide / 2.0f;
    ctx.toBuffer.ty = kSide / 2.0f;
    ctx.rect = {-20.3f, -14.1f, 40.6f, 28.2f};
    ctx.clip = {0, 0, kSide, kSide};
    return ctx;
}

TEST(FilledImage, AStraightFillIsTheWholePictureCutAtItsEdge) {
    const Fill fills[] = {
        {Image::FillMethod::Vertical, Image::Bottom, 0.37f, 1.3f},
        {Image::FillMethod::Vertical, Image::Top, 0.61f, 0.9f},
        {Image::FillMethod::Horizontal, Image::Left, 0.5f, 1.45f},
        {Image::FillMethod::Horizontal, Image::Right, 0.23f, 1.0f},
        {Image::FillMethod::Vertical, Image::Bottom, 0.999f, 1.17f},
    };
    TestWorld tw;
    GameObject& go = CreateUIObject("fill");
    auto& image = go.AddComponent<Image>();
    image.SetSprite(Gradient());
    image.SetType(Image::Type::Filled);
    for (const Fill& f : fills) {
        SCOPED_TRACE(testing::Message()
                     << "origin " << f.origin << ", amount " << f.amount << ", scale " << f.scale);
        image.SetFillMethod(f.method);
        image.SetFillOrigin(f.origin);
        auto whole = Texture::Create(kSide, kSide), part = Texture::Create(kSide, kSide);
        Raster wr(*whole), pr(*part);
        image.SetFillAmount(1);
        image.Draw(Context(wr, f.scale));
        image.SetFillAmount(f.amount);
        image.Draw(Context(pr, f.scale));
        // Where the edge falls in frame pixels, along the fill's axis.
        const bool vertical = f.method == Image::FillMethod::Vertical;
        const UIDrawContext ctx = Context(pr, f.scale);
        const Rect r = ctx.rect;
        const float len = vertical ? r.height : r.width;
        const bool fromLow = vertical ? f.origin == Image::Top : f.origin == Image::Left;
        // Frame coordinate of the cut (y down for a vertical fill).
        const float cut =
            vertical
                ? kSide / 2.0f - f.scale * (f.origin == Image::Top ? r.yMax() - len * f.amount
                                                                   : r.y + len * f.amount)
                : kSide / 2.0f + f.scale * (f.origin == Image::Left ? r.x + len * f.amount
                                                                    : r.xMax() - len * f.amount);
        int shown = 0;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                const float c = (vertical ? static_cast<float>(y) : static_cast<float>(x)) + 0.5f;
                const bool inPart = fromLow ? c < cut : c >= cut;
                const std::uint32_t want = inPart ? whole->Row(y)[x] : 0u;
                ASSERT_EQ(part->Row(y)[x], want) << x << "," << y;
                if (inPart && want != 0) ++shown;
            }
        EXPECT_GT(shown, 0);
    }
}

TEST(FilledImage, AMovingFillDrawsOneKeptPicture) {
    TestWorld tw;
    GameObject& go = CreateUIObject("fill");
    auto& image = go.AddComponent<Image>();
    image.SetSprite(Gradient());
    image.SetType(Image::Type::Filled);
    image.SetFillMethod(Image::FillMethod::Vertical);
    image.SetFillOrigin(Image::Bottom);
    auto frame = Texture::Create(kSide, kSide);
    Raster raster(*frame);
    raster.SetCaching(true);
    std::size_t kept = 0;
    for (int i = 0; i < 8; ++i) {
        raster.BeginFrame();
        image.SetFillAmount(0.1f + 0.1f * static_cast<float>(i));
        image.Draw(Context(raster, 1.3f));
        if (i == 2) kept = raster.cachedBytes();
        if (i > 2) {
            EXPECT_EQ(raster.cachedBytes(), kept) << "frame " << i;
        }
    }
    // The whole picture at its drawn size (40.6 x 28.2 units at 1.3 pixels a unit).
    EXPECT_EQ(kept, 4u * 53 * 37);
}

}  // namespace
