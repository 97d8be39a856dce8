#pragma once
#include <string>
#include <string_view>

#include "engine/audio/audio_clip.hpp"

// The game's clips by name: music under <assets>/audio/music/, effects under
// <assets>/audio/sounds/, each a .ogg, .wav or tone description (.json), tried in that order.
// Clips are read once per file and shared, since a music loop takes a while to render.
// A name that is not a plain file name, or that has no file, gives a silent clip and a log line.
class GameAudio {
public:
    static engine::AudioClip Music(std::string_view name);
    static engine::AudioClip Sound(std::string_view name);
    // The file a clip of that name would be read from; empty when there is none.
    static std::string FindFile(std::string_view folder, std::string_view name);

private:
    static engine::AudioClip Load(std::string_view folder, std::string_view name);
};
