#pragma once
#include <vector>

#include "engine/core/transform.hpp"
#include "engine/tween/tween_path.hpp"
#include "engine/tween/tween_track.hpp"

namespace engine {

// A transform moved along a path from where it is when the tween starts, at constant speed.
class PathTrack final : public TweenTrack {
public:
    PathTrack(Transform& target, std::vector<Vector3> wayPoints, PathOptions options, bool local);

    bool Begin() override;
    bool Apply(float eased, int loop) override;
    double Distance() const override { return path_.length(); }

private:
    Ref<Transform> target_;
    std::vector<Vector3> wayPoints_;
    PathOptions options_;
    bool local_;
    TweenPath path_;
};

}  // namespace engine
