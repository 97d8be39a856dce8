#pragma once
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/async_operation.hpp"
#include "engine/core/world.hpp"

namespace engine {

// Delivers a platform service's answer on the game thread in the next frame's poll of
// operations, as the phone's services answer: never inside the call that asked.
class GameThreadCallback : public AsyncOperation {
public:
    static void Post(std::function<void()> call) {
        if (!World::HasCurrent()) return;
        auto op = std::make_shared<GameThreadCallback>(std::move(call));
        World::Current().AddOperation(op);
    }
    explicit GameThreadCallback(std::function<void()> call) : call_(std::move(call)) {}
    bool Poll() override {
        if (call_) std::exchange(call_, nullptr)();
        return true;
    }

private:
    std::function<void()> call_;
};

}  // namespace engine
