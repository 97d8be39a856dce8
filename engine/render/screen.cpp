/*
 * Reads and writes the screen values kept in the current world's ScreenState, which is looked up
 * again on each call, so switching worlds switches the values.
 */
#include "engine/render/screen.hpp"

#include "engine/core/world.hpp"

namespace engine {

namespace {
ScreenState& State() {
    return World::Current().RequireSubsystem<ScreenState>();
}
}  // namespace

int Screen::width() {
    return State().width;
}
int Screen::height() {
    return State().height;
}
float Screen::dpi() {
    return State().dpi;
}
float Screen::displayScale() {
    return State().displayScale;
}
Rect Screen::safeArea() {
    const ScreenState& s = State();
    // An empty area falls back to the current size, so it follows later SetSize calls.
    if (s.safeArea.width <= 0 || s.safeArea.height <= 0)
        return Rect{0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
    return s.safeArea;
}
void Screen::SetSize(int width, int height) {
    State().width = width;
    State().height = height;
}
void Screen::SetDpi(float dpi) {
    State().dpi = dpi;
}
void Screen::SetDisplayScale(float scale) {
    // Zero, negative and NaN scales all fail the test and become 1.
    State().displayScale = scale > 0 ? scale : 1;
}
void Screen::SetSafeArea(Rect area) {
    State().safeArea = area;
}

}  // namespace engine
