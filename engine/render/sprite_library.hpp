#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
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
//
// Big drawn art can be painted ahead of need: PaintAhead queues a name, and every spare frame
// (one in which no art was painted on demand) paints one slice of the queue, in the order asked,
// before the frame is drawn. Load of a name not painted yet paints the rest of it at once, so a
// picture is never shown half painted or missing.
class SpriteLibrary : public Subsystem {
public:
    // A slice's budget in ArtPainting's cost units: about a sixth of a full-screen backdrop, a
    // few milliseconds.
    static constexpr double kSliceBudget = 600000;

    SpriteLibrary();
    ~SpriteLibrary() override;

    static SpriteLibrary& Get();

    // The art folder: art/ in the assets folder (Resources::AssetsRoot).
    static std::string root();

    static Sprite Load(std::string_view name);
    static void Register(std::string name, Sprite sprite);
    // Whether the name loads as real art (not the placeholder).
    static bool Exists(std::string_view name);
    static Sprite Placeholder(std::string_view name);

    static bool ValidName(std::string_view name);

    // Queues the art to be painted on spare frames (nothing when it is loaded or queued).
    static void PaintAhead(std::string_view name);
    // Paints one slice of the queue; false once nothing is left to paint ahead.
    static bool PaintAheadSlice(double budget = kSliceBudget);
    // Whether the art is painted (or decoded) and kept; a queued name is not, yet.
    static bool IsLoaded(std::string_view name);
    static std::size_t paintAheadQueued();
    // Spare frames paint the queue; tests turn this off to paint by hand.
    static void SetPaintOnSpareFrames(bool on) { Get().paintOnSpareFrames_ = on; }

    void Render() override;

private:
    Sprite Find(std::string_view name, bool logMissing);
    void Keep(std::string_view name, Sprite s, std::string why, bool logMissing);
    // The next queued name's painting, or false when the queue has nothing left to paint.
    bool NextPainting();
    std::deque<std::string> ahead_;
    std::unique_ptr<class ArtPainting> painting_;
    std::string paintingName_;
    std::int64_t onDemandFrame_ = -1;
    bool paintOnSpareFrames_ = true;
    std::map<std::string, Sprite, std::less<>> cache_;
    struct Missing {
        std::string why;
        bool logged = false;
    };
    std::map<std::string, Missing, std::less<>> missing_;
};

}  // namespace engine
