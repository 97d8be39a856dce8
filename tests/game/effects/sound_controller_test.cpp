// The mixer as the sound controller drives it: the player's switches (saved), the cinematic
// music level and the crossfade between the normal-room and final-room mixes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "effects/sound_controller.hpp"
#include "engine/audio/audio_mixer.hpp"
#include "engine/testing/test_world.hpp"
#include "foundation/data_assets/data_asset_path.hpp"
#include "foundation/save_manager.hpp"
#include "world/locked_planet_pop_up.hpp"
#include "world/room_movement.hpp"
#include "world/rooms_manager.hpp"

using engine::GameObject;

namespace {

constexpr int kFinalRoom = 3;

// A sound controller over the game's mixer, a rooms manager and a locked-planet popup.
class SoundRig {
public:
    explicit SoundRig(std::string dataDir = {}) : tw(Options(std::move(dataDir))) {
        tw.Load([this] {
            GameObject::Create("RoomsManager").AddComponent<RoomsManager>().finalRoomIndex =
                kFinalRoom;
            GameObject& popupGo = GameObject::Create("LockedPlanetPopUp");
            auto& popup = popupGo.AddComponent<LockedPlanetPopUp>();
            popup.handler = popupGo.AddComponent<GenericPopUpHandler>();
            popup.handler->popup = popup;
            GameObject& go = GameObject::Create("SoundController");
            go.AddComponent<engine::AudioSource>().SetPlayOnAwake(false);
            auto& c = go.AddComponent<SoundController>();
            mixer = engine::AudioMixer::Load(DataAssetsRoot() + "/audio/main.mixer.json");
            c.masterAudioMixer = mixer;
            c.DefaultNormalRoomSnapshot = mixer->FindSnapshot("NormalRoom");
            c.DefaultFinalRoomSnapshot = mixer->FindSnapshot("FinalRoom");
            controller = c;
        });
        tw.Step();
    }

    float Param(const char* name) const {
        float db = 1234;
        EXPECT_TRUE(mixer->GetFloat(name, db)) << name;
        return db;
    }

    engine::TestWorld tw;
    std::shared_ptr<engine::AudioMixer> mixer;
    engine::Ref<SoundController> controller;

private:
    static engine::TestWorld::Options Options(std::string dataDir) {
        engine::TestWorld::Options o;
        o.frameDelta = 1.0 / 64;  // 0.1 s is not a whole number of frames: checks run late
        o.withDataDir = dataDir.empty();
        o.dataDir = std::move(dataDir);
        return o;
    }
};

class SoundControllerTest : public ::testing::Test {
protected:
    float Param(const char* name) const { return rig.Param(name); }
    // The share of each music track that is heard, by the room mixes alone.
    float Galaxy() const { return Gain("GalaxyMusic") / Gain("Music"); }
    float Final() const { return Gain("FinalRoomMusic") / Gain("Music"); }
    float Gain(const char* group) const { return rig.mixer->FindGroup(group).gain(); }
    void SetPopupShowing(bool on) { LockedPlanetPopUp::Instance->handler->activated = on; }

    SoundRig rig;
    engine::TestWorld& tw = rig.tw;
    engine::Ref<SoundController>& controller = rig.controller;
};

TEST_F(SoundControllerTest, StartAppliesTheSavedSwitchesButNotTheMasterOne) {
    EXPECT_EQ(SoundController::instance.get(), controller.get());
    EXPECT_TRUE(controller->GetFXEnabled());
    EXPECT_TRUE(controller->GetMusicEnabled());
    EXPECT_EQ(Param("VolumeFX"), 0);
    EXPECT_EQ(Param("VolumeMusic"), 0);
    EXPECT_EQ(controller->musicSource.get(), controller->GetComponent<engine::AudioSource>());
    controller->ToggleMasterVolume();
    EXPECT_EQ(Param("VolumeMaster"), -80);
    controller->ToggleMasterVolume();
    EXPECT_EQ(Param("VolumeMaster"), 0);
}

// "VolumeMusic" for every music switch and cinematic step a popup takes.
TEST_F(SoundControllerTest, MusicLevelAcrossTheMusicSwitchAndCinematicMode) {
    enum Op { CinematicOn, CinematicOff, MusicOff, MusicOn };
    const struct {
        bool musicSwitch;
        Op op;
        float db;
    } rows[] = {
        {true, CinematicOn, -4}, {true, CinematicOff, 0},   {true, MusicOff, -80},
        {true, MusicOn, 0},      {false, CinematicOn, -80}, {false, CinematicOff, -80},
        {false, MusicOff, -80},  {false, MusicOn, -80},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(::testing::Message() << "switch " << r.musicSwitch << " op " << r.op);
        if (controller->GetMusicEnabled() != r.musicSwitch) controller->ToggleMusicVolume();
        // Start from the level the switch gives.
        EXPECT_EQ(Param("VolumeMusic"), r.musicSwitch ? 0 : -80);
        switch (r.op) {
            case CinematicOn:
                controller->TurnOnOffCinematicMusicMode(true);
                break;
            case CinematicOff:
                controller->TurnOnOffCinematicMusicMode(false);
                break;
            case MusicOff:
                controller->TurnOnOffMusic(false);
                break;
            case MusicOn:
                controller->TurnOnOffMusic(true);
                break;
        }
        EXPECT_EQ(Param("VolumeMusic"), r.db);
        controller->SetMusicVolume();
    }
}

// A discovery silences the music and gives it back at the end; with the switch off it stays off.
TEST_F(SoundControllerTest, NewMonkeyPopupLeavesSwitchedOffMusicSilent) {
    controller->ToggleMusicVolume();
    controller->TurnOnOffMusic(false);
    controller->TurnOnOffCinematicMusicMode(true);
    controller->TurnOnOffCinematicMusicMode(false);
    controller->TurnOnOffMusic(true);
    EXPECT_EQ(Param("VolumeMusic"), -80);
}

TEST_F(SoundControllerTest, EnteringTheFinalRoomCrossfadesAfterTheCheckDelay) {
    ASSERT_EQ(Galaxy(), 1);
    ASSERT_EQ(Final(), 0);
    CameraBehaviour::RoomMovement::RoomChanged.Raise(kFinalRoom);
    tw.Step(6);  // 0.094 s: the check has not run
    EXPECT_EQ(Final(), 0);
    tw.Step(2);  // the check ran and the 0.2 s fade began
    EXPECT_GT(Final(), 0);
    EXPECT_LT(Final(), 1);
    tw.Advance(0.25);
    EXPECT_EQ(Galaxy(), 0);
    EXPECT_EQ(Final(), 1);
    CameraBehaviour::RoomMovement::RoomChanged.Raise(1);
    tw.Advance(0.25);  // back at once, no check delay
    EXPECT_EQ(Galaxy(), 1);
    EXPECT_EQ(Final(), 0);
}

// The launch into the final room plays in the locked-planet popup: the final-room mix waits for
// it to close, then fades in over 0.2 s.
TEST_F(SoundControllerTest, TheCrossfadeWaitsForTheLockedPlanetPopup) {
    SetPopupShowing(true);
    CameraBehaviour::RoomMovement::RoomChanged.Raise(kFinalRoom);
    tw.Advance(2);
    EXPECT_EQ(Galaxy(), 1);
    EXPECT_EQ(Final(), 0);
    SetPopupShowing(false);
    tw.Step(2);
    EXPECT_GT(Final(), 0);
    tw.Advance(0.2);
    EXPECT_EQ(Final(), 1);
}

// Leaving within the check delay ends on the normal-room mix: the pending check is cancelled,
// and so is a wait for the popup.
TEST_F(SoundControllerTest, LeavingTheFinalRoomQuicklyEndsOnTheNormalRoomMix) {
    for (bool popupShowing : {false, true}) {
        SCOPED_TRACE(popupShowing);
        SetPopupShowing(popupShowing);
        CameraBehaviour::RoomMovement::RoomChanged.Raise(kFinalRoom);
        tw.Step(popupShowing ? 20 : 3);
        CameraBehaviour::RoomMovement::RoomChanged.Raise(2);
        SetPopupShowing(false);
        tw.Advance(1);
        EXPECT_EQ(Galaxy(), 1);
        EXPECT_EQ(Final(), 0);
    }
}

TEST_F(SoundControllerTest, AMixerWithoutTheParametersIsLoggedNotFatal) {
    controller->masterAudioMixer =
        engine::AudioMixer::Parse(R"({"groups":[{"name":"Master"}]})", "bare.mixer.json");
    controller->ToggleFXVolume();
    EXPECT_TRUE(tw.log().Contains("no parameter VolumeFX"));
    controller->masterAudioMixer = nullptr;
    controller->ToggleFXVolume();  // no mixer at all: nothing to set
}

// The switches live in the save file; the next start applies them.
TEST(SoundSettings, SwitchesAreSavedAndRestoredAtTheNextStart) {
    const struct {
        bool toggleFx, toggleMusic;
    } rows[] = {{true, false}, {false, true}, {true, true}, {false, false}};
    for (const auto& r : rows) {
        SCOPED_TRACE(::testing::Message() << r.toggleFx << r.toggleMusic);
        std::string dir;
        {
            SoundRig first;
            dir = first.tw.dataDir();
            if (r.toggleFx) first.controller->ToggleFXVolume();
            if (r.toggleMusic) first.controller->ToggleMusicVolume();
            first.controller->ToggleMasterVolume();  // not saved
            // Keep the folder for the second start.
            std::filesystem::copy(dir, dir + ".kept", std::filesystem::copy_options::recursive);
        }
        SoundRig second(dir + ".kept");
        EXPECT_EQ(second.controller->GetFXEnabled(), !r.toggleFx);
        EXPECT_EQ(second.controller->GetMusicEnabled(), !r.toggleMusic);
        EXPECT_TRUE(second.controller->masterEnabled);
        EXPECT_EQ(second.Param("VolumeFX"), r.toggleFx ? -80 : 0);
        EXPECT_EQ(second.Param("VolumeMusic"), r.toggleMusic ? -80 : 0);
        EXPECT_EQ(second.Param("VolumeMaster"), 0);
        std::filesystem::remove_all(dir + ".kept");
    }
}

}  // namespace
