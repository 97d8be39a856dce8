/*
 * Flattens a start and way points into short straight pieces with running lengths, then finds the
 * point at a given fraction of the whole length. Build fills the tables that lookups read,
 * replacing any earlier path while keeping the vectors' storage. Lookups change nothing, so they
 * may come in any order.
 */
#include "engine/tween/tween_path.hpp"

#include <algorithm>

namespace engine {

namespace {

int Resolution(const PathOptions& o) {
    return o.type == PathType::Linear ? 1 : std::clamp(o.resolution, 1, 100);
}

// Passes through the middle two points: t = 0 gives p1, and at t = 1 the terms sum to p2 * 2,
// halved to p2. The outer two only bend the curve.
Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 +
            (p1 * 3 - p0 - p2 * 3 + p3) * t3) *
           0.5f;
}

}  // namespace

void TweenPath::Reserve(std::size_t wayPoints, const PathOptions& options) {
    // An upper bound: with 3 way points at resolution 10, Build makes at most 31 points and this
    // leaves room for 41.
    const std::size_t pieces = (wayPoints + 1) * static_cast<std::size_t>(Resolution(options)) + 1;
    points_.reserve(pieces);
    distances_.reserve(pieces);
    controls_.reserve(wayPoints + 3);
}

void TweenPath::Build(Vector3 start, const std::vector<Vector3>& wayPoints,
                      const PathOptions& options) {
    points_.clear();
    distances_.clear();
    controls_.clear();
    controls_.push_back(start);
    for (std::size_t i = 0; i < wayPoints.size(); ++i) {
        if (i == 0 && Vector3::Distance(wayPoints[0], start) < 1e-5f) continue;
        controls_.push_back(wayPoints[i]);
    }
    const int res = Resolution(options);
    const std::size_t n = controls_.size();
    points_.push_back(controls_[0]);
    for (std::size_t s = 0; s + 1 < n; ++s) {
        const Vector3 p1 = controls_[s];
        const Vector3 p2 = controls_[s + 1];
        // End segments mirror their neighbour, so the curve leaves and arrives straight.
        const Vector3 p0 = s == 0 ? p1 * 2 - p2 : controls_[s - 1];
        const Vector3 p3 = s + 2 < n ? controls_[s + 2] : p2 * 2 - p1;
        for (int k = 1; k <= res; ++k) {
            const float t = static_cast<float>(k) / static_cast<float>(res);
            points_.push_back(options.type == PathType::Linear ? Vector3::Lerp(p1, p2, t)
                                                               : CatmullRom(p0, p1, p2, p3, t));
        }
    }
    length_ = 0;
    distances_.push_back(0);
    for (std::size_t i = 1; i < points_.size(); ++i) {
        length_ += Vector3::Distance(points_[i - 1], points_[i]);
        distances_.push_back(length_);
    }
}

Vector3 TweenPath::At(float e, Vector3* direction) const {
    if (points_.empty()) return {};
    if (points_.size() == 1 || !(length_ > 0)) {
        if (direction) *direction = {};
        return points_.front();
    }
    const float d = std::clamp(e, 0.0f, 1.0f) * length_;
    // Finds the last point at or before d. With distances 0, 2, 4 and e = 0.75, d is 3, so i = 1
    // and f = 0.5.
    auto it = std::upper_bound(distances_.begin(), distances_.end(), d);
    std::size_t i =
        it == distances_.begin() ? 0 : static_cast<std::size_t>(it - distances_.begin()) - 1;
    // At e = 1 the search lands on the last point, which begins no piece; stepping back one gives
    // f = 1 there.
    i = std::min(i, points_.size() - 2);
    // Skip pieces of zero length so the direction is never empty mid-path.
    std::size_t j = i;
    while (j + 2 < points_.size() && distances_[j + 1] - distances_[j] <= 0) ++j;
    const float piece = distances_[i + 1] - distances_[i];
    const float f = piece > 0 ? (d - distances_[i]) / piece : 0.0f;
    if (direction) *direction = points_[j + 1] - points_[j];
    return points_[i] + (points_[i + 1] - points_[i]) * std::clamp(f, 0.0f, 1.0f);
}

}  // namespace engine
