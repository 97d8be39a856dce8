#pragma once
#include <functional>
#include <memory>

#include "engine/core/event.hpp"

namespace engine {

// Something that finishes over frames (a scene or asset load, a web request). The world polls
// every pending operation once a frame, before tasks run, so a task waiting on one goes on in the
// frame it finishes.
class AsyncOperation : public std::enable_shared_from_this<AsyncOperation> {
public:
    virtual ~AsyncOperation() = default;

    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation() const { return allowActivation_; }
    void SetAllowSceneActivation(bool allow) { allowActivation_ = allow; }

    // Raised once, when the operation is done.
    Event<AsyncOperation&> completed;

    // Advances the operation; returns true when it is finished.
    virtual bool Poll() { return true; }

protected:
    void SetProgress(float p) { progress_ = p; }
    void MarkDone() {
        progress_ = 1.0f;
        done_ = true;
    }

private:
    friend class World;
    float progress_ = 0;
    bool done_ = false;
    bool allowActivation_ = true;
};

}  // namespace engine
