#pragma once
#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/canvas_group.hpp"

// A pooled interface effect: from where it was placed it pops up, flies off in a burst direction
// (and rises), or homes in on its parent rectangle's origin, then fades and gives itself back to
// its pool by deactivating. Runs on game time, so it holds while the game clock stands.
class UIParticleEffect : public engine::Behaviour {
public:
    float duration = 0.8f;   // seconds
    float popShare = 0.15f;  // share of the duration spent growing to peakScale
    float peakScale = 1.2f;
    float endScale = 0.8f;
    float burstDistance = 0;          // interface units, in a random direction
    engine::Vector2 rise{0, 0};       // interface units over the whole duration
    bool homeToParentOrigin = false;  // ends on the parent's origin
    float fadeShare = 0.3f;           // the last share of the duration fades out
    float spinDegrees = 0;            // over the whole duration
    engine::Ref<engine::CanvasGroup> group;
    // Sent by name to the effect's object when it has run its course (empty: none).
    std::string finishedMessage;

    float elapsed() const { return elapsed_; }

    void OnEnable() override;
    void Update() override;

private:
    void Apply(float t);

    engine::Vector3 start_;
    engine::Vector2 direction_;
    float elapsed_ = 0;
};
