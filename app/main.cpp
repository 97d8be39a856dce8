#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "engine/backend/headless_runner.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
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

    engine::WorldConfig config;
    config.dataDir = o.dataDir;
    config.seed = o.seed ? *o.seed : std::random_device{}();
    engine::World world(std::move(config));
    world.SetBuildList(game::BuildList());

    if (!o.headless) engine::Log::Info("No window backend yet: running headless (Ctrl-C quits)");
    engine::HeadlessRunner runner(world);
    return runner.Run(o.frames);
}
