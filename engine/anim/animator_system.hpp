#pragma once
#include "engine/core/safe_list.hpp"
#include "engine/core/subsystem.hpp"

namespace engine {

class Animator;
class World;

// Steps every enabled animator of the world in the animator phase, in the order they were
// enabled (the walk rule: animators enabled during the walk wait for the next frame).
class AnimatorSystem final : public Subsystem {
public:
    AnimatorSystem();
    static AnimatorSystem& Instance();  // the current world's (installed with it)

    void Add(Animator& a) { animators_.Add(&a); }
    void Remove(Animator& a) { animators_.Remove(&a); }
    std::size_t count() const { return animators_.Size(); }

    void Animators() override;

private:
    World* world_;
    SafeList<Animator*> animators_;
};

}  // namespace engine
