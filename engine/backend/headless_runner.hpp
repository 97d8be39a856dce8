#pragma once
#include <optional>

namespace engine {

class World;

// Runs a world without a window: scene 0 of its build list, then frames of 1/60 s. With a frame
// count it runs as fast as it can and stops after that many; without one it keeps real time
// until SIGINT or SIGTERM. Either way it ends the way closing the window does (OnApplicationQuit).
class HeadlessRunner {
public:
    explicit HeadlessRunner(World& world) : world_(world) {}
    int Run(std::optional<long long> frames);

private:
    World& world_;
};

}  // namespace engine
