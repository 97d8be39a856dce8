/*
 * Plays sound effects and music through a fixed set of audio sources. Each effect method pairs one
 * clip with one source and goes through Play, so effects on the same source replace one another
 * while effects on different sources can overlap. Music takes another path: a finished data load
 * runs initializeData, which picks the two tracks from the loaded data and hands both sources to
 * the sound manager through playBGM.
 */
#include "effects/effect_controller.hpp"

#include "effects/game_audio.hpp"
#include "effects/sound_manager.hpp"
#include "engine/core/random.hpp"
#include "foundation/game_data_manager.hpp"

ENGINE_METHODS(EffectController, ENGINE_M(playAppearMonkeyFX), ENGINE_M(PlayCombineMonkeyFX),
               ENGINE_M(PlayMonkeyTap), ENGINE_M(PlaySwipeRoomFX),
               ENGINE_M(PlayCoinRewardAnimation), ENGINE_M(PlayDiamondRewardAnimation),
               ENGINE_M(PlayRocketUpUI), ENGINE_M(PlayRocketDownUI), ENGINE_M(playBuyMonkey),
               ENGINE_M(playBuyPowerUp), ENGINE_M(playProhibedStore), ENGINE_M(playEnterButton),
               ENGINE_M(playNewMonkey), ENGINE_M(playdropdownbutton), ENGINE_M(playCloseWindow),
               ENGINE_M(playOpenSpaceWindow), ENGINE_M(playCloseSpaceWindow),
               ENGINE_M(playCloseUIButton), ENGINE_M(PlayLootBoxSound),
               ENGINE_M(PlayNewMonkeyParticle), ENGINE_M(WaitForSound),
               ENGINE_M(PlayRoulleteCinematic), ENGINE_M(PlayRocketCinematic),
               ENGINE_M(ClaimRoulletePrize), ENGINE_M(ClaimMissionPrize),
               ENGINE_M(ClaimMissionGreatPrize), ENGINE_M(playBGM), ENGINE_M(initializeData))

void EffectController::Awake() {
    // The base class runs first because the check below relies on instance_ having been settled.
    Super::Awake();
    // A later copy is on its way out: only the kept one hears the loads.
    if (instance_.get() != this) return;
    // The connection is stored in a member because the callback captures this object.
    loaded_ = GameDataManager::OnFinishLoadingDataEvent.Subscribe([this] { initializeData(); });
}

void EffectController::Play(engine::AudioSource* source, const engine::AudioClip& clip) {
    // A source that was not assigned makes the effect silent instead of failing, so the play
    // methods need no checks of their own.
    if (!source) return;
    source->SetClip(clip);
    source->Play();
}

void EffectController::playAppearMonkeyFX() {
    Play(gameFXSource.get(), appearMonkey);
}
void EffectController::PlayCombineMonkeyFX() {
    Play(gameFXSource.get(), combineMonkey);
}
void EffectController::PlaySwipeRoomFX() {
    Play(gameFXSource.get(), swiperoom);
}
void EffectController::PlayCoinRewardAnimation() {
    Play(gameFXSource.get(), coinRewardAnimation);
}
// Shares the buyDiamonds clip; there is no separate reward clip for diamonds as there is for
// coins.
void EffectController::PlayDiamondRewardAnimation() {
    Play(gameFXSource.get(), buyDiamonds);
}

// Maps 1 to 6 onto the clip fields. A further tap sound needs a new field, a new case here and a
// higher kMonkeyTapClips, or it is never picked.
const engine::AudioClip* EffectController::MonkeyTapClip(int number) const {
    switch (number) {
        case 1:
            return &monkeyTap1;
        case 2:
            return &monkeyTap2;
        case 3:
            return &monkeyTap3;
        case 4:
            return &monkeyTap4;
        case 5:
            return &monkeyTap5;
        case 6:
            return &monkeyTap6;
        default:
            return nullptr;
    }
}

void EffectController::PlayMonkeyTap() {
    // The bounds passed are 1 and 7. A number without a clip comes back as null from MonkeyTapClip
    // and the tap plays nothing.
    const int number = engine::Random::Range(1, kMonkeyTapClips + 1);
    if (const engine::AudioClip* clip = MonkeyTapClip(number)) Play(gameFXSource.get(), *clip);
}

void EffectController::PlayRocketUpUI() {
    Play(uiFXSource.get(), rocketFlyUp);
}
void EffectController::PlayRocketDownUI() {
    Play(uiFXSource.get(), rocketFlyDown);
}
void EffectController::playBuyMonkey() {
    Play(uiFXSource.get(), buyMonkey);
}
void EffectController::playBuyPowerUp() {
    Play(uiFXSource.get(), buyPowerUp);
}
void EffectController::playProhibedStore() {
    Play(uiFXSource.get(), storeProhibed);
}
void EffectController::playEnterButton() {
    Play(uiFXSource.get(), enterButton);
}
void EffectController::playNewMonkey() {
    Play(uiFXSource.get(), newMonkey);
}
void EffectController::playdropdownbutton() {
    Play(uiFXSource.get(), dropdownbutton);
}
void EffectController::playCloseWindow() {
    Play(uiFXSource.get(), closeWindow);
}
void EffectController::playOpenSpaceWindow() {
    Play(uiFXSource.get(), openSpaceWindow);
}
void EffectController::playCloseSpaceWindow() {
    Play(uiFXSource.get(), closeSpaceWindow);
}
void EffectController::playCloseUIButton() {
    Play(uiFXSource.get(), closeUiButton);
}

void EffectController::PlayLootBoxSound() {
    Play(newMonkeySource.get(), lootBox);
}
// Only schedules the sound: WaitForSound plays it one second later. Both that sound and the loot
// box sound use newMonkeySource, so a loot box sound still running at that moment is cut off.
void EffectController::PlayNewMonkeyParticle() {
    Invoke("WaitForSound", kNewMonkeySoundDelay);
}
// Target of the delayed call above, which finds it by name; calling it directly plays the clip
// without the delay.
void EffectController::WaitForSound() {
    Play(newMonkeySource.get(), newMonkeyParticle);
}

void EffectController::PlayRoulleteCinematic() {
    Play(cinematicAudioSource.get(), roulleteCinematic);
}
void EffectController::PlayRocketCinematic() {
    Play(cinematicAudioSource.get(), rocketCinematic);
}
void EffectController::ClaimRoulletePrize() {
    Play(cinematicAudioSource.get(), claimRoulletePrize);
}
void EffectController::ClaimMissionPrize() {
    Play(cinematicAudioSource.get(), claimMissionPrize);
}
void EffectController::ClaimMissionGreatPrize() {
    Play(cinematicAudioSource.get(), claimGreatMissionPrize);
}

// Starts whatever clips the two sources hold at the time, so new tracks have to be set before this
// call. Without a sound manager neither track is started.
void EffectController::playBGM() {
    Misc::SoundManager* sounds = soundManager.get();
    if (!sounds) return;
    sounds->PlayBackgroundMusic(musicSource.get());
    sounds->PlayFinalRoomMusic(finalRoomMusicSource.get());
}

// The two tracks come from different data: the main one from the current galaxy, the final room's
// from the current game. If one of them is not loaded, its source keeps the clip it had and
// playback still goes ahead.
void EffectController::initializeData() {
    if (!GameDataManager::HasInstance()) return;
    const GameDataManager& hub = GameDataManager::Instance();
    if (musicSource && hub.CurrentGalaxyData)
        musicSource->SetClip(GameAudio::Music(hub.CurrentGalaxyData->galaxyMusic));
    if (finalRoomMusicSource && hub.CurrentGameData)
        finalRoomMusicSource->SetClip(GameAudio::Music(hub.CurrentGameData->finalRoomMusic));
    // Comes last so that playback begins with the clips chosen above and not with those of the
    // previous galaxy.
    playBGM();
}
