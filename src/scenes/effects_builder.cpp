/*
 * Builds the scene's sound objects and its pooled visual effects, both driven by tables. kClips
 * pairs each clip field of the effect controller with a sound name, and serves both the loading
 * and the public name list. kEffects pairs each particle type with a prefab name, a build function
 * and a pool size. Prefabs are registered from that table first, then each pool looks its prefab
 * up by the same name and is stored in the particle manager's matching field.
 */
#include "scenes/effects_builder.hpp"

#include <memory>
#include <string>

#include "effects/effect_controller.hpp"
#include "effects/game_audio.hpp"
#include "effects/particle_manager.hpp"
#include "effects/sound_controller.hpp"
#include "effects/sound_manager.hpp"
#include "effects/ui_particle_effect.hpp"
#include "effects/world_particle_effect.hpp"
#include "engine/audio/audio_mixer.hpp"
#include "engine/core/prefab.hpp"
#include "engine/fx/particle_system.hpp"
#include "engine/render/sprite_library.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "foundation/data_assets/data_asset_path.hpp"
#include "scenes/ui_builders.hpp"
#include "ui/mission_coin_event_handler.hpp"

namespace game::scenes {

namespace {

using engine::AudioSource;
using engine::Color;
using engine::GameObject;
using engine::ParticleSystem;

// Each source sits on its own child object, so it can play and be routed independently of its
// siblings. Without a mixer the source is left on its default output.
AudioSource& MakeSource(GameObject& parent, const std::string& name,
                        const std::shared_ptr<engine::AudioMixer>& mixer, const char* group) {
    GameObject& go = GameObject::Create(name, &parent.transform());
    auto& source = go.AddComponent<AudioSource>();
    source.SetPlayOnAwake(false);
    if (mixer) source.SetOutputAudioMixerGroup(mixer->FindGroup(group));
    return source;
}

// The pointer to member lets one loop assign to a different controller field for each row.
struct ClipEntry {
    engine::AudioClip EffectController::*clip;
    const char* file;
};
// A new sound needs one row here, and both LoadClips and EffectSoundNames pick it up. Field and
// file spellings differ in places (storeProhibed loads "store_prohibited"), so neither can be
// derived from the other.
const ClipEntry kClips[] = {
    {&EffectController::appearMonkey, "appear_monkey"},
    {&EffectController::buyMonkey, "buy_monkey"},
    {&EffectController::buyPowerUp, "buy_power_up"},
    {&EffectController::storeProhibed, "store_prohibited"},
    {&EffectController::closeWindow, "close_window"},
    {&EffectController::openSpaceWindow, "open_space_window"},
    {&EffectController::closeSpaceWindow, "close_space_window"},
    {&EffectController::enterButton, "enter_button"},
    {&EffectController::closeUiButton, "close_ui_button"},
    {&EffectController::newMonkey, "new_monkey"},
    {&EffectController::swiperoom, "swipe_room"},
    {&EffectController::combineMonkey, "combine_monkey"},
    {&EffectController::monkeyTap1, "monkey_tap1"},
    {&EffectController::monkeyTap2, "monkey_tap2"},
    {&EffectController::monkeyTap3, "monkey_tap3"},
    {&EffectController::monkeyTap4, "monkey_tap4"},
    {&EffectController::monkeyTap5, "monkey_tap5"},
    {&EffectController::monkeyTap6, "monkey_tap6"},
    {&EffectController::rocketFlyUp, "rocket_fly_up"},
    {&EffectController::rocketFlyDown, "rocket_fly_down"},
    {&EffectController::newMonkeyParticle, "new_monkey_particle"},
    {&EffectController::lootBox, "loot_box"},
    {&EffectController::roulleteCinematic, "roulette_cinematic"},
    {&EffectController::rocketCinematic, "rocket_cinematic"},
    {&EffectController::claimRoulletePrize, "claim_roulette_prize"},
    {&EffectController::claimMissionPrize, "claim_mission_prize"},
    {&EffectController::claimGreatMissionPrize, "claim_great_mission_prize"},
    {&EffectController::coinRewardAnimation, "coin_reward"},
    {&EffectController::dropdownbutton, "dropdown_button"},
    {&EffectController::buyDiamonds, "buy_diamonds"},
};

void LoadClips(EffectController& fx) {
    // The dot binds tighter than .*, so c.clip is read first and then applied to fx.
    for (const auto& c : kClips) fx.*c.clip = GameAudio::Sound(c.file);
}

// ---- effects --------------------------------------------------------------------------------

ParticleSystem& WorldEffect(GameObject& go, float lifetime) {
    // Common base of the five world effects: a silent, one-shot system that its builder then
    // adjusts. Builders may override what is set here, as BuildRocket does with the duration.
    go.AddComponent<WorldParticleEffect>();
    auto& ps = go.AddComponent<ParticleSystem>();
    ps.playOnAwake = false;
    ps.loop = false;
    ps.duration = 0.05f;
    ps.startLifetime = lifetime;
    // Disabling instead of destroying keeps the finished object available to its pool.
    ps.stopAction = ParticleSystem::StopAction::Disable;
    ps.sortingOrder = 2000;  // over the rooms' floor objects
    return ps;
}

// Twenty stars burst out at once, shrinking from 0.8 to 0.15 while they turn from yellow to a
// faint pink.
void BuildFusion(GameObject& go) {
    auto& ps = WorldEffect(go, 0.45f);
    ps.sprite = engine::SpriteLibrary::Load("fx/star");
    ps.startLifetimeRandom = 0.2f;
    ps.startSpeed = 3;
    ps.startSpeedRandom = 2;
    ps.startSize = 0.8f;
    ps.endSize = 0.15f;
    ps.startColor = Color{1, 1, 0.55f, 1};
    ps.endColor = Color{1, 0.55f, 0.85f, 0.2f};
    ps.bursts = {{0, 20}};
}

// The counterpart for a refused merge: fewer, slower particles that grow while their red fades to
// nothing. No sprite is chosen here, unlike in BuildFusion.
void BuildInvalidFusion(GameObject& go) {
    auto& ps = WorldEffect(go, 0.4f);
    ps.startSpeed = 1.2f;
    ps.startSpeedRandom = 0.6f;
    ps.startSize = 0.35f;
    ps.endSize = 0.6f;
    ps.startColor = Color{0.95f, 0.25f, 0.2f, 0.9f};
    ps.endColor = Color{0.5f, 0.1f, 0.1f, 0};
    ps.bursts = {{0, 12}};
}

// Four coins are thrown upwards in a cone and pulled back by gravity, fading to full transparency
// by the end of their life.
void BuildCoinTap(GameObject& go) {
    auto& ps = WorldEffect(go, 0.6f);
    ps.sprite = engine::SpriteLibrary::Load("hud/coin");
    ps.direction = {0, 1};
    ps.coneAngle = 70;
    ps.startSpeed = 3.5f;
    ps.startSpeedRandom = 1;
    ps.gravity = 9;
    ps.startSize = 0.8f;
    ps.endSize = 0.6f;
    ps.startColor = Color::white();
    ps.endColor = Color{1, 1, 1, 0};
    ps.bursts = {{0, 4}};
}

void BuildRocket(GameObject& go) {
    auto& ps = WorldEffect(go, 0.5f);
    // This effect streams instead of bursting, so it needs a longer emission time than the shared
    // 0.05 s. At 40 per second for 1 s it emits about 40 particles; each lives 0.5 s, so about 20
    // are alive together.
    ps.duration = 1;
    ps.rateOverTime = 40;
    ps.direction = {0, -1};
    ps.coneAngle = 30;
    ps.startSpeed = 2;
    ps.startSize = 0.3f;
    ps.endSize = 0.7f;
    ps.startColor = Color{1, 0.7f, 0.2f, 1};
    ps.endColor = Color{0.6f, 0.6f, 0.65f, 0};
}

// A wide, slow cloud: particles grow from 0.4 to 1.1 while pale grey fades out, and the randomised
// lifetime keeps them from vanishing together.
void BuildLaunchRocket(GameObject& go) {
    auto& ps = WorldEffect(go, 1);
    ps.startLifetimeRandom = 0.4f;
    ps.direction = {0, 1};
    ps.coneAngle = 160;
    ps.startSpeed = 1.5f;
    ps.startSpeedRandom = 1.5f;
    ps.startSize = 0.4f;
    ps.endSize = 1.1f;
    ps.startColor = Color{0.95f, 0.95f, 0.95f, 0.9f};
    ps.endColor = Color{0.6f, 0.6f, 0.7f, 0};
    ps.bursts = {{0, 24}, {0.15f, 12}};
}

// Common base of the four canvas effects, which move a single image instead of emitting particles.
// The caller sets timing and motion on the returned component.
UIParticleEffect& UIEffect(GameObject& go, const std::string& sprite, engine::Vector2 size) {
    auto& group = go.AddComponent<engine::CanvasGroup>();
    // Both the group and the image ignore raycasts, so an icon flying over a button does not
    // swallow the tap.
    group.SetBlocksRaycasts(false);
    group.SetInteractable(false);
    auto& effect = go.AddComponent<UIParticleEffect>();
    effect.group = group;
    engine::Image& img = MakeImage("Image", go.transform(), size, {}, sprite);
    img.SetRaycastTarget(false);
    return effect;
}

void BuildMonkeyTravel(GameObject& go) {
    auto& e = UIEffect(go, "fx/star", {90, 90});
    e.duration = 0.9f;
    e.peakScale = 1.3f;
    e.endScale = 0.4f;
    // The flight ends at the parent's origin, so the object an instance is parented to decides its
    // destination.
    e.homeToParentOrigin = true;
    e.fadeShare = 0.15f;
    e.spinDegrees = 360;
}

void BuildCoinCompleteMission(GameObject& go) {
    auto& e = UIEffect(go, "hud/coin", {72, 72});
    e.duration = 0.8f;
    e.rise = {0, 120};
    e.endScale = 1;
    // A mission's coin reaching its end plays the display's receive-coin animation.
    go.AddComponent<MissionCoinEventHandler>();
    // The handler is reached by message name, so this string has to change together with the
    // method it names.
    e.finishedMessage = "OnFinishCoinAnimation";
}

// Travels to its parent like the monkey effect, but without the spin.
void BuildDiamondTravel(GameObject& go) {
    auto& e = UIEffect(go, "hud/diamond", {72, 72});
    e.duration = 0.9f;
    e.peakScale = 1.4f;
    e.endScale = 0.7f;
    e.homeToParentOrigin = true;
    e.fadeShare = 0.15f;
}

// Coins scatter from the start point instead of homing in on a parent, which is why several are
// shown together and the pool is the largest, at 12.
void BuildCoinReward(GameObject& go) {
    auto& e = UIEffect(go, "hud/coin", {60, 60});
    e.duration = 0.7f;
    e.burstDistance = 160;
    e.rise = {0, 60};
    e.endScale = 0.7f;
    e.spinDegrees = 180;
}

// A new kind needs a row here and a case in PoolField. The pool size is only the starting stock,
// since BuildParticles lets the pools expand.
constexpr struct {
    InGame::ParticleType type;
    const char* name;
    void (*build)(GameObject&);
    int poolSize;
} kEffects[] = {
    {InGame::ParticleType::Fusion, "Fusion", BuildFusion, 6},
    {InGame::ParticleType::Rocket, "Rocket", BuildRocket, 3},
    {InGame::ParticleType::LaunchRocket, "LaunchRocket", BuildLaunchRocket, 2},
    {InGame::ParticleType::CoinTap, "CoinTap", BuildCoinTap, 10},
    {InGame::ParticleType::InvalidFusion, "InvalidFusion", BuildInvalidFusion, 3},
    {InGame::ParticleType::MonkeyTravel, "MonkeyTravel", BuildMonkeyTravel, 4},
    {InGame::ParticleType::CoinCompleteMission, "CoinCompleteMission", BuildCoinCompleteMission, 6},
    {InGame::ParticleType::DiamondTravelParticle, "DiamondTravelParticle", BuildDiamondTravel, 8},
    {InGame::ParticleType::CoinRewardAnimation, "CoinRewardAnimation", BuildCoinReward, 12},
};

// Returns a reference so that the caller can assign straight into the manager's field.
InGame::ParticleManager::Pool& PoolField(InGame::ParticleManager& m, InGame::ParticleType t) {
    using T = InGame::ParticleType;
    switch (t) {
        case T::Fusion:
            return m.fusionParticle;
        case T::Rocket:
            return m.rocketParticle;
        case T::LaunchRocket:
            return m.launchRocketParticle;
        case T::CoinTap:
            return m.coinTapParticle;
        case T::InvalidFusion:
            return m.invalidParticle;
        case T::MonkeyTravel:
            return m.monkeyTravelParticle;
        case T::CoinCompleteMission:
            return m.coinCompleteMission;
        case T::DiamondTravelParticle:
            return m.diamondTravelParticle;
        // The last kind leaves the switch for the final return, so every path returns a pool. With
        // no default label, compilers can warn when a new enumerator is not handled.
        case T::CoinRewardAnimation:
            break;
    }
    return m.coinRewardAnimationParticle;
}

}  // namespace

// The names come in kClips order, and no sound is loaded to produce them.
std::vector<std::string> EffectSoundNames() {
    std::vector<std::string> names;
    for (const auto& c : kClips) names.emplace_back(c.file);
    return names;
}

void BuildSound() {
    // The one mixer is shared by the sound controller, the sound manager and all six sources, so
    // its snapshots and groups affect them together.
    const auto mixer = engine::AudioMixer::Load(DataAssetsRoot() + "/audio/main.mixer.json");

    GameObject& controllerGo = GameObject::Create("SoundController");
    controllerGo.AddComponent<AudioSource>().SetPlayOnAwake(false);
    auto& controller = controllerGo.AddComponent<SoundController>();
    controller.masterAudioMixer = mixer;
    controller.DefaultNormalRoomSnapshot = mixer->FindSnapshot("NormalRoom");
    controller.DefaultFinalRoomSnapshot = mixer->FindSnapshot("FinalRoom");

    // Created before the effect controller, which takes a reference to it below.
    GameObject& managerGo = GameObject::Create("SoundManager");
    auto& manager = managerGo.AddComponent<Misc::SoundManager>();
    manager.sfxOutput = mixer->FindGroup("Game");

    GameObject& fxGo = GameObject::Create("EffectController");
    auto& fx = fxGo.AddComponent<EffectController>();
    fx.soundManager = manager;
    // Music, interface, game, new-monkey and cinematic sounds go to separate mixer groups, so each
    // can be balanced without touching the others.
    fx.musicSource = MakeSource(fxGo, "Music", mixer, "GalaxyMusic");
    fx.finalRoomMusicSource = MakeSource(fxGo, "FinalRoomMusic", mixer, "FinalRoomMusic");
    fx.uiFXSource = MakeSource(fxGo, "UIFX", mixer, "UI");
    fx.gameFXSource = MakeSource(fxGo, "GameFX", mixer, "Game");
    fx.newMonkeySource = MakeSource(fxGo, "NewMonkey", mixer, "NewMonkey");
    fx.cinematicAudioSource = MakeSource(fxGo, "Cinematic", mixer, "Cinematic");
    LoadClips(fx);
}

// The key is the prefix plus the table name, for example "Particle_Fusion". BuildParticles
// rebuilds the same key for its lookup, so the two must stay alike.
void RegisterParticlePrefabs() {
    for (const auto& e : kEffects)
        engine::Prefabs::Register(std::string("Particle_") + e.name, e.build);
}

void BuildParticles() {
    // Registration has to precede the Prefabs::Get calls in the loop.
    RegisterParticlePrefabs();
    GameObject& root = GameObject::Create("ParticleManager");
    auto& manager = root.AddComponent<InGame::ParticleManager>();
    for (const auto& e : kEffects) {
        GameObject& poolGo = GameObject::Create(std::string(e.name) + "Pool", &root.transform());
        // Set before the pooler's Awake fills it.
        poolGo.SetActive(false);
        auto& pool = poolGo.AddComponent<Misc::Poolers::SimpleObjectPooler>();
        pool.ObjectToPool = engine::Prefabs::Get(std::string("Particle_") + e.name);
        pool.PoolSize = e.poolSize;
        // With ten coin taps already in use, an eleventh makes the pool grow instead of being
        // dropped.
        pool.PoolCanExpand = true;
        PoolField(manager, e.type) = pool;
        // Activation runs the pooler's Awake, which by now sees its prefab and size.
        poolGo.SetActive(true);
    }
}

}  // namespace game::scenes
