/*
 * Runs the splash as coroutines that load the game scene additively while the splash animates.
 * LoadGame picks one of two roads, and both hold back scene activation until their logo animation
 * is done. They share the logo shrink and the load operation kept in members, and queued
 * preparation work runs beside either of them.
 */
#include "foundation/splash_scene_loader.hpp"

#include "engine/core/log.hpp"
#include "engine/render/sprite_library.hpp"
#include "services/notification_mngr.hpp"

namespace Tarnwick {

// Lists the routines that StartCoroutine starts by name; ShrinkLogo is awaited directly and needs
// no entry.
ENGINE_METHODS(SplashSceneLoader, ENGINE_M(GameLoadRoutine), ENGINE_M(EmpthyLoadRoutine),
               ENGINE_M(PrepareAhead))

namespace {
constexpr int kGameScene = 1;
constexpr int kSplashScene = 0;
}  // namespace

engine::Image* SplashSceneLoader::LogoRenderer() {
    // Looked up on first use and again if the reference has emptied; callers still check for null.
    if (!_logoRenderer) _logoRenderer = GetComponent<engine::Image>();
    return _logoRenderer.get();
}

void SplashSceneLoader::Start() {
    NotificationMngr::CancelNotifications();
}

void SplashSceneLoader::LoadGame() {
    if (!prepareAhead.empty()) StartCoroutine("PrepareAhead");
    if (gameSplashImage) {
        StartCoroutine("GameLoadRoutine");
    } else {
        StartCoroutine("EmpthyLoadRoutine");
    }
}

engine::Task SplashSceneLoader::PrepareAhead() {
    // The list moves into the coroutine's own frame, so it outlives the waits below and later
    // changes to the member cannot disturb the loop.
    const std::vector<std::function<void()>> items = std::move(prepareAhead);
    prepareAhead.clear();
    for (const auto& item : items) {
        // Waiting before each item keeps the first one out of LoadGame's own frame; an empty item
        // still uses up a frame.
        co_await engine::WaitForNextFrame();
        if (item) item();
    }
}

engine::Task SplashSceneLoader::ShrinkLogo() {
    // Single-precision steps of 0.1: ten of them pass 1, the last one landing on scale zero.
    while (lerp_ <= 1.0f) {
        lerp_ += 0.1f;
        if (engine::Image* logo = LogoRenderer()) {
            engine::Transform& t = logo->transform();
            // Each step starts from the already reduced scale, so the shrink compounds: 1.08
            // becomes 0.972 at 0.1, then about 0.778 at 0.2.
            t.SetLocalScale(engine::Vector3::Lerp(t.localScale(), engine::Vector3::zero(), lerp_));
        }
        co_await engine::WaitForFixedUpdate();
    }
}

engine::Task SplashSceneLoader::GameLoadRoutine() {
    co_await engine::WaitForSeconds(1);
    loadOperation_ =
        engine::SceneManager::LoadSceneAsync(kGameScene, engine::LoadSceneMode::Additive);
    if (!loadOperation_) co_return;
    // Held back so the game scene cannot appear before the logo and colour screen have finished.
    loadOperation_->SetAllowSceneActivation(false);
    co_await engine::WaitForSeconds(0.6);

    if (engine::Image* picture = splashPicture.get(); picture && !splashPictureArt.empty())
        picture->SetSprite(engine::SpriteLibrary::Load(splashPictureArt));
    if (auto* group = gameSplashImage.get()) group->gameObject().SetActive(true);
    if (engine::Image* logo = LogoRenderer())
        logo->transform().SetLocalScale({1.08f, 1.08f, 1.08f});
    co_await engine::WaitForSeconds(0.1);

    co_await ShrinkLogo();

    // From full alpha this takes about ten fixed updates; a missing colour screen skips the fade.
    while (colorScreen && colorScreen->color().a > 0) {
        engine::Color c = colorScreen->color();
        c.a -= 0.1f;
        colorScreen->SetColor(c);
        co_await engine::WaitForFixedUpdate();
    }

    // While activation is held, 0.9 is taken as loaded, so the bar is set to full by hand
    // afterwards.
    while (loadOperation_->progress() < 0.9f) {
        if (progressBar) progressBar->SetFillAmount(loadOperation_->progress());
        co_await engine::WaitForNextFrame();
    }
    if (progressBar) progressBar->SetFillAmount(1);
    loadOperation_->SetAllowSceneActivation(true);

    while (!engine::SceneManager::GetSceneAt(1).isLoaded()) co_await engine::WaitForNextFrame();

    engine::Scene game = engine::SceneManager::GetSceneAt(1);
    engine::Transform* parent = transform().parent();
    // Must come before SetActiveScene, while the active scene is still the splash, and before the
    // unload, which would take these objects with it.
    for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects()) {
        if (parent && root == &parent->gameObject()) continue;
        engine::SceneManager::MoveGameObjectToScene(*root, game);
    }
    engine::SceneManager::SetActiveScene(game);

    // The picture fades only after the handover, so it covers the switch of scenes.
    while (gameSplashImage && gameSplashImage->alpha() > 0) {
        gameSplashImage->SetAlpha(gameSplashImage->alpha() - 0.05f);
        co_await engine::WaitForFixedUpdate();
    }
    co_await engine::WaitForFixedUpdate();

    if (progressBG) engine::Destroy(*progressBG);
    if (progressBar) engine::Destroy(progressBar->gameObject());
    if (braskCross && !braskCross->canLeave) co_await engine::WaitForFixedUpdate();

    engine::SceneManager::UnloadSceneAsync(kSplashScene);
}

engine::Task SplashSceneLoader::EmpthyLoadRoutine() {
    lerp_ = 0;
    loadOperation_ =
        engine::SceneManager::LoadSceneAsync(kGameScene, engine::LoadSceneMode::Additive);
    if (!loadOperation_) co_return;
    loadOperation_->SetAllowSceneActivation(false);
    while (loadOperation_->progress() < 0.9f) {
        engine::Log::Info(std::to_string(loadOperation_->progress()));
        co_await engine::WaitForNextFrame();
    }
    // Here the shrink waits for the load to reach 0.9, whereas the full road shrinks the logo
    // while loading.
    co_await ShrinkLogo();
    loadOperation_->SetAllowSceneActivation(true);
    while (colorScreen && colorScreen->color().a > 0) {
        engine::Color c = colorScreen->color();
        // From full alpha this takes 17 steps: 16 leave 0.04, and the next goes below zero and
        // ends the loop.
        c.a -= 0.06f;
        colorScreen->SetColor(c);
        co_await engine::WaitForFixedUpdate();
    }
    co_await engine::WaitForFixedUpdate();
}

}  // namespace Tarnwick
