/*
 * Keeps the playing state of one source and turns it into voices for the audio system. Play and
 * PlayOneShot join the system and take a fresh voice id; the system then calls Advance to move
 * positions and CollectVoices to describe what sounds. Voices cut short are reported by id so the
 * output fades them, while those that reach their end are dropped unreported and finish there.
 * Whenever the last voice goes, Release takes the source off the active list, so system_ is set
 * only while there is something to play.
 */
#include "engine/audio/audio_source.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"

namespace engine {

ENGINE_METHODS(AudioSource, ENGINE_M(Play), ENGINE_M(Stop), ENGINE_M(Pause), ENGINE_M(UnPause))

namespace {
// A position within this many frames of the end is the end (frame deltas are not exact).
constexpr double kEndSlack = 1e-3;
}  // namespace

// The system's list holds a raw pointer to this source, so it must leave before it dies. A null
// system_ means it was idle or the system went first.
AudioSource::~AudioSource() {
    if (system_) {
        if (playing_) system_->VoiceStopped(main_.id);
        for (const Voice& v : oneShots_) system_->VoiceStopped(v.id);
        system_->Deactivate(*this);
    }
}

AudioSystem* AudioSource::Join() {
    if (!system_) {
        system_ = &AudioSystem::Current();
        system_->Activate(*this);
    }
    return system_;
}

// Call this after removing voices. Clearing the pause here keeps it from holding a one-shot
// started later, since PlayOneShot does not reset it.
void AudioSource::Release() {
    if (system_ && !HasVoices()) {
        paused_ = false;
        system_->Deactivate(*this);
        system_ = nullptr;
    }
}

// With cutOff the output is told to fade the voice; without it the output plays the remaining
// samples by its own clock. Callers follow up with Release or a new start.
void AudioSource::EndMain(bool cutOff) {
    if (!playing_) return;
    if (cutOff && system_) system_->VoiceStopped(main_.id);
    playing_ = false;
    main_ = Voice{};
}

void AudioSource::SetClip(AudioClip clip) {
    if (clip == clip_) return;
    EndMain(true);
    startAt_ = 0;
    clip_ = std::move(clip);
    Release();
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = std::isnan(pitch) ? 1.0f : std::clamp(pitch, 0.0f, 3.0f);
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        // The request is only remembered here; OnEnable picks it up, and Stop cancels it.
        if (!awake() && enabled() && gameObject().activeInHierarchy()) {
            playWhenEnabled_ = true;  // the object is being built: play once it is enabled
            return;
        }
        Log::Warning("Audio source on '" + gameObject().name() +
                     "' can't play: it is disabled or inactive");
        return;
    }
    EndMain(true);
    paused_ = false;
    // The stored start is used up by this call, even when the clip is empty, so the following Play
    // begins at 0 again.
    const double start = startAt_;
    startAt_ = 0;
    if (clip_.empty()) {
        Release();
        return;
    }
    AudioSystem* s = Join();
    main_.clip = clip_;
    main_.id = s->NewVoiceId();
    // The start is kept at or below the last frame, so there is at least one frame to play.
    main_.start = main_.position = std::min(start, static_cast<double>(clip_.samples()) - 1);
    main_.volumeScale = 1;
    playing_ = true;
}

void AudioSource::Stop() {
    playWhenEnabled_ = false;
    EndMain(true);
    // The ids must be reported before the list is cleared, or the output would let the one-shots
    // play out.
    if (system_)
        for (const Voice& v : oneShots_) system_->VoiceStopped(v.id);
    oneShots_.clear();
    startAt_ = 0;
    paused_ = false;
    Release();
}

void AudioSource::Pause() {
    if (HasVoices()) paused_ = true;
}

void AudioSource::UnPause() {
    paused_ = false;
}

void AudioSource::PlayOneShot(const AudioClip& clip, float volumeScale) {
    if (!isActiveAndEnabled()) {
        Log::Warning("Audio source on '" + gameObject().name() +
                     "' can't play: it is disabled or inactive");
        return;
    }
    if (clip.empty()) return;
    AudioSystem* s = Join();
    // New voices go to the back, so the front one is the oldest and makes room.
    if (static_cast<int>(oneShots_.size()) >= kMaxOneShots) {
        s->VoiceStopped(oneShots_.front().id);
        oneShots_.erase(oneShots_.begin());
    }
    Voice v;
    v.clip = clip;
    v.id = s->NewVoiceId();
    v.volumeScale = std::isnan(volumeScale) ? 0.0f : std::clamp(volumeScale, 0.0f, 1.0f);
    oneShots_.push_back(std::move(v));
}

bool AudioSource::isPlaying() const {
    return HasVoices() && !paused_;
}

float AudioSource::time() const {
    const double at = playing_ ? main_.position : startAt_;
    const int rate = clip_.frequency();
    return rate > 0 ? static_cast<float>(at / rate) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
    const int frames = clip_.samples();
    if (frames == 0 || std::isnan(seconds)) return;
    // A 44100-frame clip at 44100 Hz asked for 2 seconds lands on frame 44099, the last one.
    const double at = std::clamp(static_cast<double>(seconds) * clip_.frequency(), 0.0,
                                 static_cast<double>(frames) - 1);
    if (!playing_) {
        startAt_ = at;
        return;
    }
    // A jump is a new start for the output.
    system_->VoiceStopped(main_.id);
    // The renderer reads a position only for an id it has not seen, so keeping the old id would
    // leave the sound where it was.
    main_.id = system_->NewVoiceId();
    main_.start = main_.position = at;
}

int AudioSource::timeSamples() const {
    return static_cast<int>(std::floor(playing_ ? main_.position : startAt_));
}

float AudioSource::effectiveVolume() const {
    if (mute_) return 0;
    // Without a current world there is no system to ask, so the listener counts as full volume.
    const float listener = World::HasCurrent() ? AudioSystem::Current().volume() : 1.0f;
    return volume_ * output_.gain() * listener;
}

void AudioSource::OnEnable() {
    const bool play = playWhenEnabled_ || (playOnAwake_ && clip_);
    // Cleared before playing, so a remembered request and playOnAwake together give one start, and
    // the next enabling depends on playOnAwake alone.
    playWhenEnabled_ = false;
    if (play) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Advance(double seconds) {
    if (paused_ || !(seconds > 0)) return;
    auto step = [&](Voice& v) {  // true when the voice reached its end
        const double frames = v.clip.samples();
        // At pitch 2, 0.01 seconds of a 44100 Hz clip moves 882 frames.
        v.position += seconds * v.clip.frequency() * pitch_;
        return v.position + kEndSlack >= frames;
    };
    if (playing_ && step(main_)) {
        if (loop_) {
            const double frames = main_.clip.samples();
            main_.position = std::fmod(main_.position, frames);
            // The slack can report the end just short of it, where fmod changes nothing;
            // 44099.9995 of 44100 would then count as a second end on the next step, so it snaps
            // to 0.
            if (frames - main_.position <= kEndSlack) main_.position = 0;
        } else {
            EndMain(false);  // played to its end: the output lets it finish on its own
        }
    }
    std::erase_if(oneShots_, [&](Voice& v) { return step(v); });
    // This can take the source off the active list while the system is still walking that list in
    // Render.
    Release();
}

void AudioSource::CollectVoices(std::vector<AudioVoice>& out, float listenerVolume,
                                bool listenerPaused) const {
    // Mute only zeroes the gain and positions still advance, whereas a pause travels as a flag of
    // its own.
    const float base = mute_ ? 0.0f : volume_ * output_.gain() * listenerVolume;
    auto add = [&](const Voice& v, bool loop, bool oneShot) {
        AudioVoice a;
        a.id = v.id;
        a.sourceId = GetInstanceID();
        a.clip = v.clip;
        a.startPosition = v.start;
        a.position = v.position;
        a.gain = base * v.volumeScale;
        a.pitch = pitch_;
        a.loop = loop;
        a.paused = paused_ || listenerPaused;
        a.oneShot = oneShot;
        out.push_back(std::move(a));
    };
    if (playing_) add(main_, loop_, false);
    for (const Voice& v : oneShots_) add(v, false, true);
}

}  // namespace engine
