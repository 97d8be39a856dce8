#pragma once
#include <cmath>

#include "engine/tween/tween_track.hpp"

namespace engine {

// How a rotation tween turns: the shortest way to the end angle on each axis, or through the
// whole signed difference (0 to -320 turns 320 degrees clockwise rather than 40 back).
enum class RotateMode { Shortest, FullSignedAngle };

// Euler angles in degrees, turned as RotateMode says.
template <class Binding>
class RotateTrack final : public TweenTrack {
public:
    RotateTrack(Binding binding, Vector3 end, RotateMode mode)
        : binding_(std::move(binding)), end_(end), mode_(mode) {}

    bool Begin() override {
        if (!fromFixed_) {
            if (!binding_.Read(start_)) return false;
            if (relative_) end_ = start_ + end_;
        }
        change_ = end_ - start_;
        if (mode_ == RotateMode::Shortest && !relative_) {
            change_ = {Wrap(change_.x), Wrap(change_.y), Wrap(change_.z)};
        }
        return true;
    }
    bool Apply(float eased, int loop) override {
        return binding_.Write(start_ + change_ * (static_cast<float>(loop) + eased));
    }
    double Distance() const override { return change_.magnitude(); }
    bool MakeFrom(bool relative) override {
        Vector3 current;
        if (!binding_.Read(current)) return false;
        start_ = relative ? current + end_ : end_;
        end_ = current;
        fromFixed_ = true;
        return binding_.Write(start_);
    }
    void SetRelative(bool relative) override { relative_ = relative; }
    bool SupportsIncremental() const override { return true; }

private:
    static float Wrap(float d) {
        d = std::fmod(d, 360.0f);
        if (d > 180) d -= 360;
        if (d < -180) d += 360;
        return d;
    }
    Binding binding_;
    Vector3 start_;
    Vector3 end_;
    Vector3 change_;
    RotateMode mode_;
    bool relative_ = false;
    bool fromFixed_ = false;
};

}  // namespace engine
