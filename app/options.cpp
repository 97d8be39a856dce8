/*
 * Reads the arguments from left to right into a ParseResult, stopping at the first mistake, and
 * fills in the data folder last. It prints nothing and never exits: the caller must check the
 * error first, because options read before a mistake stay set. The environment is reached only
 * through the lookup passed in.
 */
#include "options.hpp"

#include <charconv>

namespace app {

namespace {
// The whole text must be the number: for "12x" from_chars stops at the x, so p falls short of the
// end and the result is false. A leading space or plus sign, or a value too big for T, fails as
// well.
template <class T>
bool ParseNumber(const std::string& s, T& out) {
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// The first variable that is set and not empty wins. PLUMVALE_DATA_DIR is taken as it stands,
// while the others get a subfolder: HOME=/home/u gives /home/u/.local/share/plumvale. The last
// resort is relative to the working directory, so the result is never empty.
std::string DefaultDataDir(const std::function<const char*(const char*)>& env) {
    if (const char* d = env("PLUMVALE_DATA_DIR"); d && *d) return d;
    if (const char* x = env("XDG_DATA_HOME"); x && *x) return std::string(x) + "/plumvale";
    if (const char* h = env("HOME"); h && *h) return std::string(h) + "/.local/share/plumvale";
    return "./plumvale-data";
}
}  // namespace

std::string Usage() {
    return "Usage: plumvale [options]\n"
           "  --help            show this text\n"
           "  --data-dir DIR    where progress and settings are kept\n"
           "                    (default $PLUMVALE_DATA_DIR, else $XDG_DATA_HOME/plumvale)\n"
           "  --assets-dir DIR  where the game's data, art and sounds are read from\n"
           "                    (default $PLUMVALE_ASSETS_DIR, else the source tree's assets)\n"
           "  --headless        run without a window (frames are drawn in memory)\n"
           "  --frames N        run N frames, then quit as closing the window does\n"
           "  --seed S          seed the random numbers\n"
           "  --screenshot FILE write the last frame to FILE (PNG) at the end\n"
           "  --frame-times     headless: log each frame's wall time and when each scene\n"
           "                    shows its first frame\n"
           "  --full-redraw     draw every frame in full, not only the parts that changed\n";
}

ParseResult ParseOptions(const std::vector<std::string>& args,
                         const std::function<const char*(const char*)>& env) {
    ParseResult r;
    Options& o = r.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument whatever it looks like and moves i onto it, so the loop doesn't
        // read it again as an option. The reference a still names the option afterwards.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                r.error = "option " + a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--data-dir") {
            if (!value(v)) return r;
            // An empty dataDir means "not given" further down, so letting one through would
            // quietly pick the default folder.
            if (v.empty()) {
                r.error = "--data-dir needs a folder";
                return r;
            }
            o.dataDir = v;
        } else if (a == "--assets-dir") {
            if (!value(v)) return r;
            if (v.empty()) {
                r.error = "--assets-dir needs a folder";
                return r;
            }
            o.assetsDir = v;
        } else if (a == "--frames") {
            if (!value(v)) return r;
            long long n = 0;
            // Zero passes. The signed type lets "-5" parse, and the range check then refuses it.
            if (!ParseNumber(v, n) || n < 0) {
                r.error = "--frames takes a whole number of frames, not '" + v + "'";
                return r;
            }
            o.frames = n;
        } else if (a == "--seed") {
            if (!value(v)) return r;
            std::uint64_t s = 0;
            // The type is unsigned, so from_chars itself refuses a minus sign.
            if (!ParseNumber(v, s)) {
                r.error = "--seed takes a whole number, not '" + v + "'";
                return r;
            }
            o.seed = s;
        } else if (a == "--frame-times") {
            o.frameTimes = true;
        } else if (a == "--full-redraw") {
            o.fullRedraw = true;
        } else if (a == "--screenshot") {
            if (!value(v)) return r;
            if (v.empty()) {
                r.error = "--screenshot needs a file name";
                return r;
            }
            o.screenshot = v;
        } else {
            r.error = "unknown option '" + a + "' (see --help)";
            return r;
        }
    }
    // Done after the loop, so a --data-dir anywhere on the line keeps the environment from being
    // asked.
    if (o.dataDir.empty()) o.dataDir = DefaultDataDir(env);
    return r;
}

}  // namespace app
