#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "engine/audio/audio.hpp"
#include "engine/backend/engine_subsystems.hpp"
#include "engine/backend/headless_runner.hpp"
#include "engine/backend/sdl_runner.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/data/resources.hpp"
#include "options.hpp"
#include "scenes/build_list.hpp"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    app::ParseResult parsed = app::ParseOptions(args, [](const char* k) { return std::getenv(k); });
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
    if (!o.headless && !engine::SdlRunner::DisplayAvailable(&why)) {
        std::fprintf(
            stderr,
            "plumvale: cannot open a window: %s.\n"
            "Run without a window: plumvale --headless [--frames N --screenshot out.png]\n",
            why.c_str());
        return 1;
    }

    // Sound plays through the device in the window build; headless runs stay silent.
    engine::Audio::UseDevice(!o.headless);

    engine::WorldConfig config;
    config.subsystems = engine::EngineSubsystems();
    config.dataDir = o.dataDir;
    config.seed = o.seed ? *o.seed : std::random_device{}();
    engine::World world(std::move(config));
    world.SetBuildList(game::BuildList());

    if (o.headless) {
        engine::HeadlessRunner runner(world);
        runner.SetScreenshotPath(o.screenshot);
        return runner.Run(o.frames);
    }
    engine::SdlRunner runner(world);
    engine::SdlRunner::Options wo;
    wo.frames = o.frames;
    wo.screenshotPath = o.screenshot;
    return runner.Run(wo);
}
