#include "scenes/build_list.hpp"

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"

namespace game {

namespace {
// Stands in for the splash until the start-up flow exists: says the game is up and counts frames.
class Bootstrap : public engine::Behaviour {
public:
    void Start() override { engine::Log::Info("Plumvale started"); }
    void OnApplicationQuit() override {
        engine::Log::Info("Plumvale quit after " + std::to_string(engine::Time::frameCount()) + " frames");
    }
};
}  // namespace

std::vector<engine::SceneEntry> BuildList() {
    return {{"Splash", [] { engine::GameObject::Create("Bootstrap").AddComponent<Bootstrap>(); }}};
}

}  // namespace game
