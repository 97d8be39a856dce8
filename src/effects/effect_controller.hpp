#pragma once
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "foundation/singleton.hpp"

namespace Misc {
class SoundManager;
}

// The game's audio sources and effect clips, one play call per effect, and the two music tracks
// that restart whenever a galaxy has loaded. Each call sets its source's clip and plays it, which
// cuts off what that source was playing.
class EffectController : public Misc::Singletons::PersistentSingleton<EffectController> {
    ENGINE_BEHAVIOUR(EffectController, Misc::Singletons::PersistentSingleton<EffectController>)
public:
    static constexpr int kMonkeyTapClips = 6;
    static constexpr float kNewMonkeySoundDelay = 1;

    engine::Ref<Misc::SoundManager> soundManager;

    engine::Ref<engine::AudioSource> musicSource;
    engine::Ref<engine::AudioSource> finalRoomMusicSource;
    engine::Ref<engine::AudioSource> uiFXSource;
    engine::Ref<engine::AudioSource> gameFXSource;
    engine::Ref<engine::AudioSource> newMonkeySource;
    engine::Ref<engine::AudioSource> cinematicAudioSource;

    engine::AudioClip appearMonkey, buyMonkey, buyPowerUp, storeProhibed, closeWindow,
        openSpaceWindow, closeSpaceWindow, enterButton, closeUiButton, newMonkey, swiperoom,
        combineMonkey, monkeyTap1, monkeyTap2, monkeyTap3, monkeyTap4, monkeyTap5, monkeyTap6,
        rocketFlyUp, rocketFlyDown, newMonkeyParticle, lootBox, roulleteCinematic, rocketCinematic,
        claimRoulletePrize, claimMissionPrize, claimGreatMissionPrize, coinRewardAnimation,
        dropdownbutton, buyDiamonds;

    // World sounds.
    void playAppearMonkeyFX();
    void PlayCombineMonkeyFX();
    void PlayMonkeyTap();
    void PlaySwipeRoomFX();
    void PlayCoinRewardAnimation();
    void PlayDiamondRewardAnimation();
    // Interface sounds.
    void PlayRocketUpUI();
    void PlayRocketDownUI();
    void playBuyMonkey();
    void playBuyPowerUp();
    void playProhibedStore();
    void playEnterButton();
    void playNewMonkey();
    void playdropdownbutton();
    void playCloseWindow();
    void playOpenSpaceWindow();
    void playCloseSpaceWindow();
    void playCloseUIButton();
    // Discovery and chest sounds.
    void PlayLootBoxSound();
    void PlayNewMonkeyParticle();
    void WaitForSound();
    // Jingles.
    void PlayRoulleteCinematic();
    void PlayRocketCinematic();
    void ClaimRoulletePrize();
    void ClaimMissionPrize();
    void ClaimMissionGreatPrize();

    void playBGM();
    void initializeData();

    // Clip `number` of the six monkey taps (1..6); none for another number.
    const engine::AudioClip* MonkeyTapClip(int number) const;

    void Awake() override;

private:
    static void Play(engine::AudioSource* source, const engine::AudioClip& clip);

    engine::Connection loaded_;
};
