#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"

namespace engine {

// A deterministic world for tests: a fake clock that moves with the frames, a fixed seed, a
// fixed frame delta, log lines captured (and not echoed), and an optional fresh data folder.
class TestWorld {
public:
    struct Options {
        double frameDelta = 0.02;
        std::uint64_t seed = 1234;
        bool withDataDir = false;  // a fresh empty folder for the settings store and save files
        std::string dataDir;       // or this folder
        // The engine subsystems to install, by name (in frame order whatever the order here);
        // empty: the engine's whole list, as the game runs with.
        std::vector<std::string_view> subsystems;
    };

    TestWorld() : TestWorld(Options{}) {}
    explicit TestWorld(double frameDelta) : TestWorld(WithDelta(frameDelta)) {}
    explicit TestWorld(Options o);
    ~TestWorld();

    World& world() { return *world_; }
    FakeClock& clock() { return *clock_; }
    LogCapture& log() { return log_; }
    double frameDelta() const { return delta_; }
    void SetFrameDelta(double dt) { delta_ = dt; }
    const std::string& dataDir() const { return dataDir_; }

    // Makes `build` scene 0 of the build list (more scenes with AddScene) and loads it.
    void Load(std::function<void()> build, std::string name = "Test");
    int AddScene(std::string name, std::function<void()> build);

    // Runs frames of the fixed delta; the fake clock advances with them.
    void Step(int frames = 1);
    // Runs as many frames as it takes for `seconds` of frame time to pass.
    void Advance(double seconds);
    // The app going to the background and back; `awaySeconds` of wall time pass between.
    void Pause();
    void Resume(double awaySeconds = 0);
    void Quit() { world_->Quit(); }

private:
    static Options WithDelta(double dt) {
        Options o;
        o.frameDelta = dt;
        return o;
    }
    LogCapture log_;
    bool echo_;
    FakeClock* clock_ = nullptr;
    std::unique_ptr<World> world_;
    std::vector<SceneEntry> scenes_;
    double delta_;
    std::string dataDir_;
    bool ownsDataDir_ = false;
};

}  // namespace engine
