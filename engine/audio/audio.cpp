/*
 * Passes the device setting on to AudioSystem and, if there is one, the current world's instance,
 * and converts between decibels and linear gain.
 */
#include "engine/audio/audio.hpp"

#include <cmath>

#include "engine/audio/audio_system.hpp"
#include "engine/core/world.hpp"

namespace engine {

void Audio::UseDevice(bool use) {
    AudioSystem::SetDeviceWanted(use);
    if (!World::HasCurrent()) return;
    if (AudioSystem* s = World::Current().GetSubsystem<AudioSystem>()) s->SetDevice(use);
}

bool Audio::usesDevice() {
    return AudioSystem::deviceWanted();
}

bool Audio::deviceOpen() {
    if (!World::HasCurrent()) return false;
    const AudioSystem* s = World::Current().GetSubsystem<AudioSystem>();
    return s && s->deviceOpen();
}

float Audio::DecibelToLinear(float db) {
    // Written as a negation so that NaN lands here too. Above the floor, -20 dB gives 10^(-20/20)
    // = 0.1.
    if (!(db > kSilenceDb)) return 0;
    return std::pow(10.0f, std::min(db, kMaxDb) / 20.0f);
}

float Audio::LinearToDecibel(float linear) {
    if (!(linear > 0)) return kSilenceDb;
    const float db = 20.0f * std::log10(linear);
    // A gain of 0.00001 comes out as -100 dB and is raised to -80.
    return db < kSilenceDb ? kSilenceDb : db > kMaxDb ? kMaxDb : db;
}

}  // namespace engine
