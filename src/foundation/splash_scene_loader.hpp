#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "services/brask_cross_interstatial.hpp"

namespace Tarnwick {

// Loads the game scene behind the splash: the logo shrinks, the colour screen fades, the bar
// fills; then the splash hands its root objects (all but its own parent) to the game scene,
// fades its picture and unloads itself.
class SplashSceneLoader : public engine::Behaviour {
    ENGINE_BEHAVIOUR(SplashSceneLoader, engine::Behaviour)
public:
    engine::Ref<engine::Image> colorScreen;
    engine::Ref<engine::CanvasGroup> gameSplashImage;
    engine::Ref<engine::Image> progressBar;
    engine::Ref<engine::GameObject> progressBG;
    engine::Ref<CrossPromotion::BraskCrossInterstatial> braskCross;
    // The picture's art, given to it when the picture shows (painted ahead until then).
    engine::Ref<engine::Image> splashPicture;
    std::string splashPictureArt;
    // Work the game's first frames would otherwise pay for (the music to synthesise), done on
    // the splash's frames, one item a frame, from the frame after LoadGame.
    std::vector<std::function<void()>> prepareAhead;

    engine::Image* LogoRenderer();

    void Start() override;
    // Starts the full road when the splash picture is set, else the short one. Call it once.
    void LoadGame();

    engine::Task GameLoadRoutine();
    engine::Task EmpthyLoadRoutine();
    engine::Task PrepareAhead();

private:
    engine::Task ShrinkLogo();
    engine::Ref<engine::Image> _logoRenderer;
    std::shared_ptr<engine::AsyncOperation> loadOperation_;
    float lerp_ = 0;
};

// Calls LoadGame once, when the splash scene has started.
class SplashStarter : public engine::Behaviour {
public:
    engine::Ref<SplashSceneLoader> loader;
    void Start() override {
        if (auto* l = loader.get()) l->LoadGame();
    }
};

}  // namespace Tarnwick
