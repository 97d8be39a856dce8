#include "scenes/game_scene.hpp"

#include "engine/core/log.hpp"
#include "engine/render/camera.hpp"
#include "scenes/ui_builders.hpp"
#include "ui/popups_manager.hpp"

namespace game::scenes {

namespace {
// Says the game scene is up; the managers of the game arrive with their own features.
class GameSceneMarker : public engine::Behaviour {
public:
    void Start() override { engine::Log::Info("Plumvale: game scene started"); }
    void OnApplicationQuit() override {
        engine::Log::Info("Plumvale quit after " + std::to_string(engine::Time::frameCount()) + " frames");
    }
};
}  // namespace

void BuildGameScene() {
    using engine::GameObject;
    GameObject& cam = GameObject::Create("Main Camera");
    cam.SetTag("MainCamera");
    auto& camera = cam.AddComponent<engine::Camera>();
    camera.SetOrthographicSize(8);
    camera.SetBackgroundColor({0.20f, 0.12f, 0.30f, 1});
    cam.transform().SetLocalPosition({0, 0, -10});

    // The popup manager subscribes to the popups' start event before anything else that does
    // (the monkeys' drag gesture), so a popup hiding others is handled before dragging reacts.
    GameObject::Create("PopupsManager").AddComponent<PopupsManager>();
    GameObject::Create("GameScene").AddComponent<GameSceneMarker>();
}

}  // namespace game::scenes
