#pragma once
#include <cmath>
#include <vector>

#include "engine/core/random.hpp"
#include "engine/tween/tween_track.hpp"

namespace engine {

// Offsets of a shake: zero, then `swings` swings that alternate sides along each axis, then zero.
// Each axis of a swing is strength * cos(a) for a random a within +-randomness degrees (0: full
// swings straight back and forth; 90: anything from nothing to full; 180: either side), scaled
// down towards the end when fadeOut is set.
std::vector<Vector3> MakeShakeOffsets(Vector3 strength, int swings, float randomness, bool fadeOut,
                                      RandomGenerator& random);

// The offset of a punch at progress e: a swing towards `punch` that dies away linearly, with
// `vibrato` half swings over the tween; swings back past the start are scaled by elasticity
// (0: never past the start, 1: as far as forwards).
Vector3 PunchOffset(Vector3 punch, int vibrato, float elasticity, float e);

// A shake or punch of a vector property around the value it had when the tween started; it ends
// on that value.
template <class Binding>
class OscillationTrack final : public TweenTrack {
public:
    // A shake through precomputed offsets.
    OscillationTrack(Binding binding, std::vector<Vector3> offsets, bool snapping)
        : binding_(std::move(binding)), offsets_(std::move(offsets)), snapping_(snapping) {}
    // A punch.
    OscillationTrack(Binding binding, Vector3 punch, int vibrato, float elasticity, bool snapping)
        : binding_(std::move(binding)),
          punch_(punch),
          vibrato_(vibrato),
          elasticity_(elasticity),
          snapping_(snapping) {}

    bool Begin() override { return binding_.Read(base_); }
    bool Apply(float eased, int /*loop*/) override {
        Vector3 offset =
            offsets_.empty() ? PunchOffset(punch_, vibrato_, elasticity_, eased) : ShakeAt(eased);
        if (snapping_) offset = detail::Snapped(offset);
        return binding_.Write(base_ + offset);
    }
    double Distance() const override {
        return offsets_.empty()      ? punch_.magnitude()
               : offsets_.size() > 2 ? offsets_[1].magnitude()
                                     : 0;
    }

private:
    Vector3 ShakeAt(float e) const {
        const std::size_t segments = offsets_.size() - 1;
        if (segments == 0 || !(e > 0)) return offsets_.front();
        if (e >= 1) return offsets_.back();
        const float pos = e * static_cast<float>(segments);
        const std::size_t i = std::min(segments - 1, static_cast<std::size_t>(pos));
        const float f = pos - static_cast<float>(i);
        return offsets_[i] + (offsets_[i + 1] - offsets_[i]) * f;
    }
    Binding binding_;
    std::vector<Vector3> offsets_;
    Vector3 punch_;
    int vibrato_ = 10;
    float elasticity_ = 1;
    bool snapping_;
    Vector3 base_;
};

}  // namespace engine
