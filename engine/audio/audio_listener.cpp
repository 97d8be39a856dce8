/*
 * Forwards pause and volume to the current AudioSystem and keeps no state of its own, so the
 * getters report what that system holds.
 */
#include "engine/audio/audio_listener.hpp"

#include "engine/audio/audio_system.hpp"

namespace engine {

bool AudioListener::pause() {
    return AudioSystem::Current().paused();
}
void AudioListener::SetPause(bool paused) {
    AudioSystem::Current().SetPaused(paused);
}
float AudioListener::volume() {
    return AudioSystem::Current().volume();
}
void AudioListener::SetVolume(float volume) {
    AudioSystem::Current().SetVolume(volume);
}

}  // namespace engine
