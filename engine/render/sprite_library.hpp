#pragma once
#include <map>
#include <string>
#include <string_view>

#include "engine/core/subsystem.hpp"
#include "engine/render/sprite.hpp"

namespace engine {

// The game's art by name, for the current world. A name is a path under the art folder without
// its extension ("monkeys/monkey_07"): <root>/<name>.png is an image file, <root>/<name>.json a
// drawn-art document (ArtDocument); a sprite registered in code under the name comes first.
// Loaded sprites are kept. A name that is missing, damaged or not a plain relative path gives a
// visible placeholder (magenta checks with a cross) and one log line, once per name.
class SpriteLibrary : public Subsystem {
public:
    static SpriteLibrary& Get();

    // The art folder: art/ in the assets folder (Resources::AssetsRoot).
    static std::string root();

    static Sprite Load(std::string_view name);
    static void Register(std::string name, Sprite sprite);
    // Whether the name loads as real art (not the placeholder).
    static bool Exists(std::string_view name);
    static Sprite Placeholder(std::string_view name);

    static bool ValidName(std::string_view name);

private:
    Sprite Find(std::string_view name, bool logMissing);
    std::map<std::string, Sprite, std::less<>> cache_;
    struct Missing {
        std::string why;
        bool logged = false;
    };
    std::map<std::string, Missing, std::less<>> missing_;
};

}  // namespace engine
