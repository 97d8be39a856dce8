#include "engine/render/font_library.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/log.hpp"

namespace engine {

namespace {
constexpr std::size_t kMaxInstances = 64;
constexpr std::size_t kMaxFallbackEntries = 4096;
constexpr long long kMaxFontFile = 64ll * 1024 * 1024;
constexpr std::size_t kBigFaceFile = 8u * 1024 * 1024;
constexpr int kMaxBigFaceInstances = 3;

const char* SlotFamily(FontLibrary::Slot s) {
    switch (s) {
        case FontLibrary::Slot::ChineseSimplified:
            return "Noto Sans CJK SC";
        case FontLibrary::Slot::ChineseTraditional:
            return "Noto Sans CJK TC";
        case FontLibrary::Slot::Japanese:
            return "Noto Sans CJK JP";
        case FontLibrary::Slot::Korean:
            return "Noto Sans CJK KR";
        case FontLibrary::Slot::Thai:
            return "Noto Sans Thai";
        default:
            return "Noto Sans";
    }
}
}  // namespace

FontLibrary& FontLibrary::Shared() {
    static FontLibrary* lib = new FontLibrary();  // lives for the process: fonts are read-only
    return *lib;
}

FontLibrary::FontLibrary() {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        Log::Error(std::string("Text: the font library did not start (") + SDL_GetError() + ")");
        return;
    }
    if (!FcInit()) {
        Log::Error("Text: fontconfig did not start; no fonts");
        return;
    }
    // Fontconfig keeps its configuration until told to let go; our lookups end with the process.
    std::atexit([] { FcFini(); });
    ready_ = true;
}

std::shared_ptr<const FontLibrary::MappedFile> FontLibrary::MappedFile::Open(
    const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st {};
    void* p = MAP_FAILED;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 &&
        st.st_size <= kMaxFontFile)
        p = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);  // the mapping keeps the file
    if (p == MAP_FAILED) return nullptr;
    return std::shared_ptr<const MappedFile>(
        new MappedFile(static_cast<const std::uint8_t*>(p), static_cast<std::size_t>(st.st_size)));
}

FontLibrary::MappedFile::~MappedFile() {
    ::munmap(const_cast<std::uint8_t*>(data_), size_);
}

std::shared_ptr<const FontLibrary::MappedFile> FontLibrary::FileData(const std::string& path) {
    if (auto it = files_.find(path); it != files_.end())
        if (auto d = it->second.lock()) return d;
    auto data = MappedFile::Open(path);
    if (data) files_[path] = data;
    return data;
}

int FontLibrary::mappedFiles() const {
    int n = 0;
    for (const auto& [path, file] : files_)
        if (!file.expired()) ++n;
    return n;
}

int FontLibrary::AddFace(const std::string& path, int index, const std::string& family, bool bold,
                         bool italic, bool isBold, bool isItalic) {
    for (std::size_t i = 0; i < faces_.size(); ++i) {
        const Face& f = faces_[i];
        if (f.path == path && f.index == index && f.wantBold == bold && f.wantItalic == italic)
            return static_cast<int>(i);
    }
    Face f;
    f.path = path;
    f.index = index;
    f.family = family;
    f.wantBold = bold;
    f.wantItalic = italic;
    f.isBold = isBold;
    f.isItalic = isItalic;
    f.data = FileData(path);
    if (!f.data) {
        Log::Error("Text: could not read the font file '" + path + "'");
        return -1;
    }
    faces_.push_back(std::move(f));
    probes_.push_back(nullptr);
    return static_cast<int>(faces_.size()) - 1;
}

int FontLibrary::Match(const std::string& family, bool bold, bool italic) {
    if (!ready_) return -1;
    const std::string key = family + (bold ? "|b" : "|") + (italic ? "|i" : "|");
    if (auto it = byPattern_.find(key); it != byPattern_.end()) return it->second;
    int result = -1;
    FcPattern* pat = FcPatternCreate();
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pat, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pat, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult res;
    if (FcPattern* m = FcFontMatch(nullptr, pat, &res)) {
        FcChar8* file = nullptr;
        FcChar8* fam = nullptr;
        int index = 0, weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
        FcPatternGetString(m, FC_FILE, 0, &file);
        FcPatternGetString(m, FC_FAMILY, 0, &fam);
        FcPatternGetInteger(m, FC_INDEX, 0, &index);
        FcPatternGetInteger(m, FC_WEIGHT, 0, &weight);
        FcPatternGetInteger(m, FC_SLANT, 0, &slant);
        if (file) {
            const std::string got = fam ? reinterpret_cast<const char*>(fam) : "";
            if (got != family)
                Log::Warning("Text: font '" + family + "' not installed; using '" + got + "'");
            result = AddFace(reinterpret_cast<const char*>(file), index, got, bold, italic,
                             weight >= FC_WEIGHT_DEMIBOLD, slant != FC_SLANT_ROMAN);
        }
        FcPatternDestroy(m);
    }
    FcPatternDestroy(pat);
    if (result < 0) Log::Error("Text: no font found for '" + family + "'");
    byPattern_[key] = result;
    return result;
}

int FontLibrary::FaceFor(Slot slot, std::string_view family, bool bold, bool italic) {
    const std::string fam =
        slot == Slot::Latin && !family.empty() ? std::string(family) : SlotFamily(slot);
    return Match(fam, bold, italic);
}

int FontLibrary::FallbackFor(char32_t cp, bool bold, bool italic) {
    if (!ready_) return -1;
    const std::uint64_t key =
        (static_cast<std::uint64_t>(cp) << 2) | (bold ? 1u : 0u) | (italic ? 2u : 0u);
    if (auto it = fallback_.find(key); it != fallback_.end()) return it->second;
    int result = -1;
    FcPattern* pat = FcPatternCreate();
    FcCharSet* cs = FcCharSetCreate();
    FcCharSetAddChar(cs, static_cast<FcChar32>(cp));
    FcPatternAddCharSet(pat, FC_CHARSET, cs);
    FcPatternAddInteger(pat, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult res;
    if (FcPattern* m = FcFontMatch(nullptr, pat, &res)) {
        FcChar8* file = nullptr;
        FcChar8* fam = nullptr;
        int index = 0, weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
        FcCharSet* has = nullptr;
        FcPatternGetString(m, FC_FILE, 0, &file);
        FcPatternGetString(m, FC_FAMILY, 0, &fam);
        FcPatternGetInteger(m, FC_INDEX, 0, &index);
        FcPatternGetInteger(m, FC_WEIGHT, 0, &weight);
        FcPatternGetInteger(m, FC_SLANT, 0, &slant);
        const bool covers = FcPatternGetCharSet(m, FC_CHARSET, 0, &has) == FcResultMatch && has &&
                            FcCharSetHasChar(has, static_cast<FcChar32>(cp));
        if (file && covers) {
            result = AddFace(reinterpret_cast<const char*>(file), index,
                             fam ? reinterpret_cast<const char*>(fam) : "", bold, italic,
                             weight >= FC_WEIGHT_DEMIBOLD, slant != FC_SLANT_ROMAN);
            if (result >= 0 && !Covers(result, cp)) result = -1;
        }
        FcPatternDestroy(m);
    }
    FcPatternDestroy(pat);
    FcCharSetDestroy(cs);
    if (fallback_.size() >= kMaxFallbackEntries) fallback_.clear();
    fallback_[key] = result;
    return result;
}

bool FontLibrary::Covers(int face, char32_t cp) {
    if (face < 0 || face >= static_cast<int>(faces_.size())) return false;
    TTF_Font*& probe = probes_[static_cast<std::size_t>(face)];
    if (!probe) {
        const Face& f = faces_[static_cast<std::size_t>(face)];
        SDL_RWops* rw = SDL_RWFromConstMem(f.data->data(), static_cast<int>(f.data->size()));
        probe = rw ? TTF_OpenFontIndexRW(rw, 1, 16, f.index) : nullptr;
        if (!probe) return false;
    }
    return TTF_GlyphIsProvided32(probe, static_cast<Uint32>(cp)) != 0;
}

TTF_Font* FontLibrary::Open(int face, int pixelSize, int outline) {
    if (face < 0 || face >= static_cast<int>(faces_.size())) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, 1024);
    outline = std::clamp(outline, 0, 64);
    const std::uint64_t key = (static_cast<std::uint64_t>(face) << 32) |
                              (static_cast<std::uint64_t>(pixelSize) << 8) |
                              static_cast<std::uint64_t>(outline);
    ++tick_;
    if (auto it = instances_.find(key); it != instances_.end()) {
        it->second.lastUse = tick_;
        return it->second.font;
    }
    const Face& f = faces_[static_cast<std::size_t>(face)];
    // A big face (the CJK ones) costs megabytes of tables per open instance: past a few, its
    // least recently used instance is resized instead of opening another.
    if (f.data->size() >= kBigFaceFile) {
        auto oldest = instances_.end();
        int count = 0;
        for (auto it = instances_.begin(); it != instances_.end(); ++it) {
            if (static_cast<int>(it->first >> 32) != face) continue;
            ++count;
            if (oldest == instances_.end() || it->second.lastUse < oldest->second.lastUse)
                oldest = it;
        }
        if (count >= kMaxBigFaceInstances && TTF_SetFontSize(oldest->second.font, pixelSize) == 0) {
            TTF_Font* font = oldest->second.font;
            TTF_SetFontOutline(font, outline);
            instances_.erase(oldest);
            instances_[key] = {font, tick_};
            return font;
        }
    }
    if (instances_.size() >= kMaxInstances) {
        auto oldest = std::min_element(
            instances_.begin(), instances_.end(),
            [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
        TTF_CloseFont(oldest->second.font);
        instances_.erase(oldest);
    }
    SDL_RWops* rw = SDL_RWFromConstMem(f.data->data(), static_cast<int>(f.data->size()));
    TTF_Font* font = rw ? TTF_OpenFontIndexRW(rw, 1, pixelSize, f.index) : nullptr;
    if (!font) {
        Log::Error("Text: could not open the font '" + f.path + "'");
        return nullptr;
    }
    int style = TTF_STYLE_NORMAL;
    if (f.wantBold && !f.isBold) style |= TTF_STYLE_BOLD;
    if (f.wantItalic && !f.isItalic) style |= TTF_STYLE_ITALIC;
    TTF_SetFontStyle(font, style);
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    TTF_SetFontDirection(font, TTF_DIRECTION_LTR);
    if (outline > 0) TTF_SetFontOutline(font, outline);
    instances_[key] = {font, tick_};
    return font;
}

const std::string& FontLibrary::FaceName(int face) const {
    static const std::string none;
    if (face < 0 || face >= static_cast<int>(faces_.size())) return none;
    return faces_[static_cast<std::size_t>(face)].family;
}

bool FontLibrary::NeedsSyntheticBold(int face) const {
    if (face < 0 || face >= static_cast<int>(faces_.size())) return false;
    const Face& f = faces_[static_cast<std::size_t>(face)];
    return f.wantBold && !f.isBold;
}

bool FontLibrary::NeedsSyntheticItalic(int face) const {
    if (face < 0 || face >= static_cast<int>(faces_.size())) return false;
    const Face& f = faces_[static_cast<std::size_t>(face)];
    return f.wantItalic && !f.isItalic;
}

}  // namespace engine
