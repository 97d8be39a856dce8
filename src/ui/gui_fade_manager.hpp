#pragma once
#include "engine/core/task.hpp"
#include "engine/ui/image.hpp"
#include "foundation/singleton.hpp"

namespace Misc::GUI {

// A full-screen veil that fades to black and back.
class GUIFadeManager : public Misc::Singletons::Singleton<GUIFadeManager> {
    ENGINE_BEHAVIOUR(GUIFadeManager, Misc::Singletons::Singleton<GUIFadeManager>)
public:
    engine::Ref<engine::Image> fader;

    // Switches the veil on and fades it to opaque black (state true) or to clear (false).
    void FaderOn(bool state, float duration);

private:
    engine::Task Fade(float duration, float targetAlpha);
};

}  // namespace Misc::GUI
