#include "engine/render/sprite_library.hpp"

#include <cstdlib>
#include <filesystem>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/data/resources.hpp"
#include "engine/render/art_document.hpp"

namespace engine {

SpriteLibrary& SpriteLibrary::Get() {
    return World::Current().RequireSubsystem<SpriteLibrary>();
}

std::string SpriteLibrary::root() {
    return Resources::AssetsRoot() + "/art";
}

bool SpriteLibrary::ValidName(std::string_view name) {
    if (name.empty() || name.size() > 200 || name.front() == '/') return false;
    std::size_t start = 0;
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
    static std::shared_ptr<const Texture> tex = Texture::Placeholder(64);
    Sprite s = Sprite::FromTexture(tex, {0.5f, 0.5f}, 64);
    s.SetName(std::string(name));
    return s;
}

Sprite SpriteLibrary::Find(std::string_view name, bool logMissing) {
    if (auto it = cache_.find(name); it != cache_.end()) return it->second;
    if (auto it = missing_.find(name); it != missing_.end()) {
        if (logMissing && !it->second.logged) {
            it->second.logged = true;
            Log::Error("Missing art '" + std::string(name) + "': " + it->second.why);
        }
        return {};
    }
    std::string why;
    Sprite s;
    if (!ValidName(name)) {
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
    if (!s) {
        missing_[std::string(name)] = {why, logMissing};
        if (logMissing) Log::Error("Missing art '" + std::string(name) + "': " + why);
        return {};
    }
    s.SetName(std::string(name));
    cache_.emplace(std::string(name), s);
    return s;
}

Sprite SpriteLibrary::Load(std::string_view name) {
    Sprite s = Get().Find(name, true);
    return s ? s : Placeholder(name);
}

bool SpriteLibrary::Exists(std::string_view name) {
    return static_cast<bool>(Get().Find(name, false));
}

void SpriteLibrary::Register(std::string name, Sprite sprite) {
    SpriteLibrary& lib = Get();
    if (auto it = lib.missing_.find(name); it != lib.missing_.end()) lib.missing_.erase(it);
    lib.cache_[std::move(name)] = std::move(sprite);
}

}  // namespace engine
