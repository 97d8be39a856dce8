/*
 * Turns the command line into options, claims the data folder, builds one world and lets either a
 * headless or an SDL runner drive it. Each step before the world can end the program, so a bad
 * option, a missing display or a taken folder costs no set-up. The exit status tells the outcomes
 * apart: 2 for a bad command line, 1 for no display, 3 for the folder, 4 for a failed last save,
 * otherwise what the runner returned.
 */
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/audio/audio.hpp"
#include "engine/backend/engine_subsystems.hpp"
#include "engine/backend/headless_runner.hpp"
#include "engine/backend/sdl_runner.hpp"
#include "engine/core/log.hpp"
#include "engine/core/unsaved_files.hpp"
#include "engine/core/world.hpp"
#include "engine/data/resources.hpp"
#include "engine/render/render_system.hpp"
#include "engine/sys/folder_lock.hpp"
#include "options.hpp"
#include "scenes/build_list.hpp"

int main(int argc, char** argv) {
    const auto started = std::chrono::steady_clock::now();
    std::vector<std::string> args(argv + 1, argv + argc);
    app::ParseResult parsed = app::ParseOptions(args, [](const char* k) { return std::getenv(k); });
    // Errors are looked at before help, so "--help --bogus" prints the error and returns 2.
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "plumvale: %s\n", parsed.error.c_str());
        return 2;
    }
    const app::Options& o = parsed.options;
    if (o.help) {
        std::fputs(app::Usage().c_str(), stdout);
        return 0;
    }

    if (!o.assetsDir.empty()) engine::Resources::SetAssetsRoot(o.assetsDir);

    std::string why;
    // The display is probed only for a window run; a headless one works on a machine without any.
    if (!o.headless && !engine::SdlRunner::DisplayAvailable(&why)) {
        std::fprintf(
            stderr,
            "plumvale: cannot open a window: %s.\n"
            "Run without a window: plumvale --headless [--frames N --screenshot out.png]\n",
            why.c_str());
        return 1;
    }

    // One instance per data folder: a second one would save over the first one's progress.
    std::unique_ptr<engine::FolderLock> folderLock;
    // The lock's owner is declared ahead of the world and so destroyed after it: the folder stays
    // claimed until the world is gone.
    if (!o.dataDir.empty()) {
        std::string lockWhy;
        folderLock = engine::FolderLock::Acquire(o.dataDir, &lockWhy);
        if (!folderLock) {
            // The joined string is a temporary that lives until the whole call ends, so its
            // c_str() is still valid while fprintf reads it.
            std::fprintf(
                stderr, "plumvale: the data folder %s is %s; not starting\n", o.dataDir.c_str(),
                lockWhy == "in use by another instance" ? lockWhy.c_str()
                                                        : ("not usable (" + lockWhy + ")").c_str());
            return 3;
        }
    }

    // Sound plays through the device in the window build; headless runs stay silent.
    engine::Audio::UseDevice(!o.headless);

    engine::WorldConfig config;
    config.subsystems = engine::EngineSubsystems();
    config.dataDir = o.dataDir;
    // Tests whether a seed was given, not its value: "--seed 0" is used as 0.
    config.seed = o.seed ? *o.seed : std::random_device{}();
    engine::World world(std::move(config));
    world.SetBuildList(game::BuildList());
    if (auto* renderer = world.GetSubsystem<engine::RenderSystem>())
        renderer->SetFullRedraw(o.fullRedraw);

    int rc = 0;
    if (o.headless) {
        engine::HeadlessRunner runner(world);
        runner.SetScreenshotPath(o.screenshot);
        if (o.frameTimes) runner.LogFrameTimes(started);
        rc = runner.Run(o.frames);
    } else {
        engine::SdlRunner runner(world);
        engine::SdlRunner::Options wo;
        wo.frames = o.frames;
        wo.screenshotPath = o.screenshot;
        rc = runner.Run(wo);
    }
    // The quit's saves ran in the runner; one that failed leaves progress unsaved.
    const std::vector<std::string> unsaved = engine::UnsavedFiles::Of(world);
    if (!unsaved.empty()) {
        std::string list;
        for (const auto& path : unsaved) list += (list.empty() ? "" : ", ") + path;
        engine::Log::Error("Quit: the last save of " + list + " failed; progress may be lost");
        // A runner's own failure status is kept; 4 replaces only a 0.
        if (rc == 0) rc = 4;
    }
    return rc;
}
