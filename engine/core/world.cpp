#include "engine/core/world.hpp"

#include <cxxabi.h>
#include <atomic>
#include <cstdlib>

#include "engine/core/guard.hpp"
#include "engine/core/log.hpp"

namespace engine {

namespace {
World* gCurrent = nullptr;
std::atomic<std::uint64_t> gWorldSerial{0};
}  // namespace

World& World::Current() {
    if (!gCurrent) {
        Log::Error("No engine world exists");
        std::abort();
    }
    return *gCurrent;
}

bool World::HasCurrent() {
    return gCurrent != nullptr;
}

World::World(WorldConfig config)
    : serial_(++gWorldSerial),
      clock_(config.clock ? std::move(config.clock) : std::make_unique<Clock>()),
      dataDir_(std::move(config.dataDir)),
      random_(config.seed),
      prefs_(dataDir_.empty() ? PrefsStore() : PrefsStore(dataDir_ + "/settings.json")),
      scheduler_(*this) {
    previous_ = gCurrent;
    gCurrent = this;
    Clock::SetCurrent(clock_.get());
    SceneData& s = NewScene("Untitled", -1);
    s.loaded = true;
    activeScene_ = s.handle;
    // After the world is current: a subsystem may look up those installed before it.
    for (SubsystemEntry& e : config.subsystems) {
        if (!e.make) continue;
        if (auto made = e.make()) AddSubsystem(std::move(made), std::move(e.name));
    }
}

World::~World() {
    tearingDown_ = true;
    for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it) {
        SceneData& s = **it;
        while (!s.roots.empty()) DestroyImmediate(*s.roots.back());
    }
    scheduler_.Shutdown();
    scenes_.clear();
    // Last installed first: a later subsystem may still reach an earlier one while it goes.
    while (!subsystems_.empty()) subsystems_.pop_back();
    states_.clear();
    if (gCurrent == this) {
        gCurrent = previous_;
        Clock::SetCurrent(previous_ ? &previous_->clock() : nullptr);
    }
}

void World::AddSubsystem(std::unique_ptr<Subsystem> s, std::string name) {
    if (!s) return;
    subsystems_.push_back(std::move(s));
    subsystemNames_.push_back(std::move(name));
}

void World::MissingSubsystem(const char* mangledType) {
    int status = 0;
    char* readable = abi::__cxa_demangle(mangledType, nullptr, nullptr, &status);
    Log::Error(std::string("The world has no ") +
               (status == 0 && readable ? readable : mangledType) +
               ": its subsystem list does not install it");
    std::free(readable);
    std::abort();
}

void World::ForEachSubsystem(void (Subsystem::*phase)()) {
    // By index: a callback of one phase may create a facility (a tween started by a click).
    for (std::size_t i = 0; i < subsystems_.size(); ++i) {
        Subsystem* s = subsystems_[i].get();
        Guarded(nullptr, "engine phase", [&] { (s->*phase)(); });
    }
}

}  // namespace engine
