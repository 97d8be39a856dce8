/*
 * Runs a World under test on a fake clock and with replaced platform services. Construction
 * installs the services, picks a data folder and builds the world; frames then advance only when a
 * test calls Step or Advance. Clock and world are moved together, so both agree on how much time
 * has passed. Destruction takes the world down before it resets the services and deletes a folder
 * made here.
 */
#include "engine/testing/test_world.hpp"

#include <unistd.h>
#include <atomic>
#include <cmath>
#include <filesystem>

#include "engine/backend/engine_subsystems.hpp"
#include "engine/platform/ad_network.hpp"
#include "engine/platform/link_opener.hpp"
#include "engine/platform/share_sheet.hpp"
#include "engine/platform/social_network.hpp"

namespace engine {

namespace {
void ResetPlatformServices() {
    LinkOpener::Install(std::make_unique<RecordingLinkOpener>());
    ShareSheet::Install(nullptr);
    SocialNetwork::Install(nullptr);
}

std::string FreshFolder() {
    static std::atomic<int> counter{0};
    const char* base = std::getenv("PV_TEST_TMP");
    std::filesystem::path root =
        base ? base : std::filesystem::temp_directory_path() / "plumvale-tests";
    // The process id separates test programs running at once, the counter the worlds within one;
    // leftovers from an earlier process with the same id are removed below.
    std::filesystem::path dir =
        root / ("w" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}
}  // namespace

TestWorld::TestWorld(Options o) : echo_(Log::Echo()), delta_(o.frameDelta) {
    Log::SetEcho(false);
    // Each world starts with fresh desktop services, as a new run of the game does; links are
    // only recorded, so no test starts a browser.
    AdNetwork::Install(nullptr);
    ResetPlatformServices();
    if (!o.dataDir.empty()) {
        dataDir_ = o.dataDir;
    } else if (o.withDataDir) {
        dataDir_ = FreshFolder();
        // Only a folder created here is deleted later; one passed in by the test survives, so a
        // second world can open it again.
        ownsDataDir_ = true;
    }
    auto clock = std::make_unique<FakeClock>();
    // The raw pointer is taken before ownership moves into the config, so the test can still drive
    // the clock.
    clock_ = clock.get();
    WorldConfig config;
    config.dataDir = dataDir_;
    config.seed = o.seed;
    config.clock = std::move(clock);
    config.subsystems = o.subsystems.empty() ? EngineSubsystems() : EngineSubsystems(o.subsystems);
    world_ = std::make_unique<World>(std::move(config));
}

TestWorld::~TestWorld() {
    world_.reset();
    AdNetwork::Install(nullptr);
    ResetPlatformServices();
    if (ownsDataDir_) {
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }
    Log::SetEcho(echo_);
}

int TestWorld::AddScene(std::string name, std::function<void()> build) {
    scenes_.push_back({std::move(name), std::move(build)});
    world_->SetBuildList(scenes_);
    // The new scene's index in the build list.
    return static_cast<int>(scenes_.size()) - 1;
}

void TestWorld::Load(std::function<void()> build, std::string name) {
    if (scenes_.empty()) {
        AddScene(std::move(name), std::move(build));
    } else {
        // Reuses slot 0, so scenes added after it keep their indices.
        scenes_[0] = {std::move(name), std::move(build)};
        world_->SetBuildList(scenes_);
    }
    world_->LoadScene(0, LoadSceneMode::Single);
}

void TestWorld::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        clock_->AdvanceSeconds(delta_);
        world_->Step(delta_);
    }
}

void TestWorld::Advance(double seconds) {
    // Rounds up to whole frames: 0.5 s at 0.2 s a frame is 2.5, so 3 frames run. The small
    // subtraction keeps a quotient like 3.0000000000000004 from costing a fourth.
    const int frames = static_cast<int>(std::ceil(seconds / delta_ - 1e-9));
    Step(frames);
}

void TestWorld::Pause() {
    world_->SetPaused(true);
}

void TestWorld::Resume(double awaySeconds) {
    // The time away is added while the world is still paused, so it is already in place when the
    // pause ends.
    clock_->AdvanceSeconds(awaySeconds);
    world_->AddRealtime(awaySeconds);
    world_->SetPaused(false);
}

}  // namespace engine
