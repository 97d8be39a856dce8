#pragma once
#include "engine/core/math.hpp"
#include "engine/core/subsystem.hpp"

namespace engine {

// The screen of the current world, in pixels. Screen space has its origin at the lower-left
// corner with y going up (as game code expects of touch and mouse positions); backends convert.
struct Screen {
    static int width();
    static int height();
    static float dpi();
    // The display's scale factor (a setting; 1 unless a backend or the user sets it).
    static float displayScale();
    static Rect safeArea();
    // For backends and tests. A zero or negative size (a minimised window) is kept as it is:
    // users of these values must not divide by them unchecked.
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
    static void SetDisplayScale(float scale);
    static void SetSafeArea(Rect area);  // an empty rect means the whole screen
};

// Holds the values above for one world.
class ScreenState : public Subsystem {
public:
    int width = 720;
    int height = 1280;
    float dpi = 320;
    float displayScale = 1;
    Rect safeArea{};
};

}  // namespace engine
