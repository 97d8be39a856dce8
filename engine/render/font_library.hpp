#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The text library's font handle, declared here so this header pulls in no library headers.
typedef struct _TTF_Font TTF_Font;

namespace engine {

// The fonts of the process: faces found through fontconfig when a script first needs one, their
// files mapped read-only (not read: a CJK file is about 20 MB, of which a game touches little),
// and open font instances per face, pixel size and outline kept in a bounded cache. Used by the
// text layout only (engine code); shared by every world, since fonts are read-only.
class FontLibrary {
public:
    // Which Noto face a script needs.
    enum class Slot { Latin, ChineseSimplified, ChineseTraditional, Japanese, Korean, Thai };

    static FontLibrary& Shared();

    // A face index for a slot (the Latin slot uses `family`), in the given weight and slant.
    int FaceFor(Slot slot, std::string_view family, bool bold, bool italic);
    // A face that has a glyph for the character, through fontconfig; -1 when none has.
    int FallbackFor(char32_t cp, bool bold, bool italic);
    bool Covers(int face, char32_t cp);
    // An open instance (owned by the library; valid until the next call that opens another).
    TTF_Font* Open(int face, int pixelSize, int outline = 0);
    const std::string& FaceName(int face) const;
    // Synthesised styles when the face has no such weight or slant of its own.
    bool NeedsSyntheticBold(int face) const;
    bool NeedsSyntheticItalic(int face) const;

    int openInstances() const { return static_cast<int>(instances_.size()); }
    // How many font files are mapped: one per file a face has been needed from.
    int mappedFiles() const;

    // A font file mapped read-only for the life of the process's use of it.
    class MappedFile {
    public:
        static std::shared_ptr<const MappedFile> Open(const std::string& path);
        MappedFile(const MappedFile&) = delete;
        MappedFile& operator=(const MappedFile&) = delete;
        ~MappedFile();
        const std::uint8_t* data() const { return data_; }
        std::size_t size() const { return size_; }

    private:
        MappedFile(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
        const std::uint8_t* data_;
        std::size_t size_;
    };

private:
    FontLibrary();
    struct Face {
        std::string path;
        int index = 0;
        std::string family;
        bool wantBold = false, wantItalic = false;
        bool isBold = false, isItalic = false;
        std::shared_ptr<const MappedFile> data;
    };
    struct Instance {
        TTF_Font* font = nullptr;
        std::uint64_t lastUse = 0;
    };
    int AddFace(const std::string& path, int index, const std::string& family, bool bold,
                bool italic, bool isBold, bool isItalic);
    int Match(const std::string& pattern, bool bold, bool italic);
    std::shared_ptr<const MappedFile> FileData(const std::string& path);

    std::vector<Face> faces_;
    std::map<std::string, int> byPattern_;             // "family|b|i" -> face
    std::unordered_map<std::uint64_t, int> fallback_;  // cp|style -> face or -1
    std::map<std::string, std::weak_ptr<const MappedFile>> files_;
    std::unordered_map<std::uint64_t, Instance> instances_;  // face|size|outline
    std::vector<TTF_Font*> probes_;                          // per face, for coverage tests
    std::uint64_t tick_ = 0;
    bool ready_ = false;
};

}  // namespace engine
