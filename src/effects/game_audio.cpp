/*
 * Turns a clip name into a file on disk and then into a loaded clip. Music and Sound differ only
 * in the folder they pass to Load, which finds the file and answers from a cache when it can.
 */
#include "effects/game_audio.hpp"

#include <filesystem>
#include <map>

#include "engine/core/log.hpp"
#include "engine/data/resources.hpp"
#include "foundation/data_assets/data_asset_path.hpp"

namespace {
// Created on first use, so it is ready even if a clip is requested during static initialisation.
std::map<std::string, engine::AudioClip, std::less<>>& Cache() {
    static std::map<std::string, engine::AudioClip, std::less<>> cache;
    return cache;
}
}  // namespace

std::string GameAudio::FindFile(std::string_view folder, std::string_view name) {
    if (!engine::Resources::ValidName(name)) return {};
    const std::string base =
        DataAssetsRoot() + "/audio/" + std::string(folder) + "/" + std::string(name);
    for (const char* ext : {".ogg", ".wav", ".json"}) {
        // The error code overload reports a failed lookup as false instead of throwing.
        std::error_code ec;
        if (std::filesystem::is_regular_file(base + ext, ec)) return base + ext;
    }
    return {};
}

engine::AudioClip GameAudio::Load(std::string_view folder, std::string_view name) {
    const std::string file = FindFile(folder, name);
    if (file.empty()) {
        engine::Log::Error("GameAudio: no " + std::string(folder) + " clip named '" +
                           std::string(name) + "'");
        // Not cached: a later call searches the disk again and logs again if there is still no
        // file.
        return engine::AudioClip::Silent(std::string(name));
    }
    auto& cache = Cache();
    // The key is the full path, so the same name under music and sounds gives two entries.
    if (auto it = cache.find(file); it != cache.end()) return it->second;
    engine::AudioClip clip = engine::AudioClip::Load(file);
    cache.emplace(file, clip);
    return clip;
}

engine::AudioClip GameAudio::Music(std::string_view name) {
    return Load("music", name);
}
engine::AudioClip GameAudio::Sound(std::string_view name) {
    return Load("sounds", name);
}
