/*
 * Moves a transform along a path through way points. Begin() builds the path from the transform's
 * position at that moment, in local or world space, and Apply() samples it; both return false once
 * the transform is gone.
 */
#include "engine/tween/path_track.hpp"

#include <cmath>

namespace engine {

PathTrack::PathTrack(Transform& target, std::vector<Vector3> wayPoints, PathOptions options,
                     bool local)
    : target_(target), wayPoints_(std::move(wayPoints)), options_(options), local_(local) {
    path_.Reserve(wayPoints_.size(), options_);
}

bool PathTrack::Begin() {
    Transform* t = target_.get();
    if (!t) return false;
    path_.Build(local_ ? t->localPosition() : t->position(), wayPoints_, options_);
    return true;
}

bool PathTrack::Apply(float eased, int /*loop*/) {
    Transform* t = target_.get();
    if (!t) return false;
    Vector3 dir;
    const Vector3 p = path_.At(eased, &dir);
    if (local_) {
        t->SetLocalPosition(p);
    } else {
        t->SetPosition(p);
    }
    if (options_.mode == PathMode::SideScroller2D && (dir.x != 0 || dir.y != 0)) {
        // The absolute x keeps the tilt within 90 degrees either way, and the half turn about y
        // mirrors it: a direction of (-1, 1) gives y = 180 and z = 45.
        const float tilt = std::atan2(dir.y, std::fabs(dir.x)) * Mathf::Rad2Deg;
        Vector3 e = local_ ? t->localEulerAngles() : t->eulerAngles();
        e.y = dir.x < 0 ? 180.0f : 0.0f;
        e.z = tilt;
        if (local_) {
            t->SetLocalEulerAngles(e);
        } else {
            t->SetEulerAngles(e);
        }
    }
    return true;
}

}  // namespace engine
