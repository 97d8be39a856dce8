#pragma once
#include <cstdint>

namespace engine {

// The current world's game clock. Times are double seconds; deltas are floats as game code uses.
struct Time {
    static float deltaTime();
    static float unscaledDeltaTime();
    static double time();
    static double unscaledTime();
    static double realtimeSinceStartup();
    static double timeSinceLevelLoad();
    static double fixedTime();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float dt);
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float dt);
    static float timeScale();
    static void SetTimeScale(float scale);
    static std::int64_t frameCount();
};

// Times closer than this are equal, for sums of frame deltas: ten frames of 0.1 s reach a
// one-second wait, a fixed step or a delayed destroy due then.
inline constexpr double kTimeSlack = 1e-6;

// State kept by the world.
struct TimeState {
    double delta = 0;
    double unscaledDelta = 0;
    double time = 0;
    double unscaledTime = 0;
    double realtime = 0;
    double levelLoadTime = 0;
    double fixedTime = 0;
    double fixedAccumulator = 0;
    double fixedDelta = 0.02;
    double maximumDelta = 1.0 / 3.0;
    double timeScale = 1;
    std::int64_t frameCount = 0;
    bool inFixedStep = false;
};

}  // namespace engine
