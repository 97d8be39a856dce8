/*
 * Finds sprites by name under the art folder and remembers both the found and the missing ones, so
 * a name's files are looked up once. Find does the loading on demand, from a PNG or else from a
 * JSON art document. Names queued by PaintAhead are prepared earlier: Render spends a slice of
 * time on a frame that loaded nothing on demand, and a JSON painting can stretch over several
 * slices. A painting asked for before it is done is finished at once by Find.
 */
#include "engine/render/sprite_library.hpp"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/core/world.hpp"
#include "engine/data/resources.hpp"
#include "engine/render/art_document.hpp"

namespace engine {

SpriteLibrary::SpriteLibrary() = default;
SpriteLibrary::~SpriteLibrary() = default;

SpriteLibrary& SpriteLibrary::Get() {
    return World::Current().RequireSubsystem<SpriteLibrary>();
}

std::string SpriteLibrary::root() {
    return Resources::AssetsRoot() + "/art";
}

// Keeps names inside the art folder and portable: parts of letters, digits, '_', '-' and '.',
// joined by single slashes, with no part being "." or "..".
bool SpriteLibrary::ValidName(std::string_view name) {
    if (name.empty() || name.size() > 200 || name.front() == '/') return false;
    std::size_t start = 0;
    // The <= lets a trailing slash be seen: for "a/" the second pass starts at 2, finds an empty
    // part and refuses the name.
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        const std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        for (char c : part) {
            const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                            (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
            if (!ok) return false;
        }
        start = end + 1;
    }
    return true;
}

Sprite SpriteLibrary::Placeholder(std::string_view name) {
    // One texture is shared by all placeholders; only the sprite's name differs.
    static std::shared_ptr<const Texture> tex = Texture::Placeholder(64);
    Sprite s = Sprite::FromTexture(tex, {0.5f, 0.5f}, 64);
    s.SetName(std::string(name));
    return s;
}

// Files the result under its name as found or missing. A found sprite does not replace one already
// cached, so art registered while its painting was under way stays.
void SpriteLibrary::Keep(std::string_view name, Sprite s, std::string why, bool logMissing) {
    if (!s) {
        missing_[std::string(name)] = {std::move(why), logMissing};
        // The reason is read back from the map because why has been moved into it.
        if (logMissing)
            Log::Error("Missing art '" + std::string(name) +
                       "': " + missing_.find(name)->second.why);
        return;
    }
    s.SetName(std::string(name));
    cache_.emplace(std::string(name), std::move(s));
}

Sprite SpriteLibrary::Find(std::string_view name, bool logMissing) {
    if (auto it = cache_.find(name); it != cache_.end()) return it->second;
    if (auto it = missing_.find(name); it != missing_.end()) {
        // A quiet lookup, as from Exists, may have recorded the miss without logging; the first
        // loud one logs it, once.
        if (logMissing && !it->second.logged) {
            it->second.logged = true;
            Log::Error("Missing art '" + std::string(name) + "': " + it->second.why);
        }
        return {};
    }
    std::string why;
    Sprite s;
    if (painting_ && paintingName_ == name) {
        // Needed before its turn came: the rest of it now.
        s = painting_->Finish(why);
        painting_.reset();
        paintingName_.clear();
    } else if (!ValidName(name)) {
        why = "not a valid art name";
    } else {
        const std::string base = root() + "/" + std::string(name);
        std::error_code ec;
        if (std::filesystem::exists(base + ".png", ec)) {
            std::string error;
            if (auto tex = Texture::LoadPNG(base + ".png", &error)) {
                s = Sprite::FromTexture(tex, {0.5f, 0.5f}, 100);
            } else {
                why = error;
            }
        } else if (std::filesystem::exists(base + ".json", ec)) {
            s = ArtDocument::LoadFile(base + ".json", why);
        } else {
            why = "not found under " + root();
        }
    }
    // Tells Render that this frame has already paid for loading, so it skips its slice.
    onDemandFrame_ = Time::frameCount();
    if (auto it = std::find(ahead_.begin(), ahead_.end(), name); it != ahead_.end())
        ahead_.erase(it);
    Keep(name, s, why, logMissing);
    // Returns the cached copy, since that is the one Keep has named.
    return s ? cache_.find(name)->second : Sprite();
}

// Makes sure there is a painting to step, or handles one queued name in full. Returns false only
// when nothing is left to do.
bool SpriteLibrary::NextPainting() {
    while (!painting_) {
        if (ahead_.empty()) return false;
        std::string name = std::move(ahead_.front());
        ahead_.pop_front();
        // A name may have been loaded or registered since it was queued.
        if (cache_.count(name) || missing_.count(name) || !ValidName(name)) continue;
        const std::string base = root() + "/" + name;
        std::error_code ec;
        if (std::filesystem::exists(base + ".json", ec) &&
            !std::filesystem::exists(base + ".png", ec)) {
            painting_ = ArtPainting::FromFile(base + ".json");
            paintingName_ = std::move(name);
        } else {
            // An image file decodes in one go; anything else logs when it is asked for.
            const std::int64_t onDemand = onDemandFrame_;
            Find(name, false);
            // Find marked this frame as busy with on-demand work; loading ahead must not count as
            // that.
            onDemandFrame_ = onDemand;
            return true;
        }
    }
    return true;
}

bool SpriteLibrary::PaintAheadSlice(double budget) {
    SpriteLibrary& lib = Get();
    if (!lib.NextPainting()) return false;
    // painting_ is null here when NextPainting loaded an entry itself.
    if (lib.painting_ && lib.painting_->Step(budget)) {
        std::string why;
        Sprite s = lib.painting_->Finish(why);
        lib.painting_.reset();
        // The name is cleared only after Keep has used it.
        lib.Keep(lib.paintingName_, s, why, false);
        lib.paintingName_.clear();
    }
    // True while a painting is open or names are queued, so a caller can loop until false.
    return lib.painting_ || !lib.ahead_.empty();
}

void SpriteLibrary::PaintAhead(std::string_view name) {
    SpriteLibrary& lib = Get();
    // Together with the queue search below, this keeps each name from being queued twice.
    if (lib.cache_.count(name) || lib.missing_.count(name) || lib.paintingName_ == name) return;
    for (const std::string& queued : lib.ahead_)
        if (queued == name) return;
    lib.ahead_.emplace_back(name);
}

bool SpriteLibrary::IsLoaded(std::string_view name) {
    return Get().cache_.count(name) > 0;
}

std::size_t SpriteLibrary::paintAheadQueued() {
    const SpriteLibrary& lib = Get();
    return lib.ahead_.size() + (lib.painting_ ? 1 : 0);
}

void SpriteLibrary::Render() {
    if (!paintOnSpareFrames_ || (!painting_ && ahead_.empty())) return;
    if (onDemandFrame_ == Time::frameCount()) return;  // this frame painted enough already
    PaintAheadSlice(kSliceBudget);
}

Sprite SpriteLibrary::Load(std::string_view name) {
    Sprite s = Get().Find(name, true);
    return s ? s : Placeholder(name);
}

// Does a full load to find out, so a file that fails to decode counts as absent and a later Load
// is quick.
bool SpriteLibrary::Exists(std::string_view name) {
    return static_cast<bool>(Get().Find(name, false));
}

void SpriteLibrary::Register(std::string name, Sprite sprite) {
    SpriteLibrary& lib = Get();
    // A remembered miss is dropped, and the assignment below replaces art already cached under
    // this name, unlike Keep.
    if (auto it = lib.missing_.find(name); it != lib.missing_.end()) lib.missing_.erase(it);
    lib.cache_[std::move(name)] = std::move(sprite);
}

}  // namespace engine
