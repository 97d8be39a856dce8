#pragma once

namespace engine {

// The ear of the current world: a global pause of all audio and a volume over everything.
struct AudioListener {
    // While paused, every source holds its position and is silent; isPlaying stays as it was.
    static bool pause();
    static void SetPause(bool paused);
    // Linear, in [0, 1].
    static float volume();
    static void SetVolume(float volume);
};

}  // namespace engine
