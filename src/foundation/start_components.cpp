#include "foundation/start_components.hpp"

#include "engine/core/world.hpp"

namespace PreloadScene {

void Preload::Start() {
    const std::string name = levelName.empty() ? "StartScreen" : levelName;
    // The build list names its scenes; a loading screen is not part of this platform, so the
    // scene is loaded directly when the build list has it.
    const auto& list = engine::World::Current().buildList();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].name == name) {
            engine::SceneManager::LoadSceneAsync(static_cast<int>(i));
            return;
        }
    }
    engine::Log::Warning("Preload: no scene named '" + name + "' in the build list");
}

}  // namespace PreloadScene
