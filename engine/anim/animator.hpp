#pragma once
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animated_alpha.hpp"
#include "engine/anim/animated_sprite.hpp"
#include "engine/anim/animator_controller.hpp"
#include "engine/core/behaviour.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/name.hpp"

namespace engine {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

// A snapshot of the state an animator plays.
struct AnimatorStateInfo {
    std::string_view name;  // valid while the controller lives
    std::uint64_t nameHash = 0;
    // Seconds of clip played over the clip's length: the whole part counts finished loops (a
    // clip that does not loop holds its last pose from 1 on).
    float normalizedTime = 0;
    float length = 0;  // of the clip, in seconds
    float speed = 1;   // of the state
    bool loop = false;
    bool IsName(const Name& n) const { return n.hash == nameHash && n.text == name; }
};

// Plays an animator controller on its object: one state at a time, moved on by parameters and
// exit times, its clip writing local positions, scales, rotations, active flags, opacity
// (IAnimatedAlpha) and pictures (IAnimatedSprite) of the object and its descendants, and its
// events calling methods by name on the animator's object (SendMessage).
//
// Animators advance in the frame's animator phase (after tasks, before LateUpdate) by
// Time::deltaTime() times speed() (unscaled time in UnscaledTime mode). In each step, first
// the transitions whose conditions hold now are taken (any-state ones first, triggers used
// are reset), then the state's time moves on; crossing an exit time takes that transition and
// the rest of the step plays in the next state. Every event of the clip runs exactly once per
// pass, however far one step jumps (at most 64 passes of a looping clip per step). An event
// that changes the animator's state, controller or object ends the step's remaining events.
//
// Properties are found and their initial values recorded when the animator first plays after
// a controller is set (or after Rebind). Deactivating the object resets the animator: it starts
// from the entry state with default parameters when the object comes back.
class Animator final : public Behaviour {
public:
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

    // Parameters by name; an unknown name or a wrong type writes a warning and does nothing.
    void SetTrigger(const Name& name);
    void ResetTrigger(const Name& name);
    void SetBool(const Name& name, bool value);
    bool GetBool(const Name& name) const;
    void SetInteger(const Name& name, int value);
    int GetInteger(const Name& name) const;
    void SetFloat(const Name& name, float value);
    float GetFloat(const Name& name) const;

    // Starts a state from its beginning, or, when it is the state playing and it has not
    // finished, lets it go on. With a normalised time, starts it there in any case.
    void Play(const Name& state);
    void Play(const Name& state, float normalizedTime);
    bool HasState(const Name& state) const;
    AnimatorStateInfo GetCurrentAnimatorStateInfo() const;

    // Multiplies the time of every state; a negative speed counts as 0.
    float speed() const { return speed_; }
    void SetSpeed(float speed);
    AnimatorUpdateMode updateMode() const { return updateMode_; }
    void SetUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }

    // Puts every animated property back to its initial value, finds the properties again and
    // starts over from the entry state with default parameters.
    void Rebind();

    // One step of deltaTime seconds (before speed); the animator phase calls it.
    void Advance(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Bound {
        Ref<Transform> transform;
        Ref<IAnimatedAlpha> alpha;
        Ref<IAnimatedSprite> sprite;
        bool valid = false;
        Vector3 initial;
        float initialAlpha = 1;
        bool initialActive = true;
        std::string initialSprite;
        const AnimationCurve* lastSpriteCurve = nullptr;
        std::size_t lastSpriteKey = 0;
    };
    union Value {
        float f;
        int i;
        bool b;
    };

    int Parameter(const Name& name, AnimatorParameterType type, const char* what) const;
    void ResetParameters();
    void ResetState();
    void Bind();
    void RestoreInitial();
    void WriteInitial(std::size_t binding);
    void Enter(int state, double time);
    bool Holds(const AnimatorTransition& t) const;
    void Take(const AnimatorTransition& t);
    const AnimatorTransition* ReadyTransition();
    bool FireEvents(const AnimationClip& clip, double from, double to, Ref<Animator>& self,
                    double* stoppedAt);
    void ApplyPose();

    std::shared_ptr<const AnimatorController> controller_;
    std::shared_ptr<const AnimatorController> retired_;  // swapped out during a step
    std::vector<Value> parameters_;
    std::vector<Bound> bound_;
    bool needsBind_ = true;
    bool resetOnEnable_ = false;
    bool advancing_ = false;
    int state_ = -1;
    double stateTime_ = 0;      // seconds of clip time, growing across loops
    bool freshState_ = true;    // events at exactly stateTime_ still to run
    std::uint32_t serial_ = 0;  // bumped whenever the state is set from outside the step
    float speed_ = 1;
    AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
};

}  // namespace engine
