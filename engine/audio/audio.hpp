#pragma once

namespace engine {

// Process-wide audio settings and the decibel scale of the mixer.
struct Audio {
    // At or below this level a volume is silence (a linear gain of exactly 0).
    static constexpr float kSilenceDb = -80;
    static constexpr float kMaxDb = 20;

    // Plays through the sound device (SDL2_mixer) instead of silently. The app calls it at start;
    // the default is silent. It applies to the current world at once and to every later one. A
    // device that fails to open is logged once and audio stays silent; what plays, at which level
    // and position, is the same either way.
    static void UseDevice(bool use);
    static bool usesDevice();
    // Whether the current world's audio reaches a sound device right now.
    static bool deviceOpen();

    // -80 dB (or less, or NaN) is 0; 0 dB is 1; +20 dB is 10.
    static float DecibelToLinear(float db);
    // 0 (or less, or NaN) is -80 dB; the result is clamped to [-80, +20].
    static float LinearToDecibel(float linear);
};

}  // namespace engine
