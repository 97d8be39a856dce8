#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool help = false;
    bool headless = false;
    std::optional<long long> frames;  // run this many frames, then quit as closing the window does
    std::optional<std::uint64_t> seed;
    std::string dataDir;      // resolved: --data-dir, $PLUMVALE_DATA_DIR, XDG data home + /plumvale
    std::string screenshot;   // write the last frame to this PNG file at the end
    std::string assetsDir;    // --assets-dir; empty: $PLUMVALE_ASSETS_DIR, else the built-in one
    bool frameTimes = false;  // headless: log each frame's wall time and each scene's first frame
    bool fullRedraw = false;  // draw every frame in full, not only what changed
};

struct ParseResult {
    Options options;
    std::string error;  // one line; empty when the command line is good
};

// env: a lookup of environment variables (so tests need not touch the real environment).
ParseResult ParseOptions(const std::vector<std::string>& args,
                         const std::function<const char*(const char*)>& env);

std::string Usage();

}  // namespace app
