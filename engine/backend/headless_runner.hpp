#pragma once
#include <chrono>
#include <optional>
#include <string>

namespace engine {

class World;

// Runs a world without a window: scene 0 of its build list, then frames of 1/60 s. A frame is
// drawn (in software, exactly as the window backend draws it) only when something reads it: the
// screenshot, the game's own screen captures. With a frame count it runs as
// fast as it can and stops after that many; without one it keeps real time until SIGINT or
// SIGTERM. Either way it ends the way closing the window does (OnApplicationQuit). With a
// screenshot path it writes the last frame drawn there as PNG.
class HeadlessRunner {
public:
    explicit HeadlessRunner(World& world) : world_(world) {}
    void SetScreenshotPath(std::string path) { screenshot_ = std::move(path); }
    // Logs every frame's wall time, and the time from `since` (the process's start) to the end
    // of each scene's first frame: start-up hitches show without a profiler.
    void LogFrameTimes(std::chrono::steady_clock::time_point since) {
        frameTimes_ = true;
        since_ = since;
    }
    // 0 after a clean end; 1 when there is nothing to run or the screenshot could not be written.
    int Run(std::optional<long long> frames);

private:
    World& world_;
    std::string screenshot_;
    bool frameTimes_ = false;
    std::chrono::steady_clock::time_point since_;
};

}  // namespace engine
