#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"

namespace engine {

// An image in memory: width x height premultiplied pixels (see pixel.hpp), rows from the top.
// Texture space: pixels, origin at the top-left corner, y down, as in image files.
// Textures are shared by the sprites cut from them (std::shared_ptr); they are assets, not scene
// objects. Sizes are bounded (kMaxSide), so a damaged or hostile file cannot make it allocate
// without limit.
class Texture {
public:
    static constexpr int kMaxSide = 8192;
    static constexpr long long kMaxPixels = 32ll * 1024 * 1024;

    // A transparent texture; null (and one log line) when the size is not allowed. A size of 0
    // is allowed and holds no pixels.
    static std::shared_ptr<Texture> Create(int width, int height, std::string name = {});
    // From straight-alpha RGBA bytes (4 per pixel, rows from the top); null when the buffer is
    // too short or the size not allowed.
    static std::shared_ptr<Texture> FromRGBA(int width, int height,
                                             std::span<const std::uint8_t> rgba,
                                             std::string name = {});
    // From RGB bytes (3 per pixel), opaque.
    static std::shared_ptr<Texture> FromRGB(int width, int height,
                                            std::span<const std::uint8_t> rgb,
                                            std::string name = {});
    // Decodes PNG bytes; null and one log line naming `name` when they are damaged or too large
    // (with `error`, the reason goes there instead of the log).
    static std::shared_ptr<Texture> DecodePNG(std::span<const std::uint8_t> bytes,
                                              std::string name = {}, std::string* error = nullptr);
    // Reads and decodes a PNG file; null and one log line when it is missing or damaged.
    static std::shared_ptr<Texture> LoadPNG(const std::string& path, std::string* error = nullptr);

    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // A process-unique id, and a version that changes with every MarkModified (for caches).
    std::uint64_t id() const { return id_; }
    std::uint64_t version() const { return version_; }

    std::uint32_t* pixels() { return pixels_.data(); }
    const std::uint32_t* pixels() const { return pixels_.data(); }
    std::uint32_t* Row(int y) {
        return pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
    }
    const std::uint32_t* Row(int y) const {
        return pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
    }
    // Call after writing pixels directly.
    void MarkModified();
    // Every pixel opaque (computed on demand after a change).
    bool opaque() const;

    // Straight-alpha colour of a pixel; clear outside the texture.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    void Fill(Color c);
    // Resizes, keeping no pixels (all transparent). Refused (false) beyond the limits.
    bool Resize(int width, int height);

    // Straight-alpha RGBA bytes, and RGB bytes (alpha dropped), rows from the top.
    std::vector<std::uint8_t> ToRGBA() const;
    std::vector<std::uint8_t> ToRGB() const;
    // PNG bytes (RGBA, or RGB when `withAlpha` is false); empty on failure.
    std::vector<std::uint8_t> EncodeToPNG(bool withAlpha = true) const;
    bool SavePNG(const std::string& path, bool withAlpha = true) const;

    static bool SizeAllowed(int width, int height);

    // A visible stand-in for a missing image: magenta and dark checks with a cross.
    static std::shared_ptr<Texture> Placeholder(int size = 64);

private:
    Texture(int w, int h, std::string name);
    int width_ = 0;
    int height_ = 0;
    std::string name_;
    std::uint64_t id_;
    std::uint64_t version_ = 1;
    mutable std::uint64_t opaqueVersion_ = 0;
    mutable bool opaque_ = false;
    std::vector<std::uint32_t> pixels_;
};

}  // namespace engine
