/*
 * Holds images as premultiplied 32-bit pixels and converts them from and to PNG data and plain
 * colour bytes through SDL. LoadPNG reads a file and hands its bytes to DecodePNG, which checks
 * the header before the decoder runs; SavePNG goes the other way through EncodeToPNG and ToRGBA or
 * ToRGB. New textures come from Create, which enforces the size limits. Edits raise version_,
 * which makes opaque() scan again, so code that writes through Row or pixels on a texture already
 * in use must call MarkModified afterwards.
 */
#include "engine/render/texture.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/log.hpp"
#include "engine/render/pixel.hpp"

namespace engine {

namespace {

// Counting from 1 leaves 0 free of any texture, and the atomic increment keeps ids distinct when
// several threads create textures.
std::atomic<std::uint64_t> gNextTextureId{1};

// PNG stores numbers with the high byte first, so the bytes are combined by shifts and not by a
// cast: 00 00 02 80 gives 2 * 256 + 128 = 640 on any host.
std::uint32_t ReadBE32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           p[3];
}

// Checks the signature and the header chunk before the decoder sees the bytes, so an image
// that claims a huge size is refused without allocating for it.
bool PngHeaderOk(std::span<const std::uint8_t> b, int& w, int& h, std::string& why) {
    static const std::uint8_t kSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // 33 bytes are the signature (8) plus a whole header chunk: length 4, type 4, data 13,
    // checksum 4. The fixed offsets read below therefore stay inside the buffer.
    if (b.size() < 33 || std::memcmp(b.data(), kSig, 8) != 0) {
        why = "not a PNG image";
        return false;
    }
    if (std::memcmp(b.data() + 12, "IHDR", 4) != 0) {
        why = "damaged PNG header";
        return false;
    }
    const std::uint32_t uw = ReadBE32(b.data() + 16), uh = ReadBE32(b.data() + 20);
    // The sides are compared unsigned, before the narrowing to int, so a huge value cannot turn
    // negative and pass. Both limits matter: 8192x8192 passes the side limit but has 67108864
    // pixels, twice kMaxPixels. A zero side is refused here although Create accepts it.
    if (uw == 0 || uh == 0 || uw > static_cast<std::uint32_t>(Texture::kMaxSide) ||
        uh > static_cast<std::uint32_t>(Texture::kMaxSide) ||
        static_cast<long long>(uw) * uh > Texture::kMaxPixels) {
        why = "image size " + std::to_string(uw) + "x" + std::to_string(uh) + " not allowed";
        return false;
    }
    w = static_cast<int>(uw);
    h = static_cast<int>(uh);
    return true;
}

// An SDL stream that appends what is written to a byte vector.
struct VectorSink {
    // The stream's state lives in its two user pointers: data1 is the vector, data2 the write
    // position stored as a number. The vector is borrowed, so it must outlive the stream. Returns
    // null when SDL cannot allocate the stream.
    static SDL_RWops* Open(std::vector<std::uint8_t>* out) {
        SDL_RWops* rw = SDL_AllocRW();
        if (!rw) return nullptr;
        rw->type = SDL_RWOPS_UNKNOWN;
        rw->hidden.unknown.data1 = out;
        rw->hidden.unknown.data2 = nullptr;
        rw->size = [](SDL_RWops* c) -> Sint64 { return static_cast<Sint64>(Vec(c).size()); };
        rw->seek = [](SDL_RWops* c, Sint64 off, int whence) -> Sint64 {
            auto& v = Vec(c);
            Sint64 base = whence == RW_SEEK_SET   ? 0
                          : whence == RW_SEEK_CUR ? Pos(c)
                                                  : static_cast<Sint64>(v.size());
            // A position past the end is accepted; the next write then grows the vector and the
            // gap is filled with zeros.
            Sint64 p = base + off;
            if (p < 0) return -1;
            SetPos(c, p);
            return p;
        };
        rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
        rw->write = [](SDL_RWops* c, const void* ptr, size_t size, size_t num) -> size_t {
            auto& v = Vec(c);
            const std::size_t n = size * num;
            const std::size_t p = static_cast<std::size_t>(Pos(c));
            // Grows only when the write passes the end, so writing after a seek back overwrites in
            // place: with 10 bytes held, 4 bytes written at position 4 leave the size at 10.
            if (v.size() < p + n) v.resize(p + n);
            std::memcpy(v.data() + p, ptr, n);
            SetPos(c, static_cast<Sint64>(p + n));
            return num;
        };
        // Frees the stream alone; the bytes stay with the caller's vector.
        rw->close = [](SDL_RWops* c) -> int {
            SDL_FreeRW(c);
            return 0;
        };
        return rw;
    }
    static std::vector<std::uint8_t>& Vec(SDL_RWops* c) {
        return *static_cast<std::vector<std::uint8_t>*>(c->hidden.unknown.data1);
    }
    static Sint64 Pos(SDL_RWops* c) {
        return static_cast<Sint64>(reinterpret_cast<std::intptr_t>(c->hidden.unknown.data2));
    }
    static void SetPos(SDL_RWops* c, Sint64 p) {
        c->hidden.unknown.data2 = reinterpret_cast<void*>(static_cast<std::intptr_t>(p));
    }
};

}  // namespace

// Does not check the size, so it must be called through Create. The zero fill makes every pixel
// transparent.
Texture::Texture(int w, int h, std::string name)
    : width_(w), height_(h), name_(std::move(name)), id_(gNextTextureId++) {
    pixels_.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
}

// Negative sides are refused first, and the product is taken in long long so it cannot overflow
// int.
bool Texture::SizeAllowed(int width, int height) {
    return width >= 0 && height >= 0 && width <= kMaxSide && height <= kMaxSide &&
           static_cast<long long>(width) * height <= kMaxPixels;
}

std::shared_ptr<Texture> Texture::Create(int width, int height, std::string name) {
    if (!SizeAllowed(width, height)) {
        Log::Error("Texture '" + name + "': size " + std::to_string(width) + "x" +
                   std::to_string(height) + " not allowed");
        return nullptr;
    }
    // The constructor is private, out of reach of std::make_shared, hence the plain new.
    return std::shared_ptr<Texture>(new Texture(width, height, std::move(name)));
}

std::shared_ptr<Texture> Texture::FromRGBA(int width, int height,
                                           std::span<const std::uint8_t> rgba, std::string name) {
    // SizeAllowed must come first: it keeps negative sides out of the size_t product. A buffer
    // longer than needed is accepted and its tail ignored. Having passed this test, Create below
    // cannot refuse the size.
    if (!SizeAllowed(width, height) ||
        rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        Log::Error("Texture '" + name + "': pixel data does not match its size");
        return nullptr;
    }
    auto t = Create(width, height, std::move(name));
    const std::size_t n = t->pixels_.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint8_t* s = rgba.data() + i * 4;
        t->pixels_[i] = pixel::Premultiply(s[0], s[1], s[2], s[3]);
    }
    return t;
}

std::shared_ptr<Texture> Texture::FromRGB(int width, int height, std::span<const std::uint8_t> rgb,
                                          std::string name) {
    if (!SizeAllowed(width, height) ||
        rgb.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3) {
        Log::Error("Texture '" + name + "': pixel data does not match its size");
        return nullptr;
    }
    auto t = Create(width, height, std::move(name));
    const std::size_t n = t->pixels_.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint8_t* s = rgb.data() + i * 3;
        // At full alpha premultiplied and straight colours are the same, so the bytes are packed
        // as they are.
        t->pixels_[i] = pixel::Pack(s[0], s[1], s[2], 255);
    }
    return t;
}

namespace {
// The reason goes either to the caller's string or to the log, not to both, so a caller that
// passes `error` has to report it itself.
void Fail(std::string* error, const std::string& text) {
    if (error) {
        *error = text;
    } else {
        Log::Error(text);
    }
}
}  // namespace

std::shared_ptr<Texture> Texture::DecodePNG(std::span<const std::uint8_t> bytes, std::string name,
                                            std::string* error) {
    int w = 0, h = 0;
    std::string why;
    if (!PngHeaderOk(bytes, w, h, why)) {
        Fail(error, "Image '" + name + "': " + why);
        return nullptr;
    }
    // SDL takes the length as an int, hence the cap. The stream reads `bytes` in place without a
    // copy.
    SDL_RWops* rw = SDL_RWFromConstMem(
        bytes.data(), static_cast<int>(std::min<std::size_t>(bytes.size(), 0x7FFFFFFF)));
    // The 1 hands the stream over to SDL_image, which closes it on failure too, so it must not be
    // closed again here.
    SDL_Surface* raw = rw ? IMG_LoadTyped_RW(rw, 1, "PNG") : nullptr;
    if (!raw) {
        Fail(error, "Image '" + name + "': damaged PNG (" + SDL_GetError() + ")");
        return nullptr;
    }
    // PNG files may be palette, grey or RGB; converting to RGBA32 gives the R, G, B, A byte order
    // that the copy loop reads.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    // The loops below run on the header's w and h, so a surface of another size would be read out
    // of bounds.
    if (!s || s->w != w || s->h != h) {
        if (s) SDL_FreeSurface(s);
        Fail(error, "Image '" + name + "': damaged PNG");
        return nullptr;
    }
    // `name` is moved away here, so error messages that use it have to come before.
    auto t = Create(w, h, std::move(name));
    SDL_LockSurface(s);
    for (int y = 0; y < h; ++y) {
        // Rows are stepped by pitch, which can be larger than w * 4 when SDL pads them.
        const auto* src =
            static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
        std::uint32_t* dst = t->Row(y);
        for (int x = 0; x < w; ++x, src += 4)
            dst[x] = pixel::Premultiply(src[0], src[1], src[2], src[3]);
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return t;
}

std::shared_ptr<Texture> Texture::LoadPNG(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Fail(error, "Image '" + path + "': file not found");
        return nullptr;
    }
    in.seekg(0, std::ios::end);
    // tellg gives -1 on failure, which the size < 0 test catches.
    const std::streamoff size = in.tellg();
    // A PNG within the pixel limit compresses well below this; a larger file is not ours.
    if (size < 0 || size > 256ll * 1024 * 1024) {
        Fail(error, "Image '" + path + "': file too large");
        return nullptr;
    }
    in.seekg(0);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), size);
    // A short read sets the fail state, so a file that shrank after it was measured is refused. An
    // empty file gets past this and is turned down by the header check.
    if (!in) {
        Fail(error, "Image '" + path + "': could not be read");
        return nullptr;
    }
    return DecodePNG(bytes, path, error);
}

void Texture::MarkModified() {
    ++version_;
}

// Scans the pixels once per version and remembers the answer. opaqueVersion_ starts at 0 and
// version_ at 1, so the first call always scans, which is why the factories need no MarkModified.
// A texture without pixels counts as opaque.
bool Texture::opaque() const {
    if (opaqueVersion_ != version_) {
        opaque_ = true;
        for (std::uint32_t p : pixels_) {
            if (pixel::A(p) != 255) {
                opaque_ = false;
                break;
            }
        }
        opaqueVersion_ = version_;
    }
    return opaque_;
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
    return pixel::ToColor(Row(y)[x]);
}

// Writes outside the texture are ignored and leave the version alone. Each write inside raises it;
// for many pixels, write through Row and call MarkModified once.
void Texture::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    Row(y)[x] = pixel::FromColor(c);
    MarkModified();
}

void Texture::Fill(Color c) {
    std::fill(pixels_.begin(), pixels_.end(), pixel::FromColor(c));
    MarkModified();
}

// A refused size leaves the texture untouched. After success, earlier Row and pixels pointers are
// invalid; the id stays the same, so caches notice the change through the version.
bool Texture::Resize(int width, int height) {
    if (!SizeAllowed(width, height)) return false;
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    MarkModified();
    return true;
}

std::vector<std::uint8_t> Texture::ToRGBA() const {
    std::vector<std::uint8_t> out(pixels_.size() * 4);
    for (std::size_t i = 0; i < pixels_.size(); ++i) pixel::Unpremultiply(pixels_[i], &out[i * 4]);
    return out;
}

std::vector<std::uint8_t> Texture::ToRGB() const {
    std::vector<std::uint8_t> out(pixels_.size() * 3);
    // Unpremultiply fills four bytes, so it goes through this buffer; writing straight into the
    // 3-byte output would run past its end at the last pixel.
    std::uint8_t px[4];
    for (std::size_t i = 0; i < pixels_.size(); ++i) {
        pixel::Unpremultiply(pixels_[i], px);
        out[i * 3] = px[0];
        out[i * 3 + 1] = px[1];
        out[i * 3 + 2] = px[2];
    }
    return out;
}

std::vector<std::uint8_t> Texture::EncodeToPNG(bool withAlpha) const {
    std::vector<std::uint8_t> out;
    // An empty result is also the failure sign that SavePNG tests.
    if (width_ <= 0 || height_ <= 0) return out;
    std::vector<std::uint8_t> data = withAlpha ? ToRGBA() : ToRGB();
    // The surface borrows `data` without copying it, so `data` must live until SDL_FreeSurface.
    // The pitch is exact because the rows are packed without padding.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
        data.data(), width_, height_, withAlpha ? 32 : 24, width_ * (withAlpha ? 4 : 3),
        withAlpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24);
    if (!s) return out;
    SDL_RWops* rw = VectorSink::Open(&out);
    const int rc = rw ? IMG_SavePNG_RW(s, rw, 1) : -1;
    SDL_FreeSurface(s);
    if (rc != 0) {
        Log::Error("Texture '" + name_ + "': PNG encoding failed");
        // Drops partly written output, so a non-empty result is a complete PNG.
        out.clear();
    }
    return out;
}

// Writes beside the target and renames at the end, so a failed write leaves an existing file at
// `path` as it was.
bool Texture::SavePNG(const std::string& path, bool withAlpha) const {
    const std::vector<std::uint8_t> png = EncodeToPNG(withAlpha);
    if (png.empty()) return false;
    const std::string tmp = path + ".tmp";
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        if (!f) {
            Log::Error("Could not write '" + path + "'");
            return false;
        }
        f.write(reinterpret_cast<const char*>(png.data()),
                static_cast<std::streamsize>(png.size()));
        // Flushing brings out errors still hidden in the stream's buffer; the enclosing block then
        // closes the file before the rename.
        if (!f.flush()) {
            Log::Error("Could not write '" + path + "'");
            return false;
        }
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        Log::Error("Could not write '" + path + "'");
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

std::shared_ptr<Texture> Texture::Placeholder(int size) {
    // The clamp also keeps the size within the limits, so Create does not return null.
    size = std::clamp(size, 8, 512);
    auto t = Create(size, size, "placeholder");
    const int check = std::max(4, size / 8);
    const std::uint32_t magenta = pixel::Pack(255, 0, 255, 255), dark = pixel::Pack(40, 0, 40, 255);
    const std::uint32_t white = pixel::Pack(255, 255, 255, 255);
    for (int y = 0; y < size; ++y) {
        std::uint32_t* row = t->Row(y);
        for (int x = 0; x < size; ++x) {
            // The two terms are the diagonals, with a thickness that grows with the size: at 64
            // the tolerance is 2, so each covers 5 pixels of a row away from the borders; below 32
            // it is a single pixel.
            const bool cross =
                std::abs(x - y) <= size / 32 || std::abs(x + y - (size - 1)) <= size / 32;
            const bool edge = x < 2 || y < 2 || x >= size - 2 || y >= size - 2;
            row[x] = (cross || edge) ? white : (((x / check) + (y / check)) % 2 ? magenta : dark);
        }
    }
    t->MarkModified();
    return t;
}

}  // namespace engine
