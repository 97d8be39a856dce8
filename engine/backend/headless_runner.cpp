/*
 * Runs a world without a window: it loads the first scene, steps at a fixed 1/60 s and can save
 * the last frame as a PNG. With a frame count it runs as fast as it can; without one it keeps to
 * real time until a signal or the world ends it.
 */
#include "engine/backend/headless_runner.hpp"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/render/render_system.hpp"

namespace engine {

namespace {
// The type the language lets a signal handler write; the loop reads it between frames.
volatile std::sig_atomic_t gStop = 0;
void OnSignal(int) {
    gStop = 1;
}
}  // namespace

// Returns 0, or 1 when there is no scene to run or the screenshot fails. A count of 0 loads the
// scene but steps no frame.
int HeadlessRunner::Run(std::optional<long long> frames) {
    constexpr double kFrame = 1.0 / 60.0;
    gStop = 0;
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    if (world_.buildList().empty()) {
        Log::Error("The build list is empty: nothing to run");
        return 1;
    }
    // Nobody looks at the frames in between: the game's logic runs at full speed and a frame is
    // drawn only when something reads it (the screenshot below, the game's own captures).
    RenderSystem::Get().SetRenderEveryFrame(false);
    world_.LoadScene(0, LoadSceneMode::Single);
    using Clock = std::chrono::steady_clock;
    auto next = Clock::now();
    // Scenes that finished loading during the frame being stepped: its end is their first frame.
    std::vector<std::string> loaded;
    Connection onLoaded;
    if (frameTimes_)
        onLoaded = world_.sceneLoaded.Subscribe(
            [&](Scene s, LoadSceneMode) { loaded.push_back(s.name()); });
    auto ms = [](Clock::duration d) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.1f",
                      std::chrono::duration<double, std::milli>(d).count());
        return std::string(buf);
    };
    // Tested only between steps, so a signal lets the current frame finish and the screenshot and
    // Quit below still run.
    for (long long n = 0; !gStop && !world_.quitRequested() && !world_.quitDone(); ++n) {
        if (frames && n >= *frames) break;
        const auto begin = Clock::now();
        world_.Step(kFrame);
        if (frameTimes_) {
            const auto end = Clock::now();
            Log::Info("Frame " + std::to_string(n) + ": " + ms(end - begin) + " ms");
            for (const std::string& name : loaded)
                Log::Info("Scene '" + name + "' first frame ended " + ms(end - since_) +
                          " ms after start");
            loaded.clear();
        }
        if (!frames) {
            // The deadline advances from the previous deadline, not from now, so delays do not add
            // up: after a 20 ms frame the next one has about 13.3 ms left.
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
        }
    }
    int rc = 0;
    if (!screenshot_.empty()) {
        const Texture& frame = RenderSystem::Get().frame();
        if (frame.width() == 0 || frame.height() == 0) {
            Log::Error("No frame to write to '" + screenshot_ + "' (the screen has no size)");
            rc = 1;
        } else if (!frame.SavePNG(screenshot_, false)) {
            rc = 1;
        } else {
            Log::Info("Wrote the last frame to '" + screenshot_ + "'");
        }
    }
    // Also reached when the screenshot failed; the result code is kept until the world has quit.
    world_.Quit();
    return rc;
}

}  // namespace engine
