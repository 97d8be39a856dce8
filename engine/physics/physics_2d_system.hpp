#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/core/safe_list.hpp"
#include "engine/core/subsystem.hpp"
#include "engine/physics/collider_mouse_input.hpp"
#include "engine/physics/physics_2d.hpp"
#include "engine/physics/shape_2d.hpp"

namespace engine {

class Behaviour;
class Collider2D;

// The 2D physics of one world: the colliders that take part, trigger contacts on every fixed
// step, queries, and mouse events on colliders in the pointer phase.
//
// Trigger contacts: on each fixed step every pair of overlapping colliders of different objects
// where at least one is a trigger is found. Each side of a pair is told on its own: Enter the
// first step it overlaps, Stay on each later step, Exit on the first step after it stopped (the
// colliders apart, or one disabled, deactivated or destroyed). Pairs are handled in order of
// (the older collider's id, the other's id); for each, the older collider's object first, then
// the other's. Each callback goes to every awake behaviour of that object (enabled or not, as a
// message does) with the other collider, and only while both colliders still take part. A side
// skipped for that reason (an earlier callback deactivated one of them) has not entered: it gets
// its Enter at a later step if the pair still overlaps then, and never an Exit without an Enter.
// An Exit needs the receiving object active and the other collider not destroyed (so the
// partners of a destroyed collider get no Exit).
class Physics2DSystem : public Subsystem {
public:
    // The current world's physics, or null while no collider ever took part.
    static Physics2DSystem* Find();

    void Register(Collider2D& c);
    void Unregister(Collider2D& c);
    std::size_t colliderCount() const { return colliders_.Size(); }

    // Queries (Physics2D calls these). Results in pick order.
    void Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask,
                 std::vector<RaycastHit2D>& out);
    RaycastHit2D RaycastFirst(Vector2 origin, Vector2 direction, float distance, int layerMask);
    Collider2D* OverlapPoint(Vector2 point, int layerMask);
    void OverlapPointAll(Vector2 point, int layerMask, std::vector<Collider2D*>& out);
    // Pick order at equal distance: whether a is picked before b.
    static bool PickedBefore(const Collider2D& a, const Collider2D& b);

    // Contacts remembered from the last fixed step.
    std::size_t contactCount() const { return contacts_.size(); }
    bool InContact(const Collider2D& a, const Collider2D& b) const;

    bool empty() const { return colliders_.Empty(); }

    void FixedStep() override;

private:
    struct Entry {
        Collider2D* collider;
        Shape2D shape;
        Rect box;
        int id;
        bool trigger;
        const void* object;
    };
    struct Contact {
        int idA, idB;  // idA < idB
        Ref<Collider2D> a, b;
        bool enteredA = false, enteredB = false;  // each side got its Enter
    };
    struct Pair {
        int idA, idB;  // idA < idB
        Collider2D *a, *b;
    };
    enum class Phase { Enter, Stay, Exit };
    struct Pending {
        Phase phase;
        std::size_t contact;  // index into next_ (Enter, Stay) or contacts_ (Exit)
    };
    struct Candidate {
        Collider2D* collider;
        float distance;
        Vector2 point, normal;
        int layer;  // pick keys, computed once
        int order;
        float z;
        int id;
    };

    void CollectCandidates(Vector2 origin, Vector2 direction, float distance, int layerMask);
    void SortCandidates();
    RaycastHit2D MakeHit(const Candidate& c, float distance) const;
    // False when the callbacks could not start (a collider no longer takes part).
    bool Deliver(Phase phase, const Ref<Collider2D>& self, const Ref<Collider2D>& other);
    // The collider's receivers, taken anew when its object's components changed.
    static void RefreshReceivers(Collider2D& c);

    SafeList<Collider2D*> colliders_;
    std::vector<Entry> entries_;
    std::vector<Pair> pairs_;        // this step's overlaps, sorted by (idA, idB)
    std::vector<Contact> contacts_;  // sorted by (idA, idB)
    std::vector<Contact> next_;
    std::vector<Pending> pending_;
    std::vector<Candidate> candidates_;
};

}  // namespace engine
