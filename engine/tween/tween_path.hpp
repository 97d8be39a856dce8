#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/math.hpp"

namespace engine {

// How the way points of a path tween are joined.
enum class PathType { Linear, CatmullRom };
// Which way a path tween turns its target: not at all, or as seen from the side in 2D (tilted
// along the slope, and turned half round about y while travelling towards -x so it never shows
// upside down).
enum class PathMode { Ignore, SideScroller2D };

struct PathOptions {
    PathType type = PathType::CatmullRom;
    PathMode mode = PathMode::Ignore;
    int resolution = 10;  // straight pieces per segment of a curved path (1..100)
};

// A path through way points, measured so that a position along it moves at constant speed.
class TweenPath {
public:
    // Room for the pieces, so Build (when the tween starts) does not allocate.
    void Reserve(std::size_t wayPoints, const PathOptions& options);
    // From `start` through the way points (a first way point equal to start is skipped).
    void Build(Vector3 start, const std::vector<Vector3>& wayPoints, const PathOptions& options);

    float length() const { return length_; }
    // The point at fraction e of the length (clamped), and the direction of travel there.
    Vector3 At(float e, Vector3* direction = nullptr) const;
    std::size_t pieceCount() const { return points_.empty() ? 0 : points_.size() - 1; }

private:
    std::vector<Vector3> points_;    // the path as straight pieces
    std::vector<float> distances_;   // length from the start to each point
    std::vector<Vector3> controls_;  // scratch: start, way points and end controls
    float length_ = 0;
};

}  // namespace engine
