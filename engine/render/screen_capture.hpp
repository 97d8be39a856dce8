#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/texture.hpp"

namespace engine {

// Screenshots of the current world's frame: exactly what the window shows (or the headless
// backend keeps). The frame is drawn first when it is not up to date. Call from a task waiting
// for the end of the frame to get the finished frame of this frame.
struct ScreenCapture {
    // 24-bit RGB, rows from the top; width and height are set (0 while the screen has no size).
    static std::vector<std::uint8_t> CaptureScreenshotRGB(int& width, int& height);
    // PNG bytes (RGB); empty while the screen has no size.
    static std::vector<std::uint8_t> CaptureScreenshotPNG();
    // A new opaque texture of the screen's size.
    static std::shared_ptr<Texture> CaptureScreenshotAsTexture();
    static bool CaptureScreenshot(const std::string& path);
    // Part of the screen (pixels, origin lower left, clipped to the screen) as a new texture.
    static std::shared_ptr<Texture> ReadPixels(Rect screenRect);
};

}  // namespace engine
