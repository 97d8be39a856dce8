// The game's sources and clips as the scene builds them: one play call per effect, the delayed
// discovery sound, the music that restarts at every galaxy load, and one-shot sounds.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "../world/world_fixture.hpp"
#include "effects/effect_controller.hpp"
#include "effects/sound_controller.hpp"
#include "effects/sound_manager.hpp"
#include "engine/audio/audio_system.hpp"
#include "scenes/effects_builder.hpp"

using engine::AudioClip;
using engine::AudioSource;
using engine::GameObject;

namespace {

class EffectsTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // The first room change asked for an effect controller before this scene had one:
        // the bare one made then gives way to the scene's.
        if (EffectController::HasInstance())
            engine::DestroyImmediate(EffectController::Instance().gameObject());
        game::scenes::BuildSound();
        tw.Step();
        fx = &EffectController::Instance();
        sounds = &Misc::SoundManager::Instance();
    }

    // Voices of one source handed to the output in the last frame.
    int VoicesOf(const AudioSource* source) const {
        int n = 0;
        for (const auto& v : engine::AudioSystem::Current().voices())
            if (v.sourceId == source->GetInstanceID()) ++n;
        return n;
    }
    const engine::AudioVoice* VoiceOf(const AudioSource* source) const {
        for (const auto& v : engine::AudioSystem::Current().voices())
            if (v.sourceId == source->GetInstanceID()) return &v;
        return nullptr;
    }
    int TempAudioCount() const {
        int n = 0;
        for (AudioSource* s : engine::FindObjectsOfType<AudioSource>())
            if (s->gameObject().name() == "TempAudio") ++n;
        return n;
    }

    engine::Ref<EffectController> fx;
    engine::Ref<Misc::SoundManager> sounds;
};

using SourceField = engine::Ref<AudioSource> EffectController::*;
using ClipField = AudioClip EffectController::*;

// Every play call by the name scene buttons and animations use: its source and its clip.
TEST_F(EffectsTest, EachPlayCallPlaysItsClipOnItsSource) {
    using E = EffectController;
    const struct {
        const char* call;
        SourceField source;
        ClipField clip;
    } rows[] = {
        {"playAppearMonkeyFX", &E::gameFXSource, &E::appearMonkey},
        {"PlayCombineMonkeyFX", &E::gameFXSource, &E::combineMonkey},
        {"PlaySwipeRoomFX", &E::gameFXSource, &E::swiperoom},
        {"PlayCoinRewardAnimation", &E::gameFXSource, &E::coinRewardAnimation},
        {"PlayDiamondRewardAnimation", &E::gameFXSource, &E::buyDiamonds},
        {"PlayRocketUpUI", &E::uiFXSource, &E::rocketFlyUp},
        {"PlayRocketDownUI", &E::uiFXSource, &E::rocketFlyDown},
        {"playBuyMonkey", &E::uiFXSource, &E::buyMonkey},
        {"playBuyPowerUp", &E::uiFXSource, &E::buyPowerUp},
        {"playProhibedStore", &E::uiFXSource, &E::storeProhibed},
        {"playEnterButton", &E::uiFXSource, &E::enterButton},
        {"playNewMonkey", &E::uiFXSource, &E::newMonkey},
        {"playdropdownbutton", &E::uiFXSource, &E::dropdownbutton},
        {"playCloseWindow", &E::uiFXSource, &E::closeWindow},
        {"playOpenSpaceWindow", &E::uiFXSource, &E::openSpaceWindow},
        {"playCloseSpaceWindow", &E::uiFXSource, &E::closeSpaceWindow},
        {"playCloseUIButton", &E::uiFXSource, &E::closeUiButton},
        {"PlayLootBoxSound", &E::newMonkeySource, &E::lootBox},
        {"PlayRoulleteCinematic", &E::cinematicAudioSource, &E::roulleteCinematic},
        {"PlayRocketCinematic", &E::cinematicAudioSource, &E::rocketCinematic},
        {"ClaimRoulletePrize", &E::cinematicAudioSource, &E::claimRoulletePrize},
        {"ClaimMissionPrize", &E::cinematicAudioSource, &E::claimMissionPrize},
        {"ClaimMissionGreatPrize", &E::cinematicAudioSource, &E::claimGreatMissionPrize},
    };
    std::set<std::string> clipNames;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.call);
        const AudioClip& clip = (*fx).*r.clip;
        ASSERT_FALSE(clip.empty());
        clipNames.insert(clip.name());
        ASSERT_TRUE(fx->CallMethod(r.call));
        AudioSource* source = ((*fx).*r.source).get();
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(source->clip(), clip);
        EXPECT_TRUE(source->isPlaying());
        tw.Step();
        EXPECT_EQ(VoicesOf(source), 1);
    }
    EXPECT_EQ(clipNames.size(), std::size(rows));  // every call has its own sound
}

// Two effects on one source in one frame: only the second is heard.
TEST_F(EffectsTest, ASecondEffectOnTheSameSourceCutsOffTheFirst) {
    fx->PlayCombineMonkeyFX();
    fx->PlaySwipeRoomFX();
    fx->playBuyMonkey();  // another source plays on
    tw.Step();
    const engine::AudioVoice* game = VoiceOf(fx->gameFXSource.get());
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(VoicesOf(fx->gameFXSource.get()), 1);
    EXPECT_EQ(game->clip, fx->swiperoom);
    EXPECT_EQ(VoicesOf(fx->uiFXSource.get()), 1);
}

TEST_F(EffectsTest, MonkeyTapsDrawEachOfTheSixClips) {
    std::set<std::string> heard;
    for (int i = 0; i < 200; ++i) {
        fx->PlayMonkeyTap();
        heard.insert(fx->gameFXSource->clip().name());
    }
    EXPECT_EQ(heard, (std::set<std::string>{"monkey_tap1", "monkey_tap2", "monkey_tap3",
                                            "monkey_tap4", "monkey_tap5", "monkey_tap6"}));
    EXPECT_EQ(fx->MonkeyTapClip(0), nullptr);
    EXPECT_EQ(fx->MonkeyTapClip(7), nullptr);
}

// The discovery sound comes one second of game time after the call; a stopped clock holds it.
TEST_F(EffectsTest, TheNewMonkeySoundPlaysOneSecondOfGameTimeLater) {
    AudioSource& source = *fx->newMonkeySource;
    fx->PlayNewMonkeyParticle();
    tw.Advance(0.5);
    engine::Time::SetTimeScale(0);
    tw.Advance(3);
    EXPECT_FALSE(source.isPlaying());
    engine::Time::SetTimeScale(1);
    tw.Advance(0.45);
    EXPECT_FALSE(source.isPlaying());
    tw.Advance(0.1);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.clip(), fx->newMonkeyParticle);
}

// Both tracks play at once from the first load on; a galaxy change restarts them from the start
// with the new galaxy's clip.
TEST_F(EffectsTest, AGalaxyLoadRestartsBothMusicTracks) {
    // The sources were built after the first load: hear it as the game does.
    fx->initializeData();
    AudioSource& galaxy = *fx->musicSource;
    AudioSource& finalRoom = *fx->finalRoomMusicSource;
    EXPECT_EQ(galaxy.clip().name(), hub().CurrentGalaxyData->galaxyMusic);
    EXPECT_EQ(finalRoom.clip().name(), "music_final_room");
    for (AudioSource* s : {&galaxy, &finalRoom}) {
        EXPECT_TRUE(s->isPlaying());
        EXPECT_TRUE(s->loop());
        EXPECT_FLOAT_EQ(s->volume(), sounds->MusicVolume);
    }
    EXPECT_EQ(sounds->_backgroundMusic.get(), &galaxy);
    EXPECT_EQ(sounds->_finalRoomMusic.get(), &finalRoom);
    tw.Advance(3);
    EXPECT_GT(galaxy.time(), 2.5f);

    hub().UnlockPath(1);
    hub().LoadPath(1, "GalaxyData_02_sd", false);
    for (int i = 0; i < 500 && (hub().loading() || hub().CurrentPathIndex != 1); ++i) tw.Step();
    ASSERT_EQ(hub().CurrentPathIndex, 1);
    EXPECT_EQ(galaxy.clip().name(), "music_galaxy_02");
    for (AudioSource* s : {&galaxy, &finalRoom}) {
        EXPECT_TRUE(s->isPlaying());
        EXPECT_LT(s->time(), 0.5f);
    }
}

TEST_F(EffectsTest, WithMusicOffTheTracksAreNotStarted) {
    sounds->MusicOn = false;
    fx->initializeData();
    EXPECT_FALSE(fx->musicSource->isPlaying());
    EXPECT_FALSE(fx->finalRoomMusicSource->isPlaying());
    // The clips are still set, for when music comes back.
    EXPECT_FALSE(fx->musicSource->clip().empty());
}

// The player's effects switch reaches the sources through the mixer; the music switch never
// stops the tracks.
TEST_F(EffectsTest, ThePlayersSwitchesSilenceThroughTheMixer) {
    fx->initializeData();
    fx->PlayCombineMonkeyFX();
    SoundController& controller = *SoundController::instance;
    controller.ToggleFXVolume();
    controller.ToggleMusicVolume();
    tw.Step();
    EXPECT_TRUE(fx->musicSource->isPlaying());
    EXPECT_EQ(fx->gameFXSource->effectiveVolume(), 0);
    EXPECT_EQ(fx->musicSource->effectiveVolume(), 0);
    controller.ToggleFXVolume();
    controller.ToggleMusicVolume();
    EXPECT_GT(fx->gameFXSource->effectiveVolume(), 0);
    EXPECT_GT(fx->musicSource->effectiveVolume(), 0);
}

// One-shots on their own object that goes away when the clip ends; a looping one stays until
// stopped.
TEST_F(EffectsTest, PlayFXEventPlaysTheNotifiedClipOnce) {
    auto& center = Misc::NotificationCenter::Instance();
    center.PostNotification(nullptr, Save::NotificationKeys::PlayFXEvent);  // no data: nothing
    center.PostNotification(nullptr, Save::NotificationKeys::PlayFXEvent,
                            {{"clip", std::string("not a clip")}});
    EXPECT_EQ(TempAudioCount(), 0);
    center.PostNotification(nullptr, Save::NotificationKeys::PlayFXEvent,
                            {{"clip", fx->buyMonkey}});
    ASSERT_EQ(TempAudioCount(), 1);
    AudioSource* temp = nullptr;
    for (AudioSource* s : engine::FindObjectsOfType<AudioSource>())
        if (s->gameObject().name() == "TempAudio") temp = s;
    EXPECT_TRUE(temp->isPlaying());
    EXPECT_FALSE(temp->loop());
    EXPECT_EQ(temp->transform().position(), sounds->transform().position());
    tw.Advance(fx->buyMonkey.length() + 0.05);
    EXPECT_EQ(TempAudioCount(), 0);

    AudioSource* looping = sounds->PlaySound(fx->lootBox, {1, 2, 0}, true);
    ASSERT_NE(looping, nullptr);
    tw.Advance(fx->lootBox.length() * 3);
    EXPECT_TRUE(looping->isPlaying());
    sounds->StopLoopingSound(looping);
    sounds->StopLoopingSound(nullptr);
    tw.Step();
    EXPECT_EQ(TempAudioCount(), 0);

    sounds->SfxOn = false;
    EXPECT_EQ(sounds->PlaySound(fx->buyMonkey, {}, false), nullptr);
}

TEST_F(EffectsTest, TheFirstEffectControllerAndSoundManagerAreKept) {
    GameObject& again = GameObject::Create("EffectController2");
    again.AddComponent<EffectController>();
    GameObject& again2 = GameObject::Create("SoundManager2");
    again2.AddComponent<Misc::SoundManager>();
    tw.Step();
    EXPECT_EQ(&EffectController::Instance(), fx.get());
    EXPECT_EQ(&Misc::SoundManager::Instance(), sounds.get());
    EXPECT_EQ(engine::FindObjectsOfType<EffectController>().size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<Misc::SoundManager>().size(), 1u);
    // The one kept still hears the notification, once.
    Misc::NotificationCenter::Instance().PostNotification(
        nullptr, Save::NotificationKeys::PlayFXEvent, {{"clip", fx->buyMonkey}});
    EXPECT_EQ(TempAudioCount(), 1);
}

}  // namespace
