/*
 * Drives active sources and tracked mixers once per Render and hands the resulting voices to a
 * sound device if one is open. Sources register while they have voices, and ids of cut-off voices
 * gather in stopped_ until the next Render. With no backend the same steps run, so playback timing
 * does not depend on a device.
 */
#include "engine/audio/audio_system.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_backend.hpp"
#include "engine/audio/audio_mixer.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/sdl_audio_backend.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"

namespace engine {

namespace {
bool gDeviceWanted = false;
// Being global, it also keeps a system created later from retrying and logging again.
bool gDeviceFailed = false;  // logged once; not tried again until asked again
}  // namespace

AudioSystem& AudioSystem::Current() {
    return World::Current().RequireSubsystem<AudioSystem>();
}

AudioSystem::AudioSystem() {
    voices_.reserve(64);
    stopped_.reserve(16);
    if (gDeviceWanted) SetDevice(true);
}

// Sources may outlive the system; detaching them keeps their destructors from calling into it.
AudioSystem::~AudioSystem() {
    active_.Peek([](AudioSource* s) { s->Detach(); });
}

// Only records the wish for systems created later; SetDevice opens or closes the device of this
// one.
void AudioSystem::SetDeviceWanted(bool use) {
    gDeviceWanted = use;
    if (use) gDeviceFailed = false;
}

bool AudioSystem::deviceWanted() {
    return gDeviceWanted;
}

void AudioSystem::SetDevice(bool use) {
    if (!use) {
        backend_.reset();
        return;
    }
    if (backend_ || gDeviceFailed) return;
    std::string error;
    backend_ = SdlAudioBackend::Open(error);
    if (!backend_) {
        gDeviceFailed = true;
        Log::Warning("Audio: no sound device (" + error + "); playing silently");
    }
}

std::uint64_t AudioSystem::deviceFramesPlayed() const {
    return backend_ ? backend_->framesPlayed() : 0;
}

void AudioSystem::SetVolume(float volume) {
    volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

void AudioSystem::Activate(AudioSource& source) {
    active_.Add(&source);
}

void AudioSystem::Deactivate(AudioSource& source) {
    active_.Remove(&source);
}

// A mixer listed twice would advance twice a frame and blend at double speed.
void AudioSystem::Track(const std::shared_ptr<AudioMixer>& mixer) {
    for (const auto& m : mixers_)
        if (m.lock() == mixer) return;
    mixers_.push_back(mixer);
}

void AudioSystem::Render() {
    const double dt = World::Current().time().unscaledDelta;
    // Mixers move before voices are collected, so the gains are this frame's. One that is gone or
    // has finished blending leaves the list until tracked again.
    std::erase_if(mixers_, [&](const std::weak_ptr<AudioMixer>& w) {
        std::shared_ptr<AudioMixer> m = w.lock();
        if (m) m->Advance(dt);
        return !m || !m->transitioning();
    });
    // A listener pause freezes positions, yet the voices are still collected below, marked paused,
    // so the output holds them instead of taking them as gone.
    if (!paused_) active_.ForEach([&](AudioSource* s) { s->Advance(dt); });
    voices_.clear();
    active_.ForEach([&](AudioSource* s) { s->CollectVoices(voices_, volume_, paused_); });
    if (backend_) backend_->Submit(voices_, stopped_);
    // Cleared even without a backend, so the ids do not pile up or reach a device opened later.
    stopped_.clear();
}

}  // namespace engine
