/*
 * Copies the world's frame out as a texture, RGB bytes, PNG bytes or a PNG file. Each function
 * begins with the render system's frame(), which may draw first, and the whole-screen texture goes
 * through ReadPixels.
 */
#include "engine/render/screen_capture.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/render/render_system.hpp"

namespace engine {

std::shared_ptr<Texture> ScreenCapture::ReadPixels(Rect r) {
    const Texture& f = RenderSystem::Get().frame();
    // Rounds to the nearest pixel and limits it to the frame; infinite or NaN edges become 0.
    auto clampTo = [](float v, int hi) {
        return std::isfinite(v) ? std::clamp(static_cast<int>(std::lround(v)), 0, hi) : 0;
    };
    const int x0 = clampTo(r.x, f.width()), x1 = clampTo(r.x + r.width, f.width());
    const int y0 = clampTo(r.y, f.height()), y1 = clampTo(r.y + r.height, f.height());
    // A negative width or height puts the second edge before the first, and counts as empty here.
    const int w = std::max(0, x1 - x0), h = std::max(0, y1 - y0);
    auto out = Texture::Create(w, h, "screenshot");
    if (!out) return nullptr;
    // Screen rows count up from the bottom; texture rows down from the top.
    for (int y = 0; y < h; ++y) {
        // With a frame 1280 high and a rectangle from y 100 to 150, output row 0 reads frame row
        // 1130 and row 49 reads 1179.
        const std::uint32_t* src = f.Row(f.height() - y1 + y) + x0;
        std::copy(src, src + w, out->Row(y));
    }
    out->MarkModified();
    return out;
}

std::shared_ptr<Texture> ScreenCapture::CaptureScreenshotAsTexture() {
    const Texture& f = RenderSystem::Get().frame();
    return ReadPixels({0, 0, static_cast<float>(f.width()), static_cast<float>(f.height())});
}

std::vector<std::uint8_t> ScreenCapture::CaptureScreenshotRGB(int& width, int& height) {
    const Texture& f = RenderSystem::Get().frame();
    width = f.width();
    height = f.height();
    return f.ToRGB();
}

std::vector<std::uint8_t> ScreenCapture::CaptureScreenshotPNG() {
    const Texture& f = RenderSystem::Get().frame();
    if (f.width() == 0 || f.height() == 0) return {};
    return f.EncodeToPNG(false);
}

bool ScreenCapture::CaptureScreenshot(const std::string& path) {
    const Texture& f = RenderSystem::Get().frame();
    if (f.width() == 0 || f.height() == 0) {
        Log::Error("Screenshot '" + path + "': the screen has no size");
        return false;
    }
    return f.SavePNG(path, false);
}

}  // namespace engine
