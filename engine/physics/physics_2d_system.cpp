/*
 * Answers ray and point queries and tracks trigger contacts over one list of registered colliders.
 * A query gathers candidates into a shared buffer, sorts them by distance and pick key, and copies
 * results out. A fixed step first records the shapes, sweeps them for overlapping pairs and merges
 * those with the previous contacts; callbacks run only after that, from a list of pending phases.
 * Contacts hold handles, since a callback may destroy a collider that later entries name.
 */
#include "engine/physics/physics_2d_system.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/guard.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/render/sorting_source.hpp"

namespace engine {

namespace {

// The range test comes first because shifting by a negative count or by 32 is undefined. With the
// default mask, layer 2 fails and layer 3 passes.
bool InMask(int layer, int mask) {
    return layer >= 0 && layer < 32 && ((static_cast<unsigned>(mask) >> layer) & 1u) != 0;
}

struct PickKey {
    int layer;
    int order;
    float z;
    int id;
};

// Strict pick order on precomputed keys: higher sorting layer, larger sorting order, smaller z,
// then the newer collider.
template <class K>
bool KeyBefore(const K& a, const K& b) {
    if (a.layer != b.layer) return a.layer > b.layer;
    if (a.order != b.order) return a.order > b.order;
    if (a.z != b.z) return a.z < b.z;
    // The id settles the last tie, so registration order does not decide the pick.
    return a.id > b.id;
}

PickKey KeyOf(const Collider2D& c) {
    const GameObject& go = c.gameObject();
    const ISortingSource* s = go.GetComponent<ISortingSource>();
    if (!s) s = go.GetComponentInChildren<ISortingSource>();
    // A NaN z would compare false both ways and break the strict ordering std::sort relies on, so
    // a non-finite z counts as 0.
    const float z = c.transform().position().z;
    return {s ? s->sortingLayer() : 0, s ? s->sortingOrder() : 0, std::isfinite(z) ? z : 0.0f,
            c.GetInstanceID()};
}

}  // namespace

Physics2DSystem* Physics2DSystem::Find() {
    return World::HasCurrent() ? World::Current().GetSubsystem<Physics2DSystem>() : nullptr;
}

void Physics2DSystem::Register(Collider2D& c) {
    // Removing first keeps a collider listed once; a second entry would double its hits and pairs.
    colliders_.Remove(&c);
    colliders_.Add(&c);
}

void Physics2DSystem::Unregister(Collider2D& c) {
    colliders_.Remove(&c);
}

bool Physics2DSystem::PickedBefore(const Collider2D& a, const Collider2D& b) {
    return KeyBefore(KeyOf(a), KeyOf(b));
}

// Takes the colliders in either order, as contacts store the smaller id first. During trigger
// callbacks it still answers from the previous step, because the new list is swapped in at the
// end.
bool Physics2DSystem::InContact(const Collider2D& a, const Collider2D& b) const {
    const int x = std::min(a.GetInstanceID(), b.GetInstanceID());
    const int y = std::max(a.GetInstanceID(), b.GetInstanceID());
    for (const auto& c : contacts_)
        if (c.idA == x && c.idB == y) return true;
    return false;
}

// --- queries -------------------------------------------------------------------------------------

void Physics2DSystem::CollectCandidates(Vector2 origin, Vector2 direction, float distance,
                                        int layerMask) {
    candidates_.clear();
    if (!std::isfinite(origin.x) || !std::isfinite(origin.y)) return;
    if (!(distance >= 0)) distance = 0;  // negative or NaN
    const float len = direction.magnitude();
    // A zero, tiny or non-finite direction has no usable unit vector, so the query becomes a point
    // test. Otherwise (3, 4) has length 5 and is cast as (0.6, 0.8), which makes distances world
    // units.
    const bool point = !(std::isfinite(len) && len > 1e-12f) || distance == 0;
    const Vector2 dir = point ? Vector2{} : direction / len;
    colliders_.Peek([&](Collider2D* c) {
        if (!c->participating() || !InMask(c->gameObject().layer(), layerMask)) return;
        // Participation was checked just above, so this skips the second check worldShape() would
        // make.
        const Shape2D s = c->ShapeNow();
        float d = 0;
        Vector2 n;
        if (point) {
            if (!s.Contains(origin)) return;
        } else if (!s.Raycast(origin, dir, distance, d, n)) {
            return;
        }
        // A point query leaves d and dir at zero, so its point is the origin and its normal is
        // zero. The four pick keys are filled in by SortCandidates.
        candidates_.push_back({c, d, origin + dir * d, n, 0, 0, 0, 0});
    });
}

void Physics2DSystem::SortCandidates() {
    // Keys are computed once for each candidate, since KeyOf may search child objects and the sort
    // compares many times.
    for (auto& c : candidates_) {
        const PickKey k = KeyOf(*c.collider);
        c.layer = k.layer;
        c.order = k.order;
        c.z = k.z;
        c.id = k.id;
    }
    std::sort(candidates_.begin(), candidates_.end(), [](const Candidate& a, const Candidate& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return KeyBefore(a, b);
    });
}

RaycastHit2D Physics2DSystem::MakeHit(const Candidate& c, float distance) const {
    RaycastHit2D h;
    h.collider = c.collider;
    h.point = c.point;
    h.normal = c.normal;
    h.distance = c.distance;
    // A hit at 2.5 on a cast of length 10 gives 0.25; the test also keeps zero, negative, NaN and
    // infinite lengths out of the division.
    h.fraction = (std::isfinite(distance) && distance > 0) ? c.distance / distance : 0;
    return h;
}

void Physics2DSystem::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask,
                              std::vector<RaycastHit2D>& out) {
    out.clear();
    CollectCandidates(origin, direction, distance, layerMask);
    SortCandidates();
    for (const auto& c : candidates_) out.push_back(MakeHit(c, distance));
}

RaycastHit2D Physics2DSystem::RaycastFirst(Vector2 origin, Vector2 direction, float distance,
                                           int layerMask) {
    CollectCandidates(origin, direction, distance, layerMask);
    if (candidates_.empty()) return {};
    SortCandidates();
    return MakeHit(candidates_.front(), distance);
}

Collider2D* Physics2DSystem::OverlapPoint(Vector2 point, int layerMask) {
    // The zero direction and distance select the point test, so every candidate has distance 0 and
    // the pick keys alone decide.
    CollectCandidates(point, {}, 0, layerMask);
    if (candidates_.empty()) return nullptr;
    SortCandidates();
    return candidates_.front().collider;
}

void Physics2DSystem::OverlapPointAll(Vector2 point, int layerMask, std::vector<Collider2D*>& out) {
    out.clear();
    CollectCandidates(point, {}, 0, layerMask);
    SortCandidates();
    for (const auto& c : candidates_) out.push_back(c.collider);
}

// --- trigger contacts ----------------------------------------------------------------------------

void Physics2DSystem::FixedStep() {
    entries_.clear();
    // Shapes are recorded before any callback runs, so an object moved by a callback does not
    // alter this step's pairs.
    colliders_.Peek([&](Collider2D* c) {
        if (!c->participating()) return;
        const Shape2D s = c->ShapeNow();
        if (s.empty()) return;
        entries_.push_back(
            {c, s, s.Bounds(), c->GetInstanceID(), c->isTrigger(), &c->gameObject()});
    });
    // With contacts left over but no colliders, the step must go on to send their exits.
    if (entries_.empty() && contacts_.empty()) return;

    // Sweep along x: only pairs whose x ranges meet are tested.
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        return a.box.x != b.box.x ? a.box.x < b.box.x : a.id < b.id;
    });
    pairs_.clear();
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& a = entries_[i];
        // Entries are sorted by left edge, so the first one starting at or past a's right edge
        // ends the scan. If a spans 0 to 2 and others start at 1, 2 and 5, only the one at 1 is
        // tested.
        for (std::size_t j = i + 1; j < entries_.size() && entries_[j].box.x < a.box.xMax(); ++j) {
            const Entry& b = entries_[j];
            if (!(a.trigger || b.trigger) || a.object == b.object) continue;
            if (!(b.box.y < a.box.yMax() && a.box.y < b.box.yMax())) continue;
            if (!Shape2D::Overlap(a.shape, b.shape)) continue;
            // The smaller id goes first, so a pair has the same key on every step whichever box
            // was met first.
            pairs_.push_back(a.id < b.id ? Pair{a.id, b.id, a.collider, b.collider}
                                         : Pair{b.id, a.id, b.collider, a.collider});
        }
    }
    std::sort(pairs_.begin(), pairs_.end(), [](const Pair& x, const Pair& y) {
        return x.idA != y.idA ? x.idA < y.idA : x.idB < y.idB;
    });

    // Merge with the previous step's contacts, in pair order.
    const auto before = [](int a1, int b1, int a2, int b2) { return a1 != a2 ? a1 < a2 : b1 < b2; };
    next_.clear();
    pending_.clear();
    std::size_t i = 0, j = 0;
    // Both lists are sorted by the same key, so one pass compares them. Previous (1,2), (1,5),
    // (3,4) against new (1,5), (2,6) gives Exit, Stay, Enter (2,6), Exit (3,4).
    while (i < contacts_.size() || j < pairs_.size()) {
        const bool prevFirst = j == pairs_.size() ||
                               (i < contacts_.size() && before(contacts_[i].idA, contacts_[i].idB,
                                                               pairs_[j].idA, pairs_[j].idB));
        if (prevFirst) {
            pending_.push_back({Phase::Exit, i++});
            continue;
        }
        const Pair& p = pairs_[j++];
        const bool same =
            i < contacts_.size() && contacts_[i].idA == p.idA && contacts_[i].idB == p.idB;
        if (same) {
            // Only matched entries are moved from, so those that pending exits index in contacts_
            // stay whole.
            next_.push_back(std::move(contacts_[i++]));  // keeps its handles and entered flags
            pending_.push_back({Phase::Stay, next_.size() - 1});
        } else {
            Contact c;
            c.idA = p.idA;
            c.idB = p.idB;
            // Handles replace the raw pointers before the first callback, after which a pointer
            // could dangle.
            c.a = p.a;
            c.b = p.b;
            next_.push_back(std::move(c));
            pending_.push_back({Phase::Enter, next_.size() - 1});
        }
    }

    // Callbacks may add or remove colliders and change objects; the lists walked here are this
    // step's own and no callback re-enters the step.
    for (const Pending& p : pending_) {
        if (p.phase == Phase::Exit) {
            const Contact& c = contacts_[p.contact];
            // A side that never got its Enter gets no Exit.
            if (c.enteredA) Deliver(Phase::Exit, c.a, c.b);
            if (c.enteredB) Deliver(Phase::Exit, c.b, c.a);
            continue;
        }
        // These references hold because next_ does not change size until the loop ends.
        const Ref<Collider2D>& a = next_[p.contact].a;
        const Ref<Collider2D>& b = next_[p.contact].b;
        // The flag, not the pending phase, chooses between Enter and Stay: a side skipped on an
        // earlier step still gets its Enter first. A Stay that could not be delivered leaves the
        // flag set, so the Exit is still owed.
        if (next_[p.contact].enteredA) {
            Deliver(Phase::Stay, a, b);
        } else if (Deliver(Phase::Enter, a, b)) {
            next_[p.contact].enteredA = true;
        }
        if (next_[p.contact].enteredB) {
            Deliver(Phase::Stay, b, a);
        } else if (Deliver(Phase::Enter, b, a)) {
            next_[p.contact].enteredB = true;
        }
    }
    // A pair neither side has entered is dropped and found as new next step. This waits until
    // after the loop because pending entries index next_.
    std::erase_if(next_, [](const Contact& c) { return !c.enteredA && !c.enteredB; });
    contacts_.swap(next_);
    next_.clear();
}

bool Physics2DSystem::Deliver(Phase phase, const Ref<Collider2D>& self,
                              const Ref<Collider2D>& other) {
    // Between callbacks a behaviour's enabled state is on only while its object is active in the
    // hierarchy (a deactivation turns it off before the call that made it returns), and a live
    // handle means not destroyed: so "takes part" needs no walk up the hierarchy here.
    const auto ok = [&] {
        // An Exit does not ask for enabled colliders, since disabling one is itself a reason for
        // the Exit.
        if (phase == Phase::Exit) return self && other && self->gameObject().activeInHierarchy();
        return self && other && self->isActiveAndEnabled() && other->isActiveAndEnabled();
    };
    if (!ok()) return false;
    RefreshReceivers(*self);
    // The list belongs to `self`: it is read only while ok() says `self` is alive, and no callback
    // re-enters the step to refresh it.
    const std::size_t n = self->receivers_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = self->receivers_[i].get();
        if (!b || !b->awake()) continue;
        Collider2D& o = *other;
        switch (phase) {
            case Phase::Enter:
                Guarded(b, "OnTriggerEnter2D", [&] { b->OnTriggerEnter2D(o); });
                break;
            case Phase::Stay:
                Guarded(b, "OnTriggerStay2D", [&] { b->OnTriggerStay2D(o); });
                break;
            case Phase::Exit:
                Guarded(b, "OnTriggerExit2D", [&] { b->OnTriggerExit2D(o); });
                break;
        }
        // Checked after each callback, before self or other is dereferenced again.
        if (!ok()) break;
    }
    // True even if no behaviour was awake or the loop stopped early: the side counts as entered
    // and will get its Exit.
    return true;
}

void Physics2DSystem::RefreshReceivers(Collider2D& c) {
    // Components only ever join at the end, each later than any before it: the same count and
    // the same last one mean the same list.
    const auto& comps = c.gameObject().components();
    // Replacing the last of three components keeps the count at 3 but changes this number, so the
    // list is rebuilt.
    const std::uint64_t last = comps.empty() ? 0 : comps.back()->creationSeq();
    if (comps.size() == c.receiversCount_ && last == c.receiversLast_) return;
    c.receivers_.clear();
    for (const auto& comp : comps)
        if (Behaviour* b = comp->AsBehaviour()) c.receivers_.emplace_back(b);
    c.receiversCount_ = comps.size();
    c.receiversLast_ = last;
}

}  // namespace engine
