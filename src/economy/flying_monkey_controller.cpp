/*
 * Sends a monkey along a curved path at random intervals and turns a press on it into an offer of
 * a video. Start hides the flyer and launches the coroutine, which waits and then calls
 * InitFollowPath; the end of the tween calls OnCompletePath, which hides the flyer again. The
 * steps share flying_, set when a flight begins and cleared by its end or by a press, whichever
 * comes first.
 */
#include "economy/flying_monkey_controller.hpp"

#include "economy/loot_box_manager.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/random.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/canvas.hpp"
#include "foundation/game_data_manager.hpp"
#include "foundation/save/path_extra_data.hpp"
#include "foundation/save_manager.hpp"
#include "services/ads_controller.hpp"
#include "ui/info_pop_up.hpp"

ENGINE_METHODS(FlyingMonkeyController, ENGINE_M(OnMonkeyPointerDown), ENGINE_M(InitFollowPath),
               ENGINE_M(OnCompletePath), ENGINE_M(StartFlyingMonkeyCoroutine))
ENGINE_METHODS(FlyingMonkeyTouch)

const std::vector<engine::Vector3>& FlyingMonkeyController::path() {
    if (!pathTaken_) {
        pathTaken_ = true;
        for (auto& point : _pathTransform)
            if (engine::Transform* t = point.get()) path_.push_back(t->position());
    }
    return path_;
}

void FlyingMonkeyController::Start() {
    if (engine::GameObject* f = monkeyFlyer.get()) f->SetActive(false);
    StartCoroutine("StartFlyingMonkeyCoroutine");
}

int FlyingMonkeyController::DrawWait() {
    return engine::Random::Range(minSecondsToFlyingMonkey, maxSecondsToFlyingMonkey);
}

engine::Task FlyingMonkeyController::StartFlyingMonkeyCoroutine() {
    while (gameObject().activeInHierarchy()) {
        // The wait is drawn afresh for each flight and counts from the previous launch, not from
        // its landing. With the default 420 s minimum and 10 s flight, one is over well before the
        // next starts.
        co_await engine::WaitForSeconds{static_cast<double>(DrawWait())};
        InitFollowPath();
    }
}

void FlyingMonkeyController::InitFollowPath() {
    Misc::SaveManager::Instance().SaveFlyingMonkeyAppear();
    if (auto* canvas = GetComponent<engine::Canvas>()) {
        canvas->SetEnabled(false);
        canvas->SetEnabled(true);
    }
    if (auto* sound = GetComponent<engine::AudioSource>()) sound->Play();
    if (engine::GameObject* f = monkeyFlyer.get()) f->SetActive(true);
    engine::Transform* monkey = _monkey.get();
    const auto& points = path();
    if (!monkey || points.empty()) return;
    engine::Tween::Kill(*monkey, false);
    monkey->SetPosition(points.front());
    flying_ = true;
    engine::PathOptions options;
    options.type = engine::PathType::CatmullRom;
    options.mode = engine::PathMode::SideScroller2D;
    options.resolution = 15;
    // The callback looks the controller up again through a Ref, since it may be gone when the
    // tween ends.
    engine::Ref<FlyingMonkeyController> self(this);
    engine::Tween::Path(*monkey, points, animationTime, options)
        .SetEase(engine::Ease::Linear)
        .OnComplete([self] {
            if (FlyingMonkeyController* c = self.get()) c->OnCompletePath();
        });
}

void FlyingMonkeyController::OnCompletePath() {
    flying_ = false;
    if (engine::GameObject* f = monkeyFlyer.get()) f->SetActive(false);
}

void FlyingMonkeyController::OnMonkeyPointerDown() {
    // A monkey parked after a touch stays in view until the next flight: only a flying one
    // offers a video, so one flight pays at most one reward.
    if (!flying_) return;
    flying_ = false;
    GameDataManager::Instance().PathExtraData().totalFlyingMonkeyTapped += 1;
    if (auto* sound = GetComponent<engine::AudioSource>()) sound->Stop();
    if (engine::Transform* monkey = _monkey.get()) {
        engine::Tween::Kill(*monkey, false);
        if (!path().empty()) monkey->SetPosition(path().front());
    }
    // Must be set before the ad is requested: the popup reads this type to choose the reward, and
    // for a monkey it leaves the chest cycle where it is.
    if (LootBoxManager* chests = LootBoxManager::instance.get())
        chests->loot.lootboxType = LootboxType::FlyingMonkey;
    AdsController* ads = adController.get();
    if (!ads) ads = AdsController::instance.get();
    if (!ads || !ads->LootBoxAd()) InfoPopUp::OpenInfoPopUp(InfoPopUp::kNoConnection);
}
