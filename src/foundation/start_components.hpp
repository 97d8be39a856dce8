#pragma once
#include <string>

#include "engine/core/log.hpp"
#include "engine/render/camera.hpp"
#include "foundation/singleton.hpp"

namespace PreloadScene {

// Asks the loading screen to load a scene by name; the two-scene start does not use it and no
// scene carries it.
class Preload : public Misc::Singletons::Singleton<Preload> {
public:
    std::string levelName;
    void Start() override;
};

}  // namespace PreloadScene

// The phone's status bar: nothing on this platform has one, so the operations do nothing.
class IPhoneXAdapter : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> referencedCamera;
    void Start() override {}
    void ShowStatusBar() {}
    void SetStatusBarStyle() {}
    void SetStatusBarAnim() {}
};

// Components without behaviour.
class TestCompression : public engine::Behaviour {};
namespace Tarnwick {
class StoreUI : public engine::Behaviour {};
}  // namespace Tarnwick
