/*
 * Controls the mixer: volume switches for effects, music and master, and the snapshot that suits
 * the current room. The effects and music switches are loaded from the save in Start and written
 * back on each toggle. Room changes arrive through an event and pick the normal snapshot at once,
 * or the final room's after a delay and once the locked planet popup is gone.
 */
#include "effects/sound_controller.hpp"

#include "engine/core/log.hpp"
#include "foundation/save_manager.hpp"
#include "world/locked_planet_pop_up.hpp"
#include "world/room_movement.hpp"
#include "world/rooms_manager.hpp"

ENGINE_METHODS(SoundController, ENGINE_M(ToggleFXVolume), ENGINE_M(ToggleMusicVolume),
               ENGINE_M(ToggleMasterVolume), ENGINE_M(TurnOnOffMusic),
               ENGINE_M(TurnOnOffCinematicMusicMode), ENGINE_M(OnRoomChanged),
               ENGINE_M(SetRoomMusicSnapshot), ENGINE_M(CheckForRocketAnimation),
               ENGINE_M(WaitForRocketAnimationToFinish))

void SoundController::Awake() {
    // The room mover is created before this controller, so its first room change reaches it.
    roomChanged_ = CameraBehaviour::RoomMovement::RoomChanged.Subscribe(
        [this](int room) { OnRoomChanged(room); });
}

void SoundController::Start() {
    instance = this;
    musicSource = GetComponent<engine::AudioSource>();
    saveManager = &Misc::SaveManager::Instance();
    fxEnabled = saveManager->LoadFX();
    musicEnabled = saveManager->LoadMusic();
    SetFXVolume();
    SetMusicVolume();
}

void SoundController::OnDestroy() {
    // The callback captures this object, so it must not stay subscribed after destruction.
    roomChanged_.Disconnect();
    // Clears the pointer only if it still refers to this object, so a newer controller that has
    // taken over keeps its place.
    if (instance.get() == this) instance = nullptr;
}

void SoundController::SetParameter(const char* name, float db) {
    if (!masterAudioMixer) return;
    if (!masterAudioMixer->SetFloat(name, db))
        engine::Log::Warning(std::string("SoundController: the mixer has no parameter ") + name);
}

void SoundController::TransitionTo(const engine::AudioMixerSnapshot& snapshot) {
    // An empty snapshot is skipped and the current mix stays.
    if (snapshot) snapshot.TransitionTo(kSnapshotTransitionSeconds);
}

void SoundController::ToggleFXVolume() {
    fxEnabled = !fxEnabled;
    if (saveManager) saveManager->SaveFX(fxEnabled);
    SetFXVolume();
}

void SoundController::ToggleMusicVolume() {
    musicEnabled = !musicEnabled;
    if (saveManager) saveManager->SaveMusic(musicEnabled);
    SetMusicVolume();
}

// Unlike the other two toggles, this one is not written to the save.
void SoundController::ToggleMasterVolume() {
    masterEnabled = !masterEnabled;
    SetMasterVolume();
}

void SoundController::SetFXVolume() {
    SetParameter("VolumeFX", fxEnabled ? kOnDb : kOffDb);
}

void SoundController::SetMusicVolume() {
    SetParameter("VolumeMusic", musicEnabled ? kOnDb : kOffDb);
}

void SoundController::SetMasterVolume() {
    SetParameter("VolumeMaster", masterEnabled ? kOnDb : kOffDb);
}

// A temporary override: musicEnabled and the save stay as they are. Switching back on restores the
// volume only if the player has music enabled.
void SoundController::TurnOnOffMusic(bool isEnabled) {
    if (!isEnabled) {
        SetParameter("VolumeMusic", kOffDb);
    } else if (musicEnabled) {
        SetParameter("VolumeMusic", kOnDb);
    }
}

// Lowers the music during a cinematic and restores it afterwards; with music disabled both calls
// keep it off.
void SoundController::TurnOnOffCinematicMusicMode(bool isCinematic) {
    if (!musicEnabled) {
        SetParameter("VolumeMusic", kOffDb);
    } else {
        SetParameter("VolumeMusic", isCinematic ? kCinematicMusicDb : kOnDb);
    }
}

void SoundController::OnRoomChanged(int newRoom) {
    SetRoomMusicSnapshot(newRoom == RoomsManager::Instance().finalRoomIndex);
}

void SoundController::SetRoomMusicSnapshot(bool isFinalRoom) {
    // Ends the frame by frame wait of an earlier entry, so entering the final room again starts a
    // single new check.
    StopCoroutine("WaitForRocketAnimationToFinish");
    // A pending check of an earlier entry into the final room must not switch the mix after the
    // camera has left it.
    CancelInvoke("CheckForRocketAnimation");
    if (!isFinalRoom) {
        TransitionTo(DefaultNormalRoomSnapshot);
        return;
    }
    Invoke("CheckForRocketAnimation", kFinalRoomCheckDelay);
}

// Runs after the delay, which gives the popup time to appear. If it is showing, the switch is left
// to the coroutine; otherwise it happens now.
void SoundController::CheckForRocketAnimation() {
    if (LockedPlanetPopUp::Showing()) {
        StartCoroutine("WaitForRocketAnimationToFinish");
    } else {
        TransitionTo(DefaultFinalRoomSnapshot);
    }
}

engine::Task SoundController::WaitForRocketAnimationToFinish() {
    while (LockedPlanetPopUp::Showing()) co_await engine::WaitForNextFrame{};
    TransitionTo(DefaultFinalRoomSnapshot);
}

// Only replaces the clip; playback is not started here.
void SoundController::ChangeMusic(const engine::AudioClip& newMusic) {
    if (musicSource) musicSource->SetClip(newMusic);
}
