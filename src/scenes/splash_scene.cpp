#include "scenes/splash_scene.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "effects/game_audio.hpp"
#include "engine/data/resources.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_library.hpp"
#include "engine/ui/canvas_group.hpp"
#include "foundation/data_assets/galaxy_data_so.hpp"
#include "foundation/data_assets/global_data_so.hpp"
#include "foundation/splash_scene_loader.hpp"
#include "scenes/effects_builder.hpp"
#include "scenes/services_builder.hpp"
#include "scenes/ui_builders.hpp"
#include "services/brask_cross_interstatial.hpp"

namespace game::scenes {

namespace {
constexpr const char* kSplashPicture = "splash/picture";
constexpr const char* kFirstGalaxy = "GalaxyData_01_sd";
constexpr const char* kGlobalData = "GlobalData_sd";
}  // namespace

void BuildSplashScene() {
    using engine::GameObject;
    // Everything the splash shows hangs under one root, the loader's parent, which stays behind
    // in this scene and goes with it; the other roots (the interstitial) move to the game scene.
    GameObject& canvas = MakeScreenCanvas("SplashCanvas", 100);
    GameObject& cam = GameObject::Create("SplashCamera", &canvas.transform());
    cam.AddComponent<engine::Camera>().SetBackgroundColor({0.17f, 0.07f, 0.25f, 1});

    GameObject& picture = engine::CreateUIObject("SplashPicture", &canvas.transform());
    Rect(picture).SetStretched();
    auto& pictureGroup = picture.AddComponent<engine::CanvasGroup>();
    // The full-screen picture shows after the logo: painted meanwhile on spare frames, so the
    // splash's first frames come at once.
    engine::Image& pictureImage =
        MakeStretchedImage("Picture", picture.transform(), engine::Color::white());
    engine::SpriteLibrary::PaintAhead(kSplashPicture);
    // The biggest pictures the game scene paints while it is built (the roulette's), painted
    // on the splash's spare frames instead.
    for (const char* art : {"hud/roulette_wheel", "hud/roulette_card", "hud/roulette_card_sad"})
        engine::SpriteLibrary::PaintAhead(art);
    engine::Image& barBack =
        MakeImage("ProgressBG", picture.transform(), {480, 40}, {0, -460}, "splash/bar_back");
    engine::Image& bar =
        MakeImage("ProgressBar", picture.transform(), {468, 28}, {0, -460}, "splash/bar_fill");
    bar.SetType(engine::Image::Type::Filled);
    bar.SetFillMethod(engine::Image::FillMethod::Horizontal);
    bar.SetFillOrigin(engine::Image::Left);
    bar.SetFillAmount(0);
    picture.SetActive(false);

    engine::Image& color =
        MakeStretchedImage("ColorScreen", canvas.transform(), {0.96f, 0.93f, 0.84f, 1});

    engine::Image& logo =
        MakeImage("MakerLogo", canvas.transform(), {360, 360}, {0, 40}, "splash/maker_logo");
    auto& loader = logo.gameObject().AddComponent<Tarnwick::SplashSceneLoader>();
    loader.colorScreen = color;
    loader.gameSplashImage = pictureGroup;
    loader.splashPicture = pictureImage;
    loader.splashPictureArt = kSplashPicture;
    // The tracks the game starts with (a new player's galaxy and the final room's, which plays
    // unheard until the room is entered) and the effects' sounds, synthesised now rather than
    // in the frames that build and load the game.
    loader.prepareAhead = {[] {
                               if (auto g = engine::Resources::Load<GalaxyDataSO>(kFirstGalaxy))
                                   GameAudio::Music(g->galaxyMusic);
                           },
                           [] {
                               if (auto g = engine::Resources::Load<GlobalDataSO>(kGlobalData))
                                   GameAudio::Music(g->finalRoomMusic);
                           }};
    const std::vector<std::string> sounds = EffectSoundNames();
    constexpr std::size_t kSoundsPerFrame = 5;
    for (std::size_t i = 0; i < sounds.size(); i += kSoundsPerFrame) {
        std::vector<std::string> some(sounds.begin() + static_cast<std::ptrdiff_t>(i),
                                      sounds.begin() + static_cast<std::ptrdiff_t>(std::min(
                                                           i + kSoundsPerFrame, sounds.size())));
        loader.prepareAhead.emplace_back([some = std::move(some)] {
            for (const std::string& name : some) GameAudio::Sound(name);
        });
    }
    loader.progressBar = bar;
    loader.progressBG = barBack.gameObject();

    BuildCrossInterstitial();
    loader.braskCross =
        engine::FindObjectOfType<Tarnwick::CrossPromotion::BraskCrossInterstatial>(true);

    GameObject::Create("SplashStarter", &canvas.transform())
        .AddComponent<Tarnwick::SplashStarter>()
        .loader = loader;
}

}  // namespace game::scenes
